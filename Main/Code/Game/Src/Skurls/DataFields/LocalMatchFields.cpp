/*
 * Answers the fields that set up a match on one machine: players with their teams, creature
 * counts, colours and computer skill, then match options, scheme, landscape and the round caption.
 * Many come in pairs: one fills a list with typed ids whose index is the row plus 1, the other
 * reads such an id back, shows its choice and, when m_bSet is up, stores it. A row finds its
 * player in the id of an item one or two levels up. Choices live in the lobby's option table 1,
 * scheme values in g_CurrentScheme as well, and the seat-to-user link in both NUI_Cache and
 * UserMan, which must stay in step.
 */
#include "Skurls/DataFields/LocalMatchFields.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Match/MatchSetupSteps.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kOfflineTable = 1;
// These option keys serve as template arguments in the field table at the end, so they have to
// stay compile-time constants.
constexpr int32_t kRoundTimeOption = 11;
constexpr int32_t kTurnTimeOption = 10;
constexpr int32_t kRoundsOption = 12;
constexpr int32_t kHealthOption = 16;
constexpr int32_t kTeleportOption = 18;
constexpr uint32_t kUiTextures = 9003;
constexpr uint32_t kSkillIcon = 308;
constexpr uint16_t kLeftRightSelector = 7026;
constexpr uint32_t kGamerNoUGC = 7;
constexpr uint32_t kLocalGameInvolvement = 4;
// Indexed by the level a player's option holds, 0 to 4. The order must match that of the icons,
// because ShowSkill adds the same level to kSkillIcon.
constexpr const char* kSkillTexts[] = {"FE.AIDifficulty.VeryEasy", "FE.AIDifficulty.Easy", "FE.AIDifficulty.Medium",
                                       "FE.AIDifficulty.Hard", "FE.AIDifficulty.Legendary"};
constexpr int32_t kSkillLevels = static_cast<int32_t>(sizeof(kSkillTexts) / sizeof(kSkillTexts[0]));
// Characters of the round caption without its terminator; the buffer is one longer.
constexpr uint32_t kCaptionRoom = 127;

// GetInstance is called for its effect alone, before the numbers are read; its result is not used.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// Packs a type into the high half and an index into the low half: type 9003 with index 310 gives
// 0x232B0136. The mask keeps a large or negative index from spilling into the type. Index 0 means
// no entry, so a choice of -1 passed as choice + 1 yields an id that names no row.
uint32_t Xid(uint16_t type, uint32_t index)
{
    return static_cast<uint32_t>(type) << 16 | (index & 0xFFFFu);
}

// The lobby with its local-match table selected; null while none exists or an online match
// runs (the online lobby has fields of its own).
NetSetup* OfflineLobby()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr || lobby->IsOnline())
        return nullptr;
    // The selection stays on the shared lobby, and the online member fields select table 0 on the
    // same object. A field therefore has to come through here on every request before it reads or
    // writes an option.
    lobby->SetOptionTable(kOfflineTable);
    return lobby;
}

// The 0-based lobby player an id names (a GAME_OFFLINE_LOBBY_USER, index 1-based); -1 for
// another type or index 0.
int32_t PlayerOf(uint32_t xid)
{
    // Index 1 gives player 0. There is no upper bound here, so a caller that indexes the cache
    // with the result checks it against kLocalUsers first.
    const uint16_t type = static_cast<uint16_t>(xid >> 16);
    const uint32_t index = xid & 0xFFFFu;
    return type == Types().GAME_OFFLINE_LOBBY_USER && index != 0 ? static_cast<int32_t>(index) - 1 : -1;
}

// The choice rows of an option: GAME_LOBBY_OPTION 1 to n, the current choice selected.
uint32_t FillChoices(cNDS_FieldRequest& request, const NetSetup& lobby, int32_t key, uint32_t count, int32_t selected)
{
    (void)lobby;
    (void)key;
    std::vector<uint32_t> rows;
    // The rows are typed GAME_LOBBY_OPTION whatever the option is, and the value fields look for
    // that same type when they read a row back.
    for (uint32_t i = 0; i < count; ++i)
        rows.push_back(Xid(Types().GAME_LOBBY_OPTION, i + 1));
    return FillRows(request, rows.data(), static_cast<uint32_t>(rows.size()), selected);
}

