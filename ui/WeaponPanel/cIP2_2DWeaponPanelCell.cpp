/*
 * Keeps one grid cell's equipment entry and turns it into draw calls. A setter that finds a real
 * difference raises m_changed, which makes the next Draw look the icon up again; saturation,
 * lightness and colour are read afresh at each draw and raise nothing. Place fixes the cell's
 * centre in the grid's own frame, so scrolling moves the frame passed to Draw and leaves the cells
 * alone. Draw goes from background to icon to numbers, and an unfilled cell stops after the
 * background.
 */
#include "ui/WeaponPanel/cIP2_2DWeaponPanelCell.h"

#include <cstdio>

#include "XRender/primitives/XPrimitive.h"
#include "ui/WeaponPanel/IP2_WP_Draw.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kGrey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
// The icon sits inside the cell's frame by this much in each direction.
constexpr float kIconInset = 10.0f;
} // namespace

void cIP2_2DWeaponPanelCell::Clear()
{
    m_changed = true;
    m_countHidden = false;
    m_row = m_column = 0;
    m_count = m_delay = 0;
    m_equipmentId = m_iconId = 0;
    m_icon = nullptr;
    m_saturation = 1.0f;
    m_lightness = 0.0f;
    for (float& c : m_colour)
        c = 1.0f;
    m_numberText.clear();
}

// The first cell's centre lies half a cell in from the corner, and y falls as the row grows. With
// size 85 and gap 15 the pitch is 100, so row 1, column 2 gets x = 42.5 + 200 = 242.5 and y =
// -42.5 - 100 = -142.5.
void cIP2_2DWeaponPanelCell::Place(uint8_t row, uint8_t column, float size, float gap)
{
    m_row = row;
    m_column = column;
    const float pitch = size + gap;
    m_position[0] = size / 2.0f + pitch * float(column);
    m_position[1] = -size / 2.0f - pitch * float(row);
    m_size[0] = m_size[1] = size;
}

bool cIP2_2DWeaponPanelCell::IsFilled() const
{
    return IP2_WP_IsValidID(m_equipmentId);
}

bool cIP2_2DWeaponPanelCell::SetEquipmentID(uint32_t id)
{
    // The same ID again leaves the icon ID and m_changed alone, so refilling a cell with its
    // present entry causes no new icon lookup.
    if (id == m_equipmentId)
        return false;
    m_equipmentId = id;
    if (!IP2_WP_IsValidID(id))
        m_iconId = 0;
    m_changed = true;
    return true;
}

bool cIP2_2DWeaponPanelCell::Set(uint32_t id, uint32_t iconId, uint8_t count, bool countHidden, uint8_t delay,
                                 float lightness, float saturation, const float colour[4])
{
    // Has to come before the icon comparison: it may zero m_iconId, and the caller's iconId then
    // has the last word.
    bool changed = SetEquipmentID(id);
    if (iconId != m_iconId)
        m_iconId = iconId, changed = true;
    if (count != m_count)
        m_count = count, changed = true;
    if (countHidden != m_countHidden)
        m_countHidden = countHidden, changed = true;
    if (delay != m_delay)
        m_delay = delay, changed = true;
    // Raised here but not lowered: a change that no Draw has taken up yet must outlive a later
    // call that changes nothing.
    if (changed)
        m_changed = true;
    m_saturation = saturation;
    m_lightness = lightness;
    for (int c = 0; c < 4; ++c)
        m_colour[c] = colour != nullptr ? colour[c] : 1.0f;
    return changed;
}

void cIP2_2DWeaponPanelCell::ResolveIcon()
{
    // The icon is looked up once after each change. A cell whose icon was not there yet has
    // none and looks again at its next draw, so an icon loaded after the cell was filled shows.
    if (m_icon != nullptr && !m_changed)
        return;
    m_icon = IP2_WP_TextureOf(m_iconId);
    m_changed = false;
}

XPrimitive* cIP2_2DWeaponPanelCell::Draw(XPrimitiveSystem* primitives, cRM_Texture* cellTexture,
                                         const float cellColour[4], FM_Font* font, const XMatrix4f& gridFrame,
                                         uint32_t drawLayer, int32_t layer, const cIP2_Rect* clip)
{
    ResolveIcon();
    const float x = m_position[0];
    const float y = m_position[1];
    const float w = m_size[0];
    const float h = m_size[1];
    XPrimitive* last = IP2_WP_DrawQuad(primitives, drawLayer, cellTexture, gridFrame, x, y, w, h,
                                       cellColour != nullptr ? cellColour : kWhite, layer + 1, clip);
    if (!IsFilled())
        return last;
    if (m_icon != nullptr)
    {
        // The inset comes off the whole width and height, so an 85 unit cell gets a 75 unit icon
        // with 5 units free on each side.
        XPrimitive* icon = IP2_WP_DrawQuad(primitives, drawLayer, m_icon, gridFrame, x, y, w - kIconInset,
                                           h - kIconInset, m_colour, layer + 2, clip);
        if (icon != nullptr)
        {
            // Saturation and lightness go through the quad's colour effect: its desaturation
            // and its tone. The plain look (1, 0) stays out of the effect batches.
            if (m_saturation != 1.0f || m_lightness != 0.0f)
            {
                // The effect takes the amount of colour removed, hence the inversion: saturation
                // 0.25 gives 0.75.
                icon->useFx = 1;
                icon->fxScalar0 = 1.0f - m_saturation;
                icon->fxScalar1 = m_lightness;
            }
            last = icon;
        }
    }
    if (font == nullptr || m_owner == nullptr)
        return last;
    const cIP2_2DWeaponPanel::Layout& offsets = m_owner->GetLayout();
    char text[8];
    if (m_count != 0 && !m_countHidden)
    {
        // A uint8_t prints at most "255", so 8 bytes hold it with its terminator.
        std::snprintf(text, sizeof(text), "%d", int(m_count));
        m_numberText = text;
        const float x0 = x + offsets.cellAmmoPosX;
        const float y0 = y + offsets.cellAmmoPosY;
        IP2_WP_DrawText(font, drawLayer, layer + 2, gridFrame, m_numberText.c_str(), kWhite, 0, x0, y0,
                        x0 + w, y0 + h, clip);
    }
    if (m_delay != 0)
    {
        std::snprintf(text, sizeof(text), "%d", int(m_delay));
        m_numberText = text;
        IP2_WP_DrawText(font, drawLayer, layer + 2, gridFrame, m_numberText.c_str(), kGrey, 2, x,
                        y + offsets.cellDelayPosY, x + w - offsets.cellDelayPosX, y + h, clip);
    }
    return last;
}
