// What the round logic, the tallies, the creature manager and crafting report to the profile
// service, turned into changes of the signed-in player's own profile.
#include <cstdio>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetServerTime.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxStringHelpers.h"

using HuxScript::Datum;

namespace
{
bool IsUnrankedType(uint32_t type)
{
    return type == 3 || type == 4;
}
// Type 1 is paid from the 1v1 amounts and type 2 from the 4P ones. A type outside 1 to 4 is
// neither ranked nor unranked, and the online match end then changes nothing.
bool IsRankedType(uint32_t type)
{
    return type == 1 || type == 2;
}

// The first alliance that still has a team in play; -1 when none has (a draw).
int32_t WinningAlliance(TeamLogic* logic)
{
    // Meaningful only once the match is decided: with alliances 1 and 2 both still alive it would
    // answer 1.
    for (uint32_t a = 0; a < MatchSpec::GetNumAlliances(); ++a)
        if (logic->IsAllianceAlive(a))
            return int32_t(a);
    return -1;
}

// The player index of the lobby's active gamer; kNoPlayer when none plays.
uint32_t ActivePlayer()
{
    return GamerPlayerIndex(NetSetup::GetActiveGamer());
}

bool IsFortMatch()
{
    return WS_System::GetInstance()->IsFortMode();
}
} // namespace

void ProfileMan::OnOnlineMatchEnd()
{
    TeamLogic* logic = TeamLogic::Get();
    const NetSetup* lobby = NetSetup::GetInstance();
    const BaseRoundStats* stats = BaseRoundStats::GetInstance();
    PlayerProfile* own = m_own.get();
    if (logic == nullptr || lobby == nullptr || stats == nullptr || own == nullptr)
        return;
    const uint32_t type = lobby->GetGameType();
    const uint32_t player = ActivePlayer();
    if (player == UserMan::kNoPlayer)
        return;
    const int32_t alliance = MatchSpec::GetTeamAlliance(player);
    const int32_t place = stats->GetAlliancePlacing(uint32_t(alliance));
    const int32_t winner = WinningAlliance(logic);
    // The draw is settled before the placing or the winner is looked at, so the code below can
    // count on a real winning alliance.
    if (winner < 0)
    {
        if (IsUnrankedType(type))
        {
            own->AddXP(m_xpRewards[MultiplayerUnrankedDraw]);
            own->RaiseCounter(PlayerProfile::UnrankedDraws);
        }
        else if (IsRankedType(type))
            OnRankedDraw(type);
        return;
    }
    if (IsUnrankedType(type))
    {
        if (winner == alliance)
            OnUnrankedWin();
        else
        {
            own->RaiseCounter(PlayerProfile::UnrankedLost);
            own->AddXP(m_xpRewards[MultiplayerUnrankedLoss]);
        }
        return;
    }
    if (!IsRankedType(type))
        return;
    // Ranked results go by placing, where 0 is first, while unranked ones compare alliances. A
    // defeat raises no lost counter here, because the loss was already counted as the match
    // started and only a win or a draw takes it back.
    if (place != 0)
        own->SetWinStreak(0);
    else
        OnRankedWin();
    // OnRankedWin adds no XP, unlike OnUnrankedWin, so the ranked amount is paid here for wins and
    // defeats alike. In a type 2 match, place 2 ends the streak and pays Multiplayer4P3rd; a place
    // outside 0 to 3 pays nothing.
    if (type == 2)
    {
        static constexpr XPReward kPlaces[] = {Multiplayer4P1st, Multiplayer4P2nd, Multiplayer4P3rd, Multiplayer4P4th};
        if (place >= 0 && place < 4)
            own->AddXP(m_xpRewards[kPlaces[place]]);
    }
    else
        own->AddXP(m_xpRewards[place == 0 ? Multiplayer1v1Win : Multiplayer1v1Loss]);
}

void ProfileMan::OnRankedDraw(uint32_t gameType)
{
    PlayerProfile* own = m_own.get();
    if (own == nullptr)
        return;
    // Every type other than 1 is paid as a 4P draw, so callers must pass a ranked type.
    own->AddXP(m_xpRewards[gameType == 1 ? Multiplayer1v1Draw : Multiplayer4PDraw]);
    own->RaiseCounter(PlayerProfile::RankedDraws);
    own->SetWinStreak(0);
    // The loss counted as the match started is taken back.
    own->LowerCounter(PlayerProfile::RankedLost);
}

