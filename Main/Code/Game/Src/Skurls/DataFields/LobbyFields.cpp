/*
 * Answers a lobby screen's data fields through handlers bound to field numbers in the table at the
 * end. Handlers reach the lobby through HostLobby, which also selects the host's option table, so
 * option reads and writes meet in one place. An option holds a 0-based choice and travels as an id
 * whose low half is the choice plus one. The request's context decides the answer: a choice row
 * shows or commits that choice, another context shows the selected one. Commits on option rows
 * tied to the scheme also update g_CurrentScheme and mark it changed, which the scheme name shows
 * with a star.
 */
#include "Skurls/DataFields/LobbyFields.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RLGWorldPort.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RivalRules.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Widgets/cIP2_2DDropDown.h"

namespace
{
constexpr uint32_t kHostTable = 0;
constexpr uint32_t kGamerHidesUserNames = 7;
constexpr int32_t kMaxPlayersKey = NetSetup::kNumPlayersOption;
constexpr int32_t kHealthKey = 16;
constexpr int32_t kTeleportKey = 18;
constexpr int32_t kAllianceChoices = 4;
constexpr int32_t kNoMapping = -1;

const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// Packs a type and a 1-based index: type 0x12 with index 3 gives 0x120003. The mask keeps a
// negative or large index from spilling into the type's half.
uint32_t Xid(uint16_t type, int32_t index)
{
    return static_cast<uint32_t>(type) << 16 | (static_cast<uint32_t>(index) & 0xFFFFu);
}

// The lobby with the host's table selected, which every lobby field reads and writes; null
// while no lobby exists.
NetSetup* HostLobby()
{
    NetSetup* lobby = NetSetup::GetInstance();
    // Selecting the table is a side effect that callers rely on; code that goes to NetSetup
    // directly would use whichever table was selected last.
    if (lobby != nullptr)
        lobby->SetOptionTable(kHostTable);
    return lobby;
}

int32_t ChoiceRow(const cNDS_FieldRequest& request)
{
    return ContextRow(request, Types().GAME_LOBBY_OPTION);
}

// A missing choice, -1, becomes index 0, which the row readers take as no row.
uint32_t ChoiceId(int32_t choice)
{
    return Xid(Types().GAME_LOBBY_OPTION, choice + 1);
}

// The 0-based row of an id of any type; -1 for a zero type or index.
int32_t AnyRow(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0 ? static_cast<int32_t>(id & 0xFFFFu) - 1 : -1;
}

// The lobby player of the row the item sits in: the context when it is a player row, else the
// nearest enclosing item holding one; -1 when neither does.
int32_t RowPlayer(const cNDS_FieldRequest& request)
{
    const uint16_t type = Types().GAME_GAMER_ID;
    // Yields -1 both for another type and for a player id with index 0, so either one lets the
    // search go on to the enclosing items.
    auto playerOf = [type](uint32_t id) { return (id >> 16) == type ? AnyRow(id) : -1; };
    if (const int32_t player = playerOf(request.m_InID); player >= 0)
        return player;
    // The walk begins at the item itself. This is how a choice row inside a drop-down finds its
    // player: its own context names the choice, and an item further out holds the player's id.
    for (const cIP2_2DP* item = request.m_pItem; item != nullptr; item = item->GetParent())
        if (const int32_t player = playerOf(item->GetValue()); player >= 0)
            return player;
    return -1;
}

std::string Translated(const char* id)
{
    std::string out;
    // The id is also passed as the fallback text, so an id without a translation shows as itself.
    TranslateText(id, id, out);
    return out;
}

std::string Marked(const char* format, const std::string& name)
{
    // snprintf cuts a longer result to 255 characters and the closing zero. The format must hold
    // exactly one %s, as the only argument is the name.
    char text[256];
    std::snprintf(text, sizeof(text), format, name.c_str());
    return text;
}

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

// The entry of the scheme option's value map at the choice; 0 past the map (or for no choice).
uint32_t MapValue(SchemeOptionMapping mapping, int32_t choice)
{
    // A negative choice is caught here, before it could be used as a place in the map.
    return choice < 0 ? 0u : SchemeOptions::GetValueAt(mapping, choice);
}

// Rows 1 to count of the type in room for room ids, the store's cursor at selected (-1 none);
// the number of rows held, 0 without a store that holds ids.
uint32_t TypedRows(cNDS_FieldRequest& request, uint16_t type, uint32_t count, uint32_t room, int32_t selected)
{
    cNDS_ID_Store* ids = BeginIdList(request, room);
    if (ids == nullptr)
        return 0;
    // The work is done in the condition: it stops after count rows or when AppendId refuses one.
    // The return value is therefore what the store holds, which can be less than count.
    for (uint32_t i = 0; i < count && AppendId(*ids, Xid(type, static_cast<int32_t>(i) + 1)); ++i)
    {
    }
    ids->m_SelectedRow = selected;
    return static_cast<uint32_t>(ids->GetRowCount());
}

// ---- option rows (119, 203, 204, 206, 207, 556) ----
enum TextSlot : uint8_t
{
    kToText = 1,
    kToLabel = 2,
};

// Describes how one option is shown and committed, so that a single OptionRow template can serve
// several fields.
struct OptionRowSpec
{
    int32_t key;
    int32_t mapping; // the scheme option a commit writes, or kNoMapping
    uint8_t slots;
    bool clearTextMode;
    bool truthValue; // the scheme takes "non-zero" as on
};

// The order must match OptionRowIndex below, which OptionRow uses to pick its entry; a new entry
// needs its place in both.
constexpr OptionRowSpec kOptionRows[] = {
    {kMaxPlayersKey, kNoMapping, kToText, false, false},
    {10, kMapping_TurnTime, kToText, false, false},
    {11, kMapping_RoundTimer, kToText | kToLabel, true, false},
    {12, kMapping_NumberOfRounds, kToText, false, false},
    {kTeleportKey, kMapping_TeleportIn, kToLabel, false, true},
    {kHealthKey, kMapping_SkurlHealth, kToText | kToLabel, false, false},
};
enum OptionRowIndex : size_t
{
    kRow_MaxPlayers,
    kRow_TurnTime,
    kRow_RoundTimer,
    kRow_Rounds,
    kRow_TeleportIn,
    kRow_Health,
};

void ShowChoiceName(cNDS_FieldRequest& request, const XString& name, const OptionRowSpec& spec)
{
    if ((spec.slots & kToText) != 0)
        SetText(request, name);
    if ((spec.slots & kToLabel) != 0)
        request.m_TextID.Set(name);
    // Done last, so that this clear is the final word on the flag whatever the calls above did to
    // it.
    if (spec.clearTextMode)
        request.m_bTextResolved = 0;
}

// The selected choice's map value into the current scheme, and the lobby marked changed.
void WriteSchemeOption(NetSetup& lobby, const OptionRowSpec& spec)
{
    if (spec.mapping == kNoMapping)
        return;
    const SchemeOptionMapping mapping = static_cast<SchemeOptionMapping>(spec.mapping);
    // Reads the option back from the lobby instead of taking the committed choice, so the commit
    // must be stored before this is called.
    const uint32_t value = MapValue(mapping, lobby.GetOption(spec.key));
    // With truthValue a map value of 5000 is stored as 1 and 0 stays 0; otherwise the value goes
    // in unchanged.
    g_CurrentScheme.SetOption(mapping, static_cast<int32_t>(spec.truthValue ? (value != 0 ? 1u : 0u) : value));
    lobby.SetOption(NetSetup::kSchemeChangedOption, 1);
}

// The player count check of 205: a limit below the players seated selects, of the choices
// whose value is the player count, the last one; none such keeps the limit.
void SelectPlayerLimit(NetSetup& lobby, int32_t choice)
{
    const uint32_t players = lobby.GetNumPlayers();
    // Example with choices worth 2, 3 and 4 and three players seated: choosing 3 or 4 is taken as
    // it is, while choosing 2 ends on the choice worth 3.
    if (lobby.GetOptionChoiceValue(kMaxPlayersKey, choice) >= players)
    {
        lobby.SetOption(kMaxPlayersKey, choice);
        return;
    }
    const int32_t count = static_cast<int32_t>(lobby.GetOptionChoiceCount(kMaxPlayersKey));
    for (int32_t i = 0; i < count; ++i)
        if (lobby.GetOptionChoiceValue(kMaxPlayersKey, i) == players)
            lobby.SetOption(kMaxPlayersKey, i);
}

// Serves two kinds of item. With a choice row as context it shows that choice and a commit selects
// it; with any other context it shows the option's present choice and answers its id. CheckPlayers
// sends the commit through the player count check.
template <size_t Row, bool CheckPlayers = false> uint32_t OptionRow(cNDS_FieldRequest* request)
{
    const OptionRowSpec& spec = kOptionRows[Row];
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const int32_t choice = ChoiceRow(*request);
    if (choice >= 0)
    {
        if (request->m_bSet)
        {
            if (CheckPlayers)
                SelectPlayerLimit(*lobby, choice);
            else
                lobby->SetOption(spec.key, choice);
            // Follows the lobby write, because the scheme gets the choice now stored there. The
            // player limit has no mapping and stops inside the call.
            WriteSchemeOption(*lobby, spec);
        }
        // Names the row's own choice, not the selected one, so each entry of an open list keeps
        // its own text.
        ShowChoiceName(*request, lobby->GetOptionChoiceName(spec.key, choice), spec);
        CopyContext(*request);
        return 1;
    }
    const int32_t selected = lobby->GetOption(spec.key);
    ShowChoiceName(*request, lobby->GetOptionChoiceName(spec.key, selected), spec);
    request->m_OutID = ChoiceId(selected);
    return 1;
}

// ---- option lists (246 to 250, 344, 555) ----
uint32_t FillChoices(cNDS_FieldRequest& request, const NetSetup& lobby, int32_t key, uint32_t room)
{
    const uint32_t count = lobby.GetOptionChoiceCount(key);
    // A room of 0 stands for one more than the count; ChoiceList passes the exact count instead.
    return TypedRows(request, Types().GAME_LOBBY_OPTION, count, room == 0 ? count + 1 : room, lobby.GetOption(key));
}

// Commit selects the row's choice (TeleportIn answers 1 there without filling).
template <int32_t Key, bool AnswerOnCommit = false> uint32_t OptionList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr || request->m_pStore == nullptr)
        return 0;
    if (request->m_bSet)
    {
        const int32_t choice = ChoiceRow(*request);
        // A commit without a choice row is answered 0, with neither the option nor the store
        // touched.
        if (choice < 0)
            return 0;
        lobby->SetOption(Key, choice);
        if (AnswerOnCommit)
            return 1;
    }
    // After a commit the list is filled again, so the cursor already stands on the new choice.
    return FillChoices(*request, *lobby, Key, 0);
}

