/*
 * Answers the data requests for a list of found online matches and for the search preferences,
 * with one table tying field numbers to handlers. The list handler packs found-match indices into
 * ids, and the row handlers turn such an id back into an index and read that match's texts from
 * NetSetup. The sort handlers only change ListSortMode in NUI_Cache, which the list handler reads
 * when it is next asked. The preference handlers keep their choices in NetSetup's match
 * attributes, and a separate commit sends those and starts the search mode.
 */
#include "Skurls/DataFields/MatchBrowserFields.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "ui/DataBinding/cNDS_ID_Store.h"

namespace
{
using Attr = NetSetup::MatchAttr;

// The instance is asked for first and its result dropped, so the type system has been reached
// before its global numbers are read.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// The found match a row names; -1 for another type, index 0 or one past the found matches
// (also when no lobby service exists: none are found then).
int32_t FoundMatch(const cNDS_FieldRequest& request)
{
    const int32_t row = ContextRow(request, Types().GAME_NETWORK_GAME);
    const NetSetup* lobby = NetSetup::GetInstance();
    // The count is checked on every request, since an id may outlast the search results it was
    // built from. With three matches found, rows 0 to 2 pass and row 3 gives -1.
    return row >= 0 && lobby != nullptr && static_cast<uint32_t>(row) < lobby->GetFoundMatchCount() ? row : -1;
}

// Copies the text into a string of its own, so callers can hold it without depending on the
// lobby's storage. Without a lobby it is empty, which callers treat like a missing text.
std::string FoundText(uint32_t match, uint32_t kind)
{
    const NetSetup* lobby = NetSetup::GetInstance();
    return lobby != nullptr ? std::string(static_cast<const char*>(lobby->GetFoundMatchText(match, kind))) : std::string();
}

// The decimal number a text starts with; 0 when it does not start with a digit. The texts come
// from other machines, so a number too large to hold stops at the largest one.
int32_t LeadingNumber(const std::string& text)
{
    // Held in 64 bits because the cap is applied after the multiplication: 2147483647 * 10 + 9
    // still fits, where 32 bits would overflow.
    int64_t number = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            break;
        number = std::min<int64_t>(number * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(number);
}

// Changes only the letters a to z and leaves other bytes alone, so the result does not depend on
// the locale.
std::string UpperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The browser's order: 0 as found, 1 to 3 ascending by taken slots, scheme and map, 4 to 6 the
// same descending. Ties keep the order they were found in.
std::vector<uint32_t> SortedMatches(uint32_t count, uint32_t mode)
{
    std::vector<uint32_t> order(count);
    for (uint32_t m = 0; m < count; ++m)
        order[m] = m;
    // Modes above 6 fall back to the found order, so an unexpected stored mode cannot pick a
    // column that does not exist.
    if (mode == 0 || mode > 6)
        return order;
    // Mode 5, for example, gives column 2 with descending set: scheme names from Z to A.
    const uint32_t column = mode > 3 ? mode - 3 : mode;
    const bool descending = mode > 3;
    // The keys are read once per match here, not again in each comparison. Only the vector that
    // belongs to the chosen column is filled; the comparison must pick the same one.
    std::vector<int32_t> numbers(count, 0);
    std::vector<std::string> names(count);
    for (uint32_t m = 0; m < count; ++m)
    {
        if (column == 1)
            numbers[m] = LeadingNumber(FoundText(m, NetSetup::kFound_SlotsTaken));
        else
            names[m] = UpperCased(FoundText(m, column == 2 ? NetSetup::kFound_SchemeName : NetSetup::kFound_MapName));
    }
    auto less = [&](uint32_t a, uint32_t b)
    {
        if (column == 1)
            return numbers[a] < numbers[b];
        return std::strcmp(names[a].c_str(), names[b].c_str()) < 0;
    };
    // Descending swaps the arguments instead of negating the result. Negating would make two equal
    // keys each come before the other, which breaks the ordering stable_sort requires. With taken
    // slots 2, 4, 2 the descending order is 1, 0, 2, so the tied matches 0 and 2 stay as found.
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return descending ? less(b, a) : less(a, b); });
    return order;
}

std::string Translated(const char* id)
{
    std::string out;
    TranslateText(id, id, out);
    return out;
}

// The start every browser row field shares: the context answered, value 0, nothing shown.
void BlankRow(cNDS_FieldRequest& request)
{
    CopyContext(request);
    request.m_Value = 0;
    BlankText(request);
}

uint32_t BrowserMatchList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const NetSetup* lobby = NetSetup::GetInstance();
    const uint32_t count = lobby != nullptr ? lobby->GetFoundMatchCount() : 0;
    cNDS_ID_Store* ids = BeginIdList(*request, count > 0 ? count + 1 : 0);
    if (ids == nullptr)
        return 0;
    const uint32_t mode = NUI_Cache::GetInstance() != nullptr ? NUI_Cache::GetInstance()->ListSortMode : 0;
    // The upper 16 bits carry the type and the lower 16 the match index plus one, because index 0
    // names no row. The id holds the found index, not the sorted position, so FoundMatch needs no
    // knowledge of the sort mode. A failed append ends the list with the ids added so far.
    for (const uint32_t m : SortedMatches(count, mode))
        if (!AppendId(*ids, static_cast<uint32_t>(Types().GAME_NETWORK_GAME) << 16 | (m + 1)))
            break;
    return 1;
}

