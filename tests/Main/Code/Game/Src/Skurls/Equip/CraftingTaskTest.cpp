// A team's crafting job over the real team logic: what its start takes, what each hand-over
// does, what completion gives and what a cancel gives back.
#include <gtest/gtest.h>

#include <string>

#include "CraftingTestKit.h"
#include "Skurls/Equip/CraftingTask.h"
#include "Skurls/Equip/EquipTable.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "../Profile/SaveDataKitScope.h"

using namespace CraftingTestKit;

namespace
{
const uint32_t kGun = 5; // a row of the table with nothing special about it

// The extra text is appended inside the section, which is how a test adds a dismantle yield that
// differs from the cost.
CraftingRecipe MakeRecipe(const CraftingIngredients& cost, uint32_t turns, const std::string& extra = "")
{
    HuxPtr<HuxScript::Datum> definition = Definition(Recipe(cost, turns) + extra);
    CraftingRecipe recipe;
    recipe.Load(definition->Find("Ingredients"));
    // A new recipe names no equipment and the section gives none, so the row is set by hand. The
    // task needs it to know what to claim a slot for and deliver.
    recipe.SetEquipment(kGun);
    return recipe;
}

// Drives one task directly, without the manager, so a test decides when each hand-over happens.
// The helpers below and the task itself are all bound to team 1.
struct TaskRound : Round
{
    TaskRound() { task.SetTeam(1); }
    uint8_t Ammo() const { return teams->GetAmmo(1, kGun); }
    // The team's slots holding the equipment, "u" unfinished, "d" finished, in slot order.
    std::string Slots() const
    {
        std::string held;
        // Reads one letter per matching slot, so "" means no slot is held and a job that claimed
        // two would show as "uu".
        for (uint32_t s = 0; s < kEquipCount; ++s)
            if (teams->GetCraftSlotEquip(1, s) == kGun)
                held += teams->IsCraftSlotDone(1, s) ? "d" : "u";
        return held;
    }
    Sounds sounds;
    CraftingTask task;
};

TEST(CraftingTaskTest, ATwoTurnCraftPaysAtTheStartAndDeliversAtTheSecondHandOver)
{
    TaskRound r;
    r.Stock(1, {{5, 1, 0, 3}});
    r.teams->SetAmmo(1, kGun, 2);
    MatchHarness::ClearLog();
    r.task.Start(CraftingTask::kMode_Craft, MakeRecipe({{2, 1, 0, 3}}, 2), false);
    EXPECT_TRUE(r.task.IsActive());
    // 5, 1, 0, 3 less the cost of 2, 1, 0, 3 leaves 3, 0, 0, 0: the whole price is taken at the
    // start, not spread over the turns.
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{3, 0, 0, 0}})) << Show(r.StockOf(1));
    EXPECT_EQ(r.Slots(), "u") << "a slot claimed for the job";
    ASSERT_EQ(r.tally->events.size(), 1u);
    // The first number tells the events apart: 2 for a craft's start, 0 for its completion further
    // down, and 3 for the start of a dismantle in a later test.
    EXPECT_EQ(r.tally->events[0], (std::vector<int32_t>{2, int32_t(kGun), 1, BaseTurnStats::GetCurrentTeam()}));
    EXPECT_EQ(MatchHarness::LinesWith("GetRandomText(24)").size(), 1u);
    EXPECT_EQ(MatchHarness::LinesWith("AddMessage(" + std::string(MatchSpec::GetTeamName(1)) + " is out").size(),
              1u)
        << "the team's name in the line";

    // The first hand-over takes the count from 2 to 1 and does nothing else: no piece, no sound.
    r.task.TurnTick();
    EXPECT_EQ(r.task.GetTurnsRemaining(), 1u);
    EXPECT_EQ(r.Ammo(), 2u);
    EXPECT_TRUE(Sounds::Heard().empty());

    r.task.TurnTick();
    EXPECT_FALSE(r.task.IsActive());
    // Completion empties the recipe but keeps the team, so the same task can take another job
    // without SetTeam being called again.
    EXPECT_FALSE(r.task.GetRecipe().IsLoaded());
    EXPECT_EQ(r.task.GetTeam(), 1u) << "still the team's task";
    EXPECT_EQ(r.Ammo(), 3u);
    EXPECT_EQ(r.Slots(), "") << "the slot free again";
    EXPECT_EQ(r.teams->GetLastCraftedEquip(1), kGun);
    ASSERT_EQ(Sounds::Heard().size(), 1u);
    EXPECT_EQ(Sounds::Heard()[0], "Skurls/HUD/Crafting_Complete 0 0") << "no creature: at the origin";
    ASSERT_EQ(r.tally->events.size(), 2u);
    EXPECT_EQ(r.tally->events[1][0], 0);
}