void ProfileMan::OnRankedWin()
{
    PlayerProfile* own = m_own.get();
    if (own == nullptr)
        return;
    // Must come before the streak is read below, so that the new win is added to the restored
    // streak: one restored to 4 becomes 5.
    own->RestoreWinStreak();
    own->LowerCounter(PlayerProfile::RankedLost);
    own->RaiseCounter(PlayerProfile::RankedWon);
    own->SetWinStreak(own->GetWinStreak() + 1);
    uint32_t year = 0, month = 0, day = 0;
    // Without a server date the win still counts and the last win date keeps its earlier value.
    if (const NetServerTime* time = NetServerTime::GetInstance(); time != nullptr && time->GetLocalDate(&year, &month, &day))
        own->SetLastWinDate(year, month, day);
    if (IsFortMatch())
        own->SetOnlineFortsWon(own->GetOnlineFortsWon() + 1);
}

void ProfileMan::OnUnrankedWin()
{
    PlayerProfile* own = m_own.get();
    if (own == nullptr)
        return;
    own->RaiseCounter(PlayerProfile::UnrankedWon);
    own->AddXP(m_xpRewards[MultiplayerUnrankedWin]);
    if (IsFortMatch())
        own->SetOnlineFortsWon(own->GetOnlineFortsWon() + 1);
}

void ProfileMan::OnLocalMatchEnd()
{
    TeamLogic* logic = TeamLogic::Get();
    PlayerProfile* own = m_own.get();
    if (logic == nullptr || NetSetup::GetInstance() == nullptr || BaseRoundStats::GetInstance() == nullptr ||
        own == nullptr)
        return;
    const uint32_t player = ActivePlayer();
    if (player == UserMan::kNoPlayer)
        return;
    const int32_t alliance = MatchSpec::GetTeamAlliance(player);
    const int32_t winner = WinningAlliance(logic);
    // A local match pays the unranked amounts but raises no won, lost or draw counter and leaves
    // the streak alone. The draw is tested first, so a winner of -1 is not compared with the
    // player's alliance.
    own->AddXP(m_xpRewards[winner < 0 ? MultiplayerUnrankedDraw
                           : winner == alliance ? MultiplayerUnrankedWin
                                                : MultiplayerUnrankedLoss]);
}

void ProfileMan::OnMissionReplayed(bool firstCompletion)
{
    if (m_own != nullptr && !firstCompletion)
        m_own->AddXP(m_xpRewards[CampaignMissionReplayed]);
}

void ProfileMan::SaveOwnProfile()
{
    // Before the record has read its save, writing it would put a fresh record over the stored
    // one; the update saves it once the read is done.
    if (m_own == nullptr || !m_own->IsLocalLoadDone())
        return;
    // Written before the upload is scheduled, because scheduling builds the upload document at
    // once and takes part of it from the main save data.
    m_own->SaveToSave();
    m_own->ScheduleUpload();
}

bool ProfileMan::IsOwnOnlineTeam(int32_t team) const
{
    // A negative team would become a huge index in the cast below. The own profile is used
    // unchecked, so the caller must have made sure there is one.
    if (team < 0)
        return false;
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(uint32_t(team));
    return rival.IsValid() && rival.GetLocalGamer().GetServerCode() == m_own->GetPlayerCode();
}

