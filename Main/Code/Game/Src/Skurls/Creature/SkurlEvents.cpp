// The creature's damage, death and turn events: pending damage and its application, the
// explosions that reach it, its three ways to die (on land, drowning, its own kamikaze), poison,
// surrender, victory, and what the creature manager tells it at the start and end of its turn
// and of the retreat. Most of it leaves a trigger bit for the next update, which passes the
// speech triggers to the speech manager and the replay events to the replay recorder; a
// creature of a computer player's simulation raises none of them.

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
constexpr int32_t kLowHealthMost = 29;
// The camera's interest while a death explosion is due.
constexpr int32_t kInterest_High = 9;
constexpr uint32_t kCondition_Poisoned = 0;
constexpr uint32_t kCondition_LowHealth = 1;
constexpr uint32_t kCondition_TookFallDamage = 2;
constexpr int32_t kPoser_Dying = 10;
constexpr int32_t kPoser_Surrender = 16;
constexpr int32_t kSpeech_RevengeHit = 44;
constexpr uint32_t kTally_Death = 1;
constexpr uint32_t kTally_Drowning = 2;
constexpr uint32_t kTally_Damage = 3;
constexpr uint32_t kTally_Poisoned = 8;
constexpr int32_t kNothingEquip = 50;
constexpr uint32_t kCommentary_Death = 1;
constexpr uint32_t kCommentary_Drowning = 2;
constexpr int32_t kReason_Land = 0;
constexpr int32_t kReason_Drowned = 4;
constexpr int32_t kReason_Kamikaze = 5;
constexpr int32_t kJump_StraightUp = 0;
constexpr int32_t kJump_Backflip = 2;
// The four input slots whose presses a new turn forgets.
constexpr uint32_t kTurnSlots[] = {Skurl::kInput_JumpPrimary, Skurl::kInput_JumpSecondary, Skurl::kInput_FireWeapon,
                                   Skurl::kInput_EnterExitVehicle};

float Now()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

bool IsComputerTeam(int32_t team)
{
    return team >= 0 && uint32_t(team) < MatchSpec::GetNumTeams() && MatchSpec::IsTeamComputer(uint32_t(team));
}

// A creature event for the tallies; no equipment in use is "Nothing".
TallyGameEvent CreatureTally(uint32_t kind, int32_t skurl, int32_t equip)
{
    TallyGameEvent event;
    event.m_Kind = int32_t(kind);
    event.m_SkurlID = skurl;
    event.m_EquipIndex = equip >= 0 ? equip : kNothingEquip;
    return event;
}

void Tally(TallyGameEvent& event)
{
    event.m_TurnNumber = int32_t(BaseTurnStats::GetTurnNumber());
    if (TallyMan* tallies = TallyMan::GetInstance())
        tallies->OnGameEvent(event);
}
} // namespace

// ---- the triggers the update consumes ----

void Skurl::RaiseBeHitSpeech()
{
    Block& b = m_block;
    const float now = Now();
    if (now - b.lastBeHitSpeech >= m_tuning.beHitSpeechFrequency || b.lastBeHitSpeech == 0.0f)
    {
        b.speech[2] |= kSpeechC_BeHit;
        b.lastBeHitSpeech = now;
    }
}