TEST(CraftingTaskTest, ACancelGivesTheWholeCostBackEvenWhatTheStartCouldNotTake)
{
    TaskRound r;
    // The stock falls short of the cost in the first two ingredients. The start takes what is
    // there and stops at zero, 1 - 2 and 0 - 4 both giving 0, while the third goes from 7 to 6.
    r.Stock(1, {{1, 0, 7, 0}});
    r.task.Start(CraftingTask::kMode_Craft, MakeRecipe({{2, 4, 1, 0}}, 3), false);
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{0, 0, 6, 0}}));
    r.task.TurnTick();
    r.task.Cancel();
    // The refund is the recipe's cost and not what was really taken: 0 + 2, 0 + 4 and 6 + 1.
    // Checking the stock before a start is therefore left to the caller.
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{2, 4, 7, 0}})) << "more than it had: " << Show(r.StockOf(1));
    EXPECT_FALSE(r.task.IsActive());
    EXPECT_EQ(r.Slots(), "");
    // Nothing more comes of the cancelled job.
    r.task.TurnTick();
    r.task.TurnTick();
    EXPECT_EQ(r.Ammo(), 0u);
    EXPECT_TRUE(Sounds::Heard().empty());
}

TEST(CraftingTaskTest, DismantlingTakesOneAndYieldsAtCompletionAndACancelGivesItBack)
{
    struct Case
    {
        const char* what;
        uint8_t ammo;
        bool cancel;
        uint8_t ammoAtStart, ammoAfter;
        CraftingIngredients stockAfter;
    };
    // A finished job adds the yield of two to the stock, 0 + 2 in the third ingredient. An
    // infinite count is neither lowered at the start nor changed at the end. The cancelled job
    // gives back the piece, 1 to 2, and yields nothing.
    const Case cases[] = {
        {"two held", 2, false, 1, 1, {{1, 0, 2, 0}}},
        {"held infinitely", TeamLogic::kAmmo_Infinite, false, TeamLogic::kAmmo_Infinite, TeamLogic::kAmmo_Infinite,
         {{1, 0, 2, 0}}},
        {"cancelled", 2, true, 1, 2, {{1, 0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        TaskRound r;
        r.Stock(1, {{1, 0, 0, 0}});
        r.teams->SetAmmo(1, kGun, c.ammo);
        // The cost of five each is more than the team has, which shows that a dismantle neither
        // asks for the cost nor takes it.
        r.task.Start(CraftingTask::kMode_Dismantle, MakeRecipe({{5, 5, 5, 5}}, 1, " Dismantle = { BananaBombSeeds = 2; }"),
                     false);
        EXPECT_EQ(r.Ammo(), c.ammoAtStart) << c.what;
        EXPECT_EQ(r.Slots(), "u") << c.what;
        EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{1, 0, 0, 0}})) << c.what << ": nothing paid";
        ASSERT_FALSE(r.tally->events.empty());
        EXPECT_EQ(r.tally->events[0][0], 3) << c.what;
        if (c.cancel)
            r.task.Cancel();
        else
            r.task.TurnTick();
        EXPECT_EQ(r.Ammo(), c.ammoAfter) << c.what;
        EXPECT_TRUE(Same(r.StockOf(1), c.stockAfter)) << c.what << ": " << Show(r.StockOf(1));
        EXPECT_EQ(r.Slots(), "") << c.what;
        EXPECT_EQ(Sounds::Heard().size(), c.cancel ? 0u : 1u) << c.what;
        if (!c.cancel)
        {
            EXPECT_EQ(Sounds::Heard()[0], "Skurls/HUD/Crafting_Dismantle_Complete 0 0");
        }
    }
}

TEST(CraftingTaskTest, CraftingWhatTheTeamHoldsNineOfSpendsTheCostAndLeavesNine)
{
    TaskRound r;
    r.Stock(1, {{3, 0, 0, 0}});
    // Nine is as many as the team can hold of this row, so the tenth is lost on delivery although
    // its three ingredients were spent.
    r.teams->SetAmmo(1, kGun, 9);
    r.task.Start(CraftingTask::kMode_Craft, MakeRecipe({{3, 0, 0, 0}}, 1), false);
    r.task.TurnTick();
    EXPECT_EQ(r.Ammo(), 9u);
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{}));
}