// Selects the row's choice of the option; a row past the option's choices (more rows in the
// scene data than the option holds, or no option yet) selects nothing. Whether it selected.
bool SelectRow(NetSetup& lobby, int32_t key, int32_t row)
{
    // An option without choices has a count of 0, so every row is refused. Callers rely on this
    // check, as the row comes straight from an id in the scene.
    if (row < 0 || static_cast<uint32_t>(row) >= lobby.GetOptionChoiceCount(key))
        return false;
    lobby.SetOption(key, row);
    return true;
}

// ---- option choice tables and values (297 to 306) ----
template <int32_t Key, bool Refill> uint32_t OptionTable(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    if (request->m_bSet)
    {
        const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
        if (row < 0)
            return 0;
        SelectRow(*lobby, Key, row);
        if (!Refill)
            return 1;
    }
    return FillChoices(*request, *lobby, Key, lobby->GetOptionChoiceCount(Key), lobby->GetOption(Key));
}

// Bits that say where ShowChoice puts a name: the literal text, the text id to be translated, or
// both.
enum TextSlot : uint32_t
{
    kInText = 1,
    kInTextID = 2,
    kInBoth = 3,
};

// The selected choice's value into the current scheme.
void WriteSchemeOption(NetSetup& lobby, int32_t key, SchemeOptionMapping mapping)
{
    // The lobby stores the position of a choice, the scheme its value, so the position is looked
    // up first. Teleport is kept in the scheme as a plain 0 or 1: a looked-up value of 3 is
    // written as 1, while another mapping would write the 3 itself.
    const uint32_t value = SchemeOptions::GetValueAt(mapping, lobby.GetOption(key));
    g_CurrentScheme.SetOption(mapping, static_cast<int32_t>(mapping == kMapping_TeleportIn ? (value != 0) : value));
}

void ShowChoice(cNDS_FieldRequest& request, const XString& name, uint32_t slots)
{
    if ((slots & kInText) != 0)
        SetText(request, name);
    if ((slots & kInTextID) != 0)
    {
        request.m_TextID.Set(name);
        // Marks the new id as not yet resolved, so that a text resolved from the former id is not
        // taken for this one's.
        request.m_bTextResolved = 0;
    }
}

// Serves two kinds of item. One inside a choice row shows that row's name and, on a set, selects
// it; one outside a row shows the option's current choice and hands out its id. RowSlots and
// CurrentSlots let the two show the name in different places, as the health field does.
template <int32_t Key, SchemeOptionMapping Mapping, uint32_t RowSlots, uint32_t CurrentSlots>
uint32_t OptionValue(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
    if (row >= 0)
    {
        // SelectRow comes last in the test, so a request that only shows changes nothing. The
        // scheme is written only after the lobby has taken the row, because WriteSchemeOption
        // reads the choice back from the lobby.
        if (request->m_bSet && SelectRow(*lobby, Key, row))
        {
            WriteSchemeOption(*lobby, Key, Mapping);
            // This flag is what SchemeName reads to put the star behind the name of a scheme whose
            // options were edited.
            lobby->SetOption(NetSetup::kSchemeChangedOption, 1);
        }
        ShowChoice(*request, lobby->GetOptionChoiceName(Key, row), RowSlots);
        CopyContext(*request);
        return 1;
    }
    const int32_t current = lobby->GetOption(Key);
    ShowChoice(*request, lobby->GetOptionChoiceName(Key, current), CurrentSlots);
    // The id's index is 1-based: choice 2 gives index 3, and an option without a choice (-1) gives
    // index 0.
    request->m_OutID = Xid(Types().GAME_LOBBY_OPTION, static_cast<uint32_t>(current + 1));
    return 1;
}

// ---- players (238, 239, 241, 242, 397) ----
uint32_t PlayerRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    return FillIdList(*request, Types().GAME_OFFLINE_LOBBY_USER, lobby->GetNumPlayers(), lobby->GetNumPlayers() + 1);
}

uint32_t AnswerOne(cNDS_FieldRequest*)
{
    return 1;
}

