// The HUD's and the round results' information fields over a match description of the test's
// and turn and round statistics made by class: the clocks' rounding, the medal boundaries, teams
// that are no teams of the match, a match of another type and a theme without a front-end model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/GameInfoFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Screens/TurnClock.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/UiTextureKit.h"

namespace
{
// Builds a team's row id: the team type number in the upper 16 bits, the index in the lower 16.
// The index counts from one, so TeamRow(2) means the match's team 1 and TeamRow(0) means no team.
uint32_t TeamRow(uint32_t index)
{
    // The result is dropped because the call is made for its effect: the type system has to exist
    // before its type numbers are read.
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | index;
}

// Makes a texture id by keeping the upper half of the default texture's id, which is the type, and
// putting the given index in the lower half. The medal cases compare whole ids this way.
uint32_t Texture(uint32_t index)
{
    return (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | index;
}

// Creates an object by class id and hands it over in a smart pointer. The cast goes through
// IXSerializable first, so that the step down to T adjusts the address if that base does not lie
// at the start of T. Nothing checks that T matches the id, so a wrong pair is undefined behaviour.
// A null result stays null, which is why the callers assert on it.
template <class T> HuxPtr<T> Make(const CLSID& id)
{
    return HuxPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&id))));
}

// Sets up a match of two teams in two alliances but no turn, round or cache. Tests make those
// themselves, because several of them check what the fields do while one is absent.
class GameInfoFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        // The fields keep state between calls, such as the timer panel's texture, so it is cleared
        // before and after each test. Otherwise a texture kept by one test would be answered in
        // the next.
        ResetGameInfoFields();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetNumAlliances(2);
        for (uint32_t t = 0; t < 2; ++t)
        {
            MatchSpec::SetTeamColourIndex(t, t);
            MatchSpec::SetAllianceTeamCount(t, 1);
        }
        // Team 1 plays in alliance 0, team 0 in alliance 1.
        MatchSpec::SetAllianceTeam(0, 0, 1);
        // The crossing is deliberate. With team and alliance numbers equal, a field that used the
        // team's number as its alliance's would still pass; here team 1 has to be looked up to
        // reach the placing of alliance 0.
        MatchSpec::SetAllianceTeam(1, 0, 0);
        MatchSpec::EndEdit();
        // The statistics are created by class id, so the classes have to be registered before Make
        // is called.
        HuxRegisterClasses();
    }
    void TearDown() override
    {
        turn.Reset();
        round.Reset();
        cache.Reset();
        MatchSpec::Reset();
        ResetGameInfoFields();
    }
    // Reaches the field through the registration function and its number, so each test also checks
    // that the number is bound to the right field.
    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterGameInfoFields, index, &request);
    }
    // Nobody passes the turn to the fields; that the object exists is enough for them to find it.
    // A failed ASSERT leaves only this helper, not the test that called it.
    void MakeTurn()
    {
        turn = Make<BaseTurnStats>(CLSID_BaseTurnStats);
        ASSERT_NE(turn, nullptr);
    }
    // Each call makes a fresh round, so the elapsed time starts from zero and does not add up over
    // the cases of a loop. The new round is created while the old one is still held, and the old
    // one is let go on assignment.
    void MakeRound(float elapsed)
    {
        round = Make<BaseRoundStats>(CLSID_BaseRoundStats);
        ASSERT_NE(round, nullptr);
        round->AddElapsedTime(elapsed);
    }
    // The turn's wind as a snapshot of the statistics would bring it.
    void SetWind(float wind)
    {
        // The current state is saved first, so that the bytes behind the block are valid and
        // loading them back changes nothing but the wind.
        std::vector<uint8_t> bytes(turn->GetSnapshotSize(0));
        turn->SaveSnapshot(bytes.data());
        BaseTurnStats::Block block = turn->GetBlock();
        block.wind = wind;
        // The block lies at the start of the snapshot, so it can be overwritten in place. The
        // buffer has the size the object itself gives.
        std::memcpy(bytes.data(), &block, sizeof(block));
        turn->LoadSnapshot(bytes.data());
    }
    // Sets alliance 0's placing, counted from zero, and the draw flag, by the same save, patch and
    // load as SetWind. A place of 1 is shown as "2.".
    void SetRound(int32_t alliancePlace0, bool draw)
    {
        std::vector<uint8_t> bytes(round->GetSnapshotSize(0));
        round->SaveSnapshot(bytes.data());
        BaseRoundStats::Block block = round->GetBlock();
        block.alliancePlacing[0] = alliancePlace0;
        block.noSurvivors = draw ? 1 : 0;
        std::memcpy(bytes.data(), &block, sizeof(block));
        round->LoadSnapshot(bytes.data());
    }
    // Compares the request's four bytes with a packed colour: alpha first, then the stored value's
    // lowest, second and third byte. A stored 0x80112233 gives 80 33 22 11 in hex with its own
    // alpha, and FF 33 22 11 when the field makes it opaque.
    static void ExpectColour(const cNDS_FieldRequest& request, uint32_t stored, bool ownAlpha)
    {
        EXPECT_EQ(request.m_ColourCode[0], ownAlpha ? uint8_t(stored >> 24) : 255u);
        EXPECT_EQ(request.m_ColourCode[1], uint8_t(stored));
        EXPECT_EQ(request.m_ColourCode[2], uint8_t(stored >> 8));
        EXPECT_EQ(request.m_ColourCode[3], uint8_t(stored >> 16));
    }
    // All four bytes at 255 is the colour a fresh request carries, so this check means that no
    // field has set a colour.
    static void ExpectWhite(const cNDS_FieldRequest& request)
    {
        for (uint8_t byte : request.m_ColourCode)
            EXPECT_EQ(byte, 255u);
    }

    // Declared before the pointers, so it is built first and destroyed last; the statistics and
    // the cache never outlive the UI system.
    std::unique_ptr<cRM_System> ui = UiTextureKit::OwnUi();
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseRoundStats> round;
    HuxPtr<NUI_Cache> cache;
};