// One row per choice, room for exactly that many; commits change nothing.
template <int32_t Key> uint32_t ChoiceList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr || request->m_pStore == nullptr)
        return 0;
    return FillChoices(*request, *lobby, Key, lobby->GetOptionChoiceCount(Key));
}

// ---- read-only option texts (570 to 603, 704, 705, 709) ----
template <int32_t Key> uint32_t LobbyOptionText(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const int32_t selected = lobby->GetOption(Key);
    const XString name = lobby->GetOptionChoiceName(Key, selected);
    SetText(*request, name);
    request->m_TextID.Set(name);
    request->m_OutID = ChoiceId(selected);
    return 1;
}

uint32_t LobbyReserved(cNDS_FieldRequest*)
{
    return 0;
}

// ---- scheme name and list (112, 315) ----
uint32_t LobbySchemeName(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const int32_t row = ContextRow(*request, Types().GAME_SCHEME);
    if (row >= 0)
    {
        CopyContext(*request);
        const uint32_t index = static_cast<uint32_t>(row);
        // A row past the list names no scheme: choosing it would put the empty one in place.
        if (request->m_bSet && index < SchemeList::GetCount())
        {
            // Choosing a scheme drops earlier edits: the lobby's changed mark and the scheme's own
            // modified flag are both cleared, so no star remains.
            lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
            lobby->SetOptionsFromScheme(SchemeList::GetScheme(index));
            SchemeList::SelectScheme(index);
            g_CurrentScheme.SetModified(false);
        }
        const Scheme scheme = SchemeList::GetScheme(index);
        const std::string name = static_cast<const char*>(scheme.GetDisplayName());
        const XString current = lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, lobby->GetOption(NetSetup::kSchemeNameOption));
        // Only the row that names the lobby's scheme can carry the star; the changed mark alone
        // would put it on every row.
        const bool marked = lobby->GetOption(NetSetup::kSchemeChangedOption) != 0 && name == static_cast<const char*>(current);
        const bool builtIn = scheme.HasDatum() && !scheme.IsEditable();
        // Built-in names go through translation, while names typed by a user are shown as they
        // are.
        if (builtIn)
            SetText(*request, Marked(marked ? "%s *" : "[%s]", Translated(name.c_str())).c_str());
        else
            SetText(*request, marked ? Marked("%s *", name).c_str() : name.c_str());
        return 1;
    }
    const int32_t selected = lobby->GetOption(NetSetup::kSchemeNameOption);
    request->m_OutID = Xid(Types().GAME_SCHEME, selected + 1);
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    // For a primary gamer with this flag a general text replaces the scheme's name, and the text
    // id is emptied.
    if (UserMan::IsUserActive(UserMan::GetPrimaryUser()) && gamer.IsValid() && gamer.HasFlag(kGamerHidesUserNames))
    {
        SetText(*request, Translated("Gui.Custom").c_str());
        request->m_TextID.Set("");
        return 1;
    }
    const std::string name = static_cast<const char*>(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, selected));
    const int32_t entry = SchemeList::FindScheme(name.c_str());
    const bool changed = lobby->GetOption(NetSetup::kSchemeChangedOption) != 0;
    // A name found in no list entry, -1, is handled like a user scheme: shown untranslated and
    // without brackets.
    if (entry != -1 && !SchemeList::IsUserScheme(static_cast<uint32_t>(entry)))
        SetText(*request, Marked(changed ? "%s *" : "[%s]", Translated(name.c_str())).c_str());
    else
        SetText(*request, changed ? Marked("%s *", name).c_str() : name.c_str());
    return 1;
}

