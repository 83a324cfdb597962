/*
 * Draws a targeting cursor either as a tinted, animated square model or as a flat reticle or arrow
 * image, chosen by m_kind. The setters store state and queue the clip; RenderUpdate loads the
 * model once, hides it when the square is not wanted, and passes the screen position to DrawSquare
 * or DrawImage. Both take their selected colour from Highlight.
 */
#include "Skurls/Camera/TargetCursor.h"

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_TargetCursor = {0x353F9B01, 0xF1C3, 0x5949, {0x83, 0x6A, 0xB1, 0x7F, 0xEB, 0x98, 0x44, 0xC7}};

HUX_GAME_CLASS_RECORD(TargetCursor, XEntityClass, BaseEntity)

namespace
{
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kUnselected[4] = {0.5f, 0.5f, 0.5f, 0.75f};
} // namespace

IXUnknown* TargetCursor::Create()
{
    return static_cast<IXSerializable*>(new TargetCursor);
}

TargetCursor::TargetCursor(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass()) {}

void TargetCursor::SetVisible(bool on)
{
    m_visible = on ? 1 : 0;
    // Hiding also drops the selected tint, so a cursor shown again uses the team colour until the
    // tint is asked for anew.
    if (!on)
        m_useSelectedTint = 0;
}

void TargetCursor::SetPosition(const XVector3f& position)
{
    m_position = position;
    // A new position clears the offset, so an offset has to be set after the position to count.
    m_offset = {0.0f, 0.0f};
    m_reserved = 0;
}

void TargetCursor::SetArmed(uint32_t armed)
{
    // Only the step from 0 to 1 queues the clip; setting 1 again, or going from 0 to another
    // value, does not.
    if (m_armed == 0 && armed == 1)
        m_playGo = 1;
    m_armed = armed;
}

void TargetCursor::PlayGo()
{
    // While armed, a request is ignored, so the clip is not restarted.
    if (m_armed == 0)
        m_playGo = 1;
}

void TargetCursor::Initialise()
{
    BaseEntity::Initialise();
    m_selected = m_visible = m_useSelectedTint = m_suppressed = 0;
    m_position = {0.0f, 0.0f, 0.0f};
    m_offset = {0.0f, 0.0f};
    m_reserved = 0;
    m_kind = kKind_Square;
    m_arrowDirection = 1;
    m_reticleImage = SkurlHUDTexture::ByName(kReticleImage);
    m_arrowImage = SkurlHUDTexture::ByName(kArrowImage);
    m_goIndex = SkurlHUDModel::FindGoIndex(kModel);
    SkurlHUDModel::ReadSelectedTint(m_selectedTint);
}

void TargetCursor::Load()
{
    // Set before the attempt, so a missing model is not looked for every frame. The image kinds
    // draw without it.
    m_loaded = true;
    m_model = SkurlHUDModel::Make(kModel, SkurlHUDModel::kForegroundPass);
    if (m_model == nullptr)
        return;
    m_model->SetPosition({0.0f, 0.0f, 0.0f}, 0);
    m_model->SetScale({1.0f, 1.0f, 1.0f}, 0);
    m_tint = SkurlHUDModel::FindTint(m_model.Get(), kMaterial);
}

void TargetCursor::Highlight(float rgba[4]) const
{
    if (m_useSelectedTint != 0)
    {
        for (int i = 0; i < 4; ++i)
            rgba[i] = m_selectedTint[i];
        // The selected tint is always opaque, whatever alpha was read for it.
        rgba[3] = 1.0f;
        return;
    }
    SkurlHUDModel::TeamColour(rgba);
}

float TargetCursor::RenderUpdate(float renderTime)
{
    BaseEntity::RenderUpdate(renderTime);
    if (!m_loaded)
        Load();
    // Suppression hides the cursor without touching m_visible, so it comes back when the
    // suppression ends.
    const bool drawn = m_visible != 0 && m_suppressed == 0;
    // The square shows for its own kind only: an image kind never leaves it standing.
    if (m_model != nullptr && (!drawn || m_kind != kKind_Square))
        m_model->SetVisibility(false);
    if (!drawn)
        return 0.0f;
    const XVector2f at = SkurlHUDModel::ScreenAt(m_position);
    if (m_kind == kKind_Square)
        DrawSquare(at);
    else
        DrawImage(at);
    return 0.0f;
}

void TargetCursor::DrawSquare(const XVector2f& at)
{
    float tint[4] = {kWhite[0], kWhite[1], kWhite[2], kWhite[3]};
    if (m_selected != 0)
        Highlight(tint);
    SkurlHUDModel::Tint(m_tint, tint);
    if (m_model == nullptr)
    {
        // Without a model the queued clip is dropped here.
        m_playGo = 0;
        return;
    }
    SkurlHUDModel::Place(m_model.Get(), {at.x + m_offset.x, at.y + m_offset.y}, 0.0f);
    m_model->SetVisibility(true);
    // The clip starts after the model is made visible. A request made while the cursor is hidden
    // or shows an image stays queued until the square is drawn.
    if (m_playGo != 0)
    {
        SkurlHUDModel::PlayClip(m_model.Get(), m_goIndex);
        m_playGo = 0;
    }
}

void TargetCursor::DrawImage(XVector2f at)
{
    // Any other kind draws nothing.
    if (m_kind != kKind_Reticle && m_kind != kKind_StrikeArrow)
        return;
    // Both images are sized like the reticle, so the arrow lines up with it whatever its size.
    const float width = m_reticleImage.width;
    const float height = m_reticleImage.height;
    const SkurlHUDTexture& image = m_kind == kKind_Reticle ? m_reticleImage : m_arrowImage;
    float uv[4] = {image.uv[0], image.uv[1], image.uv[2], image.uv[3]};
    if (m_kind == kKind_Reticle)
    {
        // The reticle is centred on the point: at 64 by 64, a point of (100, 50) gives (68, 82).
        at.x -= width * 0.5f;
        at.y += height * 0.5f;
    }
    else if (m_arrowDirection == 1)
    {
        // Direction 1 moves the arrow a full width left and a full height up, so the same 64 by 64
        // example gives (36, 114), and swapping the two u coordinates mirrors the image. Direction
        // 0 only moves it up, to (100, 114), unmirrored.
        at.x -= width;
        at.y += height;
        uv[0] = image.uv[2];
        uv[2] = image.uv[0];
    }
    else if (m_arrowDirection == 0)
        at.y += height;
    at.x += m_offset.x;
    at.y += m_offset.y;
    // An unselected image is dimmed and partly transparent, whereas an unselected square is plain
    // white.
    float colour[4] = {kUnselected[0], kUnselected[1], kUnselected[2], kUnselected[3]};
    if (m_selected != 0)
        Highlight(colour);
    if (image.found)
        SkurlHUDDraw::Sprite(image.name, at.x, at.y, width, height, uv, colour);
}

void TargetCursor::ReleaseReferences()
{
    m_model.Reset();
    // The tint was found in the model just released, so it goes too, and the next render frame
    // loads both again.
    m_tint = nullptr;
    m_loaded = false;
    BaseEntity::ReleaseReferences();
}

void TargetCursor::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // A restored cursor starts hidden and without its selected tint, whatever the snapshot held,
    // until it is shown again.
    SetVisible(false);
}
