/*
 * Tests the front-end cache both by its own fields and by what it changes in the services around
 * it: the game's pause and hold reasons, the input locks, the match, the seated users, their teams
 * and their save data. Those services are global and outlive a cache, so the fixtures put them
 * into a known state around each test and make a new cache through MakeCache. Tests that need
 * seats, a lobby or a save set these up before the call that reads them, and several make the same
 * call without a lobby first to show that it then does nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Flow/GamePause.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/BindingValues.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Profile/SaveData.h"
#include "../../Profile/SaveDataTestKit.h"
#include "../../Schemes/SchemeTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetSyncLog.h"
#include "Skurls/Online/NetTime.h"
#include "Skurls/Online/Platform.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Main/Code/Game/Src/Skurls/Gui/FrontEnd/NUI_CacheKit.h"
#include "XBase/HuxPtr.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
// Keeps the reported lines in call order. It answers that it is recording, which the cache needs
// before it reports a state. It lives on the test's stack, so the test takes it out of NetSyncLog
// before it goes.
class RecordingLog : public NetSyncLog
{
public:
    bool IsRecording() const override { return true; }
    void Report(const char* text) override { lines.emplace_back(text); }
    std::vector<std::string> lines;
};

// Cleans before a test as well as after it, so that a pause or lock left by a test of another
// fixture does not count in this one.
class NUI_CacheTest : public ::testing::Test
{
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    // No hold reason of NetTime is named here, so a test that sets one clears it itself before it
    // ends.
    static void Clean()
    {
        Game::ResetPauseState();
        NetGame::ClearInputLocks();
        NetSyncLog::SetInstance(nullptr);
    }
};

// Every field away from its reset value.
void Dirty(NUI_Cache& c)
{
    // The values here are the ones ExpectAfter looks for, so a change on one side needs the same
    // change on the other.
    c.PendingName = "Typed";
    c.EditedSkurlIndex = 3;
    c.LoadingState = 4;
    for (uint8_t* flag :
         {&c.HudInputLocked, &c.QuitRequested, &c.ReplayPlaying, &c.LeavingMatch, &c.RoundOpened,
          &c.MatchLaunched, &c.MissionFailed, &c.HudResetRequested, &c.FirstTurnOpened, &c.RoundOver,
          &c.ResultsShowing, &c.ScorePostPending, &c.SignedOut, &c.InviteInputLock, &c.MissionSucceeded,
          &c.MatchmakingCanStart, &c.MuteAllRivals, &c.ContentChanged})
        *flag = 1;
    // This flag resets to 1, so its dirty value is 0 and it stays out of the loop above.
    c.HudEnabled = 0;
    c.ScorePost1State = c.ScorePost2State = 2;
    c.ScorePost1Time = c.ScorePost2Time = 5.0f;
    c.MissionNumber = 9;
    c.MissionTitle = "Title";
    c.MissionName = "Mission07";
    c.MissionXid = 0x00420007u;
    c.RoundsWon[2] = 3;
    c.FailTitle = "Other";
    c.MedalTimes[0] = c.MedalTimes[1] = c.MedalTimes[2] = 0.0f;
    c.PromptEquipment = 12;
    c.EditedTeam.SetTeamName("Edited");
    c.ListSortMode = 5;
    // Assigned, not appended: the list holds one entry however often Dirty runs, and ExpectAfter
    // takes a size of 1 as the sign that it was kept.
    c.NamedImages.assign(1, {NUI_Cache::HashName("a"), 7});
    // The other three slots are left at -1, which is what ExpectAfter wants of them after either
    // reset.
    c.LocalUsers[0] = 2;
    c.MusicVolume = 0.25f;
    c.GraphicsLevel = 2;
    c.BindingDevice = 1;
    c.RememberedMission = 0x00420003u;
    c.RememberedMissionMoveOn = 1;
    c.ResultID = 0x00420005u;
    c.ResultTitle = "FE.Won.Title";
}

// Tells for each field that the resets treat differently whether its dirty value must survive. The
// tests fill it by position, so the order of the members matters; an empty initialiser means that
// nothing is kept.
struct Kept
{
    bool pendingName, missionName, missionXid, roundsWon, namedImages, team, users, musicVolume, graphics,
        content, bindingDevice, succeeded, rememberedMission;
};

// Checks a cache in two halves. The fields that a reset always restores are compared with their
// reset values; the others are asked whether they still hold the value from Dirty, and the answer
// must equal the flag in Kept. That way a field wrongly cleared and a field wrongly kept both
// fail.
void ExpectAfter(const NUI_Cache& c, const Kept& kept, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(c.EditedSkurlIndex, 0);
    EXPECT_EQ(c.LoadingState, 0u);
    // MissionSucceeded and ContentChanged are missing from this list because the mission reset
    // keeps them; they are compared with Kept further down.
    for (uint8_t flag :
         {c.HudInputLocked, c.QuitRequested, c.ReplayPlaying, c.LeavingMatch, c.RoundOpened, c.MatchLaunched,
          c.MissionFailed, c.HudResetRequested, c.FirstTurnOpened, c.RoundOver, c.ResultsShowing,
          c.ScorePostPending, c.SignedOut, c.InviteInputLock, c.MatchmakingCanStart, c.MuteAllRivals})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(c.HudEnabled, 1);
    EXPECT_EQ(c.ScorePost1State, 0u);
    EXPECT_EQ(c.ScorePost2State, 0u);
    EXPECT_EQ(c.ScorePost1Time, -1.0f);
    EXPECT_EQ(c.ScorePost2Time, -1.0f);
    EXPECT_EQ(c.MissionNumber, 0u);
    EXPECT_STREQ(c.MissionTitle, "");
    // The failure title goes back to a text key, not to the empty text as the mission title does.
    EXPECT_STREQ(c.FailTitle, "FE.TrainingFailed.Title");
    EXPECT_EQ(c.MedalTimes[0], 1.0f);
    EXPECT_EQ(c.MedalTimes[1], 10.0f);
    EXPECT_EQ(c.MedalTimes[2], 3600.0f);
    EXPECT_EQ(c.PromptEquipment, 1u);
    EXPECT_EQ(c.ListSortMode, 0u);
    EXPECT_EQ(std::strcmp(c.PendingName, "Typed") == 0, kept.pendingName);
    EXPECT_EQ(std::strcmp(c.MissionName, "Mission07") == 0, kept.missionName);
    EXPECT_EQ(c.MissionXid == 0x00420007u, kept.missionXid);
    EXPECT_EQ(c.RoundsWon[2] == 3, kept.roundsWon);
    EXPECT_EQ(c.NamedImages.size() == 1, kept.namedImages);
    EXPECT_EQ(std::strcmp(c.EditedTeam.GetTeamName(), "Edited") == 0, kept.team);
    EXPECT_EQ(c.LocalUsers[0] == 2, kept.users);
    for (uint32_t slot = 1; slot < NUI_Cache::kLocalUsers; ++slot)
        EXPECT_EQ(c.LocalUsers[slot], -1);
    EXPECT_EQ(c.MusicVolume == 0.25f, kept.musicVolume);
    EXPECT_EQ(c.GraphicsLevel == 2, kept.graphics);
    EXPECT_EQ(c.ContentChanged == 1, kept.content);
    EXPECT_EQ(c.BindingDevice == 1, kept.bindingDevice);
    EXPECT_EQ(c.MissionSucceeded == 1, kept.succeeded);
    EXPECT_EQ(c.RememberedMission == 0x00420003u && c.RememberedMissionMoveOn == 1, kept.rememberedMission);
    // The comparison above also passes when only one of the two fields was cleared. Where the
    // mission is not kept, both must be 0, and the OR shows that in one check.
    if (!kept.rememberedMission)
    {
        EXPECT_EQ(c.RememberedMission | c.RememberedMissionMoveOn, 0u);
    }
    EXPECT_EQ(c.ResultID, 0u);
    EXPECT_STREQ(c.ResultTitle, "");
    EXPECT_FALSE(c.BindingsCopy);
}
} // namespace

// The checks outside the inner scope fail if GetInstance makes a cache by itself, or if a
// destroyed cache stays registered.
TEST_F(NUI_CacheTest, TheServiceIsTheInstanceWhileItLivesAndNoneIsMadeOnDemand)
{
    EXPECT_EQ(NUI_Cache::GetInstance(), nullptr);
    {
        HuxPtr<NUI_Cache> cache = MakeCache();
        ASSERT_TRUE(cache);
        EXPECT_EQ(NUI_Cache::GetInstance(), cache.Get());
        ExpectAfter(*cache, {}, "a new cache holds the reset values");
    }
    EXPECT_EQ(NUI_Cache::GetInstance(), nullptr);
}

// Both resets start from the same dirty values. The flags passed show the difference: the mission
// reset keeps all thirteen fields, the full reset drops the team, the local users, the content
// flag, the binding device, the mission's success and the remembered mission.
TEST_F(NUI_CacheTest, TheMissionResetKeepsWhatOutlivesAMatchAndTheFullResetKeepsOnlyItsKeptFields)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    Dirty(*cache);
    cache->ResetMissionState();
    ExpectAfter(*cache, {true, true, true, true, true, true, true, true, true, true, true, true, true},
                "mission reset");
    // Dirtied again, since the mission reset has already restored part of the fields and the full
    // reset would otherwise have nothing to do there.
    Dirty(*cache);
    cache->Reset();
    ExpectAfter(*cache, {true, true, true, true, true, false, false, true, true, false, false, false, false},
                "full reset");
}

// Follows the loading hold, which is reason 1 of NetTime. Waiting for the fade to the level sets
// it and finishing clears it, and the game is paused for as long as at least one reason is set.
TEST_F(NUI_CacheTest, LoadingHoldsTheGameFromTheFadeToTheLevelUntilFinished)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    cache->SetInitialLoadingState();
    EXPECT_EQ(cache->LoadingState, NUI_Cache::kFadeToLoading);
    EXPECT_FALSE(NetTime::IsHeld()) << "the first state does not hold";
    cache->SetLoadingState(NUI_Cache::kWaitFadeToLevel);
    EXPECT_TRUE(NetTime::IsHoldReasonSet(1));
    EXPECT_TRUE(Game::IsPaused());
    cache->SetLoadingState(NUI_Cache::kFinished);
    EXPECT_FALSE(NetTime::IsHeld());
    EXPECT_FALSE(Game::IsPaused());
    // The count is checked besides the flag, so that one load leaves as many resumes as pauses.
    EXPECT_EQ(Game::GetPauseCount(), 0);

    // With the peers' reason set the game stays held through the whole load.
    NetTime::SetHoldReason(0, true);
    // The count stays at 1 from here on: reason 0 pauses, reason 1 joins without a second pause,
    // finishing removes only reason 1, and the game runs again once reason 0 is gone as well.
    EXPECT_EQ(Game::GetPauseCount(), 1);
    cache->SetLoadingState(NUI_Cache::kWaitFadeToLevel);
    EXPECT_EQ(Game::GetPauseCount(), 1) << "a second reason does not pause again";
    cache->SetLoadingState(NUI_Cache::kFinished);
    EXPECT_TRUE(Game::IsPaused());
    EXPECT_FALSE(NetTime::IsHoldReasonSet(1));
    NetTime::SetHoldReason(0, false);
    EXPECT_FALSE(Game::IsPaused());
}

// Covers the two cases where the loading state and the hold do not move together: finishing
// without the waiting state before it, and a reset in the middle of a load.
TEST_F(NUI_CacheTest, FinishingAloneClearsTheLoadingReasonAndAResetLeavesTheHold)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    // Set straight on NetTime, so the cache has not seen the hold begin; finishing must clear it
    // all the same.
    NetTime::SetHoldReason(1, true);
    cache->SetLoadingState(NUI_Cache::kFinished);
    EXPECT_FALSE(NetTime::IsHoldReasonSet(1));
    EXPECT_FALSE(Game::IsPaused());

    cache->SetLoadingState(NUI_Cache::kWaitFadeToLevel);
    cache->Reset();
    EXPECT_EQ(cache->LoadingState, 0u);
    EXPECT_TRUE(NetTime::IsHoldReasonSet(1)) << "the reset returns to 0 without the hold";
    // The reset has left the hold on, and nothing else in the test would lift it.
    NetTime::SetHoldReason(1, false);
}

// The loading screen waits out state 5 for its fade to finish: the hold stops the game by its
// pause and leaves the application, which draws and steps the fade, at full speed.
TEST(LoadingHoldTest, TheHoldPausesTheGameAndLeavesTheApplicationAtFullSpeed)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    Game::ResetPauseState();
    HuxPtr<NUI_Cache> made;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // The started game may already have its cache. One is made only if there is none, and the
    // pointer stays empty otherwise, so that the test does not end a cache it did not make.
    if (cache == nullptr)
    {
        made = MakeCache();
        cache = made.Get();
    }
    ASSERT_NE(cache, nullptr);
    cache->SetLoadingState(NUI_Cache::kWaitFadeToLevel);
    EXPECT_TRUE(Game::IsPaused());
    // Two clocks are compared: the hold takes the game's scale to 0 while the application's stays
    // at 1. If it stopped both, the fade would never end and neither would the state that waits
    // for it.
    EXPECT_EQ(NetTime::GetTimeScale(), 0.0f);
    EXPECT_EQ(game.app->GetTimeScale(), 1.0f) << "the fade the state waits for must still run";
    cache->SetLoadingState(NUI_Cache::kFinished);
    EXPECT_FALSE(Game::IsPaused());
    EXPECT_EQ(NetTime::GetTimeScale(), 1.0f);
    EXPECT_EQ(game.app->GetTimeScale(), 1.0f);
    // Releases the cache while the game still stands; with the game's own cache in use the pointer
    // is empty and this does nothing.
    made.Reset();
    Game::ResetPauseState();
}

// Walks the states 0 to 6 and three numbers past them. A number without a name is still stored as
// given, but it is reported as INVALID and counts as busy, so only 0 and 6 are idle.
TEST_F(NUI_CacheTest, OnlyTheFirstAndLastStatesAreIdleAndEveryValueIsStoredAndReported)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    RecordingLog log;
    NetSyncLog::SetInstance(&log);
    const struct
    {
        uint32_t state;
        bool idle;
        const char* line;
    } rows[] = {
        {0, true, "LoadingState kNotStarted"},     {1, false, "LoadingState kFadeToLoading"},
        {2, false, "LoadingState kWaitForVersus"}, {3, false, "LoadingState kLoadingMission"},
        {4, false, "LoadingState kFadeToLevel"},   {5, false, "LoadingState kWaitFadeToLevel"},
        {6, true, "LoadingState kFinished"},       {7, false, "LoadingState INVALID"},
        {9, false, "LoadingState INVALID"},        {0xFFFFFFFFu, false, "LoadingState INVALID"},
    };
    for (const auto& row : rows)
    {
        // Emptied for each row, so the size of 1 below means exactly one line per call.
        log.lines.clear();
        cache->SetLoadingState(row.state);
        EXPECT_EQ(cache->LoadingState, row.state);
        EXPECT_EQ(cache->IsLoadingIdle(), row.idle) << row.state;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], row.line);
    }
    // Detached before the last call. The one line still held is from the last row, so the size
    // must stay at 1.
    NetSyncLog::SetInstance(nullptr);
    cache->SetInitialLoadingState();
    EXPECT_TRUE(log.lines.size() == 1u) << "nothing reported without a recording log";
}

// Each kind of lock has its own bit in NetGame's mask, 1 for the HUD and 4 for invites, so lifting
// one leaves the other. With both set the mask is 2 + 16 = 18.
TEST_F(NUI_CacheTest, InputLocksGoThroughTheirOwnReasons)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    cache->LockHudInput(true);
    EXPECT_EQ(cache->HudInputLocked, 1);
    EXPECT_EQ(NetGame::GetInputLockMask(), 1u << 1);
    cache->SetInviteInputLock(1, false);
    EXPECT_EQ(cache->InviteInputLock, 1);
    EXPECT_EQ(NetGame::GetInputLockMask(), (1u << 1) | (1u << 4));
    cache->UnlockHudInput(true);
    cache->SetInviteInputLock(0, false);
    EXPECT_EQ(cache->HudInputLocked, 0);
    EXPECT_EQ(cache->InviteInputLock, 0);
    EXPECT_EQ(NetGame::GetInputLockMask(), 0u);
    // The pause menu's flag is the HUD's lock under another name.
    cache->SetInGameMenuOpen(true, true);
    // The menu has no bit of its own: opening it must give the same mask as locking the HUD, and
    // closing it must clear that bit.
    EXPECT_TRUE(cache->IsInGameMenuOpen());
    EXPECT_EQ(NetGame::GetInputLockMask(), 1u << 1);
    cache->SetInGameMenuOpen(false, true);
    EXPECT_FALSE(cache->IsInGameMenuOpen());
    EXPECT_EQ(NetGame::GetInputLockMask(), 0u);
}

// Teams 0 to 3 get 1 to 4 rounds, all different, so a write that landed on a wrong team would
// show.
TEST_F(NUI_CacheTest, RoundsWonOutsideTheFourTeamsReadZeroAndAreNeverWritten)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    for (uint32_t team = 0; team < 4; ++team)
        cache->SetRoundsWon(team, int32_t(team) + 1);
    // The first index past the end, and -1 as an unsigned number. Team 3 must still read 4
    // afterwards, which rules out an index clamped to the last team.
    cache->SetRoundsWon(4, 99);
    cache->SetRoundsWon(0xFFFFFFFFu, 99);
    EXPECT_EQ(cache->GetRoundsWon(3), 4);
    EXPECT_EQ(cache->GetRoundsWon(4), 0);
    EXPECT_EQ(cache->GetRoundsWon(0xFFFFFFFFu), 0);
    cache->ClearRoundsWon();
    for (uint32_t team = 0; team < 4; ++team)
        EXPECT_EQ(cache->GetRoundsWon(team), 0);
}

// The hash starts at 5381 and for each byte multiplies by 33 and then XORs the byte in. For "a"
// that is 177573 ^ 97 = 177604. Lookups compare hashes only, in list order.
TEST_F(NUI_CacheTest, NamedImagesMatchTheFirstEqualHashOverUnsignedBytes)
{
    EXPECT_EQ(NUI_Cache::HashName(""), 5381u);
    EXPECT_EQ(NUI_Cache::HashName("a"), (5381u * 33u) ^ 0x61u);
    // As a signed char this byte would widen to 0xFFFFFFE9 and flip the upper 24 bits of the hash
    // as well.
    EXPECT_EQ(NUI_Cache::HashName("\xE9"), (5381u * 33u) ^ 0xE9u) << "a byte above 127 is not sign-extended";
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    EXPECT_FALSE(cache->HasNamedImage("Face"));
    EXPECT_EQ(cache->GetNamedImage("Face"), 0u);
    // Two entries share a hash, and the earlier one must be found. An id of 0 stands for no image,
    // as the lookup on the empty list shows.
    cache->NamedImages.push_back({NUI_Cache::HashName("Face"), 0x23290005u});
    cache->NamedImages.push_back({NUI_Cache::HashName("Face"), 0x23290006u});
    EXPECT_TRUE(cache->HasNamedImage("Face"));
    EXPECT_EQ(cache->GetNamedImage("Face"), 0x23290005u);
    // The hash is taken over the bytes as they are, so case matters.
    EXPECT_FALSE(cache->HasNamedImage("face"));
    cache->ReleaseNamedImages();
    EXPECT_TRUE(cache->NamedImages.empty());
    EXPECT_FALSE(cache->HasNamedImage("Face"));
}

// One call moves the users behind the first gap one place forward and no further. {-1, 5, -1, 7}
// becomes {5, -1, 7, -1}, where the second gap is still open, and {-1, -1, -1, 7} needs three
// calls before the user reaches slot 0.
TEST_F(NUI_CacheTest, CompactingClosesOneGapPerCall)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    const struct
    {
        int32_t before[4];
        int32_t after[4];
    } rows[] = {
        {{-1, 5, -1, 7}, {5, -1, 7, -1}},     {{-1, -1, -1, 7}, {-1, -1, 7, -1}},
        {{-1, 2, 3, 4}, {2, 3, 4, -1}},       {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{-1, -1, -1, -1}, {-1, -1, -1, -1}},
    };
    for (const auto& row : rows)
    {
        // Overwrites all four slots, so nothing from the row before is left in them.
        std::memcpy(cache->LocalUsers, row.before, sizeof(row.before));
        cache->CompactLocalUsers();
        for (uint32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(cache->LocalUsers[slot], row.after[slot])
                << row.before[0] << row.before[1] << row.before[2] << row.before[3] << " slot " << slot;
    }
}

namespace
{
// A lobby with one gamer per player slot and a picture per gamer code.
class PictureLobby : public NetSetup
{
public:
    // Players 0 and 1 have a gamer, the second with a code of all ones that serves as the invalid
    // handle. Any other number, negative ones included, gives none.
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const override
    {
        return player >= 0 && player < 2 ? &gamers[player] : nullptr;
    }
    void RefreshPlayerCounts() override { ++refreshes; }
    uint32_t GetNumPlayers() const override { return players; }
    // Builds a picture id from the low 16 bits of the gamer's code, so a result tells whose
    // picture was asked for: code 0xB0B gives 0x77000B0B. It also checks that the cache asks for
    // size 0 and slot -1.
    uint32_t GetGamerAvatar(const HuxPlatform::Gamer& gamer, uint32_t size, int32_t slot) override
    {
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(slot, -1);
        return 0x77000000u | static_cast<uint32_t>(gamer.GetGamerCode() & 0xFFFFu);
    }
    HuxPlatform::Gamer gamers[2] = {HuxPlatform::Gamer(0x51, 0), HuxPlatform::Gamer(~uint64_t(0), 0)};
    mutable int refreshes = 0;
    // Stays 0 unless a test raises it; the offline lobby's test sets it to 2 so that rows 1 and 2
    // lie within the lobby.
    uint32_t players = 0;
};

// Sets up a match of two teams, the first played by the computer and the second by a human, and a
// leaderboard of one entry, so that row 1 is found and row 2 is missing.
class GamerPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxRegisterClasses();
        // Shut down first so that GetInstance builds the type ids anew. Id and Texture read their
        // type numbers from the global table, so this comes before either is used.
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        NetLeaderboards::GetInstance()->SetEntries({{0x1EAD, 1500}});
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetTeamAICharacter(0, "Grunt");
        // The reset keeps the teams' values: an earlier test's computer second team is not ours.
        MatchSpec::SetTeamAICharacter(1, "");
        cache = MakeCache();
    }
    void TearDown() override
    {
        // Puts the built-in platform back. The test's own platform was a local and is gone by now,
        // so this comes before the rest is taken down.
        Platform::SetModule(nullptr);
        cache.Reset();
        MatchSpec::Invalidate();
        NetLeaderboards::GetInstance()->SetEntries({});
        XID_TypeIDSystem::Shutdown();
    }
    // Packs a type and an index into the full id. For teams, lobby rows and rivals the index
    // counts from 1: index 2 means slot 1, and index 0 means none.
    static uint32_t Id(uint16_t type, uint16_t index) { return XID(type, index).GetFull(); }
    static uint32_t Texture(uint16_t index)
    {
        return XID(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE, index).GetFull();
    }
    HuxPtr<NUI_Cache> cache;
};
} // namespace

// Runs through the kinds of item id with a lobby, a match and seated users in place. Where no
// gamer is found the result is the default of the slot, which is the index less 1: team index 6 is
// slot 5 and gives texture 440.
TEST_F(GamerPictureTest, EachKindOfItemIdFindsItsPlayerOrItsDefault)
{
    EXPECT_EQ(cache->GetGamerPicture(Id(g_XIDTypeNumbers.GAME_RIVAL, 1)), Texture(141)) << "no lobby";
    // A platform that has signed nobody in.
    QuietPlatform platform;
    Platform::SetModule(&platform);
    PictureLobby* lobby = new PictureLobby;
    // Holds the lobby for the rest of the test, while the plain pointer is kept to read its
    // counter.
    HuxPtr<NetSetup> held(lobby);
    // A human second team whose user is seated with a gamer.
    MatchHarness::SeatedUsers users;
    // Player 1 is the second team, so the item with index 2 has to find this gamer.
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(0xB0B, 0), 0), 1);
    // A user still seated as player 5 from an earlier, larger lobby.
    MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(0x5, 0), 0), 5);
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    // Two kinds of miss differ here. An id that leads to no player gives a default texture, while
    // a lobby gamer id whose gamer is invalid or absent gives 0, no picture at all.
    const struct
    {
        const char* what;
        uint32_t item;
        uint32_t picture;
    } rows[] = {
        {"index 0", Id(t.GAME_TEAM, 0), Texture(141)},
        {"type 0", Id(0, 3), Texture(141)},
        {"another type", Id(t.GAME_MISSION, 1), Texture(141)},
        {"computer team, slot 0", Id(t.GAME_TEAM, 1), Texture(141)},
        {"human team with a gamer", Id(t.GAME_TEAM, 2), 0x77000B0Bu},
        {"slot 5 past a two-team match", Id(t.GAME_TEAM, 6), Texture(440)},
        {"offline user past the match", Id(t.GAME_OFFLINE_LOBBY_USER, 6), Texture(440)},
        {"slot 6 past the match", Id(t.GAME_TEAM, 7), Texture(441)},
        {"slot 7", Id(t.GAME_TEAM, 8), Texture(141)},
        {"largest index", Id(t.GAME_TEAM, 0xFFFF), Texture(141)},
        {"leaderboard row", Id(t.GAME_LEADERBOARD_ENTRY, 1), 0x77001EADu},
        {"leaderboard row missing", Id(t.GAME_LEADERBOARD_ENTRY, 2), Texture(141)},
        {"a rival", Id(t.GAME_RIVAL, 1), 0x77000051u},
        {"a lobby gamer with the invalid handle", Id(t.GAME_GAMER_ID, 2), 0u},
        {"a lobby slot without a gamer", Id(t.GAME_GAMER_ID, 3), 0u},
        {"no portal gamer", Id(t.GAME_USER, 1), Texture(141)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cache->GetGamerPicture(row.item), row.picture) << row.what;
    // Three rows read a lobby slot: the rival and the two gamer ids. The team, offline user and
    // leaderboard rows must not cause a recount.
    EXPECT_EQ(lobby->refreshes, 3) << "the lobby recounts before each lobby slot is read";
    // The built-in platform signs the device's player in: its picture is asked for.
    Platform::SetModule(nullptr);
    EXPECT_EQ(cache->GetGamerPicture(Id(t.GAME_USER, 1)),
              0x77000000u | static_cast<uint32_t>(Platform::kDevicePlayerCode & 0xFFFFu));
}

// The offline lobby's rows come before any match: a row within the lobby's players shows the
// gamer of the user seated on it; a row past them, or a team without a match, its default.
TEST_F(GamerPictureTest, OfflineLobbyRowsShowTheirSeatedGamersBeforeAnyMatch)
{
    // Same ids, but with the match invalidated, so the lobby's player count of 2 decides which
    // rows are in use. Row 2 is player 1 and finds the seated gamer. Row 6 is player 5, who has a
    // seat as well, but lies past the count and gets the default 440.
    PictureLobby* lobby = new PictureLobby;
    HuxPtr<NetSetup> held(lobby);
    lobby->players = 2;
    MatchSpec::Invalidate();
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(0xB0B, 0), 0), 1);
    MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(0x5, 0), 0), 5);
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    const struct
    {
        const char* what;
        uint32_t item;
        uint32_t picture;
    } rows[] = {
        {"lobby row 2, a seated gamer", Id(t.GAME_OFFLINE_LOBBY_USER, 2), 0x77000B0Bu},
        {"lobby row 1, nobody seated", Id(t.GAME_OFFLINE_LOBBY_USER, 1), Texture(141)},
        {"lobby row 3 past the players", Id(t.GAME_OFFLINE_LOBBY_USER, 3), Texture(437)},
        {"a stale seat past the players", Id(t.GAME_OFFLINE_LOBBY_USER, 6), Texture(440)},
        {"a team without a match", Id(t.GAME_TEAM, 2), Texture(436)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(cache->GetGamerPicture(row.item), row.picture) << row.what;
}

// Slots 1 to 6 take texture 435 plus the slot, so slot 1 gives 436 and slot 6 gives 441. Slot 0
// and anything from 7 up share texture 141.
TEST_F(GamerPictureTest, SlotDefaultsRunFrom436)
{
    const uint16_t expected[] = {141, 436, 437, 438, 439, 440, 441, 141, 141};
    for (uint32_t slot = 0; slot < 9; ++slot)
        EXPECT_EQ(NUI_Cache::GetSlotPicture(slot), Texture(expected[slot])) << slot;
}

namespace
{
// Shared by the seated gamer and by Save: the options are looked up under the primary user's
// gamer, so a different code on either side would leave the test's text unread.
constexpr uint64_t kSaveGamer = 0xC0DE;

// The primary user seated with a gamer whose save data the test writes.
class OptionsTest : public ::testing::Test
{
protected:
    // The user is seated and made primary before the cache exists, so that the cache finds a user
    // with save data from the start.
    void SetUp() override
    {
        users = std::make_unique<MatchHarness::SeatedUsers>();
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kSaveGamer, 0), 0),
                                        UserMan::kNoPlayer);
        UserMan::SetPrimaryUser(0);
        cache = MakeCache();
    }
    // The cache goes first, while the save data and the seats it works with are still there.
    void TearDown() override
    {
        cache.Reset();
        SaveDataKit::Reset();
        users.reset();
        // The subtitle switch belongs to the 2D system's single instance and not to the cache, so
        // it is put back by hand after a test that applied the options.
        cIP2_2DSystem::GetInstance()->m_ShowSubtitles = 1;
    }
    // A failed assertion here only leaves this helper; the test that called it goes on and fails
    // at its own checks.
    static void Save(const char* text)
    {
        ASSERT_EQ(SaveDataKit::ReadText(kSaveGamer, text), S_OK) << text;
    }
    std::unique_ptr<MatchHarness::SeatedUsers> users;
    HuxPtr<NUI_Cache> cache;
};
} // namespace

TEST_F(OptionsTest, AbsentKeysTakeTheirDefaults)
{
    Save("MainData = { MusicVolume = 0.5; PadCameraSensitvity = 7; }");
    // Set to the opposite of the defaults, so that the checks below show the load writing them and
    // not simply leaving them alone.
    cache->Rumble = 0;
    cache->PreOrderVehicles = cache->PreOrderWeapons = cache->Subtitles = 0;
    cache->RenderOption = 1;
    cache->LoadOptions(0);
    EXPECT_EQ(cache->MusicVolume, 0.5f);
    EXPECT_EQ(cache->PadCameraSensitivity, 7u) << "read under the key as the saves spell it";
    EXPECT_EQ(cache->Rumble, 1) << "no RumbleOnOff";
    EXPECT_EQ(cache->PreOrderVehicles, 1);
    EXPECT_EQ(cache->PreOrderWeapons, 1);
    EXPECT_EQ(cache->Subtitles, 1);
    EXPECT_EQ(cache->RenderOption, 0);

    // The load before this one left the sensitivity at 7, so the 4 has to come from the missing
    // key.
    Save("MainData = { }");
    cache->LoadOptions(0);
    EXPECT_EQ(cache->PadCameraSensitivity, 4u);
}

// A hostile or damaged save: numbers too large for their option are refused whole, never taken
// as their low bits, and the options keep what they held.
TEST_F(OptionsTest, SavedNumbersOutOfTheirRangeLeaveTheOptionsAsTheyWere)
{
    // Each number is 2^32 plus a small value. Cut to 32 bits, 4294967298 would pass as level 2,
    // 4294967297 as scheme 1 and 4294967296 as rumble off.
    Save("MainData = { MusicVolume = 0.5; GraphicsLevel = 4294967298; ControlScheme = 4294967297; "
         "PadCameraSensitvity = 4294967300; RumbleOnOff = 4294967296; }");
    // The start values tell two outcomes apart: the level and the scheme keep the 0 set here,
    // while the sensitivity and the rumble flag leave their 9 and 0 for the defaults 4 and 1.
    cache->GraphicsLevel = 0;
    cache->ControlScheme = 0;
    cache->PadCameraSensitivity = 9;
    cache->Rumble = 0;
    cache->LoadOptions(0);
    EXPECT_EQ(cache->MusicVolume, 0.5f);
    EXPECT_EQ(cache->GraphicsLevel, 0u) << "not the low bits' high level";
    EXPECT_EQ(cache->ControlScheme, 0) << "not the low bits' touch scheme";
    EXPECT_EQ(cache->PadCameraSensitivity, 4u) << "an unreadable sensitivity is the default";
    EXPECT_EQ(cache->Rumble, 1) << "an unreadable rumble flag turns rumble on";

    // The other end of the range: a negative level, and a scheme one below the smallest 32-bit
    // integer.
    Save("MainData = { GraphicsLevel = -1; ControlScheme = -2147483649; }");
    cache->GraphicsLevel = 1;
    cache->LoadOptions(0);
    EXPECT_EQ(cache->GraphicsLevel, 1u);
    EXPECT_EQ(cache->ControlScheme, 0);
    HuxScript::ClearErrors();
}

// User 5 has no seat, so the volume must stay at 0.75 although the primary user's save holds 0.5.
TEST_F(OptionsTest, AUserNotActiveLoadsNothing)
{
    Save("MainData = { MusicVolume = 0.5; }");
    cache->MusicVolume = 0.75f;
    cache->LoadOptions(5);
    EXPECT_EQ(cache->MusicVolume, 0.75f);
}

TEST_F(OptionsTest, EverySavedKeyReadsBackAsItWasWritten)
{
    // The keys the shipped defaults hold: the options are only ever set, never added.
    Save("MainData = { MusicVolume = 1.0; SoundVolume = 1.0; NarrationVolume = 1.0; GraphicsLevel = 2; "
         "ControlScheme = 0; RumbleOnOff = true; PadCameraSensitvity = 4; }");
    // Every option named in the save text gets a value unlike the saved one, so an option that was
    // not written shows up on reading. The volumes are exact in binary, which lets them be
    // compared for equality after going through text.
    cache->MusicVolume = 0.25f;
    cache->SoundVolume = 0.5f;
    cache->NarrationVolume = 0.125f;
    cache->PadCameraSensitivity = 9;
    cache->Rumble = 0;
    cache->Subtitles = 0;
    cache->PreOrderVehicles = 0;
    cache->PreOrderWeapons = 0;
    cache->GraphicsLevel = 1;
    cache->ControlScheme = 1;
    cache->ApplyOptions(true);
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_ShowSubtitles, 0) << "the 2D UI's subtitle switch";

    // The writing cache is dropped before the reading one is made, so the values can only come
    // through the save.
    cache.Reset();
    HuxPtr<NUI_Cache> fresh = MakeCache();
    ASSERT_TRUE(fresh);
    // Set to 1 so that the zeros expected below have to be read and cannot be left over from a new
    // cache.
    fresh->Rumble = fresh->Subtitles = fresh->PreOrderVehicles = fresh->PreOrderWeapons = 1;
    fresh->LoadOptions(0);
    EXPECT_EQ(fresh->MusicVolume, 0.25f);
    EXPECT_EQ(fresh->SoundVolume, 0.5f);
    EXPECT_EQ(fresh->NarrationVolume, 0.125f);
    EXPECT_EQ(fresh->PadCameraSensitivity, 9u);
    EXPECT_EQ(fresh->Rumble, 0);
    EXPECT_EQ(fresh->Subtitles, 0);
    EXPECT_EQ(fresh->PreOrderVehicles, 0);
    EXPECT_EQ(fresh->PreOrderWeapons, 0);
    EXPECT_EQ(fresh->GraphicsLevel, 1u);
    EXPECT_EQ(fresh->ControlScheme, 1);
    const XString text = SaveDataKit::WriteText(kSaveGamer);
    EXPECT_NE(std::strstr(text, "PadCameraSensitvity"), nullptr) << text;
}

// Level 2 turns everything on, level 1 lowers the particles and the water and drops the blur, and
// level 0 turns off the sky box, wind and bloom too. Level 5 is none of these: the call returns
// false and the settings stay.
TEST(GraphicsLevelTest, EachLevelWritesItsRowAndOthersLeaveTheDisplay)
{
    GameTestKit::StartedGame game;
    ASSERT_TRUE(game.Started());
    const struct
    {
        uint32_t level;
        bool applied;
        float particles;
        bool skyBox, wind, bloom, blur;
        uint32_t water;
    } rows[] = {
        {2, true, 1.0f, true, true, true, true, 1},
        {1, true, 0.3f, true, true, true, false, 0},
        {0, true, 0.3f, false, false, false, false, 0},
        {5, false, 0.7f, true, false, true, false, 1},
    };
    for (const auto& row : rows)
    {
        GameSettings& settings = game.app->GetSettings();
        // Every row starts from the same mixed settings. The row for level 5 repeats exactly these
        // values, which is how it shows that nothing was written.
        settings.ParticleDensity = 0.7f;
        settings.SkyBox = true;
        settings.WindParticles = false;
        settings.Bloom = true;
        settings.BackgroundBlur = false;
        settings.WaterQuality = 1;
        // The changed bits and the pending mark are set anew for each row, because the call clears
        // both even for a level it does not know.
        game.app->SetSettingsChanged(0x15u);
        game.app->GetSharedResources().MarkPending();
        EXPECT_EQ(NUI_Cache::ApplyGraphicsLevel(row.level), row.applied) << row.level;
        EXPECT_EQ(game.app->GetSettingsChanged(), 0u) << "cleared for any level " << row.level;
        EXPECT_FALSE(game.app->GetSharedResources().IsPending()) << row.level;
        EXPECT_EQ(settings.ParticleDensity, row.particles) << row.level;
        EXPECT_EQ(settings.SkyBox, row.skyBox) << row.level;
        EXPECT_EQ(settings.WindParticles, row.wind) << row.level;
        EXPECT_EQ(settings.Bloom, row.bloom) << row.level;
        EXPECT_EQ(settings.BackgroundBlur, row.blur) << row.level;
        EXPECT_EQ(settings.WaterQuality, row.water) << row.level;
    }
}

namespace
{
// Gives the text's root entry, so paths passed to Find start below it: with "Binder = { Jump =
// ..." the path begins at Jump. The length leaves out the closing zero.
HuxPtr<HuxScript::Datum> Parse(const char* text)
{
    return HuxScript::Datum::Load("binding", text, text + std::strlen(text));
}
} // namespace

// Device 0 is the keyboard and 1 the pad; a higher number is no device and is never complete. A
// copy without controls is complete for a real device, as nothing in it is unbound.
TEST_F(NUI_CacheTest, TheBindingCopyIsCompleteOnlyWithEveryControlOfItsDeviceBound)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    EXPECT_FALSE(cache->BindingsCopyIsComplete()) << "no copy";
    EXPECT_FALSE(cache->GetBindingsCopy());
    cache->BindingsCopy = Parse("Binder = { }");
    ASSERT_TRUE(cache->BindingsCopy);
    EXPECT_TRUE(cache->BindingsCopyIsComplete()) << "no children";
    cache->BindingDevice = 2;
    EXPECT_FALSE(cache->BindingsCopyIsComplete()) << "device 2 is none";

    // One control with a mapping per device. Space is bound, while DUPLICATE counts as unbound, so
    // the same copy is complete for device 0 and not for device 1.
    cache->BindingsCopy = Parse("Binder = { Jump = Xor { MapperA = Get { Source = Keyboard; Action = Space; }"
                                " MapperB = Get { Source = GamePad0; Action = DUPLICATE; } } }");
    ASSERT_TRUE(cache->BindingsCopy);
    const struct
    {
        uint32_t device;
        bool complete;
    } rows[] = {{0, true}, {1, false}, {2, false}, {3, false}, {0xFFFFFFFFu, false}};
    for (const auto& row : rows)
    {
        cache->BindingDevice = row.device;
        EXPECT_EQ(cache->BindingsCopyIsComplete(), row.complete) << row.device;
    }
    HuxScript::Datum* space = cache->BindingsCopy->Find("Jump.MapperA.Action");
    ASSERT_NE(space, nullptr);
    // An empty action counts as unbound as well, so the keyboard's answer turns from complete to
    // incomplete.
    space->SetValue("");
    cache->BindingDevice = 0;
    EXPECT_FALSE(cache->BindingsCopyIsComplete()) << "a keyboard control left empty";
}

// A reset has nothing to work on without a copy, and nothing to choose for device 2. In the first
// case it must not create a copy, and in the second the Q must stay.
TEST_F(NUI_CacheTest, ResettingTheCopyForNoDeviceChangesNothingAndAReferenceIsAdded)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    cache->ResetBindingsCopy();
    EXPECT_FALSE(cache->BindingsCopy) << "nothing made without a copy";
    cache->BindingsCopy = Parse("Binder = { Jump = Get { Source = Keyboard; Action = Q; } }");
    cache->BindingDevice = 2;
    cache->ResetBindingsCopy();
    const HuxScript::Datum* action = cache->BindingsCopy->Find("Jump.Action");
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->GetValueText(), "Q");
    // What is handed out is the cache's own copy and not a duplicate, so edits made through it
    // reach the cache.
    HuxPtr<HuxScript::Datum> held = cache->GetBindingsCopy();
    EXPECT_EQ(held.Get(), cache->BindingsCopy.Get());
}

// The result is the number of values copied. For device 1 only the pad's mapping changes, so it is
// 1, and the pad's DUPLICATE becomes ButtonA, which leaves no unbound control for that device.
// Without a fresh mapping it is 0.
TEST(BindingValuesTest, AFreshMappingIsCopiedOnlyForItsDeviceKind)
{
    HuxPtr<HuxScript::Datum> saved = Parse("Jump = Xor { MapperA = Get { Source = Keyboard; Action = Q; }"
                                           " MapperB = Get { Source = GamePad0; Action = DUPLICATE; } }");
    HuxPtr<HuxScript::Datum> fresh = Parse("Jump = Xor { MapperA = Get { Source = Keyboard; Action = Space; }"
                                           " MapperB = Get { Source = GamePad0; Action = ButtonA; } }");
    ASSERT_TRUE(saved && fresh);
    EXPECT_EQ(BindingValues::CopyBindingValues(saved.Get(), nullptr, 1), 0u);
    EXPECT_EQ(BindingValues::CopyBindingValues(saved.Get(), fresh.Get(), 1), 1u);
    EXPECT_STREQ(saved->Find("MapperA.Action")->GetValueText(), "Q") << "the keyboard is not the pad";
    EXPECT_STREQ(saved->Find("MapperB.Action")->GetValueText(), "ButtonA");
    EXPECT_FALSE(BindingValues::HasUnboundControl(saved.Get(), 1));
}

TEST(ContentCatalogueTest, NothingIsPresentUntilTheCatalogueHoldsIt)
{
    // Asked before the catalogue exists, then again while it is empty, and with a null name: each
    // must answer false.
    EXPECT_FALSE(NUI_Cache::IsContentPresent("DLC01")) << "no catalogue";
    HuxPtr<ResourceGroupMan> groups(new ResourceGroupMan);
    groups->CreateControllers();
    EXPECT_FALSE(NUI_Cache::IsContentPresent("DLC01"));
    EXPECT_FALSE(NUI_Cache::IsContentPresent(nullptr));
    // The two entries differ only in the inner DLC block. Both are added without error, but only
    // the one with the block counts as present.
    const std::string pack = "DLC01 = { Type = \"DLC\"; DLC = { Prerequisite = \"Base\"; } }";
    const std::string bare = "DLC02 = { Type = \"DLC\"; }";
    for (const std::string& text : {pack, bare})
        ASSERT_EQ(groups->AddEntry(RGM_DLC, HuxScript::Datum::Load("pack", text.data(), text.data() + text.size()).Get()),
                  S_OK);
    EXPECT_TRUE(NUI_Cache::IsContentPresent("DLC01"));
    EXPECT_TRUE(NUI_Cache::IsContentPresent("dlc01")) << "names as the catalogue compares them";
    EXPECT_FALSE(NUI_Cache::IsContentPresent("DLC02")) << "a pack entry without its block names no pack";
    EXPECT_FALSE(NUI_Cache::IsContentPresent("DLC03"));
}

// SaveEditedTeam finds the listed team by the edited team's current name and only then applies the
// pending name. Blues is found at index 1, replaced, and renamed to Greens with Blues kept as its
// previous name; Reds at index 0 stays untouched.
TEST_F(OptionsTest, TheEditedTeamReplacesItsNamesakeAndAPendingRenameThenApplies)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    // Empties the list, so that the two teams added below are at index 0 and 1.
    teams->RemoveUserTeams(0);
    UserTeam first;
    first.SetTeamName("Reds");
    UserTeam second;
    second.SetTeamName("Blues");
    teams->AddTeam(first);
    teams->AddTeam(second);
    cache->EditedTeam = second;
    cache->EditedTeam.SetSkurlName(0, "Edited");
    cache->EditedTeam.SetPendingRename(true);
    cache->EditedTeam.SetPendingName("Greens");
    cache->SaveEditedTeam();
    EXPECT_STREQ(teams->GetTeam(1)->GetSkurlName(0), "Edited");
    EXPECT_STREQ(teams->GetTeam(1)->GetTeamName(), "Greens") << "the listed team takes the rename as it is saved";
    EXPECT_STREQ(teams->GetTeam(1)->GetPreviousName(), "Blues");
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(0), "");
    // The cache's own team takes the new name too and its pending rename is cleared. Without that
    // the next save would look for Blues and find nothing.
    EXPECT_STREQ(cache->EditedTeam.GetTeamName(), "Greens");
    EXPECT_FALSE(cache->EditedTeam.HasPendingRename());
    EXPECT_STREQ(cache->EditedTeam.GetPendingName(), "");

    // The next commit reaches the renamed team; a team of no listed name stores nothing.
    cache->EditedTeam.SetSkurlName(0, "Kept");
    cache->SaveEditedTeam();
    EXPECT_STREQ(teams->GetTeam(1)->GetSkurlName(0), "Kept");
    // No listed team has this name, so the save must neither add a team nor write to another one.
    cache->EditedTeam.SetTeamName("Nobody");
    cache->EditedTeam.SetSkurlName(0, "Lost");
    cache->SaveEditedTeam();
    EXPECT_STREQ(teams->GetTeam(0)->GetSkurlName(0), "");
    EXPECT_STREQ(teams->GetTeam(1)->GetSkurlName(0), "Kept");
    teams->RemoveUserTeams(0);
}

TEST_F(OptionsTest, RewardSlotsComeFromTheSelectedTeamAndAreFreeWithoutOne)
{
    UserTeamMan* teams = UserTeamMan::GetInstance();
    teams->RemoveUserTeams(0);
    // A leftover reward that the load must remove, since without a selected team there is nothing
    // to replace it.
    cache->EquippedRewards.Set(0, "Rank5");
    cache->LoadRewardSlots(0);
    EXPECT_FALSE(cache->EquippedRewards.Contains("Rank5")) << "no selected team";
    UserTeam team;
    team.SetTeamName("Reds");
    team.GetRewards().Set(2, "Rank1");
    teams->AddTeam(team);
    teams->SelectTeam(0, "Reds");
    // Loading the user's settings brings in the rewards of the selected team and sets the rank
    // flags from them: Rank1 is equipped and shows, Rank5 is not.
    cache->LoadUserSettings(0);
    EXPECT_TRUE(cache->EquippedRewards.Contains("Rank1"));
    EXPECT_EQ(cache->ShowRank1, 1);
    EXPECT_EQ(cache->ShowRank5, 0);
    teams->RemoveUserTeams(0);
}

// Slot 0 holds the primary user, slot 1 a seated user and slot 2 a number without a seat. Slots 1
// to 3 must all end at -1, but only a seated user needs removing from UserMan.
TEST_F(OptionsTest, ReleasingSecondaryUsersQueuesThoseSeatedAndFreesTheirSlots)
{
    MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(0xD1, 0), 0), UserMan::kNoPlayer);
    cache->LocalUsers[0] = 0;
    cache->LocalUsers[1] = 1;
    cache->LocalUsers[2] = 7;
    cache->ReleaseSecondaryUsers();
    EXPECT_EQ(cache->LocalUsers[1], 1) << "nothing without a lobby";
    // Making the lobby is all that changes between the two calls, so it is what lets the second
    // one work.
    HuxPtr<NetSetup> lobby(new NetSetup);
    cache->ReleaseSecondaryUsers();
    EXPECT_EQ(cache->LocalUsers[0], 0) << "the primary user stays";
    for (uint32_t slot = 1; slot < 4; ++slot)
        EXPECT_EQ(cache->LocalUsers[slot], -1) << slot;
    EXPECT_EQ(lobby->GetOptionTable(), 1u);
    // The release only queues the user. He is taken out here, so code that runs between the two
    // can still find him active.
    UserMan::Update();
    EXPECT_FALSE(UserMan::IsUserActive(1)) << "the queued user is removed at the next update";
    EXPECT_TRUE(UserMan::IsUserActive(0));
}

// Loading gives the cache a copy to edit and committing stores a copy of that, so neither the save
// nor an earlier load shares data with the one being edited.
TEST_F(OptionsTest, ALoadedCopyIsTheUsersOwnAndACommitStoresItAsTheSavesBinder)
{
    Save("MainData = { SiblingList = { Sibling = { SiblingCode = 0; } } }");
    cache->LoadBindingsCopy();
    ASSERT_TRUE(cache->BindingsCopy) << "a user without saved bindings starts from a fresh binder";
    EXPECT_STREQ(cache->BindingsCopy->GetNameText(), "Binder");
    // Held through the second load: if the first copy were freed, the new one could get the same
    // address and the comparison would mean nothing.
    HuxPtr<HuxScript::Datum> first = cache->BindingsCopy;
    cache->LoadBindingsCopy();
    EXPECT_NE(cache->BindingsCopy.Get(), first.Get()) << "each load is a copy of its own";

    // A child that a fresh binder does not have, so finding it in the save proves that the edited
    // copy was stored.
    cache->BindingsCopy->AddChild("Marker", "1");
    cache->CommitBindingsCopy();
    const GamerSibling sibling = UserMan::GetUserGamerSibling(0);
    HuxPtr<HuxScript::Datum> stored = SaveData::FindMainDataEntry(kSaveGamer, "SiblingList.Sibling.Binder");
    ASSERT_TRUE(stored) << "the sibling's own entry keeps the bindings";
    EXPECT_NE(stored.Get(), cache->BindingsCopy.Get()) << "the save keeps its own copy";
    EXPECT_NE(stored->Find("Marker"), nullptr);
    // Committed a second time to show that the entry is replaced. The children are counted because
    // a lookup by name would not show a second one of the same name.
    cache->CommitBindingsCopy();
    uint32_t binders = 0;
    HuxPtr<HuxScript::Datum> entry = SaveData::FindSiblingDatum(sibling);
    for (uint32_t i = 0; i < entry->GetChildCount(); ++i)
        binders += std::strcmp(entry->GetChild(i)->GetNameText(), "Binder") == 0 ? 1u : 0u;
    EXPECT_EQ(binders, 1u) << "a second commit replaces the first";
    // The bindings belong to the sibling's entry, so none may appear directly under the main data.
    EXPECT_EQ(SaveData::FindMainDataEntry(kSaveGamer, "Binder"), nullptr);
}

// Closing a local game puts the primary user's own scheme back in the match, unchanged, or the
// first scheme when the user's choice is not in the list; the shipped schemes.
TEST(ReleaseSecondaryUsersSchemeTest, TheMatchTakesThePrimaryUsersSchemeOrTheFirst)
{
    using namespace SchemeTestKit;
    // The scripts are mounted and the catalogue, storage and players set before Load, which reads
    // the list from them.
    ScriptsMount mount(BundleScripts());
    ManifestCatalogue catalogue;
    MemoryStorage storage;
    SchemeList::SetCatalogue(&catalogue);
    SchemeList::SetStorage(&storage);
    SignedInPlayers players;
    SchemeList::Load();
    ASSERT_EQ(SchemeList::GetCount(), 3u);
    // The primary user's saved choice. It differs from the scheme selected below, so the test can
    // tell whether the match took it.
    storage.saved[100].defaultScheme = "FE.Scheme.Pro";
    {
        HuxPtr<NUI_Cache> cache = MakeCache();
        ASSERT_TRUE(cache);
        SchemeList::SelectScheme(1);
        // Marked as modified so that the checks show the scheme being put back unchanged and not
        // just selected by name.
        g_CurrentScheme.SetModified(true);
        cache->ReleaseSecondaryUsers();
        EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Intermediate") << "nothing without a lobby";
        EXPECT_TRUE(g_CurrentScheme.IsModified());

        HuxPtr<NetSetup> lobby(new NetSetup);
        cache->ReleaseSecondaryUsers();
        EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Pro");
        EXPECT_FALSE(g_CurrentScheme.IsModified());

        // A name that is not in the list, so the first scheme, Beginner, has to take its place,
        // again unmodified.
        storage.saved[100].defaultScheme = "A scheme since deleted";
        SchemeList::SelectScheme(1);
        g_CurrentScheme.SetModified(true);
        cache->ReleaseSecondaryUsers();
        EXPECT_EQ(g_CurrentScheme.GetName(), "FE.Scheme.Beginner");
        EXPECT_FALSE(g_CurrentScheme.IsModified());
    }
    // The list was given the addresses of this test's catalogue and storage, so it is shut down
    // before they go. The cache and the lobby have already ended with the scope above.
    SchemeTestKit::ShutdownSchemeList();
}