uint32_t LobbySchemeList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const uint32_t count = SchemeList::GetCount();
    // Room for the whole list, though fewer rows may be used, since the filter below can leave
    // some out.
    cNDS_ID_Store* ids = BeginIdList(*request, count);
    if (ids == nullptr)
        return 0;
    const uint64_t primary = PrimaryGamer().GetGamerCode();
    const int32_t current = SchemeList::FindScheme(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, 0));
    // The rows leave other players' schemes out: the cursor goes to the row of the lobby's
    // scheme, not to its place in the whole list.
    int32_t selected = -1;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Default schemes, schemes that are not a user's, and the primary gamer's own are listed;
        // a user scheme with another owner is skipped.
        const Scheme scheme = SchemeList::GetScheme(i);
        if (!scheme.IsDefault() && SchemeList::IsUserScheme(i) && scheme.GetOwner().GetGamerCode() != primary)
            continue;
        // The row count before the append is the row this scheme is about to take. If scheme 1 of
        // 0, 1 and 2 is left out, scheme 2 gets row 1.
        if (static_cast<int32_t>(i) == current)
            selected = ids->GetRowCount();
        // The id keeps the place in the whole list, as LobbySchemeName uses it to look the scheme
        // up; in that example row 1 carries index 3.
        AppendId(*ids, Xid(Types().GAME_SCHEME, static_cast<int32_t>(i) + 1));
    }
    ids->m_SelectedRow = selected;
    return static_cast<uint32_t>(ids->GetRowCount());
}

