// A weapon-panel cell: its place in the grid, what a change of its entry reports, and what it
// draws: the background, the icon inside it and the two numbers, each at its layer and cut to
// the grid.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/UiTextureKit.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanelCell.h"

namespace
{
// Both halves are non-zero, which is what makes a cell count as filled; the tests use the low half
// alone, 8, as an ID of an empty cell.
constexpr uint32_t kGunId = (7028u << 16) | 8u;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

std::vector<std::pair<char32_t, float>> Digits()
{
    // Each digit advances by the same 10 units, and a drawn digit makes one record, so a number's
    // record count is its number of digits.
    std::vector<std::pair<char32_t, float>> advances;
    for (char32_t c = U'0'; c <= U'9'; ++c)
        advances.emplace_back(c, 10.0f);
    return advances;
}

// Members are built in the order they are declared and destroyed in reverse, so the cell goes
// before the panel that owns it, and both go before the fonts, the resources and the UI system.
struct CellWorld
{
    CellWorld() : resources(UiTextureKit::OwnUi()), digits(Digits())
    {
        cell.SetOwner(&panel);
        // Row 1, column 2 with cells of 80 and gaps of 20 gives a pitch of 100, so the centre is
        // at x 40 + 2 * 100 = 240 and y -(40 + 100) = -140.
        cell.Place(1, 2, 80.0f, 20.0f);
    }
    // A prepared texture with a stand-in device texture (the collecting primitives never draw it).
    cRM_Texture* Texture(const char* name)
    {
        // A page texture already there is kept. Otherwise the address of standIn only serves as a
        // pointer that is not null; nothing may read through it as a texture.
        cRM_Texture* texture = UiTextureKit::AddTexture(name, 8, 8);
        if (texture != nullptr && texture->GetPageTexture() == nullptr)
            texture->SetPageTexture(reinterpret_cast<HMetalTexture*>(&standIn));
        return texture;
    }
    std::vector<const XPrimitive*> Draw(FM_Font* font)
    {
        // Earlier records are dropped first, so the result holds this draw alone. The returned
        // pointers refer to the collector's records: read them before calling Draw again.
        fonts.primitives.ClearLayers();
        const cIP2_Rect clip{-500.0f, 500.0f, 1000.0f, 1000.0f};
        // The records go to layer 0 with a base of 10, which is why the tests look for keys 11 and
        // 12. The clip is what gives them the scissor flag.
        cell.Draw(&fonts.primitives, background, cellColour, font, XMatrix4::Identity(), 0, 10, &clip);
        return fonts.primitives.Drawn(0);
    }

    cIP2_2DSystem ui;
    std::unique_ptr<cRM_System> resources;
    FontTest::FontWorld fonts;
    FontTest::SetAdvanceFont digits;
    cIP2_2DWeaponPanel panel;
    cIP2_2DWeaponPanelCell cell;
    uint64_t standIn = 0;
    cRM_Texture* background = nullptr;
    const float cellColour[4] = {0.5f, 0.25f, 1.0f, 1.0f};
};
} // namespace

TEST(cIP2_2DWeaponPanelCellTest, PlaceAndResizeMeasureFromTheGridsTopLeftCorner)
{
    cIP2_2DWeaponPanelCell cell;
    EXPECT_EQ(cell.GetWidth(), 1.0f);
    // The pitch is 85 + 15 = 100 and the place is the cell's centre: x = 42.5 + 3 * 100 = 342.5, y
    // = -(42.5 + 2 * 100) = -242.5, with y falling as rows go down.
    cell.Place(2, 3, 85.0f, 15.0f);
    EXPECT_EQ(cell.GetX(), 342.5f);
    EXPECT_EQ(cell.GetY(), -242.5f);
    EXPECT_EQ(cell.GetWidth(), 85.0f);
    EXPECT_EQ(cell.GetHeight(), 85.0f);
    // Row and column are kept and the centre is worked out again from the new pitch of 150: x = 50
    // + 3 * 150, y = -(50 + 2 * 150).
    cell.Resize(100.0f, 50.0f);
    EXPECT_EQ(cell.GetRow(), 2u);
    EXPECT_EQ(cell.GetColumn(), 3u);
    EXPECT_EQ(cell.GetX(), 500.0f);
    EXPECT_EQ(cell.GetY(), -350.0f);
}

