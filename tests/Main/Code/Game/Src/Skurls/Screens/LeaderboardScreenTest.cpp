// The leaderboard screen as a trace over a scripted portal: a read per choice (not again for the
// same one), the month's board for a monthly filter, the rows shown once they arrive after the
// read, the rating board asking for the player's rank after the screen was entered again, and
// an error parked until a choice changes. The weapons page colours its slots only while shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Screens/LeaderboardScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "host/DataPage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// Time moves only when a test sets it, which makes the comparison between a read and the arrival
// of its rows exact.
float s_now = 0.0f;
float Now()
{
    return s_now;
}

// Records each read as "board scope" and keeps its answer for the test to give.
class ScriptedPortal : public QuietPlatform
{
public:
    // The answer is stored before it may be given, so last is valid in both modes. With
    // answerAtOnce the screen hears the result while it is still inside its own send, before it
    // has seen the return value.
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page,
                                     const HuxPlatform::Gopher& answer) override
    {
        std::string board, scope;
        page.GetString("Board", &board);
        page.GetString("Scope", &scope);
        reads.push_back(board + " " + scope);
        last = answer;
        if (answerAtOnce)
            answer.Answer(HuxPlatform::kResult_Success);
        return refuse ? E_FAIL : S_OK;
    }
    std::vector<std::string> reads;
    HuxPlatform::Gopher last;
    // A platform that cannot take the read, or one that answers it before the send returns.
    bool refuse = false;
    bool answerAtOnce = false;
};

constexpr uint32_t kMsg_Enter = 1;
constexpr uint32_t kMsg_Update = 2;
constexpr uint32_t kMsg_Exit = 3;

// Sets up a screen with six filter rows and two levels, the first row of each selected. The tests
// change a choice, run updates, and read the result from two places: what the portal recorded and
// the screen's state.
class LeaderboardScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        Platform::SetModule(&portal);
        LeaderboardScreen::Reset();
        // The clock stands at 10.0 from here on, so a read sent in a test is stamped 10.0. Rows
        // that arrived at 9.0 are older than the read, and rows from 10.5 belong to it.
        LeaderboardScreen::SetClock(&Now);
        s_now = 10.0f;
        boards()->Reset();
        // The order gives the level rows their boards: row 1 reads "Mission01" and row 2 reads
        // "RankedElo".
        boards()->SetBoards({"Mission01", "RankedElo"});
        cache = MakeCache();
        ASSERT_TRUE(cache);
        ASSERT_TRUE(scene.Initialise(0));
        Named(cIP2_2DPoly::kType, 2, "MNU_Master");
        listener = Named(cIP2_2DPoly::kType, 3, "MNU_Listener");
        // Event 42 of the listener is the one the screen starts to show an error; it is kept here
        // so that the tests can read and clear its flag.
        errorShown = listener->GetOrCreateEventSystem()->GetOrCreateEvent(42);
        filter = Named(cIP2_2DDropDown::kType, 4, "DD_Leaderboard");
        level = Named(cIP2_2DDropDown::kType, 5, "DD_Level");
        entries = Named(cIP2_2DPoly::kType, 6, "LT_LeaderboardEntries");
        Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 1);
        Choose(level, g_XIDTypeNumbers.GAME_LEADERBOARD, 2, 1);
    }
    void TearDown() override
    {
        // The exit is sent while the scene, the boards and the portal are still in place; the
        // shared objects are reset after it, and the module pointer is cleared before the portal
        // member is destroyed.
        UICallback_Leaderboards(scene.GetRoot(), kMsg_Exit);
        LeaderboardScreen::Reset();
        LeaderboardScreen::SetClock(nullptr);
        boards()->Reset();
        cache.Reset();
        Platform::SetModule(nullptr);
    }
    cIP2_2DP* Named(uint16_t type, uint32_t index, const char* name)
    {
        cIP2_2DP* item = scene.CreateItem(type, index, 0);
        item->SetName(name);
        return item;
    }
    // The choice list holds rows 1..count and has row `row` (1-based) selected.
    static void Choose(cIP2_2DP* choice, uint16_t type, uint32_t count, uint32_t row)
    {
        // Filling the list again, even with the same rows, acts as a new choice by the player,
        // which is how the tests check that an unchanged selection does not cause a read.
        cNDS_FieldRequest request;
        request.m_pStore = choice->GetDataStore();
        ASSERT_EQ(FillIdList(request, type, count, count + 1), count);
        // The store counts rows from 0, so row 5 is stored as 4, and row 0 is stored as -1, which
        // means that none is selected.
        request.m_pStore->GetTyped()->m_SelectedRow = static_cast<int32_t>(row) - 1;
    }
    void Update() { UICallback_Leaderboards(scene.GetRoot(), kMsg_Update); }
    static NetLeaderboards* boards() { return NetLeaderboards::GetInstance(); }
    static uint32_t State() { return LeaderboardScreen::GetBoardState(); }
    // The platform answers the last read; its rows arrive at the time given.
    void Answer(float arrived)
    {
        // The results are set before the answer goes out, so a screen that looks at them on
        // hearing the answer finds this arrival time and not an older one.
        boards()->SetResults(true, arrived);
        portal.last.Answer(HuxPlatform::kResult_Success);
    }

    ScriptedPortal portal;
    HuxPtr<NUI_Cache> cache;
    cIP2_2DScene scene;
    cIP2_2DP* listener = nullptr;
    cIP2_2DEvent* errorShown = nullptr;
    cIP2_2DP* filter = nullptr;
    cIP2_2DP* level = nullptr;
    cIP2_2DP* entries = nullptr;
};