// Shows the whole slots text but answers only its leading number as the value: "3/6" would show as
// it is and give 3. The column sort reads the separate slots-taken text instead.
uint32_t BrowserMatchSlots(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankRow(*request);
    const int32_t match = FoundMatch(*request);
    if (match < 0)
        return 1;
    const std::string slots = FoundText(match, NetSetup::kFound_Slots);
    SetText(*request, slots.c_str());
    request->m_Value = LeadingNumber(slots);
    return 1;
}

// A row that no longer names a match still answers 1, with the blank text from BlankRow.
uint32_t BrowserMatchHost(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankRow(*request);
    const int32_t match = FoundMatch(*request);
    if (match >= 0)
        SetText(*request, FoundText(match, NetSetup::kFound_HostName).c_str());
    return 1;
}

uint32_t BrowserMatchScheme(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankRow(*request);
    // Emptied before the early returns, so the request cannot keep a text id from an earlier
    // answer.
    request->m_TextID.Set("");
    const int32_t match = FoundMatch(*request);
    const std::string name = match >= 0 ? FoundText(match, NetSetup::kFound_SchemeName) : std::string();
    if (name.empty())
        return 1;
    if (NetSetup::PrimaryHidesUserNames())
    {
        // Shows a general translated label and leaves the text id empty, so the match's own scheme
        // name reaches neither field.
        SetText(*request, Translated("Gui.Custom").c_str());
        return 1;
    }
    SetText(*request, name.c_str());
    request->m_TextID.Set(name.c_str());
    return 1;
}

uint32_t BrowserMatchLandscape(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankRow(*request);
    const int32_t match = FoundMatch(*request);
    const std::string map = match >= 0 ? FoundText(match, NetSetup::kFound_MapName) : std::string();
    if (map.empty())
        return 1;
    // The row shows the theme's title, while sort modes 3 and 6 compare the map name itself, so
    // the titles need not appear in alphabetical order.
    const char* title = ThemeMan::GetThemeTitle(map.c_str());
    request->m_TextID.Set(title != nullptr ? title : "");
    SetText(*request, title);
    return 1;
}

// Accepts the request without changing it; only a null request answers 0.
uint32_t BrowserHandled(cNDS_FieldRequest* request)
{
    return request != nullptr ? 1 : 0;
}

void SetSortMode(uint32_t mode)
{
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->ListSortMode = mode;
}

uint32_t BrowserJoin(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    request->m_Value = 0;
    // Without a commit the request is only a read, and reading must not start a join.
    if (!request->m_bSet)
        return 1;
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return 0;
    const int32_t match = FoundMatch(*request);
    // A join starts only while the lobby is idle and no session runs. A refused join still answers
    // 1. Once the join has been asked for, the sort mode returns to 0, so a later list starts in
    // found order.
    if (match >= 0 && !lobby->IsActive() && !lobby->IsSessionRunning())
    {
        lobby->JoinFoundMatch(static_cast<uint32_t>(match));
        SetSortMode(0);
    }
    return 1;
}

// A column pressed: ascending, or descending when it already sorts ascending.
uint32_t SortBy(cNDS_FieldRequest* request, uint32_t ascending)
{
    if (request == nullptr)
        return 0;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    // Pressing column 1 repeatedly goes 1, 4, 1; pressing it while mode 5 is active gives 1. The
    // test for 0 matters: without it, asking for no sorting while already unsorted would store 0 +
    // 3, the ascending map order.
    if (request->m_bSet && cache != nullptr)
        cache->ListSortMode = ascending != 0 && cache->ListSortMode == ascending ? ascending + 3 : ascending;
    return 1;
}

uint32_t BrowserSortSlots(cNDS_FieldRequest* request)
{
    return SortBy(request, 1);
}

// The numbers passed here and by the neighbouring handlers must match the columns in
// SortedMatches: 1 slots, 2 scheme, 3 map.
uint32_t BrowserSortLandscape(cNDS_FieldRequest* request)
{
    return SortBy(request, 3);
}

uint32_t BrowserSortScheme(cNDS_FieldRequest* request)
{
    return SortBy(request, 2);
}

uint32_t BrowserSortNone(cNDS_FieldRequest* request)
{
    return SortBy(request, 0);
}

// The lobby for a preference field; null for a null request or without the lobby service. The
// request answers with its context.
NetSetup* PreferenceLobby(cNDS_FieldRequest* request)
{
    NetSetup* lobby = request != nullptr ? NetSetup::GetInstance() : nullptr;
    if (lobby != nullptr)
        CopyContext(*request);
    return lobby;
}

