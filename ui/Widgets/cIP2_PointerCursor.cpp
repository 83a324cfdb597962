/*
 * Follows the pointer and queues one textured quad a frame for it, with an alpha that can run down
 * when no input is held. Update first counts the visible time and takes the position, then leaves
 * early if the cursor is hidden or something needed for drawing is missing. The texture is looked
 * up when first needed and its pointer kept.
 */
#include "ui/Widgets/cIP2_PointerCursor.h"

#include <algorithm>

#include "XRender/display/XDisplayManager.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"

float cIP2_PointerCursor::GetAlpha() const
{
    // The timer doubles as the alpha, so the cursor fades during its last second: 3.0 gives 1, 0.4
    // gives 0.4, and anything below zero gives 0.
    return std::clamp(m_fVisibleTime, 0.0f, 1.0f);
}

bool cIP2_PointerCursor::Update(cIP2_2DSystem& ui, float dt)
{
    if (!m_bEnabled)
        return true;
    cIP2_InputSystem& input = ui.GetInputSystem();
    if (m_bFades)
    {
        if (input.GetHeldBits() != 0)
            m_fVisibleTime = kVisibleSeconds;
        // A frame time that runs backwards (a clock restarted) or is no number would keep
        // the cursor up for ever, or make its alpha no number: it counts as no time.
        m_fVisibleTime -= dt > 0.0f ? dt : 0.0f;
    }
    // The position is taken before the hidden test, so a hidden cursor still follows the pointer.
    m_Position[0] = input.GetPointerPosition()[0];
    m_Position[1] = input.GetPointerPosition()[1];
    if (m_bHidden)
        return true;
    XDisplayManager* displays = XDisplayManager::GetInstance();
    // A missing display is the one case answered with false; the other early returns report true.
    if (displays == nullptr || displays->GetCurrent() == nullptr)
        return false;
    if (ui.GetCamera() == nullptr)
        return true;
    if (m_pTexture == nullptr)
    {
        if ((m_TextureID >> 16) != cRM_System::kType_Texture || (m_TextureID & 0xFFFFu) == 0)
            return true;
        cRM_System* resources = cRM_System::PeekInstance();
        auto* texture = resources != nullptr ? static_cast<cRM_Texture*>(resources->GetResource(m_TextureID)) : nullptr;
        // Nothing is stored until the asset is there, so the lookup is repeated on the next frame.
        if (texture == nullptr || texture->GetAsset() == nullptr)
            return true;
        m_pTexture = texture;
    }
    const int32_t layer = ui.GetDrawPasses()[kDrawPass];
    XPrimitiveSystem* primitives = cIP2_2DP::GetPrimitiveSystem();
    if (layer < 0 || primitives == nullptr || m_pTexture->GetPageTexture() == nullptr)
        return true;
    XPrimitive* p = primitives->NewPrimitive(static_cast<uint32_t>(layer), 0);
    if (p == nullptr)
        return true;
    const float w = static_cast<float>(m_pTexture->GetWidth());
    const float h = static_cast<float>(m_pTexture->GetHeight());
    // The position is the image's top-left corner; the quad is placed by its centre.
    float cx = m_Position[0] + w / 2.0f;
    float cy = m_Position[1] + h / 2.0f;
    ui.ScreenToCentredPixel(&cx, &cy);
    p->type = kPrimitive_Quad;
    p->matrix = XMatrix4f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {cx, cy, 0, 1}}};
    // The quad's own coordinates run upwards from its centre: an image 32 wide and 48 high starts
    // at -16, 24, and the matrix moves it into place.
    p->x = -w / 2.0f;
    p->y = h / 2.0f;
    p->width = w;
    p->height = h;
    const float alpha = GetAlpha();
    for (XPrimitiveColour& corner : p->colours)
        corner = XPrimitiveColour{1.0f, 1.0f, 1.0f, alpha};
    p->flags = kPrimitiveFlag_Matrix;
    p->key = kSortKey;
    cRM_ApplyTextureToQuad(*m_pTexture, p);
    return true;
}
