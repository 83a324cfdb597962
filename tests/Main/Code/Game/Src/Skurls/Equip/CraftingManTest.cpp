// The crafting manager made by class id over the real team logic: its recipes and their links,
// the status words, the hand-over hooks, the requests of a network match as the requester, the
// turn's owner and another player see them, and its snapshot block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "CraftingTestKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Match/Flow/TurnServices.h"

using namespace CraftingTestKit;

namespace
{
// Drives the crafting manager through whole matches and checks its tasks, the teams' stock and
// ammunition, the messages sent and the saved bytes. A Round lets a test alter recipe rows before
// Make builds the manager; a ManRound comes with the manager made. Offline, a request acts at
// once. In a network match it becomes a prediction and a page; the turn's owner relays the page as
// an event, and each machine applies the record in Step at its stamped frame. OpenAndAdvance moves
// the tasks on and opens crafting, and Close shuts it without dropping a task.
const uint32_t kGun = ManRound::kGunRow;
const uint32_t kBat = ManRound::kBatRow;

// A landscape that is a cavern or not, as the test says.
class Land : public MatchHarness::FakeLandscapeMan
{
public:
    bool IsCavern() const override { return cavern; }
    bool cavern = false;
};

TEST(CraftingManTest, MadeByClassIdItIsPublishedAndReadsEveryRowsRecipe)
{
    ManRound r;
    ASSERT_NE(r.man, nullptr);
    EXPECT_EQ(CraftingMan::Get(), r.man);
    const CraftingRecipe* gun = r.man->GetRecipe(kGun);
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(gun->IsLoaded());
    EXPECT_EQ(gun->GetTurnsToCraft(), 2u);
    EXPECT_EQ(gun->GetEquipment(), kGun);
    // A row without a definition still yields a recipe object, so callers test IsLoaded; null is
    // kept for an index outside the table.
    const CraftingRecipe* none = r.man->GetRecipe(kEquip_Grenade);
    EXPECT_FALSE(none->IsLoaded()) << "a row without a definition";
    EXPECT_EQ(none->GetEquipment(), kEquip_Grenade);
    EXPECT_TRUE(none->IsCraftableByTeam(3));
    EXPECT_EQ(r.man->GetRecipe(kEquipCount), nullptr);
    for (uint32_t t = 0; t < 4; ++t)
    {
        EXPECT_EQ(r.man->GetTask(t).GetTeam(), t);
        EXPECT_FALSE(r.man->GetTask(t).IsActive());
    }
    EXPECT_FALSE(r.man->IsOpen());
}

TEST(CraftingManTest, AVariationIsListedUnderItsBaseAndTheBasesRewardVariant)
{
    // The last member names each equipment whose recipe should list the variation; an empty list
    // means that it appears nowhere.
    struct Case
    {
        const char* what;
        const char* base;
        std::vector<uint32_t> listedUnder;
    };
    const Case cases[] = {
        {"a bazooka variation", "Bazooka", {kEquip_Bazooka, kEquip_GoldenBazooka}},
        {"a shotgun variation", "Shotgun", {kGun}},
        {"a base no row bears", "NoSuchWeapon", {}},
        {"no base", "", {}},
    };
    const uint32_t variation = 36;
    for (const Case& c : cases)
    {
        // The manager is built under both settings of the golden switch, since the links must not
        // depend on it.
        for (const bool golden : {false, true})
        {
            Round r;
            r.rows.Put(variation, Recipe({{1, 0, 0, 0}}, 1, c.base));
            SetGoldenBazookaActive(golden); // as a previous round may have left it
            CraftingMan* man = r.Make();
            // Switched off before reading, because GetRecipe answers the golden recipe for the
            // plain bazooka while the switch is on.
            SetGoldenBazookaActive(false);
            // The total is taken over the whole table, so a listing under an unexpected row makes
            // it differ from the expected number.
            uint32_t listings = 0;
            for (uint32_t e = 0; e < kEquipCount; ++e)
                for (uint32_t n = 0; n < man->GetRecipe(e)->GetResultCount(); ++n)
                {
                    EXPECT_EQ(man->GetRecipe(e)->GetResult(n), variation);
                    ++listings;
                }
            EXPECT_EQ(listings, c.listedUnder.size()) << c.what;
            for (uint32_t base : c.listedUnder)
            {
                ASSERT_EQ(man->GetRecipe(base)->GetResultCount(), 1u) << c.what << " under " << base;
                EXPECT_EQ(man->GetRecipe(base)->GetResult(0), variation) << c.what;
            }
        }
    }
}

TEST(CraftingManTest, TheGoldenSwitchShowsTheGoldenRecipeButTheStatusWordReadsTheRowGiven)
{
    Round r;
    r.rows.Put(kEquip_Bazooka, Recipe({{0, 0, 0, 1}}, 1));
    r.rows.Put(kEquip_GoldenBazooka, Recipe({{0, 0, 5, 0}}, 1));
    CraftingMan* man = r.Make();
    // Pays the plain bazooka's cost of one fourth ingredient, but not the golden one's five of the
    // third.
    r.Stock(0, {{0, 0, 0, 1}});
    SetGoldenBazookaActive(true);
    // The same object is returned for both rows, whereas the status words below still use the row
    // passed in.
    EXPECT_EQ(man->GetRecipe(kEquip_Bazooka), man->GetRecipe(kEquip_GoldenBazooka));
    EXPECT_EQ(man->GetCraftStatus(0, kEquip_Bazooka), 0) << "the bazooka's own cost is covered";
    EXPECT_EQ(man->GetCraftStatus(0, kEquip_GoldenBazooka), CraftingMan::kStatus_NoStock);
    SetGoldenBazookaActive(false);
    EXPECT_NE(man->GetRecipe(kEquip_Bazooka), man->GetRecipe(kEquip_GoldenBazooka));
}

TEST(CraftingManTest, TheStatusWordsSayWhatStopsEachAction)
{
    // The defaults describe a team that nothing stops: a stock of 2 that just meets the gun's
    // cost, one gun held and no delay. Each case changes only what its name says, so an unexpected
    // status bit points at that change.
    struct Case
    {
        const char* what;
        uint32_t matchType = 3;
        CraftingIngredients stock{{2, 0, 0, 0}};
        uint8_t ammo = 1;
        uint8_t delay = 0;
        bool cavern = false;
        bool enabledInCaverns = true;
        int32_t task = -1; // the team's task: -1 idle, else its mode
        bool network = false;
        bool open = false;
        uint16_t craft = 0, dismantle = 0;
    };
    std::vector<Case> cases(12);
    cases[0].what = "nothing stops either";
    cases[1] = {"match type 1", 1};
    cases[1].craft = cases[1].dismantle = CraftingMan::kStatus_MatchType;
    cases[2] = {"match type 2", 2};
    cases[2].craft = cases[2].dismantle = CraftingMan::kStatus_MatchType;
    // One of the first ingredient is short of the two needed; the five of each other kind do not
    // help.
    cases[3].what = "short of the cost", cases[3].stock = {{1, 5, 5, 5}}, cases[3].craft = CraftingMan::kStatus_NoStock;
    cases[4].what = "none held", cases[4].ammo = 0, cases[4].dismantle = CraftingMan::kStatus_NoneHeld;
    cases[5].what = "nine held", cases[5].ammo = 9, cases[5].craft = CraftingMan::kStatus_AmmoFull;
    cases[6].what = "on delay", cases[6].delay = 2, cases[6].dismantle = CraftingMan::kStatus_OnDelay;
    // A delay of 2 stops dismantling, but 255 stops neither action.
    cases[7].what = "never available", cases[7].delay = 255;
    cases[8].what = "a cavern where it is not enabled", cases[8].cavern = true, cases[8].enabledInCaverns = false;
    cases[8].craft = CraftingMan::kStatus_NotInCaverns;
    cases[9].what = "crafting", cases[9].task = CraftingTask::kMode_Craft;
    cases[9].craft = cases[9].dismantle = CraftingMan::kStatus_BusyCrafting;
    cases[10].what = "dismantling", cases[10].task = CraftingTask::kMode_Dismantle;
    cases[10].craft = cases[10].dismantle = CraftingMan::kStatus_BusyDismantling;
    cases[11].what = "a network match before the hand-over", cases[11].network = true;
    cases[11].craft = cases[11].dismantle = CraftingMan::kStatus_Closed;
    Case openNetwork;
    openNetwork.what = "a network match once open", openNetwork.network = true, openNetwork.open = true;
    cases.push_back(openNetwork);
    Case cavernEnabled;
    cavernEnabled.what = "a cavern where it is enabled", cavernEnabled.cavern = true;
    cases.push_back(cavernEnabled);
    for (const Case& c : cases)
    {
        ManRound r(c.matchType, c.network, c.enabledInCaverns ? "" : "EnableInCaverns = false;");
        // Made anew for each case and held to the end of the loop body, so the landscape lives
        // through the status calls.
        HuxPtr<Land> land(new Land);
        land->cavern = c.cavern;
        r.Stock(1, c.stock);
        r.teams->SetAmmo(1, kGun, c.ammo);
        r.teams->GetBlockForTest().teams[1].delay[kGun] = c.delay;
        if (c.task >= 0)
        {
            // The busy task uses the bat, so the gun's ammunition stays as the case set it. Two
            // bats and nine of every ingredient let either action begin.
            r.teams->SetAmmo(1, kBat, 2);
            r.Stock(1, {{9, 9, 9, 9}});
            if (c.task == int32_t(CraftingTask::kMode_Craft))
                r.man->Craft(1, kBat, true);
            else
                r.man->Dismantle(1, kBat, true);
            // Puts the case's own stock back after the task has taken its cost, or the gun's
            // status would be judged against the remainder.
            r.Stock(1, c.stock);
        }
        // Opening also advances tasks, so a case that asks for both a task and an open match would
        // see its task moved on; none here does.
        if (c.open)
            r.man->OpenAndAdvance();
        EXPECT_EQ(r.man->GetCraftStatus(1, kGun), c.craft) << c.what;
        EXPECT_EQ(r.man->GetDismantleStatus(1, kGun), c.dismantle) << c.what;
        EXPECT_EQ(r.man->GetClosedFlag(), c.network && !c.open ? CraftingMan::kStatus_Closed : 0) << c.what;
        EXPECT_EQ(r.man->GetCraftStatus(0, kGun) & CraftingMan::kStatus_BusyCrafting, 0) << c.what << ": own task only";
    }
}

TEST(CraftingManTest, CraftingIsOfferedInMatchTypesThreeAndFourToHumanTeams)
{
    for (uint32_t type = 0; type < 6; ++type)
    {
        Round r(type);
        // The team's AI character is set before Make, so the manager is built for a match that
        // already has it.
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(2, "Clever");
        MatchSpec::EndEdit();
        CraftingMan* man = r.Make();
        const bool offered = type == 3 || type == 4;
        EXPECT_EQ(man->IsCraftingAvailable(0), offered) << "type " << type;
        EXPECT_FALSE(man->IsCraftingAvailable(2)) << "a computer's team, type " << type;
        // Index 4 is one past the last team and is answered with false.
        EXPECT_FALSE(man->IsCraftingAvailable(4));
    }
}

TEST(CraftingManTest, EveryTeamsTaskMovesOnAtEachHandOverAndCraftingClosesWithTheTurn)
{
    // The gun takes two turns and the bat one, so the two tasks finish at different hand-overs.
    ManRound r;
    r.Stock(0, {{2, 0, 0, 0}});
    r.Stock(2, {{1, 1, 0, 0}});
    // Created before the requests so that it hears their sounds.
    Sounds sounds;
    r.man->Craft(0, kGun, false);
    r.man->Craft(2, kBat, false);
    EXPECT_EQ(Sounds::Heard(), (std::vector<std::string>{"Skurls/HUD/Crafting_Initiated 0 0",
                                                          "Skurls/HUD/Crafting_Initiated 0 0"}));
    EXPECT_TRUE(r.man->IsTeamCraftingEquip(0, kGun));
    EXPECT_FALSE(r.man->IsTeamCraftingEquip(0, kBat));
    EXPECT_TRUE(r.man->IsTeamCrafting(2));
    EXPECT_FALSE(r.man->IsTeamDismantling(2));
    r.man->OpenAndAdvance();
    EXPECT_TRUE(r.man->IsOpen());
    EXPECT_EQ(r.teams->GetAmmo(2, kBat), 1u) << "the one-turn job done at the first hand-over";
    // One of the gun's two turns is still to go.
    EXPECT_EQ(r.teams->GetAmmo(0, kGun), 0u);
    r.man->Close();
    EXPECT_FALSE(r.man->IsOpen());
    // The second hand-over completes the gun, which shows that Close left the task running.
    r.man->OpenAndAdvance();
    EXPECT_EQ(r.teams->GetAmmo(0, kGun), 1u);
    EXPECT_FALSE(r.man->IsTeamCrafting(0));
}

TEST(CraftingManTest, ADismantledLastOneLeavesTheHandOfNoCreatureWithoutOne)
{
    ManRound r;
    r.teams->SetAmmo(3, kBat, 1);
    Sounds sounds;
    r.man->Dismantle(3, kBat, false);
    EXPECT_TRUE(r.man->IsTeamDismantlingEquip(3, kBat));
    // The weapon is taken when dismantling starts; its ingredients arrive only at the hand-over
    // below.
    EXPECT_EQ(r.teams->GetAmmo(3, kBat), 0u);
    EXPECT_EQ(Sounds::Heard(), std::vector<std::string>{"Skurls/HUD/Crafting_Dismantle_Initiated 0 0"});
    r.man->OpenAndAdvance();
    EXPECT_TRUE(Same(r.StockOf(3), CraftingIngredients{{0, 0, 3, 0}}));
    // The task is already finished, so a cancel must neither give the bat back nor take the
    // ingredients away.
    r.man->CancelTask(3, false);
    EXPECT_TRUE(Same(r.StockOf(3), CraftingIngredients{{0, 0, 3, 0}})) << "nothing to cancel";
}

// ---- a network match ----

TEST(CraftingManTest, TheRequestersPredictionShowsAtOnceAndTheReturningRecordReplacesIt)
{
    ManRound r(3, true);
    Channel channel;
    r.Stock(1, {{3, 0, 0, 0}});
    r.man->OpenAndAdvance();
    r.man->Craft(1, kGun, false);
    EXPECT_TRUE(r.man->IsTeamCrafting(1));
    EXPECT_TRUE(r.man->IsTeamCraftingEquip(1, kGun));
    EXPECT_FALSE(r.man->GetTask(1).IsActive()) << "only predicted";
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{3, 0, 0, 0}})) << "nothing paid yet";
    EXPECT_EQ(r.teams->GetCraftSlotEquip(1, 0), kGun) << "the panel shows the slot";
    ASSERT_EQ(channel.pages.size(), 1u);
    EXPECT_EQ(channel.pages[0].first, "CraftingData");
    // The request id holds the team in its high half and a running number in its low half: team
    // 1's first request is 1 shifted left by 16, plus 0.
    EXPECT_EQ(channel.pages[0].second, Record(1, 1u << 16, kGun, CraftingMan::kAction_Craft));

    // The page comes back to this machine too; not owning the turn, it drops it.
    r.Step(channel);
    EXPECT_TRUE(channel.inbox.empty());
    // Nothing is relayed, because this machine does not own the turn; the prediction stays up
    // meanwhile.
    EXPECT_TRUE(channel.sent.empty());
    EXPECT_TRUE(r.man->IsTeamCrafting(1));

    // The owner's event arrives stamped for frame 3.
    channel.Receive(3, channel.pages[0].second);
    r.Step(channel);
    // This is the second step, and the record is stamped for frame 3, so it still waits in the
    // queue.
    EXPECT_FALSE(r.man->GetTask(1).IsActive());
    r.Step(channel);
    EXPECT_TRUE(r.man->GetTask(1).IsActive()) << "applied at the stamped frame";
    EXPECT_FALSE(r.man->GetPrediction().IsActive());
    EXPECT_TRUE(r.man->IsTeamCrafting(1));
    // The cost is taken when the record is applied, not when it is requested: 3 - 2 leaves 1.
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{1, 0, 0, 0}}));
    EXPECT_EQ(r.teams->GetCraftSlotEquip(1, 0), kGun) << "the real slot now";
    EXPECT_FALSE(r.teams->IsCraftSlotDone(1, 0));
}

