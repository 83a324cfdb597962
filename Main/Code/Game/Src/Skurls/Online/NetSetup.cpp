/*
 * Holds the lobby's state: up to four local players in gap-free entries, an online and an offline
 * option table, and the requests the front end makes. One numeric key space serves both kinds of
 * option: keys 60 to 75 go to the player entries, the others to whichever table is selected.
 * Screens read through these keys and learn of edits from marks raised on the tables or the player
 * entries. The frame update seats the primary user in an empty lobby. Hosting, joining and
 * searching are accepted but end at once with kError_Offline in m_lastError. LeavePlay acts only
 * after an EnterPlay that found an active session.
 */
#include "Skurls/Online/NetSetup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetBuffer.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"
#include "host/DataPage.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_NetSetup = {0xF8389F04, 0x9469, 0x4396, {0xB0, 0x30, 0xB2, 0x06, 0x68, 0xAD, 0x75, 0xA2}};

HUX_GAME_CLASS_RECORD(NetSetup, XServiceClass, Service)

namespace
{
// One value for the whole process, not per lobby: it outlives any instance and is the same
// whichever lobby is published.
uint32_t s_matchKind = 0;
// Not an owning pointer. The public constructor and Publish set it; only the destructor of the
// instance it points to clears it.
NetSetup* s_pInstance = nullptr;
} // namespace

void NetSetup::SetMatchKind(uint32_t kind)
{
    s_matchKind = kind;
}

uint32_t NetSetup::GetMatchKind()
{
    return s_matchKind;
}

NetSetup* NetSetup::GetInstance()
{
    return s_pInstance;
}

void NetSetup::Publish()
{
    s_pInstance = this;
}

IXUnknown* NetSetup::Create()
{
    NetSetup* service = new NetSetup;
    // The object leaves through its IXSerializable base, which then converts to IXUnknown. By this
    // point the constructor has already published it.
    return service != nullptr ? static_cast<IXSerializable*>(service) : nullptr;
}

NetSetup& NetSetup::GetLobby()
{
    // A counted object held for the process's life: never destroyed while its class's list of
    // live objects may still be walked.
    static NetSetup* absent = []
    {
        NetSetup* made = new NetSetup(AbsentTag());
        made->AddRef();
        return made;
    }();
    return s_pInstance != nullptr ? *s_pInstance : *absent;
}

NetSetup::NetSetup() : Service(GetStaticClass())
{
    for (LobbyOptionTable& table : m_tables)
        PutFixedOptions(table);
    // Done last, so the lobby is published with its fixed options in place. A newly made lobby
    // displaces the one published before it.
    s_pInstance = this;
}

NetSetup::~NetSetup()
{
    delete m_matchScheme;
    // A lobby that has been displaced must not withdraw its successor. When the published one
    // goes, the pointer becomes null; an earlier lobby still alive returns only through its own
    // Publish.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

int32_t NetSetup::FindPlayerByCode(uint64_t) const
{
    return -1;
}

bool NetSetup::IsPlayerLocal(int32_t) const
{
    return false;
}

void NetSetup::SetNetworkOverride(bool on)
{
    m_networkOverride = on;
    // The flag is stored here for GetNetworkOverride, while MatchSpec is told through a static
    // call and so is not tied to this lobby.
    MatchSpec::SetNetworkGameOverride(on);
}

namespace
{
using Choices = std::vector<LobbyOption::Choice>;

// The lobby option carrying each scheme option; the per-equipment mappings travel in option 48.
constexpr int32_t kSchemeOptionKeys[kMappingCount] = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19,     // turn time .. artillery
    20, 21, 22, 23, 24, 25, 26, 27, 28, 29,     // fall damage .. oil drums
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39,     // electromagnets .. craft percentage
    40, 41, -1, -1, 42, 43, 44, 45, 46, -1,     // craft value .. can drop
    49, 50, 51,                                 // the fort switches
};
// Equipment numbers 0 to 50. The number is also the position in option 48's list of choices.
constexpr uint32_t kSchemeWeapons = 51;
// The options whose value the screens write, one choice each: map, landscape type and variant,
// seed, size, buildings, alliance seed.
constexpr int32_t kValueOptions[] = {4, 5, 6, 7, 8, 9, 58};
// Upper end of the player-count option, whose choices run from 2 to 6. The number of local seats
// is limited separately by kLocalPlayers.
constexpr uint32_t kMostPlayers = 6;
constexpr uint32_t kSkillLevels = 5;
constexpr int32_t kDefaultSkill = 2; // "3"
constexpr uint32_t kColours = 4;
constexpr uint32_t kMostSkurls = 4;

// Choices "first" to "last", each valued as its number.
Choices Numbered(uint32_t first, uint32_t last)
{
    // Position and value differ by "first": Numbered(2, 6) puts "2" at position 0 and "6" at
    // position 4. The list is empty when "first" exceeds "last".
    Choices choices;
    for (uint32_t n = first; n <= last; ++n)
    {
        XString name;
        name.Format("%u", n);
        choices.push_back({name, n});
    }
    return choices;
}

// The number n when the name is "<prefix>n"; 0 otherwise.
uint32_t NumberAfter(const XString& name, const char* prefix)
{
    const size_t length = strlen(prefix);
    if (strncmp(name, prefix, length) != 0)
        return 0;
    char* end = nullptr;
    const unsigned long n = strtoul(static_cast<const char*>(name) + length, &end, 10);
    // The digits must reach the end of the name: "Player12" gives 12, "Player12a" gives 0. A bare
    // "Player" also gives 0, as does "Player1000", and an overflowing number fails the same upper
    // bound. Zero can stand for "no number" because default names start at 2.
    return end != nullptr && *end == 0 && n < 1000 ? static_cast<uint32_t>(n) : 0;
}

// Packs one equipment entry of the scheme into a single choice value. Ammo 3, delay 2 and can-drop
// give 3 + 0x200 + 0x10000 = 0x10203. Each number keeps only its low 8 bits, so an ammo of 300 is
// stored as 44.
uint32_t EquipmentSetting(const Scheme& scheme, uint32_t equip)
{
    const HuxScript::Datum* entry = scheme.FindEquipment(GetEquipName(equip));
    if (entry == nullptr)
        return NetSetup::kNoSchemeWeapon;
    uint32_t ammo = 0;
    uint32_t delay = 0;
    bool canDrop = false;
    // A field that is missing or cannot be converted counts as 0, whatever the failed conversion
    // left in the variable. The same holds for the delay and for can-drop below.
    if (FAILED(HuxScript::ToNumber(entry, "?ammo", &ammo)))
        ammo = 0;
    if (FAILED(HuxScript::ToNumber(entry, "?delay", &delay)))
        delay = 0;
    if (FAILED(HuxScript::ToBool(entry, "?candrop", &canDrop)))
        canDrop = false;
    return (ammo & 0xFFu) | (delay & 0xFFu) << 8 | (canDrop ? 1u : 0u) << 16;
}
} // namespace