void ProfileMan::OnSkurlKilled(int32_t victim, int32_t turnSkurl, int32_t equip)
{
    // The session tallies come ahead of the checks, so they rise even without a lobby or an own
    // profile.
    ++m_kills;
    if (equip >= 0 && uint32_t(equip) < kEquipCount)
        ++m_killsByEquip[equip];
    const NetSetup* lobby = NetSetup::GetInstance();
    if (TeamLogic::Get() == nullptr || lobby == nullptr || m_own == nullptr || victim < 0 || turnSkurl < 0)
        return;
    const int32_t victimTeam = TeamLogic::GetTeamOfSkurl(uint32_t(victim));
    const int32_t killerTeam = TeamLogic::GetTeamOfSkurl(uint32_t(turnSkurl));
    const bool killerMine = IsOwnOnlineTeam(killerTeam);
    const bool victimMine = IsOwnOnlineTeam(victimTeam);
    const auto rivalSet = [](int32_t team) { return team >= 0 && UserMan::GetPlayerRival(uint32_t(team)).IsValid(); };
    // One side without a valid rival is enough to make the whole kill local, and a local kill does
    // not reach the ranked and unranked counters at the end.
    const bool local = !rivalSet(victimTeam) || !rivalSet(killerTeam);
    if (local)
    {
        // A local match counts only the vehicle kills of the team this device's player plays.
        const NetServer* server = NetServer::GetInstance();
        const HuxPlatform::Gamer gamer =
            killerTeam >= 0 ? UserMan::GetPlayerGamerSibling(uint32_t(killerTeam)).GetGamerHandle() : HuxPlatform::Gamer();
        if (server == nullptr || !gamer.IsValid() || gamer.GetServerCode() != server->GetServerCode())
            return;
    }
    // The creature whose turn it is gets the credit. The weapon must be a vehicle one and the
    // creature still in its vehicle when the report comes, since the vehicle's type picks the
    // counter; kills within one team do not count.
    if (killerTeam != victimTeam && equip >= 0 && IsVehicleWeaponEquip(uint32_t(equip)))
        if (SkurlMan* skurls = SkurlMan::GetInstance())
            if (Skurl* creature = static_cast<Skurl*>(skurls->GetSkurl(uint32_t(turnSkurl))))
            {
                const bool counts = local ? !MatchSpec::IsTeamComputer(uint32_t(killerTeam)) : killerMine;
                if (counts && creature->IsInVehicle())
                    if (const BaseVehicle* vehicle = creature->GetVehicle())
                        m_own->AddVehicleKill(vehicle->GetVehicleType());
            }
    if (local || !lobby->IsConfabConnected())
        return;
    const uint32_t type = lobby->GetGameType();
    if (!IsRankedType(type) && !IsUnrankedType(type))
        return;
    const bool ranked = IsRankedType(type);
    // Kills and deaths are judged separately. When the player's creature dies by the player's own
    // team, only the death counts; when two other teams are involved, neither counter moves.
    if (killerMine && !victimMine)
        m_own->RaiseCounter(ranked ? PlayerProfile::RankedKills : PlayerProfile::UnrankedKills);
    if (victimMine)
        m_own->RaiseCounter(ranked ? PlayerProfile::RankedDeaths : PlayerProfile::UnrankedDeaths);
}

void ProfileMan::OnVehicleTime(uint32_t vehicleType, float seconds)
{
    // The type indexes the profile's totals per vehicle, so 0 or 4 must not get through.
    if (m_own != nullptr && vehicleType >= 1 && vehicleType <= 3)
        m_own->AddVehicleTime(vehicleType, seconds);
}

void ProfileMan::OnWeaponCrafted(uint32_t player, uint32_t equip)
{
    if (m_own == nullptr)
        return;
    const HuxPlatform::Gamer gamer = UserMan::GetPlayerGamerSibling(player).GetGamerHandle();
    // Several players can craft on one device; only the one whose server code matches the own
    // profile is counted.
    if (!gamer.IsValid() || gamer.GetServerCode() != m_own->GetPlayerCode())
        return;
    if (equip >= PlayerProfile::kCraftedIndexEnd)
    {
        HuxDebugPrintf("Crafted equipment %u is past the crafted counts; not counted\n", equip);
        return;
    }
    // Runs before the counts are read, so that the key made below is looked up in the current
    // layout.
    m_own->MigrateCraftedCounts();
    const uint64_t code = gamer.GetGamerCode();
    HuxPtr<Datum> copy = SaveData::LockMainData(code);
    // A failed lock returns without unlocking. Once the lock is held, every way out has to pass
    // the Unlock at the end.
    if (!copy)
        return;
    Datum* counts = copy->FindNext("CraftedWeaponCount", nullptr);
    if (counts == nullptr)
    {
        counts = copy->AddChild("CraftedWeaponCount", "");
        // A section without the layout keys would be read as an older layout's and moved.
        PlayerProfile::MarkCurrentLayout(copy.Get());
    }
    char key[16];
    std::snprintf(key, sizeof(key), "e%u", equip);
    Datum* count = counts->FindNext(key, nullptr);
    if (count == nullptr)
        count = counts->AddChild(key, "0");
    // Starts at 0, so a weapon's first crafting turns its new "0" entry into 1.
    uint32_t value = 0;
    HuxScript::ToNumber(count, &value);
    HuxScript::SetNumber(counts, key, value + 1);
    // The count was raised in the copy only, and this puts it into the save data. The top list is
    // refreshed afterwards so that it can take in the new count.
    SaveData::SetMainData(code, copy.Get());
    m_own->RefreshTopCrafted();
    SaveData::Unlock();
}

void ProfileMan::AddPendingMilestone(const char* name)
{
    // The name is only queued here; the profile accepts it during its next update.
    if (m_own != nullptr && name != nullptr)
        m_own->AddPendingMilestone(name);
}

bool ProfileMan::HasFlaggedGamer() const
{
    for (const HuxPlatform::Gamer& gamer : Platform::GetPortal().GetGamers())
        if (gamer.HasFlag(kFlaggedGamerStatus))
            return true;
    return false;
}