TEST_F(GameInfoFieldsTest, RegistersTheSixteenFieldsInOrderAndANullRecordAnswersZero)
{
    // The order matters as well as the numbers: the vector is compared element by element with the
    // order of registration.
    EXPECT_EQ(RegisteredFields(&RegisterGameInfoFields),
              (std::vector<uint32_t>{96, 97, 98, 99, 100, 101, 102, 191, 192, 193, 194, 195, 196, 489, 514, 523}));
    for (uint32_t index : RegisteredFields(&RegisterGameInfoFields))
        EXPECT_EQ(CallField(&RegisterGameInfoFields, index, nullptr), 0u) << index;
}

// The turn clock counts the second under way; the HUD's own clock shows the same number.
TEST_F(GameInfoFieldsTest, TheTurnClockAndTheHotSeatCountdownRoundUpTheSecondUnderWay)
{
    // One turn serves both clocks. The hot seat flag has to be set, because field 100 answers 0
    // during a turn outside the hot seat.
    MakeTurn();
    turn->SetInHotSeat(true);
    struct Case
    {
        float left;
        const char* turnText;
        const char* hotSeatText;
        int32_t value;
    };
    // This is not a plain rounding up. Above zero the clock shows the whole seconds plus one, so
    // 119.0 gives 120 where a ceiling would give 119, and 0.4 gives 1. At zero or below it stays
    // at 0 and never shows a negative number.
    const Case cases[] = {
        {0.4f, "01", "1", 1},   {-0.5f, "00", "0", 0}, {9.99f, "10", "10", 10},
        {0.0f, "00", "0", 0},   {-1.0f, "00", "0", 0}, {119.0f, "120", "120", 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.left);
        turn->SetTurnTime(c.left);
        EXPECT_EQ(TurnClockSeconds(c.left), c.value);
        cNDS_FieldRequest timer;
        timer.m_InID = 0x1234u;
        EXPECT_EQ(Call(96, timer), 1u);
        EXPECT_EQ(timer.m_OutID, 0x1234u);
        // The turn clock pads to two digits and the countdown does not: one second is "01" here
        // and "1" there. Three digits such as 120 are written in full by both.
        EXPECT_STREQ(timer.m_Text.GetBuffer(), c.turnText);
        EXPECT_EQ(timer.m_Value, c.value);
        EXPECT_EQ(timer.m_bTextLocalised, 1);
        cNDS_FieldRequest hotSeat;
        hotSeat.m_InID = TeamRow(1);
        EXPECT_EQ(Call(100, hotSeat), 1u);
        EXPECT_STREQ(hotSeat.m_Text.GetBuffer(), c.hotSeatText);
        EXPECT_EQ(hotSeat.m_Value, c.value);
    }
}