void Skurl::ConsumeSpeechTriggers()
{
    Block& b = m_block;
    const uint8_t a = b.speech[0];
    const uint8_t bb = b.speech[1];
    const uint8_t c = b.speech[2];
    b.speech[0] = b.speech[1] = b.speech[2] = 0;
    SkurlSpeechMan* speech = SkurlSpeechMan::Get();
    const int32_t id = b.skurlId;
    if ((a & kSpeechA_Jump) != 0 && (b.jumpKind == kJump_StraightUp || b.jumpKind == kJump_Backflip))
    {
        const XVector2f at = GetWorldPosition();
        SoundMan::PlaySoundAt("Skurls/Weapons/SkurlFlip", at);
    }
    if (speech == nullptr)
        return;
    // Table order: byte A bit 0 first, byte C bit 1 last.
    if ((a & kSpeechA_Jump) != 0)
        speech->OnJump(id);
    if ((a & kSpeechA_Drowned) != 0)
        speech->OnDrowned(id);
    if ((a & kSpeechA_WeaponSwap) != 0)
        speech->OnWeaponSwap();
    if ((a & kSpeechA_TurnStart) != 0)
        speech->OnTurnStart(GetHealth());
    if ((a & kSpeechA_ExplosionHit) != 0)
        speech->OnExplosionHit(id);
    if ((a & kSpeechA_RevengeHit) != 0)
        speech->Say(id, kSpeech_RevengeHit, 1);
    if ((a & kSpeechA_VehicleHit) != 0)
        speech->OnHitByVehicleWeapon(id);
    if ((a & kSpeechA_StaticGunHit) != 0)
        speech->OnHitByStaticWeapon(id);
    if ((bb & kSpeechB_Hurt) != 0)
        speech->OnDamage(id, b.events.hurtAmount);
    if ((bb & kSpeechB_VehicleKill) != 0)
        speech->OnKilledByVehicleWeapon(id);
    if ((bb & kSpeechB_StaticGunKill) != 0)
        speech->OnKilledByStaticWeapon(id);
    if ((bb & kSpeechB_Death) != 0)
        speech->OnDeath(id);
    if ((bb & kSpeechB_EnterVehicle) != 0)
        speech->OnEnterVehicle(id, b.vehicleHadOccupant != 0);
    if ((bb & kSpeechB_EnterStaticGun) != 0)
        speech->OnEnterStaticGun(id, b.vehicleHadOccupant != 0);
    if ((bb & kSpeechB_Bounce) != 0)
        speech->OnBounce(id);
    if ((bb & kSpeechB_ThrownFar) != 0)
        speech->OnThrownIntoAir(id);
    if ((c & kSpeechC_Crate) != 0)
        speech->OnCrate(id, b.events.crateKind);
    if ((c & kSpeechC_BeHit) != 0)
        speech->OnBeHit(id);
}

void Skurl::ConsumeReplayEvents()
{
    Block& b = m_block;
    const uint8_t events = b.flagsB & (kB_ReplayBlasted | kB_ReplayDamaged | kB_ReplayEscaped | kB_ReplayTeamGone |
                                       kB_ReplayDied);
    if (events == 0)
        return;
    b.flagsB &= uint8_t(~events);
    ReplayMan* replays = ReplayMan::GetInstance();
    if (replays == nullptr)
        return;
    const XVector2f at = GetWorldPosition();
    const uint64_t where = ReplayMan::PackPosition(at);
    const uint32_t id = uint32_t(b.skurlId);
    // In the order 1, 2, 4, 3, 5.
    if ((events & kB_ReplayBlasted) != 0)
    {
        const float now = Now();
        replays->RecordEvent(kReplayEvent_Blast, where, id, uint32_t(int32_t(now - b.blastStartTime + 0.5f)));
        b.blastStartTime = now;
        const XVector2f here = GetPosition();
        b.blastStartPosition[0] = here.x;
        b.blastStartPosition[1] = here.y;
    }
    if ((events & kB_ReplayDamaged) != 0)
        replays->RecordDamage(id, uint32_t(b.events.replayDamage), where);
    if ((events & kB_ReplayTeamGone) != 0)
        replays->RecordEvent(kReplayEvent_TeamFirst, where, id, 0);
    if ((events & kB_ReplayEscaped) != 0)
        replays->RecordEvent(kReplayEvent_Notable, where, id, 0);
    if ((events & kB_ReplayDied) != 0)
        replays->RecordKill(id, uint32_t(b.events.deathReason), b.events.diedCurrent, where);
}

// ---- pending damage and damage ----