TEST(CraftingManTest, TheTurnsOwnerRelaysItsOwnRequestAndAppliesItAtTheFrameItTakesIt)
{
    ManRound r(3, true);
    Channel channel;
    // Makes this machine the turn's owner, which relays the pages it receives.
    channel.localTurn = true;
    r.teams->SetAmmo(1, kBat, 2);
    r.man->OpenAndAdvance();
    r.man->Dismantle(1, kBat, false);
    EXPECT_TRUE(r.man->IsTeamDismantlingEquip(1, kBat));
    EXPECT_EQ(r.teams->GetAmmo(1, kBat), 2u) << "only predicted";
    // A single step takes the page, sends the event and applies the record.
    r.Step(channel);
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0].first, NetGame::kEvent_Crafting);
    // The relayed bytes equal the requester's record, so its request id survives the trip.
    EXPECT_EQ(channel.sent[0].second, Record(1, 1u << 16, kBat, CraftingMan::kAction_Dismantle));
    EXPECT_TRUE(r.man->GetTask(1).IsActive());
    EXPECT_FALSE(r.man->GetPrediction().IsActive());
    EXPECT_EQ(r.teams->GetAmmo(1, kBat), 1u);

    // A cancel travels the same way; the prediction is cleared at once.
    r.man->CancelTask(1, false);
    // A cancel names no equipment and carries kEquipCount in that place; the low half of the id
    // has risen to 1.
    EXPECT_EQ(channel.pages.back().second, Record(1, 1u << 16 | 1u, kEquipCount, CraftingMan::kAction_Cancel));
    // Only the prediction is gone so far. The real task ends when the record is applied, which
    // also returns the bat and brings the count back to 2.
    EXPECT_TRUE(r.man->GetTask(1).IsActive());
    r.Step(channel);
    EXPECT_FALSE(r.man->GetTask(1).IsActive());
    EXPECT_EQ(r.teams->GetAmmo(1, kBat), 2u);
    EXPECT_EQ(channel.sent.size(), 2u);
}