int32_t NetSetup::GetSchemeOptionKey(uint32_t mapping)
{
    return mapping < kMappingCount ? kSchemeOptionKeys[mapping] : kNoOption;
}

// Clearing first also drops the options SetOptionsFromScheme added, so the scheme has to be
// applied again after a reset.
void NetSetup::PutFixedOptions(LobbyOptionTable& table)
{
    table.Clear();
    table.Put(kNumPlayersOption, Numbered(2, kMostPlayers));
    table.Put(kSchemeChangedOption, Choices{{XString("false"), 0}, {XString("true"), 1}});
    // SetOptionValue writes into an option's selected choice and does nothing without one, so each
    // of these needs a placeholder choice from the start.
    for (const int32_t key : kValueOptions)
        table.Put(key, Choices{{XString(""), 0}});
    // Takes the changed mark the filling may have left, so that fresh defaults are not reported as
    // an edit.
    table.TakeChanged();
}

void NetSetup::ResetOfflineOptions()
{
    // Entry 1 is the offline table. It is reset whichever table is selected, and the player
    // entries keep their own options.
    PutFixedOptions(m_tables[1]);
}

int32_t NetSetup::PlayerKey(int32_t player, PlayerOption option) const
{
    if (player < 0 || static_cast<uint32_t>(player) >= GetNumPlayers())
        return kNoOption;
    // Four consecutive keys for each player: the colour of player 2 is 60 + 2 * 4 + 2 = 70.
    // FindOption undoes this sum, so the two must change together.
    return kPlayerOptionKeyBase + player * kPlayerOptionKeys + option;
}

// Reverses PlayerKey: key 70 is 10 past the base, giving player 10 / 4 = 2 and option 10 % 4 = 2.
// A key in the player range never falls through to the table; for a free entry the answer is null.
const LobbyOption* NetSetup::FindOption(int32_t key) const
{
    const int32_t seat = key - kPlayerOptionKeyBase;
    if (seat >= 0 && seat < int32_t(kLocalPlayers) * kPlayerOptionKeys)
    {
        const LocalPlayer& player = m_localPlayers[seat / kPlayerOptionKeys];
        return player.used ? &player.options[seat % kPlayerOptionKeys] : nullptr;
    }
    return GetCurrentTable().Find(key);
}

LobbyOption* NetSetup::FindOption(int32_t key)
{
    // Shares the one lookup between both overloads. The const being dropped was only added here,
    // on an object this method may change.
    return const_cast<LobbyOption*>(static_cast<const NetSetup*>(this)->FindOption(key));
}