// ---- players: alliance, colour and team (116, 117, 346 to 349) ----
// The choice shown for a player's alliance: one above 3 (a missing one, -1, included) is 3 and
// is written back as 3.
int32_t SettledAlliance(NetSetup& lobby, int32_t key)
{
    const int32_t choice = lobby.GetOption(key);
    // The unsigned comparison catches both ends at once: -1 turns into a very large number and so
    // counts as above 3.
    if (static_cast<uint32_t>(choice) > static_cast<uint32_t>(kAllianceChoices - 1))
    {
        lobby.SetOption(key, kAllianceChoices - 1);
        return kAllianceChoices - 1;
    }
    return choice;
}

// A player row shows that player's alliance, settled first. A choice row shows the choice's name,
// and a commit gives it to the player whose row encloses the item.
uint32_t LobbyPlayerAlliance(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t context = request->m_InID;
    const int32_t player = RowPlayer(*request);
    if ((context >> 16) == Types().GAME_GAMER_ID)
    {
        if (player < 0)
            return 1;
        const int32_t key = lobby->GetPlayerAllianceKey(player);
        const int32_t choice = SettledAlliance(*lobby, key);
        SetText(*request, lobby->GetOptionChoiceName(key, choice));
        request->m_OutID = ChoiceId(choice);
        return 1;
    }
    const int32_t choice = AnyRow(context);
    if (choice < 0)
        return 1;
    if (request->m_bSet)
    {
        // Without an enclosing player there is nobody to give the choice to, so the commit is
        // answered 0.
        if (player < 0)
            return 0;
        lobby->SetOption(lobby->GetPlayerAllianceKey(player), choice);
    }
    // Player 0's option supplies the names, so a choice row has its text even when no player is
    // found.
    SetText(*request, lobby->GetOptionChoiceName(lobby->GetPlayerAllianceKey(0), choice));
    return 1;
}