void Skurl::AddPendingDamage(int32_t amount, uint32_t slot)
{
    Block& b = m_block;
    if (IsSurrendered())
        return;
    if (amount >= 1 && IsReal())
    {
        if (IsActiveSkurl())
        {
            NetGame::LogSyncPoint("SignalTurnEnd(Skurl::AddPendingDamage)", uint32_t(b.skurlId), nullptr);
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetDamagePending(true);
            if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
                ender->SetResult(kFlowResult_Over);
        }
        const int64_t left = int64_t(GetHealth()) - int64_t(amount);
        if (left >= 0 && left <= kLowHealthMost)
            PostPoserCondition(kCondition_LowHealth, true);
    }
    if (IsReal())
    {
        b.flagsB |= kB_ReplayDamaged;
        b.events.replayDamage = amount;
    }
    b.power = 0.0f;
    PhysicsEntity::AddPendingDamage(amount, slot);
}

void Skurl::ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex)
{
    PhysicsEntity::ApplyDamage(amount, slot, simulationIndex);
    if (simulationIndex == -1 && IsAtStaticGun() && !(IsSimulationCopy() && m_block.vehicleIndex == -1))
        LeaveVehicle(kSkurlState_Standing);
}

void Skurl::ClearPendingDamage()
{
    // Asked before the base clears it: whether damage was still waiting to be shown.
    const bool hadPending = HasPendingDamage();
    PhysicsEntity::ClearPendingDamage();
    if (!HasActivity())
        return;
    if (IsExplosionScheduled())
        SetActivityInterest(kInterest_High);
    else if (IsActiveSkurl() && hadPending)
        SetActivityInterest(m_tuning.damageOverInterest);
    else if (!IsTurnActive())
        SetActivityInterest(ActivityMan::kInterest_None);
}

void Skurl::ApplyPendingDamage()
{
    Block& b = m_block;
    const int32_t pending = GetPendingDamage();
    if (IsReal())
    {
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        const int32_t attacker = turn != nullptr ? turn->GetAttackerSkurl() : -1;
        const int32_t attackerTeam = turn != nullptr ? turn->GetAttackerTeam() : -1;
        const bool enemy = (turn != nullptr ? turn->GetAttackerAlliance() : -1) != GetAllianceIndex();
        // 1. Revenge, above a minimum read now: a change during the match counts from the next hit.
        int32_t revengeMinimum = 0;
        GameVars::ToInt("?SkurlRevengeMinimum", &revengeMinimum);
        if (pending > revengeMinimum)
        {
            if (enemy)
                b.revengeTarget = attacker;
            Skurl* hitter = FindLive(attacker, GetSimulationIndex());
            if (hitter != nullptr && hitter->GetRevengeTarget() == b.skurlId)
            {
                hitter->ClearRevengeTarget();
                Skurl* current = turn != nullptr ? FindLive(turn->GetCurrentSkurl(), GetSimulationIndex()) : nullptr;
                if (current != nullptr)
                    current->m_block.speech[0] |= kSpeechA_RevengeHit;
            }
        }
        // 2. The hurt speech, the attacker's credit, the turn's mark and the tally.
        if (pending >= 1)
        {
            if (!IsActiveSkurl())
            {
                b.events.hurtAmount = pending;
                b.speech[1] |= kSpeechB_Hurt;
            }
            if (enemy && !(turn != nullptr && turn->IsPlacingSkurls()))
            {
                if (BaseRoundStats* stats = BaseRoundStats::GetInstance())
                    stats->AddDamageDealt(uint32_t(attackerTeam), pending);
                NetGame::LogSyncPoint("IncrementTeamDamageDealt(teamIndex)", uint32_t(attackerTeam), nullptr);
            }
            if (turn != nullptr)
                turn->SetDamageDealt(true);
            Skurl* current = turn != nullptr ? FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
            TallyGameEvent event =
                CreatureTally(kTally_Damage, b.skurlId, current != nullptr ? current->GetLastFiredEquip() : -1);
            event.m_OtherSkurlID = attacker;
            event.m_OtherTeamIndex = attackerTeam;
            event.m_Amount = pending;
            event.m_TeamIndex = GetTeamIndex();
            event.m_HitSource = GetLastDamageSource();
            Tally(event);
        }
        // 3. The number over the creature (a special or surrendered one shows none).
        if (pending != 0 && GetHealth() != kSpecialHealth && !IsSurrendered())
        {
            if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
            {
                const XVector2f at = GetWorldPosition();
                hud->ShowDamageNumber(at.x, at.y, 0.0f, uint32_t(pending));
            }
        }
    }
    PhysicsEntity::ApplyPendingDamage();
    if (IsReal() && GetHealth() == 1 && pending >= 1 && pending >= m_tuning.escapeDeathDamage)
        b.flagsB |= kB_ReplayEscaped;
}