// Counting stops at the first free entry, so a gap would hide the players behind it. AddPlayer
// appends at this count and RemoveLocalPlayer closes the hole, which keeps the entries contiguous.
uint32_t NetSetup::GetNumPlayers() const
{
    uint32_t count = 0;
    while (count < kLocalPlayers && m_localPlayers[count].used)
        ++count;
    return count;
}

int32_t NetSetup::GetOption(int32_t key) const
{
    const LobbyOption* option = FindOption(key);
    return option != nullptr ? option->selected : kNoOption;
}

// A result of 0 may be a real value or a missing option. Where that matters, ask GetOption first,
// as GetRoundsToWin does.
uint32_t NetSetup::GetOptionValue(int32_t key) const
{
    const LobbyOption* option = FindOption(key);
    const LobbyOption::Choice* choice = option != nullptr ? option->GetSelected() : nullptr;
    return choice != nullptr ? choice->value : 0;
}

uint32_t NetSetup::GetOptionChoiceCount(int32_t key) const
{
    const LobbyOption* option = FindOption(key);
    return option != nullptr ? static_cast<uint32_t>(option->choices.size()) : 0;
}

XString NetSetup::GetOptionChoiceName(int32_t key, int32_t position) const
{
    const LobbyOption* option = FindOption(key);
    if (option == nullptr || position < 0 || static_cast<size_t>(position) >= option->choices.size())
        return XString(" ");
    return option->choices[static_cast<size_t>(position)].name;
}

uint32_t NetSetup::GetOptionChoiceValue(int32_t key, int32_t position) const
{
    const LobbyOption* option = FindOption(key);
    if (option == nullptr || position < 0 || static_cast<size_t>(position) >= option->choices.size())
        return 0;
    return option->choices[static_cast<size_t>(position)].value;
}

void NetSetup::SetOption(int32_t key, int32_t choice)
{
    LobbyOption* option = FindOption(key);
    if (option == nullptr || option->choices.empty())
        return;
    int32_t lowest = 0;
    // The seats offered never fall below the players already seated (choice 0 is two).
    if (key == kNumPlayersOption && GetNumPlayers() > 2)
        lowest = static_cast<int32_t>(GetNumPlayers()) - 2;
    const int32_t highest = static_cast<int32_t>(option->choices.size()) - 1;
    // With three players seated the lowest position for the player count is 1, so asking for 0
    // selects 1, the choice "3". Asking for 9 selects the last position, 4, the choice "6". The
    // empty list was turned away above because its highest position would be -1.
    const int32_t chosen = choice < lowest ? lowest : choice > highest ? highest : choice;
    if (chosen != option->selected)
    {
        option->selected = chosen;
        // The selected table takes the mark even when the key belongs to a player entry; the
        // player's own mark is not raised here.
        GetCurrentTable().MarkChanged();
    }
}

void NetSetup::SetOptionValue(int32_t key, uint32_t value)
{
    LobbyOption* option = FindOption(key);
    LobbyOption::Choice* choice = option != nullptr ? option->GetSelected() : nullptr;
    if (choice == nullptr || choice->value == value)
        return;
    // Only the number changes; the choice keeps its name and position. An equal value returned
    // earlier, so rewriting the same value leaves no mark.
    choice->value = value;
    GetCurrentTable().MarkChanged();
}

void NetSetup::SetOptionsFromScheme(const Scheme& scheme)
{
    LobbyOptionTable& table = GetCurrentTable();
    table.Put(kSchemeNameOption, Choices{{scheme.GetDisplayName(), 0}});
    for (uint32_t mapping = 0; mapping < kMappingCount; ++mapping)
    {
        // Mappings with no key of their own are the per-equipment ones, which are written together
        // as option 48 after this loop.
        const int32_t key = kSchemeOptionKeys[mapping];
        if (key == kNoOption)
            continue;
        const SchemeOptionMapping option = static_cast<SchemeOptionMapping>(mapping);
        // The choices depend on the value map and not on the scheme, so an existing option is
        // reused and only its selection moves. The pointer is used only within this turn of the
        // loop, before the next Put.
        LobbyOption* lobbyOption = table.Find(key);
        // An option made while the option maps were not loaded has no choices: made again.
        if (lobbyOption == nullptr || lobbyOption->choices.empty())
        {
            Choices choices;
            const ValueMapBase* map = SchemeOptions::GetMap(option);
            // Without a map the option is still put, with no choices, and the next call tries to
            // fill it.
            const uint32_t count = map != nullptr ? map->GetCount() : 0;
            for (uint32_t i = 0; i < count; ++i)
                choices.push_back({XString(map->GetDisplayString(i)), SchemeOptions::GetValueAt(option, int32_t(i))});
            lobbyOption = &table.Put(key, std::move(choices));
        }
        // A value the map does not hold keeps the first choice.
        const uint32_t value = scheme.GetOption(option);
        int32_t position = 0;
        for (size_t i = 0; i < lobbyOption->choices.size(); ++i)
            if (lobbyOption->choices[i].value == value)
            {
                position = static_cast<int32_t>(i);
                break;
            }
        lobbyOption->selected = position;
    }
    Choices weapons;
    // Equipment the scheme lacks still gets an entry, holding kNoSchemeWeapon. Skipping it would
    // shift the later entries, and GetSchemeWeapon indexes the list directly by equipment number.
    for (uint32_t equip = 0; equip < kSchemeWeapons; ++equip)
        weapons.push_back({XString(GetEquipName(equip)), EquipmentSetting(scheme, equip)});
    table.Put(kSchemeWeaponsOption, std::move(weapons));
    // The selections above were written straight into the options, bypassing SetOption, so the
    // table is marked once here, even when the scheme matches what it already held.
    table.MarkChanged();
}