void ShowTeamColour(cNDS_FieldRequest& request, int32_t colour)
{
    const uint8_t* rgba = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(static_cast<uint32_t>(colour)));
    // The alpha byte comes last in the table but first in SetColour's arguments.
    SetColour(request, rgba[3], rgba[0], rgba[1], rgba[2]);
}

uint32_t LobbyPlayerColour(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t context = request->m_InID;
    const int32_t player = RowPlayer(*request);
    if ((context >> 16) == Types().GAME_GAMER_ID)
    {
        if (player < 0)
            return 1;
        const int32_t key = lobby->GetPlayerOptionKey(player);
        const int32_t choice = lobby->GetOption(key);
        // A player without a colour yet gets neither text nor colour nor id; the context copied
        // above remains the answer.
        if (choice != NetSetup::kNoOption)
        {
            SetText(*request, lobby->GetOptionChoiceName(key, choice));
            request->m_OutID = ChoiceId(choice);
            ShowTeamColour(*request, choice);
        }
        return 1;
    }
    const int32_t choice = AnyRow(context);
    if (choice < 0)
        return 1;
    // Unlike the alliance field, a commit without an enclosing player is passed over, and the row
    // still shows its colour.
    if (request->m_bSet && player >= 0)
        lobby->SetOption(lobby->GetPlayerOptionKey(player), choice);
    // Choice rows are told apart by colour alone, so their text is blanked.
    BlankText(*request);
    ShowTeamColour(*request, choice);
    return 1;
}

uint32_t LobbyAllianceList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    // This runs ahead of the null check below, hence its own test of the request.
    const int32_t player = request != nullptr ? RowPlayer(*request) : -1;
    if (request == nullptr || lobby == nullptr || request->m_pStore == nullptr || player < 0)
        return 0;
    const int32_t key = lobby->GetPlayerAllianceKey(player);
    // Read before SettledAlliance, which may write the option back; comparing the two tells
    // whether the choice was corrected.
    const int32_t before = lobby->GetOption(key);
    const int32_t choice = SettledAlliance(*lobby, key);
    const uint32_t filled = TypedRows(*request, Types().GAME_LOBBY_OPTION, kAllianceChoices, kAllianceChoices + 1, choice);
    // A drop-down shows the entry it was last told: the settled choice is shown anew.
    if (choice != before && request->m_pItem != nullptr && request->m_pItem->GetType() == cIP2_2DDropDown::kType)
        request->m_pItem->SetNDSDataIndex(choice);
    return filled;
}

uint32_t LobbyColourList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    const int32_t player = request != nullptr ? RowPlayer(*request) : -1;
    if (request == nullptr || lobby == nullptr || request->m_pStore == nullptr || player < 0)
        return 0;
    const int32_t key = lobby->GetPlayerOptionKey(player);
    const bool forts = MatchSetupSteps::IsWorldFortMode();
    const uint32_t rows = forts ? 2u : 4u;
    int32_t choice = lobby->GetOption(key);
    // Brings a choice outside the offered colours back in range and stores it. With four colours
    // -1 becomes 3 and 5 becomes 1; in fort mode, with two, 2 becomes 1 while 3 and -1 become 0.
    if (static_cast<uint32_t>(choice) >= rows)
    {
        choice = forts ? (choice + 1) & 1 : choice & 3;
        lobby->SetOption(key, choice);
    }
    return TypedRows(*request, Types().GAME_LOBBY_OPTION, rows, rows + 1, choice);
}

// Lists the user's teams and selects the one the player has in the lobby, matched by display name.
// Without a player row around the item the list is still filled, with nothing selected.
uint32_t LobbyPlayerTeamList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    if (request == nullptr || lobby == nullptr || teams == nullptr)
        return 0;
    const uint32_t count = teams->GetNumTeams();
    const int32_t player = RowPlayer(*request);
    int32_t selected = -1;
    if (player >= 0)
    {
        const UserTeam team = lobby->GetPlayerUserTeam(player, 0);
        const uint32_t found = teams->FindTeamIndex(UserMan::GetPrimaryUser(), team.GetDisplayTeamName());
        // An index at or past the count means the name was not found among the user's teams, and
        // no row is selected.
        selected = found < count ? static_cast<int32_t>(found) : -1;
    }
    return TypedRows(*request, Types().GAME_USER_TEAM, count, count + 1, selected);
}

// One gamer with the flag is enough, whether local or not: the search covers every gamer the
// portal returns.
bool AnyGamerHidesUserNames()
{
    for (const HuxPlatform::Gamer& gamer : Platform::GetPortal().GetGamers())
        if (gamer.IsValid() && gamer.HasFlag(kGamerHidesUserNames))
            return true;
    return false;
}