// A fresh request's text is "-", so finding it afterwards proves that the field wrote nothing. The
// answers differ: 1 when there is no turn at all, 0 from the countdown when a turn exists but is
// outside the hot seat.
TEST_F(GameInfoFieldsTest, ClocksWithoutATurnOrOutsideTheHotSeatLeaveTheItem)
{
    cNDS_FieldRequest timer;
    EXPECT_EQ(Call(96, timer), 1u);
    EXPECT_STREQ(timer.m_Text.GetBuffer(), "-");
    cNDS_FieldRequest wind;
    EXPECT_EQ(Call(98, wind), 1u);
    EXPECT_STREQ(wind.m_Text.GetBuffer(), "-");
    cNDS_FieldRequest noTurn;
    EXPECT_EQ(Call(100, noTurn), 1u);
    EXPECT_STREQ(noTurn.m_Text.GetBuffer(), "-");

    MakeTurn();
    turn->SetTurnTime(5.0f);
    cNDS_FieldRequest outside;
    EXPECT_EQ(Call(100, outside), 0u);
    EXPECT_STREQ(outside.m_Text.GetBuffer(), "-");
}

// The countdown takes the colour of the item's team with the colour's own alpha; a team the
// match lacks reads no colour.
TEST_F(GameInfoFieldsTest, TheHotSeatCountdownTakesOnlyAMatchTeamsColour)
{
    MakeTurn();
    turn->SetInHotSeat(true);
    turn->SetTurnTime(3.0f);
    cNDS_FieldRequest second;
    second.m_InID = TeamRow(2);
    EXPECT_EQ(Call(100, second), 1u);
    ExpectColour(second, MatchSpec::GetTeamColour(1), true);
    // Index 0 names no team, 3 is one past the two teams, and 0xFFFF is the largest index the
    // lower half can hold. The countdown is still written for each: 3.0 seconds left reads "4",
    // and only the colour is left alone.
    for (uint32_t index : {0u, 3u, 0xFFFFu})
    {
        SCOPED_TRACE(index);
        cNDS_FieldRequest request;
        request.m_InID = TeamRow(index);
        EXPECT_EQ(Call(100, request), 1u);
        ExpectWhite(request);
        EXPECT_STREQ(request.m_Text.GetBuffer(), "4");
    }
}