bool Skurl::IsDead()
{
    return PhysicsEntity::IsDead() || (m_block.flagsA & kA_Dead) != 0;
}

bool Skurl::IsExplosionScheduled()
{
    return m_block.state == kSkurlState_LandDieing || m_block.state == kSkurlState_LandDieingTeleport;
}

bool Skurl::IsExplosionSuppressed()
{
    return m_block.state == kSkurlState_Drowning;
}

float Skurl::GetExplosionDelay()
{
    return m_poser ? m_poser->GetDyingLength() : 0.0f;
}

bool Skurl::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    // The loaded description's epicentre is its offset from the creature.
    description = m_deathExplosion;
    description.epicentre[0] = at.x + m_deathExplosion.epicentre[0];
    description.epicentre[1] = at.y + m_deathExplosion.epicentre[1];
    description.ComputeRadius();
    description.sourceValue = GetPhysicsBlock().physicsIndex;
    description.attackerTeam = GetTeamIndex();
    description.attackerCreature = m_block.skurlId;
    return true;
}

// ---- explosions ----

void Skurl::ApplyExplosion(const ExplosionDesc& description)
{
    Block& b = m_block;
    if (GetLifeState() != kLife_Alive || IsExplosionScheduled() || IsExplosionSuppressed() || IsInVehicle() ||
        GetCollideWithGroups() == 0)
        return;
    if (!ApplyExplosionHit(description))
        return;
    if (description.GetSimulationIndex() == GetSimulationIndex() && !IsDead())
    {
        b.blastArmsFallDamage = description.fallingDamage ? 1 : 0;
        if (m_tuning.fallDamageAfterExplosions)
            ArmFallDamage();
        if (IsRopeWithinRadius(description))
        {
            SetState(kSkurlState_RopePrawning);
            b.control.SetStatus(13, true);
        }
        else
        {
            SetState(kSkurlState_Blasted);
            b.blastStartTime = IsSimulated() != 0 ? 0.0f : Now();
            const XVector2f at = GetPosition();
            b.blastStartPosition[0] = at.x;
            b.blastStartPosition[1] = at.y;
        }
    }
    if (description.GetSimulationIndex() != -1 || !IsReal() || IsDead() || description.silent != 0)
        return;
    const int32_t vehicle = description.sourceVehicle;
    if (vehicle == -1)
        RaiseBeHitSpeech();
    else
    {
        VehicleMan* vehicles = VehicleMan::Get();
        const BaseVehicle* owner = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(vehicle)) : nullptr;
        const bool driveable = owner != nullptr && IsDriveableVehicleType(owner->GetVehicleType());
        b.speech[0] |= driveable ? kSpeechA_VehicleHit : kSpeechA_StaticGunHit;
        Skurl* occupant = GetPendingDamage() >= GetHealth() ? FindRider(vehicle, -1) : nullptr;
        if (occupant != nullptr && occupant->GetAllianceIndex() != GetAllianceIndex() &&
            occupant->m_block.events.vehicleKillGuard == 0)
        {
            EventFields& deferred = occupant->m_block.events;
            deferred.vehicleKillPending = 1;
            deferred.vehicleKillBit = driveable ? kTrigger_VehicleKill : kTrigger_StaticGunKill;
            deferred.vehicleKillGuard = 1;
        }
    }
    // One explosion speaks once, however many creatures it reaches.
    description.silent = 1;
}

