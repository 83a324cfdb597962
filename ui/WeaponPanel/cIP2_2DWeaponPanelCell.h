// cIP2_2DWeaponPanelCell: one cell of the weapon panel's grid, a small object the panel owns
// (not an item). It holds one equipment entry (an ID, an icon, a count and a delay) and its
// place in the grid: its centre measured from the grid's top-left corner, y up. It draws when
// the panel draws its grid, taking the count and delay offsets from the panel. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "XMath/XMatrixTypes.h"

class FM_Font;
class XPrimitiveSystem;
class cIP2_2DWeaponPanel;
class cRM_Texture;
struct XPrimitive;
struct cIP2_Rect;

class cIP2_2DWeaponPanelCell
{
public:
    explicit cIP2_2DWeaponPanelCell(const cIP2_2DWeaponPanel* owner = nullptr) : m_owner(owner) {}
    virtual ~cIP2_2DWeaponPanelCell() = default;

    // Every field back to its default but the place, the size and the owner.
    void Clear();
    void Place(uint8_t row, uint8_t column, float size, float gap);
    // The same place with the new size and gap.
    void Resize(float size, float gap) { Place(m_row, m_column, size, gap); }
    // Whether the ID changed; an ID with an empty half clears the icon ID.
    bool SetEquipmentID(uint32_t id);
    // Whether the ID, the icon ID, the count, its hidden flag or the delay changed; the looks
    // (saturation, lightness, colour) are always taken.
    bool Set(uint32_t id, uint32_t iconId, uint8_t count, bool countHidden, uint8_t delay, float lightness,
             float saturation, const float colour[4]);
    // Background at layer + 1, the icon and the numbers at layer + 2, all cut to the clip
    // rectangle; an empty cell draws its background only. The icon is looked up at the first
    // draw after a change (the changed flag then clears). The last record made (null: none).
    XPrimitive* Draw(XPrimitiveSystem* primitives, cRM_Texture* cellTexture, const float cellColour[4],
                     FM_Font* font, const XMatrix4f& gridFrame, uint32_t drawLayer, int32_t layer,
                     const cIP2_Rect* clip);

    void SetOwner(const cIP2_2DWeaponPanel* owner) { m_owner = owner; }
    bool IsChanged() const { return m_changed; }
    bool IsCountHidden() const { return m_countHidden; }
    uint8_t GetRow() const { return m_row; }
    uint8_t GetColumn() const { return m_column; }
    uint8_t GetCount() const { return m_count; }
    uint8_t GetDelay() const { return m_delay; }
    uint32_t GetEquipmentID() const { return m_equipmentId; }
    uint32_t GetIconID() const { return m_iconId; }
    float GetX() const { return m_position[0]; }
    float GetY() const { return m_position[1]; }
    float GetWidth() const { return m_size[0]; }
    float GetHeight() const { return m_size[1]; }
    float GetSaturation() const { return m_saturation; }
    float GetLightness() const { return m_lightness; }
    const float* GetColour() const { return m_colour; }
    // Both halves of the equipment ID non-zero.
    bool IsFilled() const;

private:
    void ResolveIcon();

    bool m_changed = true;
    bool m_countHidden = false;
    uint8_t m_row = 0;
    uint8_t m_column = 0;
    uint8_t m_count = 0;
    uint8_t m_delay = 0;
    uint32_t m_equipmentId = 0;
    uint32_t m_iconId = 0;
    float m_position[2] = {0.0f, 0.0f};
    float m_size[2] = {1.0f, 1.0f};
    cRM_Texture* m_icon = nullptr;
    float m_saturation = 1.0f;
    float m_lightness = 0.0f;
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const cIP2_2DWeaponPanel* m_owner = nullptr;
    std::string m_numberText;
};
