/*
 * Checks how named progress locks get their numbers, open, and reach the save. Tests define locks
 * as text in a content group and may first write states to the save, because a tracker takes in
 * both when the first question about a gamer builds it. Results are then read from up to three
 * sides: the tracker's answer, the state stored under the lock's name, and the events the tallies
 * heard. Stored states are 0 for no entry, 1 for locked, 2 for open but not yet seen and 3 for
 * open and seen. Trackers and lock numbers outlive a test, so the fixture shuts them down at both
 * ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Catalogue/CatalogueKit.h"
#include "../TallyTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
using namespace ProgressTracking;
using TallyTestKit::kGamerCode;

HuxPlatform::Gamer Gamer(uint64_t code = kGamerCode)
{
    return HuxPlatform::Gamer(code, 0, "Player");
}

// Reads the save directly, past any tracker. The start value 99 is no lock state, so a read that
// leaves the output alone cannot pass for a stored 0.
uint32_t Stored(const char* name, uint64_t code = kGamerCode)
{
    uint32_t state = 99;
    SaveData::GetProgressLock(HuxPlatform::Gamer(code, 0), name, &state);
    return state;
}

// Asking has a side effect: a name not seen before is given the next free number, so the order of
// these calls can decide the numbers a test gets.
uint32_t Id(const char* name)
{
    return GetLockId(XString(name));
}

// A signed-in primary user with save data, the tallies, and the lock definitions of the text.
class ProgressTrackingTest : public ::testing::Test
{
protected:
    // The shutdown comes first to drop trackers and names left by an earlier test. Heard() empties
    // the list it returns, so the last call leaves only the test's own events to be compared.
    void SetUp() override
    {
        Shutdown();
        CriteriaTestKit::GiveSaveData(kGamerCode);
        groups->CreateControllers();
        tallies.Heard();
    }
    // Clearing the variables keeps an IgnoreLocks set by one test from opening the locks of the
    // next.
    void TearDown() override
    {
        Shutdown();
        GameVars::Set(nullptr);
    }
    // Adds one named block of locks to the lock group. A tracker built earlier does not take the
    // new block in by itself: define before the first query, or call RefreshTracker afterwards.
    void Define(const char* name, const std::string& text)
    {
        HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(std::string(name) + " = { " + text + " }");
        ASSERT_TRUE(definition);
        ASSERT_EQ(groups->AddEntry(kProgressLockGroup, definition.Get()), S_OK);
    }
    // Writes behind the tracker's back. A tracker that already exists keeps its own state until it
    // is refreshed, which lets a test make memory and save disagree.
    void StoreState(const char* name, uint32_t state)
    {
        ASSERT_EQ(SaveData::SetProgressLock(HuxPlatform::Gamer(kGamerCode, 0), name, state), S_OK);
    }
    std::vector<std::string> Heard() { return tallies.Heard(); }

    // Built in this order before SetUp and destroyed in reverse after TearDown, so the save data
    // outlives the tallies and the group manager.
    CriteriaTestKit::SaveDataScope saveData;
    TallyTestKit::Tallies tallies;
    HuxPtr<ResourceGroupMan> groups = TallyTestKit::Make<ResourceGroupMan>(CLSID_ResourceGroupMan);
};
} // namespace

TEST_F(ProgressTrackingTest, BuiltInNamesComeFirstThenNewNamesInTheOrderAsked)
{
    EXPECT_EQ(Id("INVALID"), 0u);
    EXPECT_EQ(Id("NO_LOCK"), 1u);
    EXPECT_EQ(Id("TrainingMission10"), 12u);
    EXPECT_EQ(Id("TrainingBasic"), 13u);
    EXPECT_EQ(Id("Campaign06"), 36u);
    EXPECT_EQ(Id("Campaign30Unlocked"), 85u);
    EXPECT_EQ(Id("Challenge10Completed"), 95u);
    // The built-in names end at 95, so the first new name takes 96 and the next 97; asking for the
    // first again gives 96 and uses up no number.
    EXPECT_EQ(Id("SomeNewLock"), 96u);
    EXPECT_EQ(Id("AnotherLock"), 97u);
    EXPECT_EQ(Id("SomeNewLock"), 96u);
    // Letter case matters: this is a new name.
    EXPECT_EQ(Id("no_lock"), 98u);
    EXPECT_EQ(ProgressLockIdFromText("TrainingBasic"), 13u);
    // After a shutdown the names not built in are numbered again.
    Shutdown();
    // It was 97 before the shutdown and is 96 now because it is asked first. A number is good only
    // until Shutdown; the name is what lasts.
    EXPECT_EQ(Id("AnotherLock"), 96u);
}

TEST_F(ProgressTrackingTest, AGamerNotSignedInSeesOnlyNoLockAndUnlocksStillReport)
{
    const HuxPlatform::Gamer nobody;
    EXPECT_TRUE(IsUnlocked(nobody, kLock_NoLock));
    for (uint32_t id : {0u, 2u, 3u})
        EXPECT_FALSE(IsUnlocked(nobody, id)) << id;
    // The event goes out although there is no tracker to change, and the count of 0 below shows
    // that neither the questions nor the unlock made one.
    Unlock(nobody, 3);
    EXPECT_FALSE(IsUnlocked(nobody, 3));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event 25: i3"}));
    EXPECT_EQ(GetTrackerCount(), 0u);
}

TEST_F(ProgressTrackingTest, ObjectivesUnlockAndStoreAtOnce)
{
    Define("Locks", "Objective = { Name = \"TrainingMission03\"; } Objective = { Name = \"SecretDoor\"; }");
    // Stored before the first query, since that query builds the tracker from the save.
    StoreState("SecretDoor", 3);
    EXPECT_FALSE(IsUnlocked(Gamer(), 5));
    EXPECT_TRUE(IsUnlocked(Gamer(), Id("SecretDoor")));
    EXPECT_TRUE(IsUnlocked(Gamer(), kLock_NoLock));
    EXPECT_FALSE(IsUnlocked(Gamer(), kLock_NeverUnlocked));
    Unlock(Gamer(), 5);
    EXPECT_TRUE(IsUnlocked(Gamer(), 5));
    // An objective goes straight to 3, open and seen; it does not wait at 2 for MarkSeen.
    EXPECT_EQ(Stored("TrainingMission03"), 3u);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event 25: i5"}));
    // Another gamer's tracker is its own.
    EXPECT_FALSE(IsUnlocked(Gamer(kGamerCode + 1), 5));
    EXPECT_TRUE(IsUnlockedForAnyGamer(5));
}

TEST_F(ProgressTrackingTest, AnIdPastTheTableReadsAsInvalidAndANamelessUnlockStaysInMemory)
{
    ProgressTracker* tracker = GetTracker(Gamer());
    EXPECT_FALSE(tracker->IsUnlocked(500));
    // 500 has no name in the table, so the open state can live only in this tracker.
    tracker->Unlock(500);
    EXPECT_TRUE(tracker->IsUnlocked(500));
    // No entry under the empty name: it would be shared by every such id and read by none.
    HuxPtr<HuxScript::Datum> locks = SaveData::FindMainDataEntry(kGamerCode, "ProgressLocks");
    // Either the block was never made or it is empty; both mean that nothing was written for 500.
    EXPECT_TRUE(!locks || locks->GetChildCount() == 0);
    tracker->ResetAll();
    locks = SaveData::FindMainDataEntry(kGamerCode, "ProgressLocks");
    // The reset writes the named locks, so the block must exist by now. Without this check the
    // loop below could pass by having nothing to look at.
    ASSERT_TRUE(locks);
    for (uint32_t i = 0; i < locks->GetChildCount(); ++i)
        EXPECT_STRNE(locks->GetChild(i)->GetNameText(), "");
}

TEST_F(ProgressTrackingTest, AQuestOpensThroughItsCriteriaAndIsStoredOnlyWhenSeen)
{
    Define("Locks", "Objective = { Name = \"KeyA\"; } Objective = { Name = \"KeyB\"; } "
                    "Quest = { Name = \"Vault\"; Criteria = { c = \"KeyA\"; c = \"KeyB\"; } }");
    ProgressTracker* tracker = GetTracker(Gamer());
    const uint32_t vault = Id("Vault");
    // Unlocking a quest directly has no effect; only its criteria open it, and both keys are
    // needed.
    tracker->Unlock(vault);
    EXPECT_FALSE(tracker->IsUnlocked(vault));
    Unlock(Gamer(), Id("KeyA"));
    EXPECT_FALSE(tracker->IsUnlocked(vault));
    Unlock(Gamer(), Id("KeyB"));
    EXPECT_TRUE(tracker->IsUnlocked(vault));
    EXPECT_TRUE(tracker->IsNewlyUnlocked(vault));
    // Open in the tracker but still 0 in the save: the state follows from the two keys and can be
    // worked out again. MarkSeen is what writes the 3.
    EXPECT_EQ(Stored("Vault"), 0u);
    tracker->MarkSeen(vault);
    EXPECT_FALSE(tracker->IsNewlyUnlocked(vault));
    EXPECT_EQ(Stored("Vault"), 3u);
}

TEST_F(ProgressTrackingTest, AStoredUnseenQuestReadsNewUntilMarkedSeen)
{
    Define("Locks", "Quest = { Name = \"Vault\"; Criteria = { c = \"KeyA\"; } }");
    // KeyA is never opened here, so the stored 2 alone must open the quest; a saved state is not
    // taken back because the criteria are unmet.
    StoreState("Vault", 2);
    ProgressTracker* tracker = GetTracker(Gamer());
    EXPECT_TRUE(tracker->IsUnlocked(Id("Vault")));
    EXPECT_TRUE(tracker->IsNewlyUnlocked(Id("Vault")));
    tracker->MarkSeen(Id("Vault"));
    EXPECT_FALSE(tracker->IsNewlyUnlocked(Id("Vault")));
    EXPECT_EQ(Stored("Vault"), 3u);
}

TEST_F(ProgressTrackingTest, QuestsThatNameEachOtherEndLockedAndUnlockWithCriteriaEnds)
{
    // Working out Ying asks Yang, which asks Ying again. The walk has to stop on meeting a quest
    // it is already in, or these queries would never return.
    Define("Locks", "Quest = { Name = \"Ying\"; Criteria = { c = \"Yang\"; c = \"Leaf\"; } } "
                    "Quest = { Name = \"Yang\"; Criteria = { c = \"Ying\"; } }");
    ProgressTracker* tracker = GetTracker(Gamer());
    EXPECT_FALSE(tracker->IsUnlocked(Id("Ying")));
    EXPECT_FALSE(tracker->IsUnlocked(Id("Yang")));
    tracker->UnlockWithCriteria(Id("Ying"));
    // The leaf the cycle reaches opens; the quests stay shut, each waiting on the other.
    EXPECT_TRUE(tracker->IsUnlocked(Id("Leaf")));
    EXPECT_FALSE(tracker->IsUnlocked(Id("Ying")));
    // A quest naming itself ends too.
    Define("Self", "Quest = { Name = \"Ouroboros\"; Criteria = { c = \"Ouroboros\"; } }");
    // The tracker was built before the second block was added, so it has to be rebuilt to know the
    // new quest.
    RefreshTracker(Gamer());
    EXPECT_FALSE(IsUnlocked(Gamer(), Id("Ouroboros")));
}

TEST_F(ProgressTrackingTest, ResetAllLocksEverythingButNoLock)
{
    Define("Locks", "Objective = { Name = \"SecretDoor\"; } "
                    "Quest = { Name = \"Free\"; Criteria = { c = \"NO_LOCK\"; } }");
    StoreState("SecretDoor", 3);
    ProgressTracker* tracker = GetTracker(Gamer());
    ASSERT_TRUE(tracker->IsUnlocked(Id("SecretDoor")));
    tracker->ResetAll();
    EXPECT_FALSE(tracker->IsUnlocked(Id("SecretDoor")));
    EXPECT_EQ(Stored("SecretDoor"), 1u);
    EXPECT_TRUE(tracker->IsUnlocked(kLock_NoLock));
    // Free's only criterion is NO_LOCK, which the reset leaves open, so the quest is stored as 2,
    // open and unseen, and not as 1 like the objective.
    EXPECT_EQ(Stored("Free"), 2u);
}

TEST_F(ProgressTrackingTest, IgnoreLocksOpensAllButNeverUnlockedAndStoresNothing)
{
    HuxPtr<HuxScript::Datum> vars = HuxScript::Datum::Create();
    // The variable set must be in place before SetBool, which writes into it.
    GameVars::Set(vars.Get());
    ASSERT_EQ(GameVars::SetBool("IgnoreLocks", true), S_OK);
    // Takes in the invalid id 0, the first number past the built-in names and one far past the
    // table: with the variable on, none of them is looked up.
    for (uint32_t id : {0u, 1u, 3u, 96u, 4000u})
        EXPECT_TRUE(IsUnlocked(Gamer(), id)) << id;
    EXPECT_FALSE(IsUnlocked(Gamer(), kLock_NeverUnlocked));
    Unlock(Gamer(), 5);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event 25: i5"}));
    // The event above still went out, but the save has no entry, so play with the variable on
    // leaves no progress behind.
    EXPECT_EQ(Stored("TrainingMission03"), 0u);
    // The real trackers answer for any gamer: there are none.
    EXPECT_FALSE(IsUnlockedForAnyGamer(5));
    EXPECT_FALSE(IsUnlockedForAnyGamer(kLock_NoLock));
}

TEST_F(ProgressTrackingTest, EachFirstCampaignWinOpensTheNextCampaignLock)
{
    // 36 is Campaign06, so these five leave Campaign11 as the first one shut. One win opens that
    // lock and stops, which is why Campaign12 is checked too.
    for (uint32_t id = 36; id <= 40; ++id)
        Unlock(Gamer(), id);
    RoundServices::Get().Tell(RoundServices::kNotice_CampaignCompleted, 7);
    EXPECT_TRUE(IsUnlocked(Gamer(), Id("Campaign11")));
    EXPECT_FALSE(IsUnlocked(Gamer(), Id("Campaign12")));
    for (uint32_t id = 36; id <= 60; ++id)
        Unlock(Gamer(), id);
    // Throws away the events of the unlocks above. With 36 to 60 all open the next win finds no
    // lock to open and must report nothing.
    Heard();
    OnCampaignMissionComplete(Gamer());
    EXPECT_TRUE(Heard().empty());
}

// The round tells the index half of the won mission's id; the campaign group's records are
// numbered from 1, and only a record naming a lock opens one.
TEST_F(ProgressTrackingTest, AWonTrainingOpensTheLockItsRecordNames)
{
    GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    // Record 1 names a lock and record 2 names none, so a valid record without a lock is covered
    // as well.
    std::vector<CatalogueKit::Mission> missions(2);
    missions[0].name = "Training01";
    missions[0].unlocks = "TrainingMission02";
    missions[1].name = "Training02";
    CatalogueKit::AddMissions(*groups, missions);
    // In turn: before the first record, a record without a lock, past the last, negative, and a
    // value whose low 16 bits are 1. Cut to 16 bits, 0x10001 would wrongly open record 1's lock.
    for (const int32_t nothing : {0, 2, 3, -1, 0x10001})
    {
        RoundServices::Get().Tell(RoundServices::kNotice_ProgressTracking, nothing);
        EXPECT_TRUE(Heard().empty()) << nothing;
    }
    RoundServices::Get().Tell(RoundServices::kNotice_ProgressTracking, 1);
    EXPECT_TRUE(IsUnlocked(Gamer(), Id("TrainingMission02")));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event 25: i4"}));
    // A challenge's hook reads the record the same way; an id of another type names none.
    OnChallengeComplete(Gamer(), XID(g_XIDTypeNumbers.GAME_SKURL, 1));
    OnChallengeComplete(Gamer(), XID(g_XIDTypeNumbers.GAME_MISSION, 0));
    EXPECT_TRUE(Heard().empty());
    OnChallengeComplete(Gamer(), XID(g_XIDTypeNumbers.GAME_MISSION, 1));
    // The lock is already open, yet the event comes again: it reports each unlock call, not a
    // change of state.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"event 25: i4"}));
}

TEST_F(ProgressTrackingTest, CreateKeepsATrackerRefreshReplacesItAndMakesNone)
{
    Define("Locks", "Objective = { Name = \"SecretDoor\"; }");
    CreateTracker(Gamer());
    ProgressTracker* first = GetTracker(Gamer());
    first->Unlock(Id("Campaign06"));
    // The unlock stored 3; writing 1 over it makes the save say locked while the tracker says
    // open. The next checks can then tell a kept tracker from a rebuilt one.
    StoreState("Campaign06", 1);
    CreateTracker(Gamer());
    EXPECT_EQ(GetTracker(Gamer()), first);
    EXPECT_TRUE(IsUnlocked(Gamer(), 36));
    // Rebuilt from the save, which now says locked.
    RefreshTracker(Gamer());
    EXPECT_FALSE(IsUnlocked(Gamer(), 36));
    // This gamer has no tracker, and a refresh only replaces: the count stays at 1.
    RefreshTracker(Gamer(kGamerCode + 5));
    EXPECT_EQ(GetTrackerCount(), 1u);
    RemoveTracker(Gamer());
    EXPECT_EQ(GetTrackerCount(), 0u);
}

TEST_F(ProgressTrackingTest, StatesSurviveTheSaveText)
{
    Define("Locks", "Objective = { Name = \"SecretDoor\"; } Quest = { Name = \"Vault\"; Criteria = { c = \"SecretDoor\"; } }");
    Unlock(Gamer(), Id("SecretDoor"));
    GetTracker(Gamer())->IsUnlocked(Id("Vault"));
    GetTracker(Gamer())->MarkSeen(Id("Vault"));
    const XString text = SaveDataKit::WriteText(kGamerCode);
    // Both the save and the trackers are dropped, so the answers below can come only from the
    // text. The shutdown also forgets the numbers of new names, which is why each Id is asked
    // again. The definitions stay, as the group manager holds them.
    SaveDataKit::Reset();
    Shutdown();
    ASSERT_EQ(SaveDataKit::ReadText(kGamerCode, text), S_OK);
    EXPECT_TRUE(IsUnlocked(Gamer(), Id("SecretDoor")));
    EXPECT_TRUE(IsUnlocked(Gamer(), Id("Vault")));
    EXPECT_FALSE(GetTracker(Gamer())->IsNewlyUnlocked(Id("Vault")));
    EXPECT_FALSE(IsUnlocked(Gamer(), Id("Campaign06")));
}

// A save text edited by hand: states out of range, negative, fractional, of the wrong kind or a
// block in place of a number set nothing; only a plain 2 or 3 opens a lock.
TEST_F(ProgressTrackingTest, HostileStoredStatesOpenNothing)
{
    struct Row
    {
        const char* value;
        bool unlocked;
    };
    // Each bad value would open its lock under a careless conversion or is close to one that
    // would: 4294967299 is 2^32 + 3 and becomes 3 when cut to 32 bits, and 2.5 becomes 2 when its
    // fraction is dropped.
    const std::vector<Row> rows = {{"3", true},      {"2", true},    {"4", false},     {"-1", false},
                                   {"4294967299", false},  {"2.5", false}, {"\"3\"", false}, {"{ x = 3; }", false},
                                   {"true", false},  {"0", false}};
    std::string locks;
    std::string text = "MainData = { ProgressLocks = { ";
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const std::string name = "Door" + std::to_string(i);
        // One objective per row, Door0 onwards, so that no row can affect another's answer.
        locks += "Objective = { Name = \"" + name + "\"; } ";
        // A block ends at its own brace and gets no semicolon, unlike the plain values.
        text += name + " = " + rows[i].value + (rows[i].value[0] == '{' ? " " : "; ");
    }
    text += "} }";
    Define("Locks", locks);
    SaveDataKit::Reset();
    ASSERT_EQ(SaveDataKit::ReadText(kGamerCode, text.c_str()), S_OK) << text;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const std::string name = "Door" + std::to_string(i);
        EXPECT_EQ(IsUnlocked(Gamer(), Id(name.c_str())), rows[i].unlocked) << rows[i].value;
    }
}