void Skurl::ReceiveExplosion(const ExplosionDesc& description)
{
    if (GetLifeState() == kLife_Alive && !IsExplosionScheduled() && !IsExplosionSuppressed() && !IsInVehicle() &&
        description.GetSimulationIndex() == -1 && IsReal() && !IsDead())
        m_block.speech[0] |= kSpeechA_ExplosionHit;
    ApplyExplosion(description);
}

// ---- death ----

void Skurl::LeaveAnyVehicle(int32_t state)
{
    // The creature's own end (its death, its team's surrender) is no leave a vehicle still
    // playing its move may refuse: refused, it would stay seated in its final state's stead.
    if (IsInVehicle() || IsAtStaticGun())
        LeaveVehicle(state, true);
}

void Skurl::HidePanel()
{
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
        hud->HidePanel(m_block.skurlId);
}

void Skurl::RaiseDiedEvent(int32_t reason)
{
    Block& b = m_block;
    if (IsSurrendered())
        return;
    b.flagsB |= kB_ReplayDied;
    b.events.deathReason = reason;
    b.events.diedCurrent = IsActiveSkurl() ? 1 : 0;
    TeamLogic* teams = TeamLogic::Get();
    const int32_t team = GetTeamIndex();
    if (teams != nullptr && team >= 0 && teams->GetNumSkurlsAlive(uint32_t(team)) == 0)
        b.flagsB |= kB_ReplayTeamGone;
}

void Skurl::CountDeath(uint32_t tallyKind, int32_t attackerSkurl, int32_t attackerTeam, int32_t equip)
{
    const int32_t team = GetTeamIndex();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    ReplayMan* replays = ReplayMan::GetInstance();
    BaseRoundStats* stats = BaseRoundStats::GetInstance();
    if (stats != nullptr && !(replays != nullptr && replays->IsPlaying()))
    {
        stats->AddLosses(uint32_t(team), 1);
        const int32_t attackerAlliance = turn != nullptr ? turn->GetAttackerAlliance() : -1;
        if (attackerAlliance != GetAllianceIndex() && !(turn != nullptr && turn->IsPlacingSkurls()))
            stats->AddKills(uint32_t(turn != nullptr ? turn->GetAttackerTeam() : -1), 1);
    }
    TallyGameEvent event = CreatureTally(tallyKind, m_block.skurlId, equip);
    event.m_OtherSkurlID = attackerSkurl;
    event.m_OtherTeamIndex = attackerTeam;
    event.m_TeamIndex = team;
    event.m_HitSource = GetLastDamageSource();
    Tally(event);
}

void Skurl::AnnounceDeath(uint32_t commentaryKind)
{
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    if (commentary == nullptr)
        return;
    Gui::Text line(commentary->GetRandomText(commentaryKind));
    const int32_t team = GetTeamIndex();
    if (commentaryKind == kCommentary_Drowning && team >= 0)
        line.ReplaceToken("TeamName", CommentaryTeamName(uint32_t(team)));
    line.ReplaceToken("SkurlName", GetDebugName());
    commentary->AddMessage(line.CStr(), false);
}

bool Skurl::ScheduleExplosion()
{
    Block& b = m_block;
    if (!CanScheduleExplosion())
        return false;
    // Out of the vehicle on foot: the dying state comes with the scheduling below.
    LeaveAnyVehicle(kSkurlState_Standing);
    if (IsReal())
    {
        b.speech[1] |= kSpeechB_Death;
        b.deathSoundPending = 1;
        PostPoserAnimState(kPoser_Dying);
        HidePanel();
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        Skurl* current = turn != nullptr ? FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
        CountDeath(kTally_Death, turn != nullptr ? turn->GetAttackerSkurl() : -1,
                   turn != nullptr ? turn->GetAttackerTeam() : -1,
                   current != nullptr ? current->GetLastFiredEquip() : -1);
        RaiseDiedEvent(kReason_Land);
        AnnounceDeath(kCommentary_Death);
    }
    const bool scheduled = PhysicsEntity::ScheduleExplosion();
    SetState(kSkurlState_LandDieing);
    return scheduled;
}

