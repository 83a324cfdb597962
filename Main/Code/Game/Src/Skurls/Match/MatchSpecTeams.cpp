// The match description's team, creature and alliance accessors, the display names and the
// reward slots with their rank caches.
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/RewardSlots.h"

namespace
{
// The gamer status flag that lets a network game show the lobby's names.
constexpr uint32_t kGamerFlag_LobbyNames = 7;

// Goes from the match player to the user behind it and then to the team that user has selected.
// The callers treat null as no selection and fall back to the match's own fields.
const UserTeam* SelectedTeamOfPlayer(uint32_t t)
{
    return UserTeamMan::GetInstance()->GetSelectedTeam(UserMan::GetPlayerUser(t));
}
} // namespace

// ---- names ----

bool MatchSpec::GetNetworkName(uint32_t t, const XString& restricted, const XString& title, int32_t skurl,
                               XString* name)
{
    // False tells the caller to choose the name by its own rules, and name is left untouched on
    // every such path. True means name has been filled.
    if (!IsNetworkGame())
        return false;
    const uint32_t primary = UserMan::GetPrimaryUser();
    if (!UserMan::IsUserActive(primary))
        return false;
    // The flag is tested on the primary user, who is looking at the names, and not on player t,
    // whose name is wanted.
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(primary).GetGamerHandle();
    const NetSetup* lobby = NetSetup::GetInstance();
    // The order matters: the flag is asked for only when the gamer is valid, and the lobby is used
    // below only after this null test.
    if (!gamer.IsValid() || !gamer.HasFlag(kGamerFlag_LobbyNames) || lobby == nullptr)
        return false;
    // The lobby player of match player t: by its session participant, else by its gamer.
    int32_t player = -1;
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(t);
    if (rival.IsValid())
        player = lobby->FindPlayerByCode(rival.GetRivalCode());
    else
    {
        const HuxPlatform::Gamer playerGamer = UserMan::GetPlayerGamerSibling(t).GetGamerHandle();
        if (playerGamer.IsValid())
            player = lobby->FindPlayerByCode(playerGamer.GetGamerCode());
    }
    // player is still -1 here if neither the rival nor the gamer was valid, and the lobby is asked
    // about it all the same. Anyone not local is shown under the restricted name.
    if (!lobby->IsPlayerLocal(player))
    {
        *name = restricted;
        return true;
    }
    // The local team by the name as the player typed it.
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    // The search goes by owner and exact team title, and the first match wins. The title
    // identifies the team even when a skurl's name is wanted, since that name is reached through
    // its team: skurl -1 gives the team's name, 0 the name of its first skurl.
    for (uint32_t i = 0; i < teams->GetNumTeams(); ++i)
    {
        const UserTeam* team = teams->GetTeam(i);
        if (team->GetOwner() != primary || team->GetTeamName() != title)
            continue;
        *name = skurl < 0 ? team->GetTeamName() : team->GetSkurlName(static_cast<uint32_t>(skurl));
        return true;
    }
    return false;
}

// The sources are tried in order: the network name, the display name of the player's selected
// team, the translated title, and the title as written. The first that applies is returned.
XString MatchSpec::GetTeamName(uint32_t t)
{
    MatchTeam& team = Team(t);
    XString name;
    if (GetNetworkName(t, Read(team.UGCRestrictedName), Read(team.m_Title.Content), -1, &name))
        return name;
    // A player team without a selection is not an error; it drops through to the title stored in
    // the match.
    if (Read(team.IsPlayerTeam))
        if (const UserTeam* selected = SelectedTeamOfPlayer(t))
            return selected->GetDisplayTeamName();
    if (Read(team.m_Title.IsIdent))
        return Gui::Translate(Read(team.m_Title.Content));
    return Read(team.m_Title.Content);
}

// Follows the same order as GetTeamName. The team's title is passed along with the skurl index
// because GetNetworkName finds the local team by it; the skurl's own title serves only as the last
// fallback.
XString MatchSpec::GetSkurlName(uint32_t t, uint32_t c)
{
    MatchTeam& team = Team(t);
    MatchTeamSkurl& skurl = Skurl(t, c);
    XString name;
    if (GetNetworkName(t, Read(skurl.UGCRestrictedName), Read(team.m_Title.Content), static_cast<int32_t>(c),
                       &name))
        return name;
    if (Read(team.IsPlayerTeam))
        if (const UserTeam* selected = SelectedTeamOfPlayer(t))
            return selected->GetDisplaySkurlName(c);
    if (Read(skurl.m_Title.IsIdent))
        return Gui::Translate(Read(skurl.m_Title.Content));
    return Read(skurl.m_Title.Content);
}

// The flag and the text belong together: GetTeamName reads IsIdent to decide whether Content is an
// identifier to translate or text to show as it is.
void MatchSpec::SetTeamTitle(uint32_t t, bool isIdent, const XString& text)
{
    MatchTeam& team = Team(t);
    Write(team.m_Title.IsIdent, isIdent);
    Write(team.m_Title.Content, text);
}

