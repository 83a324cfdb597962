// The game's weapon-panel link over a team logic made by class id: the frame reads the team's
// ingredient changes as its four slot flags and shows "Go" for each once; a cell's state follows
// the team's stock there.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Equip/CraftingIngredients.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/WeaponPanelLink.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/WeaponPanel/cIP2_WP_Cell.h"
#include "ui/WeaponPanel/cIP2_WP_Frame.h"

using namespace MatchHarness;

namespace
{
// Checks the panel link through real team logic: a two-team match is staged, the link is installed
// for the whole process, and the panel is given to team 1. Both tests then change stock or
// ingredients on the team logic and run the widget's UpdateLogic, which pulls the change through
// the link. Team 0 is changed as well in both, so that reading the wrong team shows up as a wrong
// title or state.
void TwoTeams()
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    MatchSpec::SetNumAlliances(2);
    for (uint32_t t = 0; t < 2; ++t)
    {
        MatchSpec::SetAllianceTeamCount(t, 1);
        MatchSpec::SetAllianceTeam(t, 0, t);
        MatchSpec::SetTeamSkurlCount(t, 1);
    }
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

struct LinkedFrame
{
    LinkedFrame()
    {
        TwoTeams();
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
        // The installed pointer refers to a member of this object, so the destructor must take it
        // out again.
        cIP2_WP_GameLink::Install(&link);
        StageWeaponPanelOwner(1);
        frame.reset(static_cast<cIP2_WP_Frame*>(cIP2_WP_Frame::CreateItem()));
        // The reference is to the frame's own pointer slot, so the assignment wires the button
        // into the frame while the vector keeps ownership.
        for (auto*& count : frame->GetRoles().ingredientCounts)
        {
            buttons.push_back(std::make_unique<cIP2_2DButton>());
            count = buttons.back().get();
        }
    }
    ~LinkedFrame()
    {
        // This body runs before the members are destroyed, so no global still points at the link
        // when it goes away.
        StageWeaponPanelOwner(-1);
        cIP2_WP_GameLink::Install(nullptr);
        MatchSpec::Reset();
    }
    Harness harness;
    HuxPtr<TeamLogic> teams;
    WeaponPanelLink link;
    std::unique_ptr<cIP2_WP_Frame> frame;
    std::vector<std::unique_ptr<cIP2_2DButton>> buttons;
};

TEST(WeaponPanelLinkTest, TheTeamsIngredientChangesShowGoOnceOnTheirCountButtons)
{
    LinkedFrame world;
    ASSERT_EQ(TeamLogic::Get(), world.teams.Get());
    // Amounts 2 and 5 raise the flags of ingredients 1 and 3 only; the two zeros raise none, which
    // is why button 2 keeps its title.
    world.teams->AddIngredients(1, CraftingIngredients{{0, 2, 0, 5}});
    world.teams->AddIngredients(0, CraftingIngredients{{3, 0, 0, 0}}); // another team's change
    world.frame->UpdateLogic();
    const auto& counts = world.frame->GetRoles().ingredientCounts;
    EXPECT_EQ(counts[0]->GetTitle(), "Button") << "team 0's change is not this panel's";
    EXPECT_EQ(counts[1]->GetTitle(), "Go");
    EXPECT_EQ(counts[1]->GetIconImage(), 104u);
    EXPECT_EQ(counts[2]->GetTitle(), "Button") << "a new button's title, untouched";
    EXPECT_EQ(counts[3]->GetIconImage(), 103u);
    EXPECT_FALSE(world.teams->IsIngredientChanged(1, 1)) << "the frame takes the flag";
    EXPECT_TRUE(world.teams->IsIngredientChanged(0, 0)) << "and leaves the other team's";

    // Clearing the title makes a second "Go" visible: the first update took the flag, so this one
    // has to leave the title empty.
    counts[1]->SetTitle("", false);
    world.frame->UpdateLogic();
    EXPECT_EQ(counts[1]->GetTitle(), "") << "shown once per change";
    EXPECT_FALSE(world.link.TakeSlotFlag(4, 0)) << "no fifth team";
    EXPECT_FALSE(world.link.TakeSlotFlag(0, 4)) << "no fifth ingredient";
}

TEST(WeaponPanelLinkTest, ACellsStateFollowsThePanelTeamsStockInTheTeamLogic)
{
    LinkedFrame world;
    struct Case
    {
        const char* equip;
        uint8_t ammo;
        uint32_t state;
    };
    const Case cases[] = {
        {"Shotgun", 3, cIP2_WP_Cell::kIcon_Available},
        {"Uzi", 255, cIP2_WP_Cell::kIcon_Available},
        {"Girder", 0, cIP2_WP_Cell::kIcon_Unavailable},
    };
    for (const Case& c : cases)
    {
        const uint32_t equip = GetEquipIndex(c.equip);
        // Seven here against 0 for team 1 in the Girder case: a cell that read team 0 would come
        // out available.
        world.teams->SetAmmo(0, equip, 7); // the other team's stock is not this panel's
        world.teams->SetAmmo(1, equip, c.ammo);
        std::unique_ptr<cIP2_WP_Cell> cell(static_cast<cIP2_WP_Cell*>(cIP2_WP_Cell::CreateItem()));
        cell->SetFrame(world.frame.get());
        cell->SetEquipment(int32_t(equip));
        cell->UpdateLogic();
        EXPECT_EQ(cell->GetWantedState(), c.state) << c.equip;
    }
}
} // namespace
