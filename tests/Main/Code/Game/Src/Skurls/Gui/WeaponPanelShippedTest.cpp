// The weapon panel over the shipped placements and images, asked through the game's own link:
// a team holding one of every listable weapon sees each placed weapon with an image exactly
// once, in its own row and in sort order; one placed in a row past the grid's five is left out.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "../Schemes/SchemeTestKit.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/WeaponPanelCallbacks.h"
#include "Skurls/Gui/WeaponPanelLink.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
using Panel = cIP2_2DWeaponPanel;

// The game's link with a team logic that gives team 0 one of everything, no delay, and no
// other manager: placements, rows and images come from the shipped data as in play.
struct StockedLink : WeaponPanelLink
{
    uint32_t GetManagers() override { return kMan_Teams; }
    int32_t GetPanelTeam() override { return 0; }
    int32_t GetCurrentTeam() override { return 0; }
    uint8_t GetAmmo(uint32_t team, uint32_t equip) override { return team == 0 && equip < kEquipCount ? 1 : 0; }
    uint8_t GetDelay(uint32_t, uint32_t) override { return 0; }
};

TEST(WeaponPanelShippedTest, EveryPlacedWeaponWithAnImageShowsOnceInItsRowAndOrder)
{
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    StockedLink link;
    cIP2_WP_GameLink::Install(&link);
    Panel panel;
    WeaponPanelPopulate(panel);
    cIP2_WP_GameLink::Install(nullptr);

    std::map<uint32_t, std::pair<uint32_t, uint32_t>> placed; // equipment -> (row, column)
    for (uint32_t row = 0; row < Panel::kRows; ++row)
        for (uint32_t column = 0; column < Panel::kColumns; ++column)
        {
            const uint32_t id = panel.GetCell(row, column).GetEquipmentID();
            if (id == 0)
                continue;
            const uint32_t equip = (id & 0xFFFFu) - 1;
            EXPECT_TRUE(placed.emplace(equip, std::make_pair(row, column)).second)
                << GetEquipName(equip) << " shown twice";
        }
    for (uint32_t equip = 0; equip <= 50; ++equip)
    {
        const uint16_t icon = GetEquipPanelIcon(equip);
        const bool listable = GetEquipPanelSortKey(equip) != kEquipPanelUnplaced && icon != 0 && icon != 141;
        const auto at = placed.find(equip);
        if (!listable || GetEquipPanelRow(equip) >= Panel::kRows)
        {
            EXPECT_EQ(at, placed.end()) << GetEquipName(equip) << " has no place, image or row on the grid";
            continue;
        }
        ASSERT_NE(at, placed.end()) << GetEquipName(equip) << " (row " << GetEquipPanelRow(equip)
                                    << ") is placed but missing from the panel";
        EXPECT_EQ(at->second.first, GetEquipPanelRow(equip)) << GetEquipName(equip);
    }
    // Within a row the columns follow the sort keys.
    for (const auto& [equip, place] : placed)
        if (place.second > 0)
        {
            const uint32_t before = (panel.GetCell(place.first, place.second - 1).GetEquipmentID() & 0xFFFFu) - 1;
            EXPECT_LT(GetEquipPanelSortKey(before), GetEquipPanelSortKey(equip)) << GetEquipName(equip);
        }
}
} // namespace