TEST(CraftingManTest, TheRequestRecordsBytesAreFixed)
{
    ManRound r(3, true);
    Channel channel;
    // Team 2 has no stock, yet the page goes out: the request itself does not check the cost.
    r.man->Craft(2, kGun, false);
    r.man->CancelTask(2, false);
    ASSERT_EQ(channel.pages.size(), 2u);
    // Four little-endian 32-bit values: team, request id, equipment and action. The id 2 shifted
    // left by 16 is stored as 0, 0, 2, 0.
    EXPECT_EQ(channel.pages[0].second, (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 2, 0, 5, 0, 0, 0, 1, 0, 0, 0}));
    // Its id is one higher, 78 is kEquipCount and 4 is the cancel action.
    EXPECT_EQ(channel.pages[1].second, (std::vector<uint8_t>{2, 0, 0, 0, 1, 0, 2, 0, 78, 0, 0, 0, 4, 0, 0, 0}));
}

TEST(CraftingManTest, AnotherPlayerAppliesTheRecordsAtTheirFrameAndLosesAFifth)
{
    ManRound r(3, true);
    Channel channel;
    for (uint32_t t = 0; t < 4; ++t)
        r.Stock(t, {{2, 0, 0, 0}});
    for (uint32_t t = 0; t < 4; ++t)
        channel.Receive(2, Record(t, t << 16, kGun, CraftingMan::kAction_Craft));
    // Four records already wait, one per team, so this one finds no room in the queue.
    channel.Receive(2, Record(0, 1, kEquipCount, CraftingMan::kAction_Cancel));
    // The first step is frame 1, one before the stamp, so no task may start yet.
    r.Step(channel);
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_FALSE(r.man->GetTask(t).IsActive());
    r.Step(channel);
    for (uint32_t t = 0; t < 4; ++t)
        EXPECT_TRUE(r.man->GetTask(t).IsActive()) << "team " << t;
    // Had the cancel been kept, team 0 would have its two ingredients back.
    EXPECT_TRUE(Same(r.StockOf(0), CraftingIngredients{})) << "the cancel was the fifth: lost";
    EXPECT_TRUE(channel.sent.empty()) << "only the turn's owner relays";
}