// The primary user's team a new player gets: team 0 of the user's list, stepped past the team
// of each seated player before it that holds the same name (one pass). The default team when
// the user has none.
UserTeam ChooseNewTeam(const NetSetup& lobby, int32_t seat)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t count = teams != nullptr ? teams->GetNumTeams() : 0;
    if (count == 0)
        return teams != nullptr && teams->GetDefaultTeam() != nullptr ? *teams->GetDefaultTeam() : UserTeam();
    uint32_t chosen = 0;
    // With teams A, B and C and seats holding A and B, the first seat moves the choice from A to
    // B, the second from B to C, and C is returned. The modulo wraps past the last team, so the
    // index stays below count and some team comes back even when there are more seats than teams.
    for (int32_t before = 0; before < seat; ++before)
        if (lobby.GetPlayerUserTeam(before, 0).GetDisplayTeamName() == teams->GetTeam(chosen)->GetDisplayTeamName())
            chosen = (chosen + 1) % count;
    return teams->GetTeamCopy(chosen);
}

// Seats a computer player or a guest: takes the seat, gives it a team, makes a user for it and
// links the two. The seat is taken first, so a full lobby leaves no user behind that belongs to no
// seat.
template <bool Computer> uint32_t AddPlayer(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr || !request->m_bSet)
        return 1;
    const int32_t seat = Computer ? lobby->AddLocalAIPlayer() : lobby->AddLocalPlayer("");
    // Every seat taken: nothing more to do.
    if (seat < 0)
        return 1;
    UserTeam team = ChooseNewTeam(*lobby, seat);
    // Clears the rewards on the local copy before the lobby gets it, so the added seat does not
    // play with the primary user's rewards.
    team.GetRewards().Clear();
    lobby->SetPlayerUserTeam(seat, 0, &team);
    const uint32_t primary = UserMan::GetPrimaryUser();
    // A guest is made from the primary user's gamer, a computer player without one.
    const uint32_t user = Computer ? UserMan::AddLocalUser() : UserMan::AddGuestUser(UserMan::GetUserGamerSibling(primary), -1);
    if (user != UserMan::kNoUser)
    {
        // The link is stored in both directions, user to seat here and seat to user in the cache
        // below. RemovePlayer depends on both to find the user and to renumber those behind it.
        UserMan::SetUserPlayerIndex(user, static_cast<uint32_t>(seat));
        NUI_Cache* cache = NUI_Cache::GetInstance();
        if (cache != nullptr && seat < int32_t(NUI_Cache::kLocalUsers))
            cache->LocalUsers[seat] = static_cast<int32_t>(user);
    }
    // A newcomer starts with the creature count chosen for player 0.
    lobby->SetOption(lobby->GetPlayerSkurlCountKey(seat), lobby->GetOption(lobby->GetPlayerSkurlCountKey(0)));
    return 1;
}

// Frees the seat in the lobby, releases its user, closes the gap in the cache and then lowers the
// seat numbers of the users behind it. The order matters, as the last loop expects the later users
// to have moved down already.
uint32_t RemovePlayer(cNDS_FieldRequest* request)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr || lobby == nullptr || !request->m_bSet)
        return 1;
    const int32_t player = PlayerOf(request->m_InID);
    if (player < 0)
        return 1;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const bool cached = cache != nullptr && player < int32_t(NUI_Cache::kLocalUsers);
    // The primary user's own seat stays: its user is never released, so the guest compacted
    // into its slot would be held for good, and the match would lose its host's team.
    if (cached && cache->LocalUsers[player] >= 0 && uint32_t(cache->LocalUsers[player]) == UserMan::GetPrimaryUser())
        return 1;
    lobby->SetOptionTable(kOfflineTable);
    lobby->RemoveLocalPlayer(player);
    if (!cached)
        return 1;
    cache->LocalUserSlotValues[player] = -1;
    // Read before the slot is emptied below, since the cache is where the seat's user is found.
    const int32_t id = cache->LocalUsers[player];
    const uint32_t user = id >= 0 ? static_cast<uint32_t>(id) : UserMan::kNoUser;
    if (user != UserMan::kNoUser)
    {
        // The involvement flag is cleared while the user can still be asked for its gamer; the
        // removal is queued only afterwards.
        if (!UserMan::IsUserActive(user))
            UserMan::GetUserGamerSibling(user).GetGamerHandle().ClearInvolved(kLocalGameInvolvement);
        UserMan::QueueUserRemoval(user);
    }
    cache->LocalUsers[player] = NUI_Cache::kNoUser;
    for (uint32_t i = 0; i < NUI_Cache::kLocalUsers; ++i)
        cache->CompactLocalUsers();
    // Starts at the freed slot, because users in front of it keep their seats. When player 1 of
    // four leaves, the users with seats 2 and 3 now stand in slots 1 and 2 and get seats 1 and 2.
    for (uint32_t slot = static_cast<uint32_t>(player); slot < NUI_Cache::kLocalUsers; ++slot)
    {
        const int32_t moved = cache->LocalUsers[slot];
        const uint32_t index = moved >= 0 ? UserMan::GetUserPlayerIndex(uint32_t(moved)) : UserMan::kNoPlayer;
        // A user with no seat, or seat 0, has no lower seat to move to.
        if (index != UserMan::kNoPlayer && index > 0)
            UserMan::SetUserPlayerIndex(static_cast<uint32_t>(moved), index - 1);
    }
    return 1;
}