bool NetSetup::IsPlayerAI(int32_t player) const
{
    return IsLocalPlayerPresent(player) && m_localPlayers[player].computer;
}

int32_t NetSetup::GetPlayerTeamOptionKey(int32_t player) const
{
    return PlayerKey(player, kPlayerTeam);
}

int32_t NetSetup::GetPlayerAILevelKey(int32_t player) const
{
    return PlayerKey(player, kPlayerAI);
}

int32_t NetSetup::GetPlayerSkurlCountKey(int32_t player) const
{
    return PlayerKey(player, kPlayerSkurlCount);
}

int32_t NetSetup::GetPlayerOptionKey(int32_t player) const
{
    return PlayerKey(player, kPlayerColour);
}

UserTeam NetSetup::GetPlayerUserTeam(int32_t player, uint32_t) const
{
    return IsLocalPlayerPresent(player) ? m_localPlayers[player].team : UserTeam();
}

void NetSetup::SetPlayerUserTeam(int32_t player, uint32_t, const UserTeam* team)
{
    if (!IsLocalPlayerPresent(player))
        return;
    LocalPlayer& seat = m_localPlayers[player];
    // No team named (a user who selected none): the save defaults' team, not a nameless one.
    const UserTeamMan* teams = team == nullptr ? UserTeamMan::GetInstance() : nullptr;
    if (teams != nullptr)
        team = teams->GetDefaultTeam();
    seat.team = team != nullptr ? *team : UserTeam();
    // The option's only choice is the team's display name, rebuilt here so that screens reading
    // the team by its option key show the new name.
    seat.options[kPlayerTeam].choices = Choices{{seat.team.GetDisplayTeamName(), 0}};
    seat.options[kPlayerTeam].selected = 0;
    m_localPlayerMarks[player].Raise();
}

uint32_t NetSetup::GetSchemeWeapon(uint32_t equip) const
{
    const LobbyOption* weapons = GetCurrentTable().Find(kSchemeWeaponsOption);
    if (weapons == nullptr || equip >= weapons->choices.size())
        return kNoSchemeWeapon;
    return weapons->choices[equip].value;
}

// The reference to a set scheme lasts as long as this lobby, and later SetMatchScheme calls change
// its contents in place. A reference taken before the first set stays on the shared empty scheme.
const Scheme& NetSetup::GetMatchScheme() const
{
    return m_matchScheme != nullptr ? *m_matchScheme : g_EmptyScheme;
}

void NetSetup::SetMatchScheme(const Scheme& scheme)
{
    if (m_matchScheme == nullptr)
        m_matchScheme = new Scheme;
    *m_matchScheme = scheme;
}

const HuxPlatform::Gamer* NetSetup::GetPlayerGamer(int32_t) const
{
    // With this answer KickPlayer sends nothing and GetLobbySlotOfGamer finds nobody. Both go
    // through the virtual call, so an override supplies them with gamers.
    return nullptr;
}

namespace
{
// The umpire's pages and their request numbers.
constexpr uint32_t kUmpireEnterGophid = 100;
constexpr uint32_t kUmpireLeaveGophid = 101;
// The primary gamer's involvement bits while a match is played.
constexpr uint32_t kInvolvedInPlay[] = {2, 8};

void SendUmpirePage(const char* form, uint32_t gophid)
{
    HuxPlatform::DataPage page(form);
    page.SetUint32("Gophid", gophid);
    // The umpire answers nothing the game waits for.
    Platform::GetPortal().SendRequest(page);
}

HuxPlatform::Gamer PrimaryGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

// Falls back to the id itself when there is no UI system, no lookup function, or a null or empty
// translation. The result is therefore null only if the id is.
const char* TranslatedText(const char* id)
{
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    const cIP2_2DSystem::TextLookup lookup = ui != nullptr ? ui->GetTextLookup() : nullptr;
    const char* text = lookup != nullptr ? lookup(id) : nullptr;
    return text != nullptr && text[0] != 0 ? text : id;
}
} // namespace