void MatchSpec::SetSkurlTitle(uint32_t t, uint32_t c, bool isIdent, const XString& text)
{
    MatchTeamSkurl& skurl = Skurl(t, c);
    Write(skurl.m_Title.IsIdent, isIdent);
    Write(skurl.m_Title.Content, text);
}

// ---- the team's look and sound ----

uint32_t MatchSpec::GetTeamColour(uint32_t t)
{
    return *TeamColourTable::Get(GetTeamColourIndex(t));
}

// own is a reference to the match's field, not a value already read, so Read is applied to the
// field itself and only when no selected team supplies the choice.
XString MatchSpec::GetTeamChoice(uint32_t t, uint32_t choice, const XString& own)
{
    if (Read(Team(t).IsPlayerTeam))
        if (const UserTeam* selected = SelectedTeamOfPlayer(t))
            return selected->GetCosmeticKey(static_cast<UserTeam::CosmeticKey>(choice));
    return Read(own);
}

// This getter and the four after it differ only in the pair they pass: the key for the selected
// team and the match field that stands in for it. Both must mean the same choice.
XString MatchSpec::GetTeamSpeechBank(uint32_t t)
{
    return GetTeamChoice(t, UserTeam::kSpeechBank, Team(t).SpeechBank);
}

XString MatchSpec::GetTeamGravestone(uint32_t t)
{
    return GetTeamChoice(t, UserTeam::kGravestones, Team(t).GravestoneGID);
}

XString MatchSpec::GetTeamHeadAttachment(uint32_t t)
{
    return GetTeamChoice(t, UserTeam::kHeadAttachment, Team(t).HeadAttachmentGID);
}

XString MatchSpec::GetTeamVictoryDance(uint32_t t)
{
    return GetTeamChoice(t, UserTeam::kVictoryDance, Team(t).VictoryDanceAnim);
}

XString MatchSpec::GetTeamFanFare(uint32_t t)
{
    return GetTeamChoice(t, UserTeam::kFanFare, Team(t).FanFareGID);
}

// ---- computer players, bonuses, creatures ----

void MatchSpec::SetTeamAICharacter(uint32_t t, const XString& text)
{
    // An index past the capacity is ignored here, whereas the two readers below answer such an
    // index from team 0.
    if (t < kMatchTeamCapacity)
        Write(Team(t).AICharacter, text);
}

XString MatchSpec::GetTeamAICharacter(uint32_t t)
{
    return Read(Team(t < kMatchTeamCapacity ? t : 0).AICharacter);
}

bool MatchSpec::IsTeamComputer(uint32_t t)
{
    // There is no separate flag for computer players: a team counts as one exactly when its
    // AICharacter text is not empty. Setting an empty text therefore makes it human again.
    return !Read(Team(t < kMatchTeamCapacity ? t : 0).AICharacter).IsEmpty();
}

void MatchSpec::SetTeamBonuses(uint32_t t, uint8_t sauce, uint8_t paste, uint8_t seeds, uint8_t tears)
{
    MatchTeam& team = Team(t);
    Write(team.BonusSauce, sauce);
    Write(team.BonusPaste, paste);
    Write(team.BonusSeeds, seeds);
    Write(team.BonusTears, tears);
}

void MatchSpec::GetTeamBonuses(uint32_t t, uint8_t* sauce, uint8_t* paste, uint8_t* seeds, uint8_t* tears)
{
    const MatchTeam& team = Team(t);
    Fill(sauce, team.BonusSauce);
    Fill(paste, team.BonusPaste);
    Fill(seeds, team.BonusSeeds);
    Fill(tears, team.BonusTears);
}

void MatchSpec::SetTeamSkurlCount(uint32_t t, uint32_t n)
{
    MatchTeam& team = Team(t);
    // The skurl list is nested in the team, so its descriptor comes from the team record and not
    // from the match record.
    SetCount(kMatchTeamRecord.fields[kMatchTeamIndex_Skurls], &team.Skurls, n);
}

// Sums over the skurls the team counts, so a team with none gives 0.
uint32_t MatchSpec::GetTeamTotalHealth(uint32_t t)
{
    uint32_t total = 0;
    const uint32_t count = GetTeamSkurlCount(t);
    for (uint32_t c = 0; c < count; ++c)
        total += GetSkurlHealth(t, c);
    return total;
}

// ---- rewards and ranks ----

void MatchSpec::SetTeamRewardSlots(uint32_t t, const RewardSlots& rewards)
{
    if (t < GetNumTeams())
    {
        MatchTeam& team = Team(t);
        // The count is raised to the full capacity because GetTeamRewardSlots reads back only as
        // many slots as are counted.
        SetCount(kMatchTeamRecord.fields[kMatchTeamIndex_RewardSlots], &team.RewardSlots,
                 kMatchRewardSlotCapacity);
        for (uint32_t i = 0; i < kMatchRewardSlotCapacity; ++i)
            Write(team.RewardSlots.Slots[i], rewards.At(i));
    }
    // The cached ranks are derived from the rewards, so they are dropped after the slots change;
    // otherwise HasRank would go on giving the old answer. This happens even when t is out of
    // range and nothing was written.
    ClearRankCaches();
}