// ---- teams (319, 322) ----
uint32_t PlayerTeamName(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t player = PlayerOf(request->m_InID);
    if (player >= 0)
    {
        const int32_t key = lobby->GetPlayerTeamOptionKey(player);
        SetText(*request, lobby->GetOptionChoiceName(key, lobby->GetOption(key)));
        const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
        // Runs after the normal name is set and replaces it when the primary user's gamer carries
        // the flag. The test is on that user, whichever player the row shows.
        if (gamer.HasFlag(kGamerNoUGC))
            SetText(*request, lobby->GetPlayerUserTeam(player, 0).GetNoUGCTeamName());
        CopyContext(*request);
        return 1;
    }
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const int32_t row = ContextRow(*request, Types().GAME_USER_TEAM);
    const UserTeam* entry = teams != nullptr && row >= 0 ? teams->GetTeam(static_cast<uint32_t>(row)) : nullptr;
    if (request->m_bSet && entry != nullptr)
    {
        const int32_t p = PlayerOf(AncestorValue(*request, 1));
        NUI_Cache* cache = NUI_Cache::GetInstance();
        const int32_t seatUser = cache != nullptr && p >= 0 && p < int32_t(NUI_Cache::kLocalUsers) ? cache->LocalUsers[p] : -1;
        // Only the primary user's own seat gets the team with its rewards. Another seat, or one
        // the cache has no user for, gets a copy with the rewards cleared, as in AddPlayer.
        if (seatUser >= 0 && static_cast<uint32_t>(seatUser) == UserMan::GetPrimaryUser())
        {
            lobby->SetPlayerUserTeam(p, 0, entry);
        }
        else if (p >= 0)
        {
            UserTeam copy = *entry;
            copy.GetRewards().Clear();
            lobby->SetPlayerUserTeam(p, 0, &copy);
        }
    }
    BlankText(*request);
    if (entry != nullptr)
        SetText(*request, entry->GetDisplayTeamName());
    return 1;
}

uint32_t TeamRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const uint32_t count = teams != nullptr ? teams->GetNumTeams() : 0;
    int32_t selected = -1;
    const int32_t p = PlayerOf(AncestorValue(*request, 1));
    if (teams != nullptr && p >= 0 && static_cast<uint32_t>(p) < lobby->GetNumPlayers())
    {
        // The lobby holds a team and not its place in the list, so the highlighted row is found by
        // display name. A team the list lacks highlights nothing.
        const uint32_t found = teams->FindTeamIndex(UserMan::GetPrimaryUser(), lobby->GetPlayerUserTeam(p, 0).GetDisplayTeamName());
        selected = found == UserTeamMan::kNotFound ? -1 : static_cast<int32_t>(found);
    }
    std::vector<uint32_t> rows;
    for (uint32_t i = 0; i < count; ++i)
        rows.push_back(Xid(Types().GAME_USER_TEAM, i + 1));
    return FillRows(*request, rows.data(), count, selected);
}