void Skurl::Kill()
{
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The turn's own creature outlives its used weapon, but not a death on land it is already
    // dying: refused then, its due explosion would go off again every frame.
    if (IsActiveSkurl() && turn != nullptr && turn->HasUsedWeapon() && !IsExplosionScheduled())
        return;
    KillNow();
}

void Skurl::KillNow()
{
    Block& b = m_block;
    const int32_t was = b.state;
    LeaveAnyVehicle(kSkurlState_Dead);
    if (b.state != kSkurlState_Dead)
        SetState(kSkurlState_Dead);
    if (was == kSkurlState_Drowning)
    {
        // The body goes: the base kill gives the activity record back, which a drowning creature
        // keeps no longer than any other (the table holds 256).
        PhysicsEntity::Kill();
        return;
    }
    // On land the creature stays as its gravestone.
    ReleaseActivity();
    CancelExplosion();
    b.flagsA |= kA_Dead;
}

bool Skurl::KillSelf()
{
    Block& b = m_block;
    if (IsReal())
    {
        HidePanel();
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        CountDeath(kTally_Death, turn != nullptr ? turn->GetCurrentSkurl() : -1, BaseTurnStats::GetCurrentTeam(),
                   b.lastFiredEquip);
        RaiseDiedEvent(kReason_Kamikaze);
        AnnounceDeath(kCommentary_Death);
        SetInCollisionGroup(false);
        SetActivityInterest(ActivityMan::kInterest_None);
        // Its own weapon kills the turn's creature at once: the guard that keeps it alive once
        // it has fired is for others' blows.
        KillNow();
    }
    const XVector2f world = GetWorldPosition();
    Explode({world.x, -world.y});
    SetState(kSkurlState_Dead);
    b.holdStill = 1;
    return true;
}

void Skurl::OnStartSinking()
{
    PhysicsEntity::OnStartSinking();
    Block& b = m_block;
    // A creature the water may not drown (one waiting under the world for its placement) only
    // sinks: begun here, the drowning would outlast the placement and take it through the land.
    if (!IsReal() || GetLifeState() != kLife_Alive || IsDead() || !CanScheduleExplosion() || IsInVehicle() ||
        !CanDrown())
        return;
    b.drowningTimer = m_tuning.drowningTimeout;
    b.sinkLatch = 1;
    RequestState(kSkurlState_Drowning);
}

void Skurl::StartDrowningSequence()
{
    // The state's entry has left it colliding with the ocean alone.
    if (!IsReal())
        return;
    HidePanel();
    RaiseDiedEvent(kReason_Drowned);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    Skurl* current = turn != nullptr ? FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
    const int32_t attacker = turn != nullptr ? turn->GetAttackerSkurl() : -1;
    const int32_t attackerTeam = turn != nullptr ? turn->GetAttackerTeam() : -1;
    const int32_t equip = current != nullptr ? current->GetLastFiredEquip() : -1;
    // The drowning's tally, then the death's with the round statistics.
    TallyGameEvent drowned = CreatureTally(kTally_Drowning, m_block.skurlId, equip);
    drowned.m_OtherSkurlID = attacker;
    drowned.m_OtherTeamIndex = attackerTeam;
    drowned.m_TeamIndex = GetTeamIndex();
    drowned.m_HitSource = GetLastDamageSource();
    Tally(drowned);
    CountDeath(kTally_Death, attacker, attackerTeam, equip);
    AnnounceDeath(kCommentary_Drowning);
}

// ---- poison, surrender, victory ----

void Skurl::Poison(int32_t amount)
{
    Block& b = m_block;
    if (b.poison > 0)
        return;
    b.poison = amount;
    // A simulation's shot was only tried: the match's tallies never hear of it.
    if (!IsReal())
        return;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    TallyGameEvent event = CreatureTally(kTally_Poisoned, b.skurlId, -1);
    event.m_Amount = amount;
    event.m_TeamIndex = GetTeamIndex();
    event.m_OtherSkurlID = turn != nullptr ? turn->GetAttackerSkurl() : -1;
    event.m_OtherTeamIndex = turn != nullptr ? turn->GetAttackerTeam() : -1;
    Tally(event);
    PostPoserCondition(kCondition_Poisoned, true);
}