// A player row shows the team that player has chosen. Another context is read as one of the user's
// team rows: it shows that team's name, and a commit assigns the team to the enclosing player.
uint32_t LobbyPlayerTeam(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t player = RowPlayer(*request);
    if ((request->m_InID >> 16) != Types().GAME_GAMER_ID)
    {
        const int32_t row = ContextRow(*request, Types().GAME_USER_TEAM);
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        // A row past the user's teams names no team (the list answers a default one there).
        const bool exists = teams != nullptr && row >= 0 && static_cast<uint32_t>(row) < teams->GetNumTeams();
        // Null for a missing row, which both blocks the commit and leaves the text blank.
        const UserTeam* team = exists ? teams->GetTeam(static_cast<uint32_t>(row)) : nullptr;
        if (request->m_bSet && player >= 0 && team != nullptr)
            lobby->SetPlayerUserTeam(player, 0, team);
        BlankText(*request);
        if (team != nullptr)
            SetText(*request, team->GetTeamName());
        return 1;
    }
    if (player < 0)
        return 1;
    const int32_t key = lobby->GetPlayerTeamOptionKey(player);
    SetText(*request, lobby->GetOptionChoiceName(key, lobby->GetOption(key)));
    // Replaces the text set just above, so the order of the two calls matters.
    if (AnyGamerHidesUserNames())
        SetText(*request, lobby->GetPlayerUserTeam(player, 0).GetNoUGCTeamName());
    return 1;
}

// ---- players and the session (120, 123, 124, 126, 128, 173, 251, 252, 666) ----
uint32_t LobbyPlayerCount(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const uint32_t players = lobby->GetNumPlayers();
    // Large enough for any 32-bit count, which has at most ten digits.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", players);
    SetText(*request, text);
    request->m_Value = static_cast<int32_t>(players);
    CopyContext(*request);
    // Filled, yet answered 0: the item keeps what it shows.
    return 0;
}

uint32_t LobbyPrivacy(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    // A null request is answered 1 here, where the lobby's other fields answer 0.
    if (request == nullptr)
        return 1;
    if (lobby == nullptr)
        return 0;
    // The switch only makes the lobby private; a private lobby stays so.
    if (request->m_bSet)
        lobby->SetPrivate(true);
    const bool isPrivate = lobby->IsPrivate();
    request->m_TextID.Set(isPrivate ? "FE.Multiplayer.Private" : "FE.Multiplayer.Public");
    // The value runs against the flag: 1 stands for public and 0 for private.
    request->m_Value = isPrivate ? 0 : 1;
    return 1;
}

uint32_t LobbyInvite(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    if (request->m_bSet)
        lobby->RequestInvites();
    return 1;
}

uint32_t LobbyHandled(cNDS_FieldRequest* request)
{
    return request != nullptr ? 1 : 0;
}

uint32_t LobbyReady(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    if (request->m_bSet && lobby->IsOnline())
        lobby->ToggleReady();
    // Read after the toggle, so the answer is taken from the lobby as the press left it.
    const bool ready = lobby->IsPlayerReady(lobby->GetLocalPlayerIndex());
    // The text names the opposite state, the one a press would switch to, while m_Value holds the
    // present one: a ready player sees NotReady with value 1.
    request->m_TextID.Set(ready ? "FE.Multiplayer.NotReady" : "FE.Multiplayer.Ready");
    request->m_Value = ready ? 1 : 0;
    return 1;
}

uint32_t LobbyPlayerList(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    const uint32_t players = lobby->GetNumPlayers();
    return FillIdList(*request, Types().GAME_GAMER_ID, players, players + 1);
}

uint32_t LobbyLocalPlayer(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    // Offline there is no local player to name, and the answered id is left alone.
    if (request == nullptr || lobby == nullptr || !lobby->IsOnline())
        return 0;
    request->m_OutID = Xid(Types().GAME_GAMER_ID, lobby->GetLocalPlayerIndex() + 1);
    return 1;
}

uint32_t LobbyLeave(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    // Leaving also undoes what the lobby set up: the primary gamer's lobby involvement and the
    // changed mark are cleared, and the user's default scheme is selected again.
    if (request->m_bSet)
    {
        lobby->LeaveSession(0);
        PrimaryGamer().ClearInvolved(NetSetup::kInvolved_Lobby);
        lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
        SchemeList::SelectUserDefaultScheme(UserMan::GetPrimaryUser());
    }
    return 1;
}