void NetSetup::EnterPlay()
{
    // Leaving here keeps m_inPlay false, which in turn makes the matching LeavePlay do nothing for
    // an offline match.
    if (!Platform::GetConfab().IsActive())
        return;
    m_inPlay = true;
    SendUmpirePage("UmpireEnterPlay", kUmpireEnterGophid);
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    for (const uint32_t bit : kInvolvedInPlay)
        gamer.SetInvolved(bit);
}

void NetSetup::LeavePlay()
{
    if (!m_inPlay)
        return;
    // Cleared first, so a second call returns at once and the umpire hears of each match's end
    // only once.
    m_inPlay = false;
    SendUmpirePage("UmpireLeavePlay", kUmpireLeaveGophid);
    const HuxPlatform::Confab session = Platform::GetConfab();
    // The session may have ended during play. Only the readiness reset needs it; the umpire page
    // and the gamer's involvement are handled either way.
    if (session.IsActive())
    {
        // Every machine's readiness is asked again for the next match; the revision moves on
        // when the page comes back through the session.
        HuxPlatform::DataPage reset("ReadyRst");
        reset.SetUint32("ReadyRevision", m_readyRevision + 1);
        session.SendPage(reset);
    }
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    for (const uint32_t bit : kInvolvedInPlay)
        gamer.ClearInvolved(bit);
}

void NetSetup::PostRankedResult()
{
    m_rankedResultPending = false;
}

HuxPlatform::Gopher NetSetup::RequestInvites() const
{
    HuxPlatform::DataPage page("InvitesReq");
    page.SetUint64("GamerCode", PrimaryGamer().GetGamerCode());
    page.SetString("MsgTitleText", TranslatedText("XPlatform.InviteTitle"));
    page.SetString("MsgBodyText", TranslatedText("XPlatform.InviteBody"));
    HuxPlatform::Gopher answer;
    Platform::GetPortal().SendRequest(page, &answer);
    return answer;
}

HuxPlatform::Gamer NetSetup::GetActiveGamer()
{
    return UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
}

void NetSetup::GetFortPlayers(int32_t* players, uint32_t n) const
{
    for (uint32_t i = 0; i < n; ++i)
        players[i] = -1;
    for (uint32_t player = 0; player < GetNumPlayers(); ++player)
    {
        const int32_t slot = GetPlayerFortSlot(static_cast<int32_t>(player));
        // Slots count from 1 and entries from 0, and slot 0 fails the first test. If players 0 and
        // 1 both chose slot 2 with n = 2, the result is {-1, 0}: the lower player number keeps the
        // slot.
        if (slot >= 1 && static_cast<uint32_t>(slot) <= n && players[slot - 1] == -1)
            players[slot - 1] = static_cast<int32_t>(player);
    }
}

void NetSetup::GetSideFortIds(int32_t* ids, uint32_t n) const
{
    for (uint32_t i = 0; i < n; ++i)
        ids[i] = -1;
}

void NetSetup::RequestGamerDetails(uint64_t requester, uint64_t target, bool forLeaderboard, int32_t leaderboardId)
{
    HuxPlatform::DataPage page("GamerDetailsReq");
    page.SetUint64("RequesterGamerCode", requester);
    page.SetUint64("TargetGamerCode", target);
    page.SetBool("ForLeaderBoard", forLeaderboard);
    if (leaderboardId != -1)
        page.SetSint32("GamerLeaderboardID", leaderboardId);
    Platform::GetPortal().SendRequest(page, &m_gamerDetails);
}

bool NetSetup::StartHostLobby()
{
    if (IsActive())
        return false;
    // The operation, game type and session kind stay set after the failure, so the wait screen can
    // still tell what was attempted. The true returned below means the request was taken, not that
    // it succeeded; the outcome is in GetLastError.
    m_lastOperation = kOperation_HostLobby;
    SetGameType(3);
    m_sessionKind = "Public";
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    gamer.SetInvolved(kInvolved_Lobby);
    // Hosting needs the online service, which this lobby does not reach yet: the operation ends
    // at once, offline, and the lobby wait screen takes its failure path.
    m_lastError = kError_Offline;
    gamer.ClearInvolved(kInvolved_Lobby);
    return true;
}

const char* NetSetup::GetMatchAttrName(uint32_t attr)
{
    // Must stay in the order of the MatchAttr enum. The strings double as the field names of the
    // "MatchAttr" page. A surplus name will not compile, but a forgotten one would leave a null
    // pointer at the end.
    static constexpr const char* kNames[kMatchAttrCount] = {
        "NumPlayers2",     "NumPlayers4",        "NumPlayers6",        "NumPlayersAny", "SchemeBeginner",
        "SchemeClassic",   "SchemeDestruction",  "SchemeFullSkurlage", "SchemeIntermediate",
        "SchemePro",       "SchemeCustom",       "SchemeFort",         "SchemeAny",
    };
    return attr < kMatchAttrCount ? kNames[attr] : "";
}

