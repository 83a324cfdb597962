/*
 * Offers the boards and filters as two lists of choices and names each row, with a commit on a row
 * making it the current one. The lists and the name fields meet in the NetLeaderboards service,
 * which holds the current choice: a name field writes it and the list reads it back to place the
 * cursor. Nothing is kept here between calls.
 */
#include "Skurls/DataFields/LeaderboardSelectFields.h"

#include <string>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
uint16_t BoardType()
{
    return g_XIDTypeNumbers.GAME_LEADERBOARD;
}

uint16_t FilterType()
{
    return g_XIDTypeNumbers.GAME_LEADERBOARD_FILTER;
}

// Fills the rows and puts the store's cursor on the current choice. The cursor is -1 when that
// choice lies past the rows held: with 3 listed, 2 is selected but 3 is not.
uint32_t ChoiceList(cNDS_FieldRequest* request, uint16_t type, uint32_t rows, uint32_t current)
{
    if (request == nullptr)
        return 0;
    const uint32_t listed = FillIdList(*request, type, rows, rows + 1);
    if (cNDS_Base_Store* ids = request->m_pStore != nullptr ? request->m_pStore->GetTyped() : nullptr)
        ids->m_SelectedRow = current < listed ? static_cast<int32_t>(current) : -1;
    return listed;
}

uint32_t LeaderboardBoardList(cNDS_FieldRequest* request)
{
    const NetLeaderboards* boards = NetLeaderboards::GetInstance();
    return ChoiceList(request, BoardType(), boards->GetBoardCount(), boards->GetCurrentBoard());
}

// A row past the boards names none: committed, it leaves the current board.
uint32_t LeaderboardBoardName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    const int32_t row = ContextRow(*request, BoardType());
    if (row < 0)
    {
        BlankText(*request);
        return 1;
    }
    // Row fields both choose and name: the commit comes first, and the name shown is that of the
    // row in the context, whichever board is current afterwards.
    if (request->m_bSet)
        boards->SetCurrentBoard(static_cast<uint32_t>(row));
    request->m_TextID.Set(boards->GetBoardName(static_cast<uint32_t>(row)));
    return 1;
}

uint32_t LeaderboardFilterList(cNDS_FieldRequest* request)
{
    return ChoiceList(request, FilterType(), NetLeaderboards::kFilterCount,
                      NetLeaderboards::GetInstance()->GetCurrentFilter());
}

uint32_t LeaderboardFilterName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = ContextRow(*request, FilterType());
    const NetLeaderboards::Filter* filter =
        row >= 0 ? NetLeaderboards::GetFilter(static_cast<uint32_t>(row)) : nullptr;
    // Covers a context of another type and a row past the filters alike, so the commit below is
    // reached only with a filter that exists.
    if (filter == nullptr)
    {
        BlankText(*request);
        return 1;
    }
    if (request->m_bSet)
        NetLeaderboards::GetInstance()->SetCurrentFilter(static_cast<uint32_t>(row));
    // The filter's text is translated here and set as plain text, where the board field passes its
    // name on as a text id.
    std::string text;
    TranslateText(filter->textId, "", text);
    SetText(*request, text.c_str());
    return 1;
}

// Answers 0 and leaves the request untouched.
uint32_t LeaderboardReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardNoEntries(cNDS_FieldRequest* request)
{
    // The text id is set on each request, without checking whether the board has entries.
    if (request != nullptr)
        request->m_TextID.Set("FE.NoEntries.Title");
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {231, &LeaderboardBoardList},  {232, &LeaderboardBoardName}, {244, &LeaderboardFilterList},
    {245, &LeaderboardFilterName}, {310, &LeaderboardReserved},  {443, &LeaderboardReserved},
    {712, &LeaderboardNoEntries},
};
} // namespace

bool RegisterLeaderboardSelectFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
