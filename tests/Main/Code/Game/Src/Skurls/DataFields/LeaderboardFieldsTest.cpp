// The leaderboard screen's fields over the leaderboard service: the board and filter choices
// (a row past either list leaves the current one), the rows with the player's own and the first
// rank picked out, the time in minutes to hundredths, and the list moved to the player's row
// on the player's own filter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Input/InputTestKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/LeaderboardRowFields.h"
#include "Skurls/DataFields/LeaderboardSelectFields.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// The gamer id given to the primary user. The row tests give the same id and name to the entry
// that is meant to be the player's own.
constexpr uint64_t kOwnGamer = 0x5EA7;

// Packs a type number and a row index into one id. The rows count from one, so index 0 is never a
// valid row.
uint32_t Id(uint16_t type, uint32_t index)
{
    return static_cast<uint32_t>(type) << 16 | index;
}

class LeaderboardFieldsTest : public InputTestKit::BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        XID_TypeIDSystem::GetInstance();
        // The service is a single shared instance, so its boards, filter and entries are cleared
        // here and again in TearDown.
        boards()->Reset();
        const uint32_t primary = UserMan::AddLocalUser();
        // The user gets its gamer before it becomes the primary user, so the primary user has an
        // identity from the start.
        UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(kOwnGamer, 0, "Me"), 0));
        UserMan::SetPrimaryUser(primary);
        scene.Initialise(0);
    }
    void TearDown() override
    {
        boards()->Reset();
        BootedInput::TearDown();
    }
    static NetLeaderboards* boards() { return NetLeaderboards::GetInstance(); }
    static uint16_t Entry() { return g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY; }
    static uint32_t Select(uint32_t index, cNDS_FieldRequest* request)
    {
        return CallField(&RegisterLeaderboardSelectFields, index, request);
    }
    static uint32_t Row(uint32_t index, cNDS_FieldRequest* request)
    {
        return CallField(&RegisterLeaderboardRowFields, index, request);
    }
    // Without commit the field only shows the row; with it the field also makes that row the
    // current choice.
    static cNDS_FieldRequest Request(uint32_t context, bool commit = false)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = commit;
        return request;
    }
    static std::string Text(const cNDS_FieldRequest& request) { return request.m_Text.GetBuffer(); }
    static std::vector<uint8_t> Colour(const cNDS_FieldRequest& request)
    {
        return {request.m_ColourCode[0], request.m_ColourCode[1], request.m_ColourCode[2],
                request.m_ColourCode[3]};
    }
    // The rows of the board as read, in rank order.
    static void Read(std::vector<NetLeaderboards::Entry> entries)
    {
        boards()->SetEntries(std::move(entries));
    }

    cIP2_2DScene scene;
};