TEST_F(GameInfoFieldsTest, TheWindIsTenTimesItsStrengthWrittenWhole)
{
    MakeTurn();
    struct Case
    {
        float wind;
        const char* text;
        int32_t value;
    };
    // The text keeps six decimals while the value is cut toward zero: -0.25 gives -2.5 and so -2,
    // where rounding down would give -3.
    for (const Case& c : {Case{0.55f, "5.500000", 5}, Case{-0.25f, "-2.500000", -2}, Case{0.0f, "0.000000", 0}})
    {
        SCOPED_TRACE(c.text);
        SetWind(c.wind);
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(98, request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(request.m_Value, c.value);
    }
}

// Gold at or below the gold time, silver at or below the silver time, bronze past both; the
// targets' texts follow the medal.
TEST_F(GameInfoFieldsTest, TheMedalAndItsTargetFollowTheElapsedTime)
{
    cache = MakeCache();
    ASSERT_TRUE(cache);
    // The textures are added under fixed indices so that the expected ids are known beforehand:
    // 181 for gold, 184 for silver and 178 for bronze.
    for (uint32_t medal : {181u, 184u, 178u})
        ASSERT_NE(UiTextureKit::AddTexture(("medal" + std::to_string(medal) + ".png").c_str(), 2, 2, int32_t(medal)),
                  nullptr);
    struct Case
    {
        float gold, silver, elapsed;
        uint32_t medal;
        const char* target;
    };
    // The first two cases sit exactly on the gold and silver times and still earn the medal; 10.01
    // is just past silver. The last two have a gold time above the silver one: 5.0 is past
    // silver's 2.0 but still gets gold, so gold has to be tested first.
    const Case cases[] = {
        {1.0f, 10.0f, 1.0f, 181, "00:01.00"},  {1.0f, 10.0f, 10.0f, 184, "00:10.00"},
        {1.0f, 10.0f, 10.01f, 178, nullptr},   {1.0f, 10.0f, 0.0f, 181, "00:01.00"},
        {5.0f, 2.0f, 6.0f, 178, nullptr},      {5.0f, 2.0f, 5.0f, 181, "00:05.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.gold) + " " + std::to_string(c.silver) + " " + std::to_string(c.elapsed));
        cache->MedalTimes[0] = c.gold;
        cache->MedalTimes[1] = c.silver;
        MakeRound(c.elapsed);
        cNDS_FieldRequest medal;
        EXPECT_EQ(Call(191, medal), 1u);
        EXPECT_EQ(medal.m_TextureID, Texture(c.medal));
        cNDS_FieldRequest target;
        EXPECT_EQ(Call(192, target), 1u);
        // A null target marks bronze, which has no time to beat. The field then sets a text id,
        // with a single blank as the text, and leaves the text unresolved.
        if (c.target != nullptr)
        {
            EXPECT_STREQ(target.m_Text.GetBuffer(), c.target);
            EXPECT_EQ(target.m_bTextResolved, 1);
        }
        else
        {
            EXPECT_STREQ(target.m_Text.GetBuffer(), " ");
            EXPECT_STREQ(target.m_TextID.GetBuffer(), "FE.BronzeMedal.Pass");
            EXPECT_EQ(target.m_bTextResolved, 0);
        }
    }
}

// Without a cache the default medal times stand; the round's elapsed time is its clock.
TEST_F(GameInfoFieldsTest, TimesAndTitlesComeFromTheCacheOrItsDefaults)
{
    // No cache exists yet, so the gold time of one second is the default. The failure title has no
    // default and leaves the request's "-" in place, though it still answers 1.
    cNDS_FieldRequest gold;
    EXPECT_EQ(Call(196, gold), 1u);
    EXPECT_STREQ(gold.m_Text.GetBuffer(), "00:01.00");
    cNDS_FieldRequest failNoCache;
    EXPECT_EQ(Call(489, failNoCache), 1u);
    EXPECT_STREQ(failNoCache.m_Text.GetBuffer(), "-");

    cache = MakeCache();
    ASSERT_TRUE(cache);
    cache->MedalTimes[1] = 75.5f;
    cache->ResultID = 0x00420009u;
    cache->ResultTitle = "FE.Won.Title";
    // 61.25 seconds is one minute and 1.25 seconds, shown as "01:01.25"; likewise the silver time
    // of 75.5 becomes "01:15.50".
    MakeRound(61.25f);
    cNDS_FieldRequest elapsed;
    EXPECT_EQ(Call(97, elapsed), 1u);
    EXPECT_STREQ(elapsed.m_Text.GetBuffer(), "01:01.25");
    cNDS_FieldRequest silver;
    EXPECT_EQ(Call(195, silver), 1u);
    EXPECT_STREQ(silver.m_Text.GetBuffer(), "01:15.50");
    cNDS_FieldRequest title;
    // An id unlike the cache's ResultID. The title field has to answer with the cache's id,
    // whereas the turn clock hands back the id it was given.
    title.m_InID = 0x77u;
    EXPECT_EQ(Call(193, title), 1u);
    EXPECT_EQ(title.m_OutID, 0x00420009u);
    EXPECT_STREQ(title.m_TextID.GetBuffer(), "FE.Won.Title");
    cNDS_FieldRequest fail;
    EXPECT_EQ(Call(489, fail), 1u);
    EXPECT_STREQ(fail.m_Text.GetBuffer(), " ");
    EXPECT_STREQ(fail.m_TextID.GetBuffer(), "FE.TrainingFailed.Title");
    cNDS_FieldRequest bronze;
    EXPECT_EQ(Call(194, bronze), 1u);
    EXPECT_STREQ(bronze.m_TextID.GetBuffer(), "FE.BronzeMedal.Pass");
}

TEST_F(GameInfoFieldsTest, ATeamsPlaceIsShownOnlyInAMatchOfTypeZero)
{
    MakeRound(0.0f);
    struct Case
    {
        const char* name;
        uint32_t matchType;
        uint32_t context;
        int32_t place;
        bool draw;
        const char* text;
        bool coloured;
    };
    // Only alliance 0's place is set, and team 1, which is TeamRow(2), plays in it. A draw hides
    // the number but keeps the team's colour. In the last case the index 2 would be valid, but the
    // upper half is not the team type, so the type has to be checked too.
    const Case cases[] = {
        {"second place", 0, TeamRow(2), 1, false, "2.", true},
        {"a draw", 0, TeamRow(2), 1, true, "-", true},
        {"another match type", 1, TeamRow(2), 0, false, " ", false},
        {"a team past the match's", 0, TeamRow(3), 0, false, " ", false},
        {"index 0", 0, TeamRow(0), 0, false, " ", false},
        {"not a team", 0, 0x00010002u, 0, false, " ", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The match type stays set from one case to the next, so every case sets its own.
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(c.matchType);
        MatchSpec::EndEdit();
        SetRound(c.place, c.draw);
        cNDS_FieldRequest request;
        request.m_InID = c.context;
        EXPECT_EQ(Call(102, request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        if (c.coloured)
            ExpectColour(request, MatchSpec::GetTeamColour(1), false);
        else
            ExpectWhite(request);
    }
}

// Before any turn (team -1) and for a team the match lacks the panel is left as it is; the
// panel's texture is found once and kept.
TEST_F(GameInfoFieldsTest, TheTimerPanelTakesTheTurnsTeamColourOpaque)
{
    MakeTurn();
    const cRM_Texture* panel = UiTextureKit::AddTexture("HU_TimerPanelTeamColour_01.png", 4, 4);
    ASSERT_NE(panel, nullptr);
    const uint32_t id = panel->GetID()->GetFull();
    // The turn counts teams from zero, unlike the row ids. With two teams, 2 is therefore the
    // first number past the match, not its second team.
    for (int32_t team : {-1, 2, 7})
    {
        SCOPED_TRACE(team);
        turn->SetCurrentTeam(team);
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(514, request), 1u);
        ExpectWhite(request);
        EXPECT_EQ(request.m_TextureID, 0u) << "no texture for the panel to take";
    }
    turn->SetCurrentTeam(1);
    cNDS_FieldRequest request;
    EXPECT_EQ(Call(514, request), 1u);
    // False expects an alpha of 255 whatever alpha the team's colour stores, unlike the hot seat
    // countdown, which keeps the stored one.
    ExpectColour(request, MatchSpec::GetTeamColour(1), false);
    EXPECT_EQ(request.m_TextureID, id);
    // Renamed away, the texture is still the kept one.
    UiTextureKit::RemoveTextures({"HU_TimerPanelTeamColour_01.png"});
    // The other texture takes the same index, so the kept id still leads to a texture but the
    // panel's name no longer does. A field that searched by name on each call would fail here.
    ASSERT_NE(UiTextureKit::AddTexture("other.png", 4, 4, int32_t(id & 0xFFFFu)), nullptr);
    cNDS_FieldRequest again;
    EXPECT_EQ(Call(514, again), 1u);
    EXPECT_EQ(again.m_TextureID, id);
}

TEST_F(GameInfoFieldsTest, WithoutAThemeModelTheBackdropAndTheStubsChangeNothing)
{
    cNDS_FieldRequest backdrop;
    // The id is set so that the zero expected in m_OutID means something: the field answers 1 but
    // does not pass the id on.
    backdrop.m_InID = 0x55u;
    EXPECT_EQ(Call(523, backdrop), 1u);
    EXPECT_EQ(backdrop.m_ModelID, 0u);
    EXPECT_EQ(backdrop.m_OutID, 0u);
    EXPECT_EQ(backdrop.m_ModelFlag, 0);
    // These two numbers are registered, yet their fields answer 0 and leave the text at "-".
    for (uint32_t index : {99u, 101u})
    {
        cNDS_FieldRequest stub;
        EXPECT_EQ(Call(index, stub), 0u) << index;
        EXPECT_STREQ(stub.m_Text.GetBuffer(), "-");
    }
}
} // namespace