// ---- creature count (323, 324) ----
constexpr int32_t kMostSkurlChoice = 3;

// The row player's creature-count choice, a choice past the rows put back on the last.
int32_t ClampedSkurlChoice(NetSetup& lobby, int32_t player, bool* clamped)
{
    const int32_t key = lobby.GetPlayerSkurlCountKey(player);
    // The list has four rows, choices 0 to 3. A stored 5 is written back as 3, so the lobby, the
    // list and the shown name agree; the caller learns of it through clamped.
    int32_t choice = lobby.GetOption(key);
    *clamped = choice > kMostSkurlChoice;
    if (*clamped)
    {
        lobby.SetOption(key, kMostSkurlChoice);
        choice = kMostSkurlChoice;
    }
    return choice;
}

uint32_t SkurlCountRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t player = PlayerOf(AncestorValue(*request, 2));
    if (player < 0)
        return 0;
    bool clamped = false;
    const int32_t choice = ClampedSkurlChoice(*lobby, player, &clamped);
    // The stored choice has just changed under a drop-down that may still show the old one, so it
    // is asked to refresh its data.
    if (clamped && request->m_pItem != nullptr && request->m_pItem->GetItemType() == cIP2_2DScene::kType_DropDown)
        request->m_pItem->SetDataRefreshRequested(true);
    return FillChoices(*request, *lobby, 0, kMostSkurlChoice + 1, choice);
}

uint32_t SkurlCountValue(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t player = PlayerOf(request->m_InID);
    // A player id shows that player's current count. Otherwise the item is a row of the list, and
    // its player is two levels up.
    if (player >= 0)
    {
        bool clamped = false;
        const int32_t choice = ClampedSkurlChoice(*lobby, player, &clamped);
        SetText(*request, lobby->GetOptionChoiceName(lobby->GetPlayerSkurlCountKey(player), choice));
        request->m_OutID = Xid(Types().GAME_LOBBY_OPTION, static_cast<uint32_t>(choice + 1));
        return 1;
    }
    const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
    if (row < 0)
        return 1;
    const int32_t rowPlayer = PlayerOf(AncestorValue(*request, 2));
    if (rowPlayer < 0)
        return 0;
    const int32_t key = lobby->GetPlayerSkurlCountKey(rowPlayer);
    if (request->m_bSet)
        SelectRow(*lobby, key, row);
    SetText(*request, lobby->GetOptionChoiceName(key, row));
    CopyContext(*request);
    return 1;
}

// ---- team colour (325, 326) ----
bool IsFortMatch()
{
    return MatchSetupSteps::IsWorldFortMode();
}

// Sets the colour's name and, except on a left-right selector, the colour itself. The index goes
// to the table unchecked here, so callers sort out a missing choice first.
void ShowColour(cNDS_FieldRequest& request, int32_t colour)
{
    const uint32_t index = static_cast<uint32_t>(colour);
    request.m_TextID.Set(TeamColourTable::GetNameKey(index));
    if (request.m_pItem != nullptr && request.m_pItem->GetItemType() == kLeftRightSelector)
        return;
    // The table's bytes are red, green, blue, alpha in memory.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(index));
    // SetColour takes alpha first, so the fourth byte leads.
    SetColour(request, bytes[3], bytes[0], bytes[1], bytes[2]);
}

uint32_t ColourRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t player = PlayerOf(AncestorValue(*request, 2));
    if (player < 0)
        return 0;
    const bool fort = IsFortMatch();
    // A fort match has two sides and so offers two colours instead of four. A choice made before
    // the mode changed can lie outside the rows and is brought back below.
    const int32_t rows = fort ? 2 : 4;
    const int32_t key = lobby->GetPlayerOptionKey(player);
    int32_t choice = lobby->GetOption(key);
    if (choice < 0 || choice >= rows)
    {
        // In a fort match 2 becomes 1, and 3 or -1 becomes 0. Otherwise the low two bits stay: 5
        // becomes 1 and -1 becomes 3. The result is stored, so the match uses the colour that the
        // list highlights.
        choice = fort ? (choice + 1) & 1 : choice & 3;
        lobby->SetOption(key, choice);
    }
    return FillChoices(*request, *lobby, key, static_cast<uint32_t>(rows), choice);
}