TEST_F(LeaderboardFieldsTest, ABoardOrFilterPastItsListLeavesTheCurrentOne)
{
    boards()->SetBoards({"RankedElo", "Mission01"});
    const uint16_t board = g_XIDTypeNumbers.GAME_LEADERBOARD;
    const uint16_t filter = g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER;
    struct Case
    {
        uint32_t field;
        uint32_t context;
        uint32_t board;
        uint32_t filter;
        const char* text; // the label for a board, the text for a filter
    };
    // The cases build on each other, since the service keeps its choice. The first one sets board
    // 1, and every later one must leave it there. The choices count from zero and the rows from
    // one, so filter row 5 gives filter 4, which the invalid row 7 leaves alone.
    const Case cases[] = {
        {232, Id(board, 2), 1, 0, "Mission01"},
        {232, Id(board, 3), 1, 0, ""},
        {232, Id(board, 0), 1, 0, " "},
        {232, Id(filter, 1), 1, 0, " "},
        {245, Id(filter, 5), 1, 4, "FE.LeaderboardsMonthly.You"},
        {245, Id(filter, 7), 1, 4, " "},
        {245, Id(filter, 1), 1, 0, "FE.LeaderboardsOverall.Everyone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.field << " " << std::hex << c.context);
        cNDS_FieldRequest request = Request(c.context, true);
        EXPECT_EQ(Select(c.field, &request), 1u);
        EXPECT_EQ(request.m_OutID, c.context);
        EXPECT_EQ(boards()->GetCurrentBoard(), c.board);
        EXPECT_EQ(boards()->GetCurrentFilter(), c.filter);
        // A board's name arrives as a text id and a filter's as plain text. A single blank in the
        // text means the field refused the row outright, as for index 0 or a wrong type. Board row
        // 3 has the right type but no board, and gives an empty text id.
        const std::string shown =
            c.field == 232 && Text(request) != " " ? request.m_TextID.GetBuffer() : Text(request);
        EXPECT_EQ(shown, c.text);
    }

    cNDS_Store store;
    cNDS_FieldRequest list = Request(0);
    list.m_pStore = &store;
    EXPECT_EQ(Select(244, &list), 6u);
    EXPECT_EQ(store.GetTyped()->GetRowCount(), 6);
    EXPECT_EQ(store.GetTyped()->GetID(5), Id(filter, 6));
    EXPECT_EQ(store.GetTyped()->m_SelectedRow, 0);
    // The same store is filled again, so the cursor has to move from the filter's 0 to the board's
    // 1.
    EXPECT_EQ(Select(231, &list), 2u);
    EXPECT_EQ(store.GetTyped()->m_SelectedRow, 1);

    cNDS_FieldRequest none = Request(0);
    EXPECT_EQ(Select(712, &none), 1u);
    EXPECT_STREQ(none.m_TextID.GetBuffer(), "FE.NoEntries.Title");
    EXPECT_EQ(Select(310, &none), 0u);
    EXPECT_EQ(Select(443, &none), 0u);
}

// The own row is gold unless it is rank 1, which is always green; a row past those read is
// blank with value 0.
TEST_F(LeaderboardFieldsTest, RowsShowTheOwnRowAndTheFirstRank)
{
    // The ranks 1, 3 and 4 differ from the row numbers after the first row, so the rank shown has
    // to come from the entry and not from its position.
    Read({{0xA, 61500, -1, 1, "Ace"}, {kOwnGamer, 70000, -1, 3, "Me"}, {0xB, 80000, -1, 4, "Bee"}});
    struct Case
    {
        uint32_t row;
        const char* name;
        std::vector<uint8_t> colour;
        const char* rank;
    };
    const Case cases[] = {
        {1, "Ace", {255, 0, 255, 128}, "1"},
        {2, "Me", {255, 245, 233, 76}, "3"},
        {3, "Bee", {255, 255, 255, 255}, "4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row);
        cNDS_FieldRequest name = Request(Id(Entry(), c.row));
        EXPECT_EQ(Row(233, &name), 1u);
        EXPECT_EQ(Text(name), c.name);
        EXPECT_EQ(Colour(name), c.colour);
        EXPECT_EQ(name.m_OutID, Id(Entry(), c.row));
        EXPECT_EQ(name.m_FontID, 0u) << "no font loaded";
        cNDS_FieldRequest rank = Request(Id(Entry(), c.row));
        EXPECT_EQ(Row(234, &rank), 1u);
        EXPECT_EQ(Text(rank), c.rank);
    }
    // Rank 1 is green even when it is the player's own.
    Read({{kOwnGamer, 1, -1, 1, "Me"}});
    cNDS_FieldRequest own = Request(Id(Entry(), 1));
    Row(233, &own);
    EXPECT_EQ(Colour(own), (std::vector<uint8_t>{255, 0, 255, 128}));

    // The score is in milliseconds: 61500 is 61.5 seconds and so "01:01.50". Field 236 shows the
    // same number as it is.
    Read({{0xA, 61500, -1, 1, "Ace"}});
    cNDS_FieldRequest time = Request(Id(Entry(), 1));
    EXPECT_EQ(Row(235, &time), 1u);
    EXPECT_EQ(Text(time), "01:01.50");
    EXPECT_EQ(time.m_Value, 61500);
    cNDS_FieldRequest score = Request(Id(Entry(), 1));
    EXPECT_EQ(Row(236, &score), 1u);
    EXPECT_EQ(Text(score), "61500");

    // Only one row has been read. The contexts are one past it, index 0, and a valid index with
    // the board type in place of the entry type.
    for (uint32_t field : {233u, 234u, 235u, 236u})
        for (uint32_t context : {Id(Entry(), 2), Id(Entry(), 0), Id(g_XIDTypeNumbers.GAME_LEADERBOARD, 1)})
        {
            cNDS_FieldRequest past = Request(context);
            // Leftover values, so that the zeros below prove the field cleared them.
            past.m_Value = 9;
            past.m_MaxValue = 9;
            EXPECT_EQ(Row(field, &past), 1u) << field;
            EXPECT_EQ(Text(past), " ") << field;
            EXPECT_EQ(past.m_Value, 0) << field;
            EXPECT_EQ(past.m_MaxValue, 0) << field;
        }
}

TEST_F(LeaderboardFieldsTest, TheListHoldsAtMost101RowsAndMovesToTheOwnRowOnItsFilter)
{
    std::vector<NetLeaderboards::Entry> rows;
    // More rows than the list takes. The seventh row has the id 7, not the player's, and matches
    // only by the name "Me", so the list finds the player's row by name.
    for (uint32_t r = 0; r < 120; ++r)
        rows.push_back({r + 1, 100, -1, r + 1, r == 6 ? "Me" : "Other"});
    Read(rows);
    cIP2_2DP* list = scene.CreateItem(cIP2_2DList::kType, 2, 0);
    cIP2_2DP* poly = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
    ASSERT_NE(list, nullptr);
    struct Case
    {
        uint32_t filter;
        cIP2_2DP* item;
        uint32_t result;
        int32_t selected;
    };
    // The result is a row id counted from one and the selection an index counted from zero, so the
    // player's row is 7 in one and 6 in the other. Where the list is not moved the selection stays
    // at -1, although the answered id is row 1.
    const Case cases[] = {
        {1, list, 7, 6},  // the player's own scores: moved to the player's row
        {4, list, 7, 6},  // the month's own scores
        {0, list, 1, -1}, // everyone's: the first row
        {1, poly, 1, -1}, // not a list: nothing to move
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.filter);
        ASSERT_TRUE(boards()->SetCurrentFilter(c.filter));
        // A new store for each case, so that a selection made by one case cannot be taken for the
        // next one's.
        cNDS_Store store;
        cNDS_FieldRequest request = Request(0);
        request.m_pStore = &store;
        request.m_pItem = c.item;
        EXPECT_EQ(Row(237, &request), 1u);
        EXPECT_EQ(store.GetTyped()->GetRowCount(), 101);
        // Index 100 is the last of the 101 rows and carries row number 101; the other 19 entries
        // are left out.
        EXPECT_EQ(store.GetTyped()->GetID(100), Id(Entry(), 101));
        EXPECT_EQ(request.m_OutID, Id(Entry(), c.result));
        EXPECT_EQ(store.GetTyped()->m_SelectedRow, c.selected);
    }
    // The player's own filter without the player's row: row 1, the list not moved.
    rows.resize(3);
    // Cutting to three rows drops the seventh, the only one with the player's name.
    Read(rows);
    cNDS_Store store;
    cNDS_FieldRequest request = Request(0);
    request.m_pStore = &store;
    request.m_pItem = list;
    ASSERT_TRUE(boards()->SetCurrentFilter(1));
    EXPECT_EQ(Row(237, &request), 1u);
    EXPECT_EQ(request.m_OutID, Id(Entry(), 1));
    EXPECT_EQ(store.GetTyped()->m_SelectedRow, -1);

    Read({});
    cNDS_FieldRequest empty = Request(0);
    // This store still holds the three rows from before, so the count of 0 shows that an empty
    // board clears it.
    empty.m_pStore = &store;
    EXPECT_EQ(Row(237, &empty), 0u);
    EXPECT_EQ(store.GetTyped()->GetRowCount(), 0);
    // With no store to fill, the field has to answer 0 without using the pointer.
    cNDS_FieldRequest storeless = Request(0);
    EXPECT_EQ(Row(237, &storeless), 0u);
}
} // namespace