TEST(CraftingManTest, EveryMachineDropsARecordItCannotApply)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        CraftingIngredients stock;
    };
    std::vector<uint8_t> shortRecord = Record(1, 1u << 16, kGun, CraftingMan::kAction_Craft);
    // Cuts the last four of the sixteen bytes, so the record ends before its action.
    shortRecord.resize(12);
    // The low 16 bits of 0x10000005 equal the gun's index, so a check made after narrowing the
    // value would let it through. In the last two cases the record is well formed and the team's
    // means are what fail.
    const Case cases[] = {
        {"team 4", Record(4, 4u << 16, kGun, CraftingMan::kAction_Craft), {{2, 0, 0, 0}}},
        {"action 3", Record(1, 1u << 16, kGun, 3), {{2, 0, 0, 0}}},
        {"action 0", Record(1, 1u << 16, kGun, 0), {{2, 0, 0, 0}}},
        {"equipment 78 to craft", Record(1, 1u << 16, kEquipCount, CraftingMan::kAction_Craft), {{2, 0, 0, 0}}},
        {"equipment past the table", Record(1, 1u << 16, 0x10000005u, CraftingMan::kAction_Craft), {{2, 0, 0, 0}}},
        {"12 bytes", shortRecord, {{2, 0, 0, 0}}},
        {"no stock", Record(1, 1u << 16, kGun, CraftingMan::kAction_Craft), {{1, 0, 0, 0}}},
        {"none to dismantle", Record(1, 1u << 16, kBat, CraftingMan::kAction_Dismantle), {{2, 0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        ManRound r(3, true);
        Channel channel;
        r.Stock(1, c.stock);
        channel.Receive(1, c.bytes);
        // A cancel that would refund a craft never paid for.
        channel.Receive(2, Record(1, 1u << 16 | 1u, kEquipCount, CraftingMan::kAction_Cancel));
        // Frame 1: the bad record falls due and must start no task for any team.
        r.Step(channel);
        for (uint32_t t = 0; t < 4; ++t)
            EXPECT_FALSE(r.man->GetTask(t).IsActive()) << c.what << ", team " << t;
        r.Step(channel);
        // Frame 2 has run the cancel; an unchanged stock shows that no refund was made up.
        EXPECT_TRUE(Same(r.StockOf(1), c.stock)) << c.what << ": " << Show(r.StockOf(1));
        EXPECT_EQ(r.teams->GetAmmo(1, kBat), 0u) << c.what;
    }
}

TEST(CraftingManTest, TheOwnerRefusesAShortMessageAndTheRequesterLosesItsPredictionWhenItsRecordIsDropped)
{
    {
        ManRound r(3, true);
        Channel channel;
        channel.localTurn = true;
        // Placed straight in the inbox, so the owner meets a page of 12 bytes instead of the full
        // 16.
        channel.inbox.push_back({"CraftingData", std::vector<uint8_t>(12, 1)});
        r.Step(channel);
        EXPECT_TRUE(channel.sent.empty()) << "not relayed";
        EXPECT_EQ(r.man->GetQueuedCount(), 0u);
        EXPECT_FALSE(r.man->GetTask(1).IsActive());
    }
    ManRound r(3, true);
    Channel channel;
    // One short of the gun's cost, so the record will be refused when it falls due.
    r.Stock(1, {{1, 0, 0, 0}});
    r.man->Craft(1, kGun, false); // the caller did not ask the status word
    EXPECT_TRUE(r.man->IsTeamCrafting(1));
    // The requester's own bytes come back as an event for frame 2; its id ties the record to the
    // prediction.
    channel.Receive(2, channel.pages[0].second);
    r.Step(channel);
    r.Step(channel);
    // The prediction ends even though the record was refused; otherwise the team would look busy
    // with a task that never began.
    EXPECT_FALSE(r.man->IsTeamCrafting(1));
    EXPECT_EQ(r.teams->GetCraftSlotEquip(1, 0), kEquip_Nothing) << "the panel's preview cleared";
    EXPECT_TRUE(Same(r.StockOf(1), CraftingIngredients{{1, 0, 0, 0}}));
}

TEST(CraftingManTest, ARequestTakenOfflineIsCarriedOutAtOnceAndNothingIsSent)
{
    ManRound r;
    Channel channel;
    // Even the turn's owner leaves pages alone offline, so it is the kind of match that keeps the
    // page below in the inbox.
    channel.localTurn = true;
    r.Stock(1, {{2, 0, 0, 0}});
    r.man->Craft(1, kGun, false);
    EXPECT_TRUE(r.man->GetTask(1).IsActive());
    EXPECT_TRUE(channel.pages.empty());
    // An event arriving outside a network match still waits for the frame, and nothing takes
    // pages then.
    channel.inbox.push_back({"CraftingData", Record(2, 2u << 16, kGun, CraftingMan::kAction_Craft)});
    r.Step(channel);
    EXPECT_EQ(channel.inbox.size(), 1u);
    EXPECT_FALSE(r.man->GetTask(2).IsActive());
}

// ---- snapshots ----

// Where the fields of team t's task lie in the block.
uint32_t TaskAt(uint32_t t)
{
    // The block has 4 leading bytes and then 156 per task: team 2 starts at 4 + 312 = 316, and
    // four tasks end at 628.
    return 4 + 156 * t;
}

TEST(CraftingManTest, TheBlockIsSavedLoadedAndDescribed)
{
    ManRound r;
    r.Stock(2, {{2, 0, 0, 0}});
    r.man->Craft(2, kGun, false);
    r.man->OpenAndAdvance();
    const uint32_t size = r.man->GetSnapshotSize(0);
    // The snapshot may be longer than the 628 bytes of the block, so only a lower bound is asked.
    ASSERT_GE(size, 628u);
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(r.man->SaveSnapshot(saved.data()), size);
    EXPECT_EQ(saved[0], 1) << "open";
    EXPECT_EQ(saved[TaskAt(2) + 4], 2) << "task 2's team";
    // The gun takes two turns and one hand-over has passed.
    EXPECT_EQ(saved[TaskAt(2) + 148], 1) << "one turn to go";
    const uint32_t checksum = r.man->GetSnapshotChecksum();
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&r.man->GetBlock(), 628));
    // A search from the end limited to position 0 gives 0 only when the description begins with
    // the checksum text.
    EXPECT_EQ(std::string(r.man->DescribeSnapshot()).rfind(text, 0), 0u);
    EXPECT_STREQ(r.man->GetSnapshotFieldName(627), "CraftingMan");

    // Finishes the gun and then closes, so both the task and the open flag differ from the saved
    // block before it is loaded again.
    r.man->OpenAndAdvance();
    r.man->Close();
    EXPECT_NE(r.man->GetSnapshotChecksum(), checksum);
    ASSERT_EQ(r.man->LoadSnapshot(saved.data()), size);
    r.man->PostSnapshotLoad();
    EXPECT_EQ(r.man->GetSnapshotChecksum(), checksum);
    EXPECT_TRUE(r.man->IsTeamCraftingEquip(2, kGun));
    EXPECT_TRUE(r.man->IsOpen());
}