bool NetSetup::PrimaryHidesUserNames()
{
    const HuxPlatform::Gamer gamer = PrimaryGamer();
    // The order matters: the flag is asked only of an active user whose gamer handle is valid.
    return UserMan::IsUserActive(UserMan::GetPrimaryUser()) && gamer.IsValid() && gamer.HasFlag(kGamerHidesUserNames);
}

bool NetSetup::RequestOnlineAccess()
{
    if (IsActive())
        return false;
    m_lastError = kError_Offline;
    return true;
}

void NetSetup::SendMatchAttr()
{
    HuxPlatform::DataPage page = Platform::GetMatron().CreatePage("MatchAttr");
    // Stored bytes are reduced to on or off: a value of 2 goes out as true. All thirteen fields
    // are sent, the ones that are off included.
    for (uint32_t attr = 0; attr < kMatchAttrCount; ++attr)
        page.SetBool(GetMatchAttrName(attr), m_matchAttr[attr] != 0);
    Platform::GetPortal().SendRequest(page);
}

XString NetSetup::GetFoundMatchText(uint32_t match, uint32_t kind) const
{
    if (match >= m_foundMatches.size())
        return XString("");
    const FoundMatch& found = m_foundMatches[match];
    char number[32];
    switch (kind)
    {
    case kFound_Slots:
        // Three of four slots taken gives "3/4". The longest text, two ten-digit numbers with the
        // slash and terminator, needs 22 characters and fits the buffer.
        std::snprintf(number, sizeof(number), "%u/%u", found.slotsTaken, found.slots);
        return XString(number);
    case kFound_HostName:
        return found.hostName;
    case kFound_SchemeName:
        return found.schemeName;
    case kFound_MapName:
        return found.mapName;
    case kFound_SlotsTaken:
    case kFound_SlotsTotal:
        std::snprintf(number, sizeof(number), "%u", kind == kFound_SlotsTaken ? found.slotsTaken : found.slots);
        return XString(number);
    default:
        return XString("");
    }
}

bool NetSetup::JoinFoundMatch(uint32_t match)
{
    if (IsActive() || match >= m_foundMatches.size())
        return false;
    // Joining needs the online service, which this lobby does not reach yet.
    m_lastError = kError_Offline;
    return true;
}

bool NetSetup::IsSessionRunning() const
{
    const HuxPlatform::Confab session = Platform::GetConfab();
    return session.IsValid() && session.IsActive();
}

int32_t NetSetup::GetMemberSlot(uint64_t code) const
{
    for (uint32_t slot = 0; slot < kLobbyMemberSlots; ++slot)
    {
        const MatchmakingStatus::Slot& member = GetLobbyMembers().slots[slot];
        // The test for a nonzero code keeps a search for code 0 from matching a slot that is in
        // use but has no code yet; such a search answers -1.
        if (member.slotInUse && member.confabCode != 0 && member.confabCode == code)
            return static_cast<int32_t>(slot);
    }
    return -1;
}

HuxPlatform::Rival NetSetup::GetMemberRival(int32_t member) const
{
    if (member < 0 || uint32_t(member) >= kLobbyMemberSlots)
        return HuxPlatform::Rival();
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    // Member and participant numbers are taken as the same: member 2 is the third participant. The
    // session may list fewer participants than there are slots, hence the second bound.
    return size_t(member) < rivals.size() ? rivals[size_t(member)] : HuxPlatform::Rival();
}

bool NetSetup::IsPlayerMuted(int32_t member) const
{
    if (!IsPlayerSlotInUse(member))
        return false;
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    // The front end's switch overrides the answer without touching the voice chat's own mutes, so
    // those show again once voice is back on.
    return (cache != nullptr && cache->VoiceOff != 0) || m_voiceChat.IsMuted(GetMemberRival(member));
}

// Takes a participant number and needs no seated lobby player, unlike IsPlayerMuted. It also
// follows a different front-end switch, MuteAllRivals, and the session's own state flag for the
// participant.
bool NetSetup::IsRivalMuted(int32_t rival) const
{
    const std::vector<HuxPlatform::Rival> rivals = Platform::GetConfab().GetRivals();
    if (rival < 0 || size_t(rival) >= rivals.size())
        return false;
    const HuxPlatform::Rival& participant = rivals[size_t(rival)];
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return (cache != nullptr && cache->MuteAllRivals != 0) || participant.GetStateFlag() ||
           m_voiceChat.IsMuted(participant);
}

void NetSetup::SetPlayerMuted(int32_t member, bool muted)
{
    m_voiceChat.SetMuted(GetMemberRival(member), muted);
}