// A switch of one group: shows whether the attribute is set; a commit sets it and clears the
// group's others.
template <size_t N> uint32_t Choose(cNDS_FieldRequest* request, Attr chosen, const Attr (&group)[N], bool showValue)
{
    NetSetup* lobby = PreferenceLobby(request);
    if (lobby == nullptr)
        return 0;
    if (showValue)
        request->m_Value = lobby->GetMatchAttr(chosen) != 0 ? 1 : 0;
    if (!request->m_bSet)
        return 1;
    // Writes every attribute of the group, which leaves exactly one set. This relies on the chosen
    // attribute being in the group, as it is for each caller; otherwise the loop would clear them
    // all.
    for (const Attr attr : group)
        lobby->SetMatchAttr(attr, attr == chosen ? 1 : 0);
    // The value read above dates from before the commit, so it is replaced to show the new choice.
    if (showValue)
        request->m_Value = 1;
    return 1;
}

constexpr Attr kSkills[] = {NetSetup::kAttr_SchemeBeginner, NetSetup::kAttr_SchemeIntermediate,
                                                 NetSetup::kAttr_SchemePro};
constexpr Attr kGroups[] = {NetSetup::kAttr_NumPlayers2, NetSetup::kAttr_NumPlayers4,
                                                 NetSetup::kAttr_NumPlayers6};
// Shares its first three attributes with kSkills. A choice made through this group also clears
// Fort and Any, while one made through kSkills leaves those two as they were.
constexpr Attr kSchemeKinds[] = {NetSetup::kAttr_SchemeBeginner, NetSetup::kAttr_SchemeIntermediate,
                                                      NetSetup::kAttr_SchemePro, NetSetup::kAttr_SchemeFort,
                                                      NetSetup::kAttr_SchemeAny};

uint32_t SearchBeginner(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeBeginner, kSkills, true);
}

uint32_t SearchIntermediate(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeIntermediate, kSkills, true);
}

uint32_t SearchPro(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemePro, kSkills, true);
}

// Answers with the context alone and ignores a commit; it answers 0 without a lobby.
uint32_t SearchReserved(cNDS_FieldRequest* request)
{
    return PreferenceLobby(request) != nullptr ? 1 : 0;
}

uint32_t SearchSend(cNDS_FieldRequest* request)
{
    NetSetup* lobby = PreferenceLobby(request);
    if (lobby == nullptr)
        return 0;
    if (request->m_bSet)
    {
        // The attributes chosen so far are sent before the search mode changes; keep this order.
        lobby->SendMatchAttr();
        lobby->SetSearchMode(2);
    }
    return 1;
}

uint32_t SearchTwoPlayers(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_NumPlayers2, kGroups, true);
}

uint32_t SearchFourPlayers(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_NumPlayers4, kGroups, true);
}

uint32_t SearchSixPlayers(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_NumPlayers6, kGroups, true);
}

// Answers 0 even for a valid request, unlike SearchReserved.
uint32_t BrowserReserved(cNDS_FieldRequest*)
{
    return 0;
}

// This and the other scheme-kind handlers pass false, so the request's value is never written,
// neither on a read nor on a commit.
uint32_t SearchSchemeBeginner(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeBeginner, kSchemeKinds, false);
}

uint32_t SearchSchemeIntermediate(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeIntermediate, kSchemeKinds, false);
}

uint32_t SearchSchemePro(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemePro, kSchemeKinds, false);
}

uint32_t SearchSchemeFort(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeFort, kSchemeKinds, false);
}

uint32_t SearchSchemeAny(cNDS_FieldRequest* request)
{
    return Choose(request, NetSetup::kAttr_SchemeAny, kSchemeKinds, false);
}

// Several numbers may share a handler: six use SearchReserved and four BrowserReserved. A handler
// missing from this table is never registered here.
constexpr DataFieldRow kFields[] = {
    {224, &BrowserMatchList},
    {225, &BrowserMatchSlots},
    {226, &BrowserMatchHost},
    {227, &BrowserMatchScheme},
    {228, &BrowserMatchLandscape},
    {229, &BrowserHandled},
    {230, &BrowserJoin},
    {391, &BrowserSortSlots},
    {392, &BrowserSortLandscape},
    {393, &BrowserSortScheme},
    {394, &BrowserSortNone},
    {496, &SearchBeginner},
    {497, &SearchIntermediate},
    {498, &SearchPro},
    {499, &SearchReserved},
    {500, &SearchReserved},
    {501, &SearchReserved},
    {502, &SearchReserved},
    {510, &SearchReserved},
    {512, &SearchReserved},
    {503, &SearchSend},
    {509, &SearchTwoPlayers},
    {511, &SearchFourPlayers},
    {513, &SearchSixPlayers},
    {524, &BrowserReserved},
    {525, &BrowserReserved},
    {745, &BrowserReserved},
    {746, &BrowserReserved},
    {740, &SearchSchemeBeginner},
    {741, &SearchSchemeIntermediate},
    {742, &SearchSchemePro},
    {743, &SearchSchemeFort},
    {744, &SearchSchemeAny},
};
} // namespace

bool RegisterMatchBrowserFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