TEST(cIP2_2DWeaponPanelCellTest, AChangeOfTheEntryIsReportedAndTheLooksAreAlwaysTaken)
{
    cIP2_2DWeaponPanelCell cell;
    EXPECT_TRUE(cell.IsChanged()) << "a new cell";
    EXPECT_EQ(cell.GetSaturation(), 1.0f);
    EXPECT_EQ(cell.GetLightness(), 0.0f);
    // The return value tells whether this call altered the ID, while IsChanged stays true over
    // further calls until a draw has dealt with the change.
    EXPECT_TRUE(cell.SetEquipmentID(kGunId));
    EXPECT_FALSE(cell.SetEquipmentID(kGunId)) << "the ID already held";
    EXPECT_TRUE(cell.IsChanged()) << "kept as it was";

    const float grey[4] = {0.2f, 0.3f, 0.3f, 1.0f};
    EXPECT_TRUE(cell.Set(kGunId, 0x00010005u, 3, false, 0, 0.0f, 1.0f, kWhite)) << "icon and count";
    // Lightness, saturation and colour are stored although the call returns false, so a caller
    // must not read false as nothing having been taken.
    EXPECT_FALSE(cell.Set(kGunId, 0x00010005u, 3, false, 0, 0.25f, 0.0f, grey)) << "the looks alone";
    EXPECT_EQ(cell.GetLightness(), 0.25f);
    EXPECT_EQ(cell.GetSaturation(), 0.0f);
    EXPECT_EQ(cell.GetColour()[0], 0.2f);
    // The rows build on each other: each differs from the state before it in one value only (count
    // 3 to 4, then hidden, then delay 0 to 2), so their order matters.
    const struct
    {
        const char* what;
        uint8_t count;
        bool hidden;
        uint8_t delay;
    } changes[] = {{"count", 4, false, 0}, {"hidden", 4, true, 0}, {"delay", 4, true, 2}};
    for (const auto& c : changes)
        EXPECT_TRUE(cell.Set(kGunId, 0x00010005u, c.count, c.hidden, c.delay, 0.0f, 1.0f, kWhite)) << c.what;

    EXPECT_TRUE(cell.SetEquipmentID(0));
    EXPECT_FALSE(cell.IsFilled());
    EXPECT_EQ(cell.GetIconID(), 0u) << "an empty cell has no icon";
    // The ID differs from the 0 held before, so a change is reported, yet the cell still counts as
    // empty because the high half is zero.
    EXPECT_TRUE(cell.SetEquipmentID(8u)) << "a zero type half";
    EXPECT_FALSE(cell.IsFilled());

    // A pitch of 10 + 2 = 12 puts column 9 at 5 + 9 * 12 = 113; Clear drops the entry but not this
    // place.
    cell.Place(4, 9, 10.0f, 2.0f);
    cell.Clear();
    EXPECT_EQ(cell.GetEquipmentID(), 0u);
    EXPECT_EQ(cell.GetDelay(), 0u);
    EXPECT_EQ(cell.GetX(), 5.0f + 12.0f * 9.0f) << "the place stays";
}

TEST(cIP2_2DWeaponPanelCellTest, DrawsTheBackgroundTheIconInsideItAndTheNumbers)
{
    CellWorld world;
    ASSERT_TRUE(world.fonts.initialised);
    world.background = world.Texture("wp_cell_bg");
    cRM_Texture* icon = world.Texture("wp_icon_gun");
    ASSERT_NE(world.background, nullptr);
    ASSERT_NE(icon, nullptr);
    const uint32_t iconId = icon->GetID()->GetFull();
    const float tint[4] = {0.3f, 0.6f, 0.6f, 1.0f};
    // Saturation 0 and lightness 0.246 are away from the plain 1 and 0, so the icon has to be
    // drawn through the effect.
    world.cell.Set(kGunId, iconId, 12, false, 3, 0.246f, 0.0f, tint);

    const std::vector<const XPrimitive*> drawn = world.Draw(&world.digits.font);
    // One record for each quad and each digit, in drawing order: background at 0, icon at 1, the
    // count's digits at 2 and 3, the delay's digit at 4.
    ASSERT_EQ(drawn.size(), 2u + 2u + 1u) << "background, icon, \"12\" and \"3\"";
    const XPrimitive& back = *drawn[0];
    EXPECT_EQ(back.key, 11) << "layer + 1";
    EXPECT_EQ(back.width, 80.0f);
    EXPECT_EQ(back.matrix.m[3][0], 40.0f + 100.0f * 2.0f);
    EXPECT_EQ(back.matrix.m[3][1], -40.0f - 100.0f);
    EXPECT_EQ(back.colours[0].g, 0.25f) << "the panel's cell colour";
    EXPECT_NE(back.flags & kPrimitiveFlag_Scissor, 0u);
    const XPrimitive& quad = *drawn[1];
    EXPECT_EQ(quad.key, 12) << "layer + 2";
    // The icon shares the background's centre and is 5 units smaller on each side: 80 - 2 * 5 =
    // 70.
    EXPECT_EQ(quad.width, 70.0f);
    EXPECT_EQ(quad.height, 70.0f);
    EXPECT_EQ(quad.matrix.m[3][0], back.matrix.m[3][0]);
    EXPECT_EQ(quad.colours[2].r, 0.3f) << "the cell's own colour";
    EXPECT_EQ(quad.useFx, 1u);
    // The effect takes the amount of saturation removed, 1 - 0 = 1, and the lightness as it is.
    EXPECT_EQ(quad.fxScalar0, 1.0f) << "no saturation";
    EXPECT_EQ(quad.fxScalar1, 0.246f);
    // The count in white from the left, the delay in grey from the right.
    EXPECT_EQ(drawn[2]->colours[0].r, 1.0f);
    EXPECT_EQ(drawn[4]->colours[0].r, 0.5f);
    // Where a digit lies is its matrix position plus its own x offset, so both are added before
    // the two numbers are compared.
    EXPECT_LT(drawn[2]->matrix.m[3][0] + drawn[2]->x, drawn[4]->matrix.m[3][0] + drawn[4]->x);
    for (size_t i = 2; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i]->key, 12) << i;
}

