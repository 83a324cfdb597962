#include "Skurls/Online/NetSetup.h"

#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"
#include "host/DataPage.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_NetSetup = {0xF8389F04, 0x9469, 0x4396, {0xB0, 0x30, 0xB2, 0x06, 0x68, 0xAD, 0x75, 0xA2}};

HUX_GAME_CLASS_RECORD(NetSetup, XServiceClass, Service)

namespace
{
uint32_t s_matchKind = 0;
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

IXUnknown* NetSetup::Create()
{
    NetSetup* service = new NetSetup;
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
    s_pInstance = this;
}

NetSetup::~NetSetup()
{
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
    MatchSpec::SetNetworkGameOverride(on);
}

int32_t NetSetup::GetOption(int32_t) const
{
    return kNoOption;
}

uint32_t NetSetup::GetOptionValue(int32_t) const
{
    return 0;
}

XString NetSetup::GetOptionChoiceName(int32_t, int32_t) const
{
    return XString(" ");
}

bool NetSetup::IsPlayerAI(int32_t) const
{
    return false;
}

int32_t NetSetup::GetPlayerAILevelKey(int32_t) const
{
    return kNoOption;
}

int32_t NetSetup::GetPlayerSkurlCountKey(int32_t) const
{
    return kNoOption;
}

int32_t NetSetup::GetPlayerOptionKey(int32_t) const
{
    return kNoOption;
}

UserTeam NetSetup::GetPlayerUserTeam(int32_t, uint32_t) const
{
    return UserTeam();
}

uint32_t NetSetup::GetSchemeWeapon(uint32_t) const
{
    return kNoSchemeWeapon;
}

const Scheme& NetSetup::GetMatchScheme() const
{
    return g_EmptyScheme;
}

const HuxPlatform::Gamer* NetSetup::GetPlayerGamer(int32_t) const
{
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
    m_inPlay = false;
    SendUmpirePage("UmpireLeavePlay", kUmpireLeaveGophid);
    const HuxPlatform::Confab session = Platform::GetConfab();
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

void NetSetup::GetFortPlayers(int32_t* players, uint32_t n) const
{
    for (uint32_t i = 0; i < n; ++i)
        players[i] = -1;
    for (uint32_t player = 0; player < GetNumPlayers(); ++player)
    {
        const int32_t slot = GetPlayerFortSlot(static_cast<int32_t>(player));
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
    // No answer is awaited yet: the request ends at once.
    Platform::GetPortal().SendRequest(page);
}

uint32_t NetSetup::GetRoundsToWin() const
{
    // The rounds-to-win choice is stored as its count.
    return GetOption(kRoundsToWinOption) == kNoOption ? 0u : GetOptionValue(kRoundsToWinOption);
}

void NetSetup::ClearLocalPlayers()
{
    for (LocalPlayer& player : m_localPlayers)
        player = LocalPlayer();
}

bool NetSetup::IsLocalPlayerPresent(int32_t player) const
{
    return player >= 0 && player < int32_t(kLocalPlayers) && m_localPlayers[player].used;
}

int32_t NetSetup::AddLocalPlayer(const char* name)
{
    for (uint32_t i = 0; i < kLocalPlayers; ++i)
    {
        LocalPlayer& player = m_localPlayers[i];
        if (player.used)
            continue;
        player = LocalPlayer();
        player.used = true;
        player.name = name != nullptr ? name : "";
        m_localPlayerMarks[i].Raise();
        return int32_t(i);
    }
    return -1;
}

XString NetSetup::GetLocalPlayerName(int32_t player) const
{
    return IsLocalPlayerPresent(player) ? m_localPlayers[player].name : XString("");
}

const UserTeam* NetSetup::GetLocalPlayerTeam(int32_t player) const
{
    return IsLocalPlayerPresent(player) ? &m_localPlayers[player].team : nullptr;
}

void NetSetup::SetLocalPlayerTeam(int32_t player, const UserTeam& team)
{
    if (!IsLocalPlayerPresent(player))
        return;
    m_localPlayers[player].team = team;
    m_localPlayerMarks[player].Raise();
}