TEST(CraftingManTest, ALoadedTaskNoTeamCouldHoldIsReset)
{
    struct Case
    {
        const char* what;
        uint32_t team;
        uint32_t offset; // in the task
        std::vector<uint8_t> bytes;
    };
    // Offsets count from the start of the task: mode at 0, team at 4, equipment at 12, the number
    // of variations at 72 and the description at 84. The 64 letters fill bytes 84 to 147 without a
    // terminator and stop just short of the turns left at 148.
    const Case cases[] = {
        {"mode 7", 1, 0, {7}},
        {"another team's", 2, 4, {3}},
        {"a team past the four", 0, 4, {9}},
        {"equipment 200", 3, 12, {200}},
        {"nine variations", 0, 72, {9}},
        {"an unterminated description", 1, 84, std::vector<uint8_t>(64, 'x')},
    };
    for (const Case& c : cases)
    {
        ManRound r;
        // All four teams start a valid craft, so each task is active before one of them is
        // altered.
        for (uint32_t t = 0; t < 4; ++t)
            r.Stock(t, {{2, 0, 0, 0}}), r.man->Craft(t, kGun, false);
        std::vector<uint8_t> saved(r.man->GetSnapshotSize(0));
        r.man->SaveSnapshot(saved.data());
        for (uint32_t i = 0; i < c.bytes.size(); ++i)
            saved[TaskAt(c.team) + c.offset + i] = c.bytes[i];
        r.man->LoadSnapshot(saved.data());
        r.man->PostSnapshotLoad();
        for (uint32_t t = 0; t < 4; ++t)
        {
            // Only the altered task is reset; the other three must come through the load still
            // active.
            EXPECT_EQ(r.man->GetTask(t).IsActive(), t != c.team) << c.what << ", team " << t;
            // The reset task bears its own team again, even where the loaded bytes named another.
            EXPECT_EQ(r.man->GetTask(t).GetTeam(), t) << c.what;
        }
        EXPECT_TRUE(GameTestKit::Logged("CraftingMan: the loaded task of team " + std::to_string(c.team)));
    }
}
} // namespace