void MatchSpec::GetTeamRewardSlots(uint32_t t, RewardSlots* rewards)
{
    // Clearing first means that every early return leaves an empty set and not the caller's old
    // contents.
    rewards->Clear();
    if (t >= GetNumTeams())
        return;
    // A human team in a mission plays with its player's own team and what that has earned.
    if (GetMatchType() != 0 && GetTeamAICharacter(t).IsEmpty())
    {
        // The selection is the primary user's, whatever t is. The slots stored in the match are
        // not consulted on this path, and without a selected team the result stays empty.
        if (const UserTeam* selected = UserTeamMan::GetInstance()->GetSelectedTeam(UserMan::GetPrimaryUser()))
            *rewards = selected->GetRewards();
        return;
    }
    MatchTeam& team = Team(t);
    const uint32_t count = Read(team.RewardSlots.Count);
    for (uint32_t i = 0; i < count; ++i)
        rewards->Set(i, Read(team.RewardSlots.Slots[i]));
}

// In the cache, -1 means not yet worked out, 0 no and 1 yes. The first call for a team gathers its
// rewards and stores the answer; later calls return it without looking at the rewards until the
// caches are cleared.
bool MatchSpec::HasRank(uint32_t t, int32_t* cache, const char* reward)
{
    // The caches hold the four teams; another index is answered afresh every time.
    if (t < kMatchTeamCapacity && cache[t] != -1)
        return cache[t] != 0;
    RewardSlots rewards;
    GetTeamRewardSlots(t, &rewards);
    const bool has = rewards.Contains(reward);
    if (t < kMatchTeamCapacity)
        cache[t] = has ? 1 : 0;
    return has;
}

bool MatchSpec::HasRank1(uint32_t t)
{
    // Each reward name needs a cache of its own, since the cache is indexed by team alone and a
    // shared one would mix the answers.
    return HasRank(t, g_Ms.m_rank1, "Rank1");
}

bool MatchSpec::HasRank5(uint32_t t)
{
    return HasRank(t, g_Ms.m_rank5, "Rank5");
}

// ---- alliances ----

void MatchSpec::SetAllianceTeamCount(uint32_t a, uint32_t n)
{
    MatchAlliance& alliance = Alliance(a);
    SetCount(kMatchAllianceRecord.fields[kMatchAllianceIndex_Teams], &alliance.Teams, n);
}

// Writes the team into place k without changing the count, so SetAllianceTeamCount has to cover k
// for the searches below to see it.
void MatchSpec::SetAllianceTeam(uint32_t a, uint32_t k, uint32_t t)
{
    Write(Slot(Alliance(a).Teams, k), t);
}

uint32_t MatchSpec::GetAllianceTeam(uint32_t a, uint32_t k)
{
    return Read(Slot(Alliance(a).Teams, k));
}

// Returns the lowest alliance that lists the team, so one listed twice belongs to the first; -1
// means that no alliance lists it.
int32_t MatchSpec::GetTeamAlliance(uint32_t t)
{
    const uint32_t alliances = GetNumAlliances();
    for (uint32_t a = 0; a < alliances; ++a)
    {
        const uint32_t teams = GetAllianceTeamCount(a);
        for (uint32_t k = 0; k < teams; ++k)
            if (GetAllianceTeam(a, k) == t)
                return static_cast<int32_t>(a);
    }
    return -1;
}

bool MatchSpec::AreTeamsAllied(uint32_t t1, uint32_t t2)
{
    // Indices past the capacity are turned away before any lookup. A valid team compared with
    // itself gives true.
    if (t1 >= kMatchTeamCapacity || t2 >= kMatchTeamCapacity)
        return false;
    return GetTeamAlliance(t1) == GetTeamAlliance(t2);
}

// The three alliance tests look at the listed teams from the last to the first.
bool MatchSpec::IsAllianceAllComputer(uint32_t a)
{
    // The test compares k before lowering it, which lets an unsigned index run down to 0 without
    // wrapping: a count of 3 visits 2, 1 and 0, and a count of 0 visits nothing.
    for (uint32_t k = GetAllianceTeamCount(a); k-- > 0;)
        if (!IsTeamComputer(GetAllianceTeam(a, k)))
            return false;
    return true;
}

bool MatchSpec::IsAllianceAllHuman(uint32_t a)
{
    for (uint32_t k = GetAllianceTeamCount(a); k-- > 0;)
        if (IsTeamComputer(GetAllianceTeam(a, k)))
            return false;
    // An alliance without teams gets here at once, so it passes as all human and as all computer
    // alike.
    return true;
}

// The exact opposite of IsAllianceAllComputer: it stops at the first team without an AICharacter,
// and an alliance without teams gives false.
bool MatchSpec::AllianceHasHuman(uint32_t a)
{
    for (uint32_t k = GetAllianceTeamCount(a); k-- > 0;)
        if (!IsTeamComputer(GetAllianceTeam(a, k)))
            return true;
    return false;
}