void Skurl::PoisonTick()
{
    // Poison never takes the last point: at 1 or less, or dead, it does nothing (at 0 the
    // formula would give -1 and heal the dead back to 1 each turn).
    const int32_t health = GetHealth();
    if (m_block.poison <= 0 || health <= 1 || IsDead())
        return;
    const int64_t rest = int64_t(health) - int64_t(m_block.poison);
    const int64_t damage = int64_t(health) - (rest > 1 ? rest : 1);
    AddPendingDamage(int32_t(damage), 0);
}

void Skurl::Cure()
{
    m_block.poison = 0;
    if (IsReal())
        PostPoserCondition(kCondition_Poisoned, false);
}

void Skurl::SetSurrendered(bool on)
{
    Block& b = m_block;
    if (IsDead() || IsExplosionScheduled() || IsExplosionSuppressed() || on == IsSurrendered())
        return;
    if (!on)
    {
        b.flagsA &= uint8_t(~kA_Surrendered);
        return;
    }
    b.flagsA |= kA_Surrendered;
    LeaveAnyVehicle(kSkurlState_Surrendered);
    PostPoserAnimState(kPoser_Surrender);
    HidePanel();
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance(); hud != nullptr && hud->GetAimReticle() != nullptr)
        hud->GetAimReticle()->SetVisible(false);
    SetState(kSkurlState_Surrendered);
}

void Skurl::SetVictorious(bool on)
{
    Block& b = m_block;
    if (IsExplosionScheduled() || IsExplosionSuppressed())
        return;
    if (!on)
    {
        b.flagsB &= uint8_t(~kB_Victorious);
        return;
    }
    if (!IsInVehicle())
        SetState(kSkurlState_Victorious);
    b.flagsB |= kB_Victorious;
}

// ---- the turn and the retreat ----

void Skurl::ResetPushFriction()
{
    m_block.pushTimer = 0.0f;
    m_block.pushFactor = 1.0f;
    m_block.pushTimed = 0;
}

void Skurl::OnTurnStart()
{
    Block& b = m_block;
    b.flagsA &= uint8_t(~kA_Moved);
    b.stillFrames = 0;
    b.power = 0.0f;
    b.sinkLatch = 0;
    SetActivityInterest(m_tuning.enterTurnInterest);
    if (IsReal())
    {
        PostPoserCondition(kCondition_TookFallDamage, false);
        b.speech[0] |= kSpeechA_TurnStart;
    }
    ResetPushFriction();
}

void Skurl::OnTurnBegins()
{
    Block& b = m_block;
    for (uint32_t slot : kTurnSlots)
    {
        b.inputValues[slot] = 0.0f;
        b.inputStates[slot] = 0;
        b.inputEnabled = uint16_t(b.inputEnabled | (1u << slot));
    }
    // Only a creature's very first turn in match type 0 keeps to the offered equipment.
    const bool fallback = MatchSpec::GetMatchType() != 0 || (b.flagsB & kB_FirstTurnPassed) != 0;
    b.flagsB |= kB_FirstTurnPassed;
    LegacyWeapons::SyncTurnSelection(b.offerEquip, fallback);
}

void Skurl::OnTurnEnd()
{
    Block& b = m_block;
    // Powerup..InitialFiringNinjaRope and GadgetControl end at once: a creature left in one of
    // them would stay busy past its turn.
    const int32_t firing = GetEffectiveState();
    if ((firing >= kSkurlState_Powerup && firing <= kSkurlState_InitialFiringNinjaRope) ||
        firing == kSkurlState_GadgetControl)
        SetState(kSkurlState_Standing);
    b.legacyWeapon = 0;
    b.flagsA &= uint8_t(~kA_AimTracking);
    const int32_t state = GetEffectiveState();
    if ((state >= kSkurlState_Aiming && state <= kSkurlState_RepeatFiring) || state == kSkurlState_GadgetControl)
    {
        RequestState(kSkurlState_Standing);
        GameLog("  forcing skurl out of aiming/firing state\n");
    }
    if (b.pendingState != kSkurlState_None)
    {
        if (b.pendingState == kSkurlState_Aiming || b.pendingState == kSkurlState_Walking)
            RequestState(kSkurlState_Standing);
    }
    else if (b.state == kSkurlState_Aiming || b.state == kSkurlState_Walking)
        RequestState(kSkurlState_Standing);
    b.flagsA &= uint8_t(~kA_EquipChanged);
    b.thoughtRequests = 0;
    b.control.Reset();
    SetActivityInterest(ActivityMan::kInterest_None);
    // A creature that left its vehicle in the turn's last frame has its time there counted.
    UpdateMatchStatistics();
    SetElasticWalls(false);
}