// Follows one visit through its states: Pending while the answer is out, Reading until fresh rows
// are there, Shown, then Error. The filter rows decide both parts of a read: row 1 gives "All",
// row 3 "Friends", and row 5 "MyScore" on the monthly board.
TEST_F(LeaderboardScreenTest, EachChoiceReadsOnceAndTheRowsShowWhenTheyArrive)
{
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    Update();
    EXPECT_EQ(portal.reads, std::vector<std::string>{"Mission01 All"});
    EXPECT_EQ(State(), LeaderboardScreen::kState_Pending);
    Update();
    EXPECT_EQ(portal.reads.size(), 1u) << "no read while one is awaited";

    // Rows that arrived before the read are not its rows.
    Answer(9.0f);
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Reading);
    // Clears the marks left by the set-up, so that a data mark on the entries can only come from
    // the updates below: none while the rows are stale, one when they are shown.
    entries->ClearDirty(~0u);
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Reading);
    EXPECT_EQ(entries->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    // Later than the read's 10.0, so the next update accepts the rows without a new read or
    // answer.
    boards()->SetResults(true, 10.5f);
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Shown);
    EXPECT_NE(entries->GetDirty() & cIP2_2DP::kDirty_Data, 0u);

    // The same filter chosen again reads nothing; a monthly one reads the month's board.
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 1);
    Update();
    EXPECT_EQ(portal.reads.size(), 1u);
    // The month's board is the level's board name with "Monthly" added, so "Mission01" becomes
    // "Mission01Monthly".
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 5);
    Update();
    EXPECT_EQ(portal.reads.back(), "Mission01Monthly MyScore");
    // Two updates are run after the answer: the screen goes from Pending to Reading and then to
    // Shown, since 11.0 is later than the read.
    Answer(11.0f);
    Update();
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Shown);

    // An error parks the screen, shown once, until a choice changes.
    boards()->SetLastError(9);
    // One update takes the error out of the service and parks the screen. The error is cleared
    // there, so it cannot be picked up again on a later update.
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Error);
    EXPECT_EQ(boards()->GetLastError(), 0u) << "taken from the service";
    Update();
    EXPECT_TRUE(errorShown->m_active);
    // Counted while parked, to show that neither a further update nor choosing the level already
    // selected sends a read.
    const size_t before = portal.reads.size();
    Update();
    EXPECT_EQ(portal.reads.size(), before);
    Choose(level, g_XIDTypeNumbers.GAME_LEADERBOARD, 2, 1);
    Update();
    EXPECT_EQ(portal.reads.size(), before) << "the same level";
    // A different filter leaves the error state and reads in the same update, without the screen
    // being entered again.
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 3);
    Update();
    EXPECT_EQ(portal.reads.back(), "Mission01 Friends");
    EXPECT_EQ(State(), LeaderboardScreen::kState_Pending);
}

// A level or filter row past its list (or none selected) names no board: nothing is read.
TEST_F(LeaderboardScreenTest, AChoicePastItsListReadsNothing)
{
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    // The list has three rows but the service holds two boards, so row 3 is a valid selection with
    // no board behind it.
    Choose(level, g_XIDTypeNumbers.GAME_LEADERBOARD, 3, 3);
    Update();
    Choose(level, g_XIDTypeNumbers.GAME_LEADERBOARD, 2, 1);
    // The level is valid again by now, so the missing read is due to the filter: row 7 lies past
    // the six that have a meaning.
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 7, 7);
    Update();
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 0);
    Update();
    EXPECT_TRUE(portal.reads.empty());
    // The screen stays ready to send, so a valid choice made later can still be read; a bad row is
    // not treated as an error.
    EXPECT_EQ(State(), LeaderboardScreen::kState_Send);
}