namespace
{
// The turn logic's and the round logic's notices reach the manager through the program's own
// services.
TEST(CraftingManTest, TheHandOverTheTurnsEndAndTheRoundsCloseReachTheManager)
{
    ManRound r(3, true);
    Channel channel;
    r.Stock(0, {{2, 0, 0, 0}});
    r.man->Craft(0, kGun, false);
    ASSERT_TRUE(r.man->IsTeamCrafting(0));
    r.man->CancelTask(0, false); // the prediction of the cancel keeps its request id
    // No step runs in this test, so the craft stays a prediction until the reset.
    r.man->Craft(0, kGun, false);
    // The notice goes through the turn services rather than to the manager, so the wiring between
    // the two is tested as well.
    TurnServices::Get().Tell(TurnServices::kNotice_CraftingHotSeat, 0);
    EXPECT_TRUE(r.man->IsOpen());
    EXPECT_EQ(r.man->GetCraftStatus(0, kGun) & CraftingMan::kStatus_Closed, 0);
    TurnServices::Get().Tell(TurnServices::kNotice_CraftingTurnEnds, 0);
    EXPECT_FALSE(r.man->IsOpen());
    EXPECT_EQ(r.man->GetCraftStatus(0, kGun) & CraftingMan::kStatus_Closed, CraftingMan::kStatus_Closed);
    // The turn's end has closed crafting but does not clear the prediction; the round's reset
    // does.
    RoundServices::Get().Tell(RoundServices::kNotice_CraftingReset, 0);
    EXPECT_FALSE(r.man->IsTeamCrafting(0)) << "the prediction cleared";
}
} // namespace