uint32_t ColourValue(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const int32_t player = PlayerOf(request->m_InID);
    if (player >= 0)
    {
        const int32_t key = lobby->GetPlayerOptionKey(player);
        int32_t choice = lobby->GetOption(key);
        if (IsFortMatch())
        {
            if (choice != 0 && choice != 1)
            {
                choice &= 1;
                lobby->SetOption(key, choice);
            }
        }
        else if (choice < 0)
        {
            // Without a choice there is no colour to look up, so the item keeps what it shows.
            return 1;
        }
        ShowColour(*request, choice);
        request->m_OutID = Xid(Types().GAME_LOBBY_OPTION, static_cast<uint32_t>(choice + 1));
        return 1;
    }
    const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
    if (row < 0)
        return 0;
    if (request->m_bSet)
    {
        const int32_t rowPlayer = PlayerOf(AncestorValue(*request, 2));
        if (rowPlayer >= 0)
            SelectRow(*lobby, lobby->GetPlayerOptionKey(rowPlayer), row);
    }
    // Emptied so that the colour's name, which ShowColour sets as a text id, is not hidden by a
    // literal text.
    BlankText(*request);
    ShowColour(*request, row);
    CopyContext(*request);
    return 1;
}

// ---- computer skill (431, 432) ----
uint32_t SkillRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    // The skill list hangs one level below its player, the colour and count lists two. These
    // depths follow the nesting of the scene's items and have to change with it.
    const int32_t player = PlayerOf(AncestorValue(*request, 1));
    if (player < 0)
        return 0;
    const int32_t key = lobby->GetPlayerAILevelKey(player);
    return FillChoices(*request, *lobby, key, lobby->GetOptionChoiceCount(key), lobby->GetOption(key));
}

void ShowSkill(cNDS_FieldRequest& request, int32_t level)
{
    // A level the scene data names outside the five keeps the default icon and no text.
    if (level < 0 || level >= kSkillLevels)
        return;
    request.m_TextID.Set(kSkillTexts[level]);
    // The placeholder goes: a text item draws a text it is given over its text id's.
    request.m_Text.Clear();
    // With the part of the texture the icon takes (an icon packed with others shows only its own).
    request.SetTexture(Xid(static_cast<uint16_t>(kUiTextures), kSkillIcon + static_cast<uint32_t>(level)));
}

uint32_t SkillValue(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    // The text and icon are reset before the lobby is asked for, so an item also loses its old
    // content when there is no lobby or no player.
    BlankText(*request);
    request->SetDefaultTexture();
    NetSetup* lobby = OfflineLobby();
    if (lobby == nullptr)
        return 1;
    const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
    if (row >= 0)
    {
        const int32_t rowPlayer = PlayerOf(AncestorValue(*request, 1));
        if (request->m_bSet && rowPlayer >= 0)
            SelectRow(*lobby, lobby->GetPlayerAILevelKey(rowPlayer), row);
        // A row shows its own level whether or not it was selected; only the store above needs a
        // set request and a player.
        ShowSkill(*request, row);
        return 1;
    }
    const int32_t player = PlayerOf(request->m_InID);
    if (player < 0)
        return 1;
    const int32_t level = lobby->GetOption(lobby->GetPlayerAILevelKey(player));
    if (level >= 0)
        ShowSkill(*request, level);
    return 1;
}

// ---- scheme (320, 321) ----
std::string Translated(const char* id)
{
    std::string out;
    // The id is passed as the fallback too, so a name without a translation comes out unchanged.
    TranslateText(id, id, out);
    return out;
}

// Writes a scheme's name with its mark. A scheme that is stored and not editable has a
// translatable name and stands in brackets, while others show their name as it is. With selected
// set, both kinds get a trailing star and no brackets. The buffer cuts a name that is too long.
void ShowSchemeName(cNDS_FieldRequest& request, const Scheme& scheme, bool selected)
{
    const XString name = scheme.GetDisplayName();
    const bool builtIn = scheme.HasDatum() && !scheme.IsEditable();
    char text[256];
    if (builtIn)
        std::snprintf(text, sizeof(text), selected ? "%s *" : "[%s]", Translated(name).c_str());
    else
        std::snprintf(text, sizeof(text), selected ? "%s *" : "%s", static_cast<const char*>(name));
    SetText(request, text);
}