void NetSetup::KickPlayer(int32_t member)
{
    if (!IsSessionHost() || !IsSessionRunning() || !IsPlayerSlotInUse(member))
        return;
    const HuxPlatform::Gamer* gamer = GetPlayerGamer(member);
    if (gamer == nullptr || !gamer->IsValid())
        return;
    HuxPlatform::DataPage page("FriendlyKickMessage");
    page.SetUint64("GamerCode", gamer->GetGamerCode());
    // The page is only a request to the session. No entry, mark or member list of this lobby
    // changes by sending it.
    Platform::GetConfab().SendPage(page);
}

int32_t NetSetup::GetLobbySlotOfGamer(uint64_t code) const
{
    // Code 0 stands for no gamer, so it is refused before it could match a handle that reports 0.
    if (code == 0)
        return -1;
    for (int32_t player = 0; player < int32_t(kLocalPlayers); ++player)
    {
        if (!IsLocalPlayerPresent(player))
            continue;
        const HuxPlatform::Gamer* gamer = GetPlayerGamer(player);
        if (gamer != nullptr && gamer->IsValid() && gamer->GetGamerCode() == code)
            return player;
    }
    return -1;
}

bool NetSetup::StartOffline(uint32_t gameType)
{
    if (IsActive())
        return false;
    // The game type changes even though the search ends at once. Callers see true for "taken" and
    // must read GetLastError for the outcome.
    SetGameType(gameType);
    m_lastError = kError_Offline;
    return true;
}

void NetSetup::SetReadyToAcceptTeamData(bool ready)
{
    // Only the change from false to true is announced. Setting true twice broadcasts once; going
    // back to false is silent and arms the next announcement.
    const bool rising = ready && !m_readyToAcceptTeamData;
    m_readyToAcceptTeamData = ready;
    if (rising)
        NetBuffer_Broadcast("ReadyToAcceptTeamData", nullptr, 0);
}

uint32_t NetSetup::CountDistinctPlayerChoices() const
{
    int32_t seen[kLocalPlayers];
    uint32_t distinct = 0;
    // The second bound protects "seen": GetNumPlayers is virtual and an override may count more
    // than four.
    for (uint32_t player = 0; player < GetNumPlayers() && player < kLocalPlayers; ++player)
    {
        const int32_t choice = GetOption(GetPlayerOptionKey(static_cast<int32_t>(player)));
        bool known = false;
        for (uint32_t i = 0; i < distinct; ++i)
            known = known || seen[i] == choice;
        // The first "distinct" entries of "seen" hold the choices met so far. Choices 0, 1, 0
        // leave {0, 1} and a count of 2.
        if (!known)
            seen[distinct++] = choice;
    }
    return distinct;
}

void NetSetup::SetPrivate(bool on)
{
    if (m_private == on)
        return;
    m_private = on;
    // The online table takes the mark whichever table is selected; the marks in m_marks are left
    // alone.
    m_tables[0].MarkChanged();
}

bool NetSetup::IsGamerDetailsDone() const
{
    // No request held counts as done, so a screen that never asked does not wait. A failed answer
    // counts as done too, since only running and pending hold it back.
    if (!m_gamerDetails.IsValid())
        return true;
    const HuxPlatform::Result result = m_gamerDetails.GetResult();
    // Not yet answered is not an end either.
    return result != HuxPlatform::kResult_Running && result != HuxPlatform::kResult_Pending;
}

uint32_t NetSetup::GetRoundsToWin() const
{
    // The rounds-to-win choice is stored as its count.
    return GetOption(kRoundsToWinOption) == kNoOption ? 0u : GetOptionValue(kRoundsToWinOption);
}

// Leaves the lobby empty, so the next frame update may seat the primary user again.
void NetSetup::ClearLocalPlayers()
{
    for (LocalPlayer& player : m_localPlayers)
        player = LocalPlayer();
}

bool NetSetup::IsLocalPlayerPresent(int32_t player) const
{
    return player >= 0 && player < int32_t(kLocalPlayers) && m_localPlayers[player].used;
}

float NetSetup::UpdateEveryFrame(float)
{
    m_started = true;
    // Tried again each frame, since the portal or the user's gamer may become available only
    // later. Once a player is seated the call returns at its first test.
    SeatPrimaryPlayer();
    return 0.0f;
}

void NetSetup::SeatPrimaryPlayer()
{
    // Any seated player, a computer one included, stops the seating, so it never adds to a lobby
    // already set up. An active session or a portal that is not running stops it too.
    if (GetNumPlayers() != 0 || Platform::GetConfab().IsActive() ||
        Platform::GetPortal().GetResult() != HuxPlatform::kResult_Running)
        return;
    const uint32_t primary = UserMan::GetPrimaryUser();
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(primary).GetGamerHandle();
    if (!gamer.IsValid())
        return;
    const int32_t seat = AddLocalPlayer(gamer.GetName(false));
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const UserTeam* team = teams != nullptr ? teams->GetSelectedTeam(primary) : nullptr;
    // A null team is not passed on, because SetPlayerUserTeam would replace it with the save's
    // default team. Here the entry keeps the team AddPlayer gave it.
    if (team != nullptr)
        SetPlayerUserTeam(seat, 0, team);
}

