/*
 * Turns a widget's state number into a style entry, a texture and an eased scale. Fetch fills the
 * entries and textures by state, in the order of the names given; Aim picks the scale to reach,
 * Ease moves the item towards it once per call, and Draw shows the state's texture. The entries
 * and textures are held as plain pointers and are not freed here.
 */
#include "ui/Widgets/IP2_StateLook.h"

#include <algorithm>

#include "XRender/primitives/XPrimitive.h"
#include "ui/Base/cIPB_String.h"
#include "ui/Items/IP2_Textures.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_StyleGuide.h"

bool IP2_StateLook::Fetch(cIP2_2DP& item, const char* const* names, int count, cIPB_String& clickSound,
                          cIPB_String& focusSound, bool keepSize)
{
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const char* styleName = item.GetStyle().GetString();
    const cIP2_Style* style =
        system != nullptr
            ? system->GetStyleGuide().FindStyle(item.GetType(), styleName != nullptr ? styleName : "")
            : nullptr;
    if (style == nullptr)
        return false;
    count = std::min(count, kMaxStates);
    bool complete = true;
    for (int i = 0; i < count; ++i)
    {
        m_entries[i] = cIP2_StyleGuide::FindState(style, names[i]);
        m_textures[i] = m_entries[i] != nullptr ? IP2_PreparedTexture(m_entries[i]->texture.c_str()) : nullptr;
        complete = complete && m_textures[i] != nullptr;
    }
    // The sounds are filled in before the completeness test, so a style with a missing texture
    // still supplies them.
    if (clickSound.IsEmpty())
        clickSound.Set(style->selectSound.c_str());
    if (focusSound.IsEmpty())
        focusSound.Set(style->highlightSound.c_str());
    if (!complete)
        return false;
    // Past the completeness test the first texture cannot be null, provided at least one name was
    // given.
    if (!keepSize)
    {
        item.SetWidth(static_cast<float>(m_textures[0]->GetWidth()));
        item.SetHeight(static_cast<float>(m_textures[0]->GetHeight()));
    }
    return true;
}

// A state outside the array gives null, as does a state the style has no entry for.
const cIP2_StyleState* IP2_StateLook::Entry(int state) const
{
    return state >= 0 && state < kMaxStates ? m_entries[state] : nullptr;
}

cRM_Texture* IP2_StateLook::Texture(int state) const
{
    return state >= 0 && state < kMaxStates ? m_textures[state] : nullptr;
}

void IP2_StateLook::Aim(int state, float fallback)
{
    const cIP2_StyleState* entry = Entry(state);
    m_TargetScale = entry != nullptr ? entry->scale : fallback;
}

void IP2_StateLook::Ease(cIP2_2DP& item)
{
    // Once settled the item's scale is no longer written, so a scale set on it from elsewhere
    // stays until the next change of target.
    if (m_CurrentScale == m_TargetScale)
        return;
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const float timeScale = system != nullptr ? static_cast<float>(system->GetClock().m_TimeScale) : 1.0f;
    // From 1.0 to 0.85 at time scale 1 the steps are 0.94, 0.904 and 0.8824; the gap is then under
    // kSnap, so the third call lands on 0.85. A time scale of 3 would give a factor of 1.2, capped
    // to 1, and lands at once.
    const float factor = std::min(1.0f, kEase * timeScale);
    m_CurrentScale += (m_TargetScale - m_CurrentScale) * factor;
    const float gap = m_TargetScale - m_CurrentScale;
    if (gap < kSnap && gap > -kSnap)
        m_CurrentScale = m_TargetScale;
    item.SetScale(m_CurrentScale, m_CurrentScale, item.GetScale()[2]);
}

void IP2_StateLook::Draw(const cIP2_2DP& item, int state) const
{
    const cIP2_StyleState* entry = Entry(state);
    if (entry == nullptr)
        return;
    const cIP2_Rect& rect = item.GetRect();
    XPrimitive* p =
        item.DrawTexturedQuadWorld(Texture(state), cIP2_Rect{0.0f, 0.0f, rect.w, rect.h}, item.GetLayer());
    if (p == nullptr)
        return;
    p->effect[0] = entry->saturation;
    p->effect[1] = entry->lightness;
}

void IP2_StateLook::Clear()
{
    std::fill(std::begin(m_entries), std::end(m_entries), nullptr);
    std::fill(std::begin(m_textures), std::end(m_textures), nullptr);
    m_TargetScale = m_CurrentScale = 1.0f;
}