uint32_t SchemeName(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const bool changed = lobby->GetOption(NetSetup::kSchemeChangedOption) == 1;
    // A copy, taken before a set request can change the lobby's scheme.
    const XString current =
        lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, lobby->GetOption(NetSetup::kSchemeNameOption));
    const int32_t row = ContextRow(*request, Types().GAME_SCHEME);
    if (row >= 0)
    {
        // A scheme past the list selects nothing and shows nothing.
        if (static_cast<uint32_t>(row) >= SchemeList::GetCount())
            return 1;
        const Scheme scheme = SchemeList::GetScheme(static_cast<uint32_t>(row));
        if (request->m_bSet)
        {
            // Picking a scheme discards the edits: the flag falls, the lobby takes over the
            // scheme's options, and the scheme becomes the current one, marked unmodified.
            lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
            lobby->SetOptionsFromScheme(scheme);
            SchemeList::SelectScheme(static_cast<uint32_t>(row));
            g_CurrentScheme.SetModified(false);
        }
        const bool isCurrent = scheme.GetDisplayName() == current;
        // The flag is read again instead of using changed, because the pick above may just have
        // cleared it.
        ShowSchemeName(*request, scheme, isCurrent && lobby->GetOption(NetSetup::kSchemeChangedOption) == 1);
        return 1;
    }
    for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
    {
        const Scheme scheme = SchemeList::GetScheme(i);
        const XString name = scheme.GetDisplayName();
        // The lobby may hold a built-in scheme's name as its id or already translated, so both
        // forms are compared.
        if (name == current || Translated(name) == static_cast<const char*>(current))
        {
            ShowSchemeName(*request, scheme, changed);
            break;
        }
    }
    request->m_OutID = Xid(Types().GAME_SCHEME, static_cast<uint32_t>(lobby->GetOption(NetSetup::kSchemeNameOption) + 1));
    return 1;
}

uint32_t SchemeRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const HuxPlatform::Gamer primary = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    // The cursor goes to the row of the lobby's scheme: the rows leave other players' schemes
    // out, so a position in the whole list is not a row.
    const int32_t current = SchemeList::FindScheme(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, 0));
    std::vector<uint32_t> rows;
    int32_t selected = -1;
    for (uint32_t i = 0; i < SchemeList::GetCount(); ++i)
    {
        const Scheme scheme = SchemeList::GetScheme(i);
        // Leaves out an editable scheme that is not a default one and belongs to another gamer
        // than the primary user.
        if (!scheme.IsDefault() && scheme.IsEditable() && scheme.GetOwner().GetGamerCode() != primary.GetGamerCode())
            continue;
        // Taken before the push, so it is the row about to be added. With five schemes, the second
        // left out and the fourth current, the ids carry 1, 3, 4 and 5 and the selected row is 2.
        // The ids keep the position in the whole list, because SchemeName uses it to fetch the
        // scheme.
        if (static_cast<int32_t>(i) == current)
            selected = static_cast<int32_t>(rows.size());
        rows.push_back(Xid(Types().GAME_SCHEME, i + 1));
    }
    return FillRows(*request, rows.data(), static_cast<uint32_t>(rows.size()), selected);
}

// ---- landscape (308, 316, 317) ----
uint32_t NewLandscape(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    // A press while a landscape is still being generated is dropped, not queued.
    if (request == nullptr || lobby == nullptr || !request->m_bSet || generator == nullptr || generator->IsBusy())
        return 1;
    const XString& theme = generator->GetRules().GetWorldTheme();
    // The theme of the generator's present rules is kept for the new landscape; without one,
    // generation starts from those rules as they are.
    if (!theme.IsEmpty())
        generator->StartGenerationForTheme(theme);
    else
        generator->StartGeneration(generator->GetRules());
    return 1;
}