void Skurl::UpdateMatchStatistics()
{
    StatsMan* stats = StatsMan::GetInstance();
    if (stats == nullptr || IsSimulated() != 0 || !IsActiveSkurl())
        return;
    BaseVehicle* vehicle = GetVehicle();
    if (vehicle == nullptr)
    {
        stats->StopVehicleTimer();
        stats->StopAirVehicleTimer();
        return;
    }
    constexpr uint32_t kHelicopter = 2;
    stats->StartVehicleTimer();
    // A rider who changed from the helicopter to another vehicle between two frames is no
    // longer in the air.
    if (vehicle->GetVehicleType() == kHelicopter)
        stats->StartAirVehicleTimer();
    else
        stats->StopAirVehicleTimer();
}

bool Skurl::IsTurnActive()
{
    const Block& b = m_block;
    if (!IsActiveSkurl())
        return GetPendingDamage() > 0;
    // A computer's creature at a static gun lets the turn go while the gun is busy; guns report
    // no busy state, so none is.
    const int32_t state = GetEffectiveState();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool endSignalled = turn != nullptr && turn->IsTurnEndSignalled();
    const bool weaponUsed = turn != nullptr && turn->HasUsedWeapon();
    return HasPendingDamage() || (!endSignalled && (b.flagsA & kA_Retreating) == 0) || IsJetpackBoosting() ||
           IsGadgetHolding() || !weaponUsed || state == kSkurlState_Roping || state == kSkurlState_RopePrawning;
}

void Skurl::OnRetreatStart()
{
    Block& b = m_block;
    if (!IsActiveSkurl())
        return;
    b.flagsA |= kA_Retreating;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool damagePending = turn != nullptr && turn->IsDamagePending();
    const float retreatTime = turn != nullptr ? turn->GetRetreatTime() : 0.0f;
    if (GetEffectiveState() == kSkurlState_Blasted || damagePending || !(retreatTime > 1e-9f))
        return;
    if (IsComputerTeam(GetTeamIndex()))
        SetActivityInterest(ActivityMan::kInterest_None);
    else if (!IsOnRope())
        SetActivityInterest(IsInVehicle() ? m_tuning.vehicleRetreatStartInterest : m_tuning.retreatStartInterest);
}

void Skurl::OnRetreatEnd()
{
    Block& b = m_block;
    b.flagsA &= uint8_t(~kA_Retreating);
    EventFields& deferred = b.events;
    if (deferred.vehicleKillPending == 0)
        return;
    if (deferred.vehicleKillBit < kTrigger_None)
        b.speech[deferred.vehicleKillBit / 8] |= uint8_t(1u << (deferred.vehicleKillBit % 8));
    deferred.vehicleKillPending = 0;
    deferred.vehicleKillBit = kTrigger_None;
    deferred.vehicleKillGuard = 0;
}

// ---- the death explosion's description ----

void Skurl::LoadDeathExplosion()
{
    ExplosionDesc& d = m_deathExplosion;
    d = ExplosionDesc();
    HuxScript::Datum* section = nullptr;
    if (!m_tuning.hasDeathExplosion || FAILED(GameVars::FindSection("SkurlDeathExplosion", &section)) ||
        section == nullptr)
        return;
    // From the origin: the epicentre holds the offset from the creature (landscape orientation).
    d.Load(section, {0.0f, 0.0f});
}