uint32_t LobbyClearId(cNDS_FieldRequest* request)
{
    // The id is cleared even though the field then answers 0.
    if (request != nullptr)
        request->m_OutID = 0;
    return 0;
}

// ---- landscape (343, 345) ----
bool GeneratorTakesRules()
{
    RLGWorldPort* port = RLGWorldPort::Get();
    // A missing port counts as state 0, which takes no rules. The landscape fields commit only in
    // states 1 and 2.
    const uint8_t state = port != nullptr ? port->GetGeneratorState() : 0;
    return state == 1 || state == 2;
}

// Starts a new landscape in the theme the generator already has, or a wholly random one when it
// has none, and publishes the result to the lobby.
uint32_t LobbyRerollLandscape(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    if (request == nullptr || lobby == nullptr)
        return 0;
    if (!request->m_bSet || generator == nullptr || !GeneratorTakesRules())
        return 1;
    const XString theme = generator->GetRules().GetWorldTheme();
    if (!theme.IsEmpty())
        generator->StartGenerationForTheme(theme);
    else
        generator->StartRandomGeneration();
    // Comes after the start, so the options are read from the generator's rules as the start left
    // them.
    WriteLobbyRulesOptions(*lobby, generator->GetRules());
    return 1;
}

// Shows the title of the theme choice in the context, or of the selected theme when the context is
// an id of another type. A context with no type or no index is answered 0.
uint32_t LobbyTheme(cNDS_FieldRequest* request)
{
    NetSetup* lobby = HostLobby();
    if (request == nullptr || lobby == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t context = request->m_InID;
    if ((context >> 16) == 0 || (context & 0xFFFFu) == 0)
        return 0;
    const int32_t choice = ChoiceRow(*request);
    if (choice >= 0)
        request->m_TextID.Set(ThemeMan::GetThemeTitle(lobby->GetOptionChoiceName(LobbyRulesKey::kTheme, choice)));
    else
    {
        const int32_t selected = lobby->GetOption(LobbyRulesKey::kTheme);
        request->m_TextID.Set(ThemeMan::GetThemeTitle(lobby->GetOptionChoiceName(LobbyRulesKey::kTheme, selected)));
        request->m_OutID = ChoiceId(selected);
    }
    // Kept 1-based, unlike choice, because GetThemeNameAt counts from 1; the limit check is
    // therefore <= and not <.
    const uint32_t index = context & 0xFFFFu;
    if (request->m_bSet && GeneratorTakesRules() && index <= RLGRules::GetThemeCount())
    {
        // A commit starts from fresh rules with the theme set and writes those options to the
        // lobby. It starts no generation itself.
        RLGRules rules;
        rules.SetTheme(RLGRules::GetThemeNameAt(index));
        WriteLobbyRulesOptions(*lobby, rules);
    }
    return 1;
}

// ---- weapons (596 to 598) ----
// The text of the scheme option's map entry whose value is the bits; null when none is.
const char* MapText(SchemeOptionMapping mapping, uint32_t bits)
{
    const ValueMapBase* map = SchemeOptions::GetMap(mapping);
    // The first entry with the value wins. Without a map the loop does not run and the result is
    // null.
    for (uint32_t i = 0; map != nullptr && i < map->GetCount(); ++i)
        if (SchemeOptions::GetValueAt(mapping, static_cast<int32_t>(i)) == bits)
            return map->GetDisplayString(i);
    return nullptr;
}

// Shows one part of a weapon's packed setting, cut out by Shift and Mask and turned into text by
// the scheme option's map. Blank decides the failure case: with it the text is blanked and a
// context without a weapon is answered 1, without it the text is left alone and the answer is 0.
template <SchemeOptionMapping Mapping, uint32_t Shift, uint32_t Mask, bool Blank>
uint32_t LobbyWeapon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (Blank)
        BlankText(*request);
    CopyContext(*request);
    NetSetup* lobby = HostLobby();
    if (Blank && lobby == nullptr)
        return 0;
    const int32_t weapon = ContextRow(*request, Types().GAME_EQUIP);
    if (weapon < 0 || lobby == nullptr)
        return Blank ? 1 : 0;
    const uint32_t setting = lobby->GetWeaponSetting(static_cast<uint32_t>(weapon));
    // A setting of 0x00010203 gives ammo 3 from the low byte, delay 2 from the next, and 1 for the
    // drop flag in bit 16.
    const char* text = MapText(Mapping, (setting >> Shift) & Mask);
    SetText(*request, text);
    // The lookup's null, for a value the map does not hold, becomes an empty text id.
    request->m_TextID.Set(text != nullptr ? text : "");
    return 1;
}