TEST(cIP2_2DWeaponPanelCellTest, WhatACellLeavesOut)
{
    CellWorld world;
    ASSERT_TRUE(world.fonts.initialised);
    world.background = world.Texture("wp_cell_bg");
    cRM_Texture* icon = world.Texture("wp_icon_gun");
    const uint32_t iconId = icon->GetID()->GetFull();
    // The last column is the number of records expected: 1 is the background alone, 2 is
    // background and icon. None of the rows draws a number, each for its own reason: hidden, zero,
    // an empty cell or no font.
    const struct
    {
        const char* what;
        uint32_t id;
        uint32_t icon;
        uint8_t count;
        bool hidden;
        uint8_t delay;
        FM_Font* font;
        size_t records;
    } cases[] = {
        {"an unlimited count is hidden", kGunId, iconId, 255, true, 0, &world.digits.font, 2},
        {"no count, no delay", kGunId, iconId, 0, false, 0, &world.digits.font, 2},
        {"an empty cell draws its background only", 0, iconId, 5, false, 5, &world.digits.font, 1},
        {"an ID with an empty half is an empty cell", 8u, iconId, 5, false, 5, &world.digits.font, 1},
        {"an icon that is no texture", kGunId, 0x7FFF0001u, 0, false, 0, &world.digits.font, 1},
        {"no font: no numbers", kGunId, iconId, 5, false, 5, nullptr, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cell is shared by all rows, so it is emptied first and no icon or count of the row
        // before can show up in this one.
        world.cell.Clear();
        world.cell.Set(c.id, c.icon, c.count, c.hidden, c.delay, 0.0f, 1.0f, kWhite);
        const std::vector<const XPrimitive*> drawn = world.Draw(c.font);
        ASSERT_EQ(drawn.size(), c.records);
        EXPECT_EQ(drawn[0]->key, 11);
        if (c.records == 2)
        {
            EXPECT_EQ(drawn[1]->useFx, 0u) << "the plain look stays out of the effect";
        }
    }
}

// The icon is looked up at the first draw after a change, not at every draw: the change of
// the icon that follows a draw shows at the next one, and an icon that was not there when the
// cell was filled shows once it is.
TEST(cIP2_2DWeaponPanelCellTest, TheIconIsLookedUpAgainOnlyAfterAChange)
{
    CellWorld world;
    world.background = world.Texture("wp_cell_bg");
    cRM_Texture* gun = world.Texture("wp_icon_gun");
    ASSERT_NE(gun, nullptr);
    world.cell.Set(kGunId, gun->GetID()->GetFull(), 0, false, 0, 0.0f, 1.0f, kWhite);
    ASSERT_EQ(world.Draw(nullptr).size(), 2u) << "background and icon";
    // The draw that found the icon also settles the change, so the next draw can use the icon
    // held.
    EXPECT_FALSE(world.cell.IsChanged()) << "the drawn cell has its icon";
    EXPECT_EQ(world.Draw(nullptr).size(), 2u) << "and keeps it";

    // An icon id whose texture is not loaded yet.
    const uint32_t lateIndex = 0x7FF0u;
    // The type half comes from a texture that exists and only the index half is new, so the ID is
    // a valid texture ID that finds nothing until a texture is added under that index.
    const uint32_t lateId = (gun->GetID()->GetFull() & 0xFFFF0000u) | lateIndex;
    EXPECT_TRUE(world.cell.Set(kGunId, lateId, 0, false, 0, 0.0f, 1.0f, kWhite));
    EXPECT_EQ(world.Draw(nullptr).size(), 1u) << "the old icon is not drawn for the new id";
    // Setting the same values again marks no change, so the late icon below has to be found
    // because the earlier lookup came back empty, not because of this call.
    EXPECT_FALSE(world.cell.Set(kGunId, lateId, 0, false, 0, 0.0f, 1.0f, kWhite)) << "nothing changed";
    cRM_Texture* late = UiTextureKit::AddTexture("wp_icon_late", 8, 8, int32_t(lateIndex));
    ASSERT_NE(late, nullptr);
    // The system must have granted the very ID the cell asks for; with another one the next draw
    // would fail for a reason that has nothing to do with the cell.
    ASSERT_EQ(late->GetID()->GetFull(), lateId);
    late->SetPageTexture(reinterpret_cast<HMetalTexture*>(&world.standIn));
    EXPECT_EQ(world.Draw(nullptr).size(), 2u) << "the icon loaded late shows";
    UiTextureKit::RemoveTextures({"wp_icon_late"});
}
