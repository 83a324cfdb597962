/*
 * Fills a leaderboard list with row ids and answers the text, value, colour and font of single
 * rows. LeaderboardRows writes ids whose low half is the entry's place plus one; the row fields
 * turn such an id back into an entry through BeginRow, so both sides must keep the same numbering.
 * Entries belong to the NetLeaderboards service and are only read here. A row field answers 1 even
 * for a null request or an unknown row, while the list answers 0 when it has nothing to give.
 */
#include "Skurls/DataFields/LeaderboardRowFields.h"

#include <cstring>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/TimeSpan.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "XBase/XString.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr uint32_t kRowRoom = 101;
constexpr const char* kRowFont = "Qyv-SerifBold";
// Ranks 1 to 3 use the larger size: rank 3 is drawn at 24, rank 4 at 20.
constexpr uint32_t kTopRankSize = 24;
constexpr uint32_t kRankSize = 20;
constexpr uint32_t kLastTopRank = 3;

uint16_t EntryType()
{
    return g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY;
}

// The row the context names, with the request answering with its context; null, with the row
// shown blank, when it names none the service read.
const NetLeaderboards::Entry* BeginRow(cNDS_FieldRequest& request)
{
    CopyContext(request);
    const int32_t row = ContextRow(request, EntryType());
    const NetLeaderboards::Entry* entry =
        row >= 0 ? NetLeaderboards::GetInstance()->GetEntry(static_cast<uint32_t>(row)) : nullptr;
    // The numbers are cleared along with the text, so a row without an entry shows nothing left
    // from an earlier answer.
    if (entry == nullptr)
    {
        BlankText(request);
        request.m_Value = 0;
        request.m_MaxValue = 0;
    }
    return entry;
}

void SetNumber(cNDS_FieldRequest& request, uint32_t number)
{
    XString text;
    text.Format("%u", number);
    SetText(request, text);
}

void SetRowFont(cNDS_FieldRequest& request, uint32_t rank)
{
    const FM_FontManager* fonts = FM_FontManager::GetInstance();
    const FM_Font* font = fonts != nullptr
                              ? fonts->FindFont(kRowFont, rank <= kLastTopRank ? kTopRankSize : kRankSize)
                              : nullptr;
    // When the font is not found, the request keeps the font id it came with.
    if (font != nullptr)
        request.m_FontID = font->GetId().GetFull();
}

uint32_t LeaderboardRowName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    const NetLeaderboards::Entry* entry = BeginRow(*request);
    if (entry == nullptr)
        return 1;
    SetText(*request, entry->name);
    request->m_Value = 0;
    request->m_MaxValue = 0;
    // Rank 1 is tested first, so a player who leads the board gets the first-place colour and not
    // the own-row one. The gamer code is compared only once PrimaryGamerCode has supplied it.
    uint64_t own = 0;
    if (entry->rank == 1)
        SetColour(*request, 255, 0, 255, 128);
    else if (PrimaryGamerCode(&own) && own == entry->gamerCode)
        SetColour(*request, 255, 245, 233, 76);
    else
        SetColour(*request, 255, 255, 255, 255);
    SetRowFont(*request, entry->rank);
    return 1;
}

uint32_t LeaderboardRowRank(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    const NetLeaderboards::Entry* entry = BeginRow(*request);
    if (entry == nullptr)
        return 1;
    request->m_Value = static_cast<int32_t>(entry->rank);
    SetNumber(*request, entry->rank);
    return 1;
}

// The score of a timed board is its time in milliseconds.
uint32_t LeaderboardRowTime(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    const NetLeaderboards::Entry* entry = BeginRow(*request);
    if (entry == nullptr)
        return 1;
    XString text;
    // The text is for display and m_Value keeps the raw time: a rating of 83450 is 1 minute 23.45
    // seconds.
    FormatTimeSpanField(entry->rating, text, kTimeSpan_MinutesToHundredths);
    SetText(*request, text);
    request->m_Value = static_cast<int32_t>(entry->rating);
    return 1;
}

uint32_t LeaderboardRowScore(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    const NetLeaderboards::Entry* entry = BeginRow(*request);
    if (entry == nullptr)
        return 1;
    SetNumber(*request, entry->rating);
    request->m_Value = static_cast<int32_t>(entry->rating);
    return 1;
}

// The primary user's gamer name; empty without one.
XString OwnName()
{
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (primary == UserMan::kNoUser)
        return XString();
    const GamerSibling sibling = UserMan::GetUserGamerSibling(primary);
    return sibling.IsValid() ? sibling.GetGamerHandle().GetName(false) : XString();
}

// The rows read, at most 101; on the player's own filter the list is moved to the player's row.
uint32_t LeaderboardRows(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    // Cleared before the checks that follow, so a list that turns out empty leaves no row id
    // behind.
    request->m_OutID = 0;
    cNDS_ID_Store* ids = BeginIdList(*request, kRowRoom);
    if (ids == nullptr)
        return 0;
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    const uint32_t count = static_cast<uint32_t>(boards->GetEntries().size());
    if (count == 0)
        return 0;
    const NetLeaderboards::Filter* filter = NetLeaderboards::GetFilter(boards->GetCurrentFilter());
    const bool findOwn = filter != nullptr && std::strcmp(filter->scope, "MyScore") == 0;
    // The name is looked up on the player's own filter alone; elsewhere it stays empty and the
    // loop finds no own row.
    const XString own = findOwn ? OwnName() : XString();
    int32_t ownRow = -1;
    // AppendId sits in the condition, so the loop ends when the store takes no more ids, and an
    // own row is found only among those it took. The first matching name wins.
    for (uint32_t r = 0; r < count && AppendId(*ids, static_cast<uint32_t>(EntryType()) << 16 | (r + 1)); ++r)
        if (ownRow < 0 && !own.IsEmpty() && boards->GetEntry(r)->name == own)
            ownRow = static_cast<int32_t>(r);
    request->m_OutID = static_cast<uint32_t>(EntryType()) << 16 | 1;
    // Only a list widget is moved. With the player at row 4, m_SelectedRow becomes 4 and the
    // answered id carries index 5; other items keep the first row's id.
    if (ownRow >= 0 && dynamic_cast<cIP2_2DList*>(request->m_pItem) != nullptr)
    {
        ids->m_SelectedRow = ownRow;
        request->m_OutID = static_cast<uint32_t>(EntryType()) << 16 | static_cast<uint32_t>(ownRow + 1);
    }
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {233, &LeaderboardRowName},  {234, &LeaderboardRowRank}, {235, &LeaderboardRowTime},
    {236, &LeaderboardRowScore}, {237, &LeaderboardRows},
};
} // namespace

bool RegisterLeaderboardRowFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