int32_t NetSetup::AddLocalPlayer(const char* name)
{
    return AddPlayer(name, false);
}

int32_t NetSetup::AddLocalAIPlayer()
{
    return AddPlayer(nullptr, true);
}

int32_t NetSetup::AddPlayer(const char* name, bool computer)
{
    const uint32_t seat = GetNumPlayers();
    if (seat >= kLocalPlayers)
        return -1;
    XString chosen(name != nullptr ? name : "");
    // A computer player gets a generated name whatever was passed in; a human player only when the
    // name is empty.
    if (computer || chosen.IsEmpty())
    {
        // The lowest number from 2 up that no seated player's default name holds.
        uint32_t number = 2;
        // Each pass tests one number against all the seated names, and "Player" and "CPU" share
        // the numbering: with "Player2" and "CPU3" seated the next is 4. A seat blocks at most one
        // number, so the search ends by 5.
        for (bool taken = true; taken; )
        {
            taken = false;
            for (const LocalPlayer& other : m_localPlayers)
                if (other.used && (NumberAfter(other.name, "Player") == number || NumberAfter(other.name, "CPU") == number))
                    taken = true;
            if (taken)
                ++number;
        }
        chosen.Format(computer ? "CPU%u" : "Player%u", number);
    }
    LocalPlayer& player = m_localPlayers[seat];
    // Starts from a blank entry, so nothing of an earlier occupant survives in the team or the
    // options.
    player = LocalPlayer();
    player.used = true;
    player.computer = computer;
    player.name = chosen;
    player.options[kPlayerTeam].choices = Choices{{player.team.GetDisplayTeamName(), 0}};
    player.options[kPlayerAI].choices = Numbered(1, kSkillLevels);
    player.options[kPlayerAI].selected = kDefaultSkill;
    player.options[kPlayerColour].choices = Numbered(1, kColours);
    // Seats 0 to 3 start on positions 0 to 3, so players begin with different colours until
    // someone changes one.
    player.options[kPlayerColour].selected = static_cast<int32_t>(seat % kColours);
    player.options[kPlayerSkurlCount].choices = Numbered(1, kMostSkurls);
    // Selections are positions, not values: 3 selects the choice "4", the largest creature count.
    player.options[kPlayerSkurlCount].selected = static_cast<int32_t>(kMostSkurls) - 1;
    for (int32_t k = 0; k < kPlayerOptionKeys; ++k)
        player.options[k].key = kPlayerOptionKeyBase + static_cast<int32_t>(seat) * kPlayerOptionKeys + k;
    m_localPlayerMarks[seat].Raise();
    return int32_t(seat);
}

void NetSetup::RemoveLocalPlayer(int32_t player)
{
    if (!IsLocalPlayerPresent(player))
        return;
    // Closes the gap from the front: removing player 1 moves entry 2 to 1 and entry 3 to 2.
    // Generated names move unchanged, so "Player3" keeps its name in its new place.
    for (uint32_t i = static_cast<uint32_t>(player); i + 1 < kLocalPlayers; ++i)
    {
        m_localPlayers[i] = m_localPlayers[i + 1];
        // The copied options still carry the keys of the entry they came from, so they are
        // renumbered. An option moved from entry 2 to entry 1 goes from key 68 to 64.
        for (int32_t k = 0; k < kPlayerOptionKeys; ++k)
            m_localPlayers[i].options[k].key = kPlayerOptionKeyBase + static_cast<int32_t>(i) * kPlayerOptionKeys + k;
        m_localPlayerMarks[i].Raise();
    }
    // The shift copies but does not empty the last entry. Left as it was, a full lobby would show
    // its last player twice.
    m_localPlayers[kLocalPlayers - 1] = LocalPlayer();
    m_localPlayerMarks[kLocalPlayers - 1].Raise();
    for (LobbyOptionTable& table : m_tables)
        table.MarkChanged();
}

XString NetSetup::GetLocalPlayerName(int32_t player) const
{
    return IsLocalPlayerPresent(player) ? m_localPlayers[player].name : XString("");
}

const UserTeam* NetSetup::GetLocalPlayerTeam(int32_t player) const
{
    // The pointer belongs to the entry, not to the player: after RemoveLocalPlayer it shows the
    // team of whoever moved down into that entry.
    return IsLocalPlayerPresent(player) ? &m_localPlayers[player].team : nullptr;
}

void NetSetup::SetLocalPlayerTeam(int32_t player, const UserTeam& team)
{
    if (!IsLocalPlayerPresent(player))
        return;
    m_localPlayers[player].team = team;
    m_localPlayerMarks[player].Raise();
}