uint32_t ThemeRows(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    const uint32_t count = RLGRules::GetThemeCount();
    const XString& current = RLGRules::GetCurrent().GetWorldTheme();
    std::vector<uint32_t> rows;
    int32_t selected = -1;
    // Themes are counted from 1, like the ids, while the selected row is counted from 0.
    for (uint32_t i = 1; i <= count; ++i)
    {
        rows.push_back(Xid(Types().GAME_LOBBY_OPTION, i));
        if (RLGRules::GetThemeNameAt(i) == current)
            selected = static_cast<int32_t>(i - 1);
    }
    return FillRows(*request, rows.data(), count, selected);
}

uint32_t ThemeTitle(cNDS_FieldRequest* request)
{
    NetSetup* lobby = OfflineLobby();
    if (request == nullptr || lobby == nullptr)
        return 1;
    BlankText(*request);
    CopyContext(*request);
    const int32_t row = ContextRow(*request, Types().GAME_LOBBY_OPTION);
    // Checked before the name is fetched, since the scene can hold more rows than there are
    // themes.
    if (row < 0 || static_cast<uint32_t>(row) >= RLGRules::GetThemeCount())
        return 1;
    const XString name = RLGRules::GetThemeNameAt(static_cast<uint32_t>(row) + 1);
    if (name.IsEmpty())
        return 1;
    const char* title = ThemeMan::GetThemeTitle(name);
    request->m_TextID.Set(title != nullptr ? title : "");
    // Choosing a theme only notes it as pending with the generator; this field starts no
    // generation itself.
    if (request->m_bSet)
        if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
            generator->SetPendingTheme(name);
    return 1;
}

// ---- round caption (515) ----
uint32_t RoundCaption(cNDS_FieldRequest* request)
{
    // Asks for the lobby directly, so the caption also works in an online match, where
    // OfflineLobby gives null. Rounds count from 0 and show from 1; without a lobby the caption
    // shows 1.
    const NetSetup* lobby = NetSetup::GetInstance();
    if (request == nullptr)
        return 1;
    char text[kCaptionRoom + 1];
    std::snprintf(text, sizeof(text), "%s %u", Translated("Gui.Versus.Round").c_str(),
                  (lobby != nullptr ? lobby->GetRoundNumber() : 0u) + 1u);
    SetText(*request, text);
    CopyContext(*request);
    return 1;
}

// Ties field numbers to their functions. For the option fields the template arguments carry the
// behaviour: the option's key, the scheme value it feeds, where the name is shown, and whether a
// list is refilled after a choice. Key and mapping must belong together, or a choice in the lobby
// would be written to the wrong scheme option.
constexpr DataFieldRow kFields[] = {
    {238, &PlayerRows},
    {241, &AddPlayer<false>},
    {242, &AddPlayer<true>},
    {297, &OptionTable<kRoundTimeOption, true>},
    {298, &OptionTable<kTurnTimeOption, true>},
    {299, &OptionTable<kTeleportOption, false>},
    {300, &OptionTable<kHealthOption, false>},
    {301, &OptionValue<kRoundTimeOption, kMapping_RoundTimer, kInBoth, kInBoth>},
    {302, &OptionValue<kTurnTimeOption, kMapping_TurnTime, kInText, kInText>},
    {303, &OptionValue<kRoundsOption, kMapping_NumberOfRounds, kInText, kInText>},
    {304, &OptionValue<kTeleportOption, kMapping_TeleportIn, kInTextID, kInTextID>},
    {305, &OptionValue<kHealthOption, kMapping_SkurlHealth, kInBoth, kInText>},
    {306, &OptionTable<kRoundsOption, false>},
    {308, &NewLandscape},
    {316, &ThemeTitle},
    {317, &ThemeRows},
    {319, &PlayerTeamName},
    {320, &SchemeName},
    {321, &SchemeRows},
    {322, &TeamRows},
    {323, &SkurlCountRows},
    {324, &SkurlCountValue},
    {325, &ColourRows},
    {326, &ColourValue},
    {396, &AnswerOne},
    {397, &RemovePlayer},
    {431, &SkillRows},
    {432, &SkillValue},
    {515, &RoundCaption},
};
} // namespace

bool RegisterLocalMatchFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