TEST_F(LeaderboardScreenTest, TheRatingBoardAsksForTheRankAfterAReEntry)
{
    // The screen is not handed this object, yet its state shows what the screen asked for: 0 means
    // that no request was made.
    HuxPtr<NetRank> rank(new NetRank);
    // Chosen before the first entry, so that both visits open on the rating board and differ only
    // in being the first or the second.
    Choose(level, g_XIDTypeNumbers.GAME_LEADERBOARD, 2, 2);
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    Update();
    EXPECT_EQ(portal.reads, std::vector<std::string>{"RankedElo All"});
    EXPECT_EQ(rank->GetState(), 0u) << "the first visit of the run";
    // Answers the first read so that it is no longer pending when the screen is left and entered
    // again.
    Answer(11.0f);
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Exit);

    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    Update();
    EXPECT_TRUE(rank->IsBusy());
    EXPECT_EQ(portal.reads.size(), 1u) << "nothing read while the rank is fetched";
    // Ends the fetch by hand. The read that was held back goes out on the next update, which makes
    // it the second read of the test.
    rank->SetState(5);
    Update();
    EXPECT_EQ(portal.reads.size(), 2u);
    EXPECT_EQ(portal.reads.back(), "RankedElo All");
    Answer(11.0f);
    Update();
    // Put back to 0 so that a second request for the rank within this visit would show; the
    // changed filter below must read at once instead.
    rank->SetState(0);
    Choose(filter, g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER, 6, 2);
    Update();
    EXPECT_EQ(rank->GetState(), 0u) << "once per visit";
    EXPECT_EQ(portal.reads.back(), "RankedElo MyScore");
}

// A read the platform refuses is an error shown once; one answered before the send returns
// waits for its rows. Neither is sent again every frame.
TEST_F(LeaderboardScreenTest, AReadRefusedOrAnsweredAtOnceIsSentOnce)
{
    // Both cases end within the send itself, before the screen could store that it is waiting. A
    // state set after the send without regard to this would leave the screen in Pending for a
    // result it already has.
    const struct
    {
        const char* what;
        bool refuse, answerAtOnce;
        uint32_t state;
    } cases[] = {
        {"refused", true, false, LeaderboardScreen::kState_Error},
        {"answered at once", false, true, LeaderboardScreen::kState_Reading},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        portal.reads.clear();
        portal.refuse = c.refuse;
        portal.answerAtOnce = c.answerAtOnce;
        // Resetting the boards drops the error and the rows of the previous case, so that the
        // answered read finds no rows and stays in Reading.
        boards()->Reset();
        boards()->SetBoards({"Mission01"});
        errorShown->m_active = false;
        UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
        // Three frames, because a read that is wrongly repeated would show up as a second or third
        // entry.
        for (int frame = 0; frame < 3; ++frame)
            Update();
        EXPECT_EQ(portal.reads.size(), 1u);
        EXPECT_EQ(State(), c.state);
        EXPECT_EQ(errorShown->m_active, c.refuse);
        UICallback_Leaderboards(scene.GetRoot(), kMsg_Exit);
    }
    // The answered one shows its rows once they are there.
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    Update();
    // Exactly the time of the read: rows that arrive at 10.0 for a read sent at 10.0 count as its
    // rows, so the comparison has to include equality.
    boards()->SetResults(true, 10.0f);
    Update();
    EXPECT_EQ(State(), LeaderboardScreen::kState_Shown);
}

// Without a level choice the service's default board is read.
TEST_F(LeaderboardScreenTest, WithoutALevelChoiceTheDefaultBoardIsRead)
{
    // Removes the item itself rather than its selection: a list with no row selected reads
    // nothing, while a scene with no level list falls back to the default board. The level member
    // must not be used after this.
    ASSERT_TRUE(scene.DeleteItem(level->GetFullID()));
    boards()->SetDefaultBoardName("Overall");
    UICallback_Leaderboards(scene.GetRoot(), kMsg_Enter);
    Update();
    EXPECT_EQ(portal.reads, std::vector<std::string>{"Overall All"});
}