TEST(CraftingTaskTest, AStartWithoutEffectsChangesOnlyTheTaskButItsCompletionHasThem)
{
    TaskRound r;
    r.Stock(1, {{3, 0, 0, 0}});
    MatchHarness::ClearLog();
    // The last argument leaves out the payment, the slot, the tally event and the message. The job
    // itself still runs, so the tick below delivers, from 0 to 1, without a slot ever having been
    // claimed.
    r.task.Start(CraftingTask::kMode_Craft, MakeRecipe({{3, 0, 0, 0}}, 1), true);
    EXPECT_TRUE(r.task.IsActive());
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{3, 0, 0, 0}}));
    EXPECT_EQ(r.Slots(), "");
    EXPECT_TRUE(r.tally->events.empty());
    EXPECT_TRUE(MatchHarness::LinesWith("GetRandomText").empty());
    r.task.TurnTick();
    EXPECT_EQ(r.Ammo(), 1u);
    EXPECT_EQ(Sounds::Heard().size(), 1u);
}

TEST(CraftingTaskTest, AnIdleTaskIgnoresCancelAndAZeroTurnJobNeverCompletesButCancels)
{
    TaskRound r;
    r.Stock(1, {{4, 0, 0, 0}});
    // A task that never started has no cost to give back, so the stock must stay at 4.
    r.task.Cancel();
    r.task.TurnTick();
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{4, 0, 0, 0}}));
    EXPECT_TRUE(r.tally->events.empty());

    // With zero turns the cost is paid, 4 to 0, yet the task reads as inactive and no tick
    // finishes it. Cancel must not go by IsActive alone, or these four would be lost.
    r.task.Start(CraftingTask::kMode_Craft, MakeRecipe({{4, 0, 0, 0}}, 0), false);
    EXPECT_FALSE(r.task.IsActive());
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{}));
    for (int i = 0; i < 3; ++i)
        r.task.TurnTick();
    EXPECT_EQ(r.Ammo(), 0u) << "never completes";
    r.task.Cancel();
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{4, 0, 0, 0}})) << "the cost comes back";
    EXPECT_EQ(r.Slots(), "");
}
} // namespace

namespace
{
TEST(CraftingTaskTest, ACompletedCraftCountsInTheSaveOfTheSignedInPlayerWhoPlaysTheTeam)
{
    FreshSaveTree tree;
    SaveData::AddDefaultGamer(1001); // the gamer of team 1's user
    TaskRound r;
    // The name and code have to be in place before Seat() is called, and they belong to user 1,
    // who plays team 1.
    r.harness.users.gamerNames[1] = "Crafter";
    r.harness.users.serverCodes[1] = 77;
    r.harness.users.Seat();
    HuxPtr<NetServer> server = MatchHarness::Harness::Make<NetServer>(CLSID_NetServer);
    ASSERT_TRUE(server);
    // The server is given the gamer made above and user 1's code, 77. That match is what ties the
    // signed-in player to team 1.
    server->SetGamerCode(1001);
    server->SetServerCode(77);
    HuxPtr<ProfileMan> profiles = MatchHarness::Harness::Make<ProfileMan>(CLSID_ProfileMan);
    ASSERT_TRUE(profiles);
    // One update runs before the player's own profile is asked for; the assert below stops the
    // test if there is none, since the last check reads through it.
    profiles->UpdateScheduled(0.0f);
    ASSERT_NE(profiles->GetOwnProfile(), nullptr);
    // Both teams finish the same craft, so a count that ignored who plays the team would come to 2
    // instead of 1.
    for (const uint32_t team : {1u, 0u})
    {
        CraftingTask task;
        task.SetTeam(team);
        // The recipe costs nothing, so neither team needs any stock.
        task.Start(CraftingTask::kMode_Craft, MakeRecipe({{0, 0, 0, 0}}, 1), false);
        task.TurnTick();
    }
    const auto count = [](uint32_t equip)
    {
        const std::string key = "CraftedWeaponCount.e" + std::to_string(equip);
        const HuxScript::Datum* found = SaveData::FindMainDataEntry(1001, key.c_str());
        uint32_t value = 0;
        // A missing entry and one that is not a number both read as 0, so the check on the next
        // row passes when nothing was ever written for it.
        return found != nullptr && SUCCEEDED(HuxScript::ToNumber(found, &value)) ? value : 0u;
    };
    EXPECT_EQ(count(kGun), 1u) << "team 0's craft is no craft of the signed-in player";
    // Guards the key's number: the count is kept under the row itself, not one beside it.
    EXPECT_EQ(count(kGun + 1), 0u);
    EXPECT_EQ(profiles->GetOwnProfile()->GetTopCrafted()[0], uint32_t(kGun));
}
} // namespace