// Binds field numbers to handlers. Template arguments tell the shared handlers apart: 119 and 205
// use the same player limit entry, but only 205 checks it against the players seated.
constexpr DataFieldRow kFields[] = {
    {108, &LobbyReserved},
    {109, &LobbyReserved},
    {110, &LobbyReserved},
    {111, &LobbyReserved},
    {113, &LobbyReserved},
    {114, &LobbyReserved},
    {115, &LobbyReserved},
    {118, &LobbyReserved},
    {121, &LobbyReserved},
    {122, &LobbyReserved},
    {125, &LobbyReserved},
    {127, &LobbyReserved},
    {504, &LobbyReserved},
    {505, &LobbyReserved},
    {506, &LobbyReserved},
    {507, &LobbyReserved},
    {508, &LobbyReserved},
    {112, &LobbySchemeName},
    {116, &LobbyPlayerAlliance},
    {117, &LobbyPlayerColour},
    {119, &OptionRow<kRow_MaxPlayers>},
    {120, &LobbyPlayerCount},
    {123, &LobbyPrivacy},
    {124, &LobbyInvite},
    {126, &LobbyHandled},
    {128, &LobbyReady},
    {173, &LobbyPlayerList},
    {203, &OptionRow<kRow_TurnTime>},
    {204, &OptionRow<kRow_RoundTimer>},
    {205, &OptionRow<kRow_MaxPlayers, true>},
    {206, &OptionRow<kRow_Rounds>},
    {207, &OptionRow<kRow_TeleportIn>},
    {246, &OptionList<10>},
    {247, &OptionList<11>},
    {248, &OptionList<12>},
    {249, &OptionList<kMaxPlayersKey>},
    {250, &OptionList<kTeleportKey, true>},
    {251, &LobbyLocalPlayer},
    {252, &LobbyLeave},
    {315, &LobbySchemeList},
    {343, &LobbyRerollLandscape},
    {344, &ChoiceList<LobbyRulesKey::kTheme>},
    {345, &LobbyTheme},
    {346, &LobbyPlayerTeamList},
    {347, &LobbyPlayerTeam},
    {348, &LobbyAllianceList},
    {349, &LobbyColourList},
    {555, &ChoiceList<kHealthKey>},
    {556, &OptionRow<kRow_Health>},
    {570, &LobbyOptionText<13>},
    {571, &LobbyOptionText<14>},
    {572, &LobbyOptionText<15>},
    {573, &LobbyOptionText<17>},
    {574, &LobbyOptionText<19>},
    {575, &LobbyOptionText<20>},
    {576, &LobbyOptionText<21>},
    {577, &LobbyOptionText<22>},
    {578, &LobbyOptionText<23>},
    {579, &LobbyOptionText<24>},
    {580, &LobbyOptionText<26>},
    {581, &LobbyOptionText<27>},
    {582, &LobbyOptionText<28>},
    {583, &LobbyOptionText<29>},
    {584, &LobbyOptionText<30>},
    {585, &LobbyOptionText<31>},
    {586, &LobbyOptionText<32>},
    {587, &LobbyOptionText<33>},
    {588, &LobbyOptionText<34>},
    {589, &LobbyOptionText<35>},
    {590, &LobbyOptionText<36>},
    {591, &LobbyOptionText<37>},
    {592, &LobbyOptionText<38>},
    {593, &LobbyOptionText<39>},
    {594, &LobbyOptionText<40>},
    {595, &LobbyOptionText<41>},
    {599, &LobbyOptionText<42>},
    {600, &LobbyOptionText<43>},
    {601, &LobbyOptionText<44>},
    {602, &LobbyOptionText<45>},
    {603, &LobbyOptionText<46>},
    {704, &LobbyOptionText<50>},
    {705, &LobbyOptionText<49>},
    {709, &LobbyOptionText<51>},
    {596, &LobbyWeapon<kMapping_Ammo, 0, 0xFFu, true>},
    {597, &LobbyWeapon<kMapping_Delay, 8, 0xFFu, true>},
    {598, &LobbyWeapon<kMapping_CanDrop, 16, 1u, false>},
    {666, &LobbyClearId},
};
// Adding or removing a field stops the build until this count is changed to match.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == 87, "the lobby has 87 fields");
} // namespace

bool RegisterLobbyFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