TEST(WeaponsPageTest, SlotsAreColouredOnlyWhileThePageShows)
{
    XID_TypeIDSystem::GetInstance();
    cIP2_2DScene scene;
    ASSERT_TRUE(scene.Initialise(0));
    cIP2_2DP* page = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
    page->SetName("MNU_Page05_Weapons");
    std::vector<cIP2_2DP*> slots;
    // The slot names carry two digits, from "PLY_WeaponSlot_01" to "PLY_WeaponSlot_50". Their
    // indices run from 11 to 60, clear of the page's index 2.
    for (uint32_t i = 1; i <= 50; ++i)
    {
        cIP2_2DP* slot = scene.CreateItem(cIP2_2DPoly::kType, 10 + i, 0);
        slot->SetName(("PLY_WeaponSlot_" + std::string(i < 10 ? "0" : "") + std::to_string(i)).c_str());
        // A colour that the page does not use, so a slot still holding it has not been touched.
        slot->SetColour(0x11223344u);
        slots.push_back(slot);
    }
    // The first and the last slot get the marks, so the checks cover both ends of the range. Bit 3
    // stands for focus and bit 9 for the highlight; either one is enough for the bright colour.
    slots[0]->SetFlagBits(1u << 3, true);
    slots[49]->SetFlagBits(1u << 9, true);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Enter);
    // Hidden only after the entry, so the update has to look at the page's flag each time and not
    // rely on what it found when it was entered.
    page->SetFlagBits(cIP2_2DP::kFlag_Active, false);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Update);
    for (cIP2_2DP* slot : slots)
        EXPECT_EQ(slot->GetColour(), 0x11223344u) << "hidden";
    page->SetFlagBits(cIP2_2DP::kFlag_Active, true);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Update);
    EXPECT_EQ(slots[0]->GetColour(), 0xDECC9DFFu) << "focused";
    EXPECT_EQ(slots[49]->GetColour(), 0xDECC9DFFu) << "highlighted";
    EXPECT_EQ(slots[1]->GetColour(), 0x979060FFu);
    EXPECT_EQ(slots[48]->GetColour(), 0x979060FFu);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Exit);
}
// An edited user scheme is stored over its entry, saved and made current; an edited built-in
// scheme is not stored.
TEST(WeaponsPageTest, AnEditedUserSchemeIsStoredAndSaved)
{
    XID_TypeIDSystem::GetInstance();
    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
    // The list keeps pointers to locals of this test, which is why both are set back to null at
    // the end.
    SchemeList::SetCatalogue(&catalogue);
    SchemeList::SetStorage(&storage);
    // Both files must be written before Load: the list names the scheme file, and the built-in
    // scheme comes from it.
    folder.Write("Scripts/Schemes/B.txt", "Scheme = { Name = \"Built\"; Default = 1; TurnTime = \"60\"; }");
    folder.Write("Scripts/Schemes/SchemeList.txt",
                 "SchemeList = { Header = { Version = 1; } Built = { Type = \"Scheme\"; Platforms = \"ALL\"; "
                 "SchemeFile = \"scripts:/Scripts/Schemes/B.txt\"; } }");
    SchemeList::Load();
    // Added after the load, so the built-in scheme is entry 0 and the user's scheme is entry 1;
    // the selections below rely on that order.
    SchemeList::AddUserScheme(0, SchemeTestKit::Parse("Scheme = { Name = \"Mine\"; TurnTime = \"60\"; }"));
    ASSERT_EQ(SchemeList::GetCount(), 2u);
    cIP2_2DScene scene;
    ASSERT_TRUE(scene.Initialise(0));
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Enter);

    SchemeList::SelectScheme(0);
    // Only the mark is set and no value is changed, so it is the mark that makes an update store
    // the scheme.
    g_CurrentScheme.SetModified(true);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Update);
    EXPECT_TRUE(g_CurrentScheme.IsModified()) << "a built-in scheme is not stored";
    EXPECT_EQ(storage.saved[100].schemes.size(), 0u);

    SchemeList::SelectScheme(1);
    // Kept to compare afterwards: a different datum shows that the entry was replaced, while its
    // kind must still be that of a user scheme.
    const HuxScript::Datum* before = SchemeList::GetScheme(1).GetDatum();
    g_CurrentScheme.SetModified(true);
    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Update);
    EXPECT_FALSE(g_CurrentScheme.IsModified());
    EXPECT_NE(SchemeList::GetScheme(1).GetDatum(), before) << "overwritten with a copy";
    EXPECT_EQ(SchemeList::GetScheme(1).GetKind(), Scheme::kKind_User);
    ASSERT_EQ(storage.saved[100].schemes.size(), 1u);

    UICallback_WeaponsPage(scene.GetRoot(), kMsg_Exit);
    SchemeList::Shutdown();
    // The current scheme is a global that outlives the list, so it is emptied and its modified
    // mark cleared; otherwise a later test would start with this test's edited scheme.
    g_CurrentScheme = g_EmptyScheme;
    g_CurrentScheme.SetModified(false);
    SchemeList::TakeListChanged();
    SchemeList::SetCatalogue(nullptr);
    SchemeList::SetStorage(nullptr);
}
} // namespace
