/*
 * Takes explosions as they are set off, plays their effects at once and applies their hits to the
 * physics world in a later update. TriggerExplosion puts a real-world record in the pending table
 * and hands a simulated one straight to its own world. Update then applies the entries whose delay
 * has run out, removes the expired ones and cuts the land from the separate cut list. Removal
 * moves the last entry into the gap, so an index is no lasting name, and the activity key and the
 * mark in m_setOffWhileApplying must move with the entry.
 */
#include "Skurls/Explosion/ExplosionMan.h"

#include <cmath>
#include <cstring>

#include "WorldSystem/Driver/WS_System.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ExplosionMan = {0x6B1F3E27, 0x94C2, 0x4D8A, {0xA1, 0x5E, 0x3C, 0x07, 0xD9, 0x62, 0xB4, 0x18}};

// Only m_state goes into the snapshot block; members beside it, such as the soil damage and
// m_setOffWhileApplying, do not.
HUX_GAME_CLASS_RECORD(ExplosionMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(ExplosionMan, BaseManager, &m_state)

namespace
{
// Read once a match from the game variables; the push formula of every record reads it.
bool s_legacyYOffsetMode = false;

// The weapons whose rapid small blasts shake only the camera of the machine playing the turn.
bool HoldsRapidFireWeapon()
{
    // No current creature means no rapid-fire weapon, so the shake is then not held back.
    SkurlMan* creatures = SkurlMan::GetInstance();
    const Skurl* current = creatures != nullptr ? creatures->GetCurrentCreature() : nullptr;
    if (current == nullptr)
        return false;
    const int32_t equip = current->GetCurrentEquip();
    return equip == 6 || equip == 26 || equip == 36 || equip == 40;
}

float GameTime()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

void ResetEntry(ExplosionMan::PendingEntry& entry)
{
    // The activity id must be -1 rather than 0, since RemovePending takes every other value for a
    // live activity.
    entry = ExplosionMan::PendingEntry{};
    entry.activityId = -1;
}
} // namespace

IXUnknown* ExplosionMan::Create()
{
    return static_cast<IXSerializable*>(new ExplosionMan);
}

ExplosionMan::ExplosionMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    for (PendingEntry& entry : m_state.block.pending)
        ResetEntry(entry);
}

ExplosionMan::~ExplosionMan()
{
    // Records drawing ids must not reach a manager whose members are going, and the match's
    // push mode goes with it.
    if (GetInstance() == this)
        s_legacyYOffsetMode = false;
    Withdraw();
}

bool ExplosionMan::IsLegacyYOffsetMode()
{
    return s_legacyYOffsetMode;
}

void ExplosionMan::Initialise()
{
    BaseManager::Initialise();
    // The serial starts again from 0 here, so ids drawn before and after an initialisation can
    // coincide.
    m_state.block.count = m_state.block.reserved = m_state.block.serial = 0;
    std::memset(m_state.block.reservedBlock, 0, sizeof(m_state.block.reservedBlock));
    m_state.cuts = CutBlock{};
    for (PendingEntry& entry : m_state.block.pending)
        ResetEntry(entry);
    m_soilCutOutDamage = 0.0f;
    m_droppedOrphan = false;
    bool indestructible = false;
    GameVars::ToFloat("SoilCutOutDamage", &m_soilCutOutDamage);
    GameVars::ToBool("AllIndestructableLand", &indestructible);
    m_allIndestructible = indestructible ? 1 : 0;
    bool legacy = false;
    GameVars::ToBool("UseLegacyExplosionYOffsetMode", &legacy);
    s_legacyYOffsetMode = legacy;
}

void ExplosionMan::TriggerExplosion(const ExplosionDesc& description)
{
    const int32_t simulation = description.GetSimulationIndex();
    if (simulation != -1)
    {
        // A simulated explosion belongs to its simulation world alone: with that world gone (its
        // trial ended) or never made, nothing else may take it, least of all the real world,
        // whose bodies would report simulated hits to the computer player's judge.
        PhysicsMan* world = simulation >= 0 && simulation < AISimulationManager::kMaxSimulations
                                ? AISimulationManager::GetPhysicsMan(simulation)
                                : nullptr;
        // A simulated hit is applied immediately and returns before the pending table, the effects
        // and the land cut, so it leaves no trace in the real world.
        if (world != nullptr)
            world->ApplyExplosion(description);
        else if (!m_droppedOrphan)
        {
            // Logged once until the next Initialise, so a run of such explosions does not flood
            // the log.
            m_droppedOrphan = true;
            GameLog("ExplosionMan: an explosion of simulation world %d, which is not there, is dropped", simulation);
        }
        return;
    }
    Block& block = m_state.block;
    PendingEntry entry;
    ResetEntry(entry);
    entry.expiry = GameTime() + kPendingSeconds;
    // Counts updates, not seconds: a delay of 2 would be used up by two updates and the hit
    // applied in the third.
    entry.frameDelay = kFrameDelay;
    entry.description = description;
    // A full table gives up entry 0, whether or not it was applied. This must come before the
    // entry's index is used below, because it lowers the count.
    if (block.count + 1 > kMaxPending)
        RemovePending(0);
    if (ActivityMan* activities = ActivityMan::GetInstance())
    {
        // The activity is keyed by the slot the entry is about to take, so no entry may be added
        // or removed between here and the store below.
        entry.activityId = activities->AddActivity(ActivityKey(block.count));
        activities->SetActive(entry.activityId, true, "ExplosionMan");
        activities->SetInterest(entry.activityId, description.interest);
    }
    // The attacker is recorded only when both team and creature are known; half an answer changes
    // nothing.
    if (description.setsCurrentTeamDealingDamage && description.attackerTeam != -1 &&
        description.attackerCreature != -1)
    {
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetAttacker(description.attackerTeam, description.attackerCreature);
    }
    block.pending[block.count] = entry;
    // Marks an explosion set off by another one's hit, so that the running ApplyDue pass leaves it
    // alone.
    m_setOffWhileApplying[block.count] = m_applying ? 1 : 0;
    ++block.count;
    ShakeCamera(description);
    CutLandscape(description, false);
    const XVector2f world = description.GetWorldPosition();
    if (description.particleHash != 0)
    {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        EffectsMan::SpawnTransientEffectById(description.particleHash, 3, world, white);
    }
    if (description.soundName[0] != '\0')
        SoundMan::PlaySoundAt(description.soundName, world);
    PlayRumble(description);
}

void ExplosionMan::ShakeCamera(const ExplosionDesc& d)
{
    const float magnitude = d.shakeMagnitude[0] * d.shakeMagnitude[0] + d.shakeMagnitude[1] * d.shakeMagnitude[1];
    const float frequency = d.shakeFrequency[0] * d.shakeFrequency[0] + d.shakeFrequency[1] * d.shakeFrequency[1];
    // Needs some magnitude, some frequency and at least one duration. The negated comparisons also
    // turn away values that are no number.
    if (!(magnitude > 0.0f) || !(frequency > 0.0f) || !(d.shakeDuration > 0.0f || d.shakeFadeOffDuration > 0.0f))
        return;
    if (HoldsRapidFireWeapon() && !NetGame::IsLocalTurn())
        return;
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->StartShake({d.shakeMagnitude[0], d.shakeMagnitude[1]}, {d.shakeFrequency[0], d.shakeFrequency[1]},
                           d.shakeDuration, d.shakeFadeOffDuration);
}

void ExplosionMan::CutLandscape(const ExplosionDesc& d, bool force)
{
    // Force cuts even land declared indestructible, but neither a simulated explosion nor one
    // without a gouge radius. That last test also keeps the division for the strength from
    // dividing by zero.
    if (d.GetSimulationIndex() != -1 || !(d.landGougeRadius > 0.0f) || (m_allIndestructible != 0 && !force))
        return;
    const XVector2f world = d.GetWorldPosition();
    if (!std::isfinite(world.x) || !std::isfinite(world.y))
        return;
    // The soil breaks out to where the shock damage falls to the soil's cut-out damage.
    float r = 0.0f;
    // Equal damages would divide by zero, so the soil then breaks out over the whole shock range
    // or not at all. Otherwise the fall-off is solved for the distance: with ranges 10 to 50,
    // damages 100 to 20 and a soil value of 60, t is 1 - 40 / 80 = 0.5 and r is 10 + 0.5 * 40 =
    // 30.
    if (d.shockDamageNear == d.shockDamageFar)
        r = d.shockDamageNear < m_soilCutOutDamage ? 0.0f : d.shockRangeMax;
    else
        r = d.shockRangeMin + (1.0f - (m_soilCutOutDamage - d.shockDamageFar) / (d.shockDamageNear - d.shockDamageFar)) *
                                  (d.shockRangeMax - d.shockRangeMin);
    // A radius of 1 or less, or one that is no number, counts as no break-out; the gouge is still
    // queued, with strength 0.
    if (!(r > 1.0f))
        r = 0.0f;
    // The strength is the break-out radius as a share of the gouge radius, held to 0 to 1: r = 30
    // with a gouge of 60 gives 0.5.
    float strength = r / d.landGougeRadius;
    strength = strength < 0.0f ? 0.0f : (strength > 1.0f ? 1.0f : strength);
    // The land is not cut here; the cut is only handed to the net game's queue.
    NetGame::QueueExplosion(force, world.x, world.y, d.landGougeRadius, strength);
    AIInfluenceMap* influence = AIInfluenceMap::GetInstance();
    if (influence != nullptr)
        influence->MarkExplosion(world);
}

void ExplosionMan::AddLandCut(int16_t key, int16_t x, int16_t y, uint16_t radius, uint16_t strength, uint8_t flag)
{
    AddLandCut(LandCut{key, x, y, radius, strength, flag, 0});
}

void ExplosionMan::AddLandCut(const LandCut& cut)
{
    CutBlock& cuts = m_state.cuts;
    if (cuts.count >= kMaxLandCuts)
    {
        GameLogWarning("ExplosionMan: more than %u land cuts in one update; the cut at (%d, %d) is dropped",
                       kMaxLandCuts, int(cut.x), int(cut.y));
        return;
    }
    // Keeps the list sorted by key, with equal keys in order of arrival. Into keys 1, 3, 3, 5 a
    // new 3 goes at index 3 and the 5 moves to index 4.
    uint32_t at = 0;
    while (at < cuts.count && cuts.records[at].key <= cut.key)
        ++at;
    // Runs from the end down, so that each record is copied before its slot is overwritten.
    for (uint32_t i = cuts.count; i > at; --i)
        cuts.records[i] = cuts.records[i - 1];
    cuts.records[at] = cut;
    // The cut list is part of the snapshot, so the spare byte is held to 0 whatever the caller
    // passed.
    cuts.records[at].pad = 0;
    ++cuts.count;
}

void ExplosionMan::PlayRumble(const ExplosionDesc& d)
{
    PadInteractionMan* pads = PadInteractionMan::GetInstance();
    if (pads == nullptr)
        return;
    // Without a landscape the position is passed on unflipped.
    const XVector2f at = LegacyLandscape::Peek() != nullptr ? d.GetWorldPosition() : d.GetPosition();
    // Only the low byte of each strength is used, so 300 would arrive as 44.
    pads->PlayRumble(at, uint8_t(d.rumbleSmall & 0xFF), uint8_t(d.rumbleLarge & 0xFF), -1, d.rumbleDuration,
                     d.rumbleDropoffStart, d.rumbleDropoffEnd);
}

void ExplosionMan::RemovePending(uint32_t index)
{
    Block& block = m_state.block;
    if (block.count == 0 || index >= block.count)
        return;
    // Lowered first, so that from here on the count is the index of the last entry.
    --block.count;
    ActivityMan* activities = ActivityMan::GetInstance();
    if (activities != nullptr && block.pending[index].activityId != -1)
        activities->RemoveActivity(block.pending[index].activityId);
    if (index != block.count)
    {
        // Filling the gap with the last entry saves shifting but changes the order: removing the
        // first of A, B, C leaves C, B. The moved entry's activity is then given the key of its
        // new slot.
        block.pending[index] = block.pending[block.count];
        m_setOffWhileApplying[index] = m_setOffWhileApplying[block.count];
        if (activities != nullptr && block.pending[index].activityId != -1)
            activities->SetHandle(block.pending[index].activityId, ActivityKey(index));
    }
    // The slot left over is reset, so the snapshot carries no stale explosion behind the count.
    ResetEntry(block.pending[block.count]);
    m_setOffWhileApplying[block.count] = 0;
}

float ExplosionMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    // Over the entries there were when the update began: one set off by an explosion applied
    // here waits its own delay.
    ApplyDue(m_state.block.count);
    // Expiry is checked after applying, so an entry that falls due and expires in the same update
    // still deals its hit.
    const float now = GameTime();
    for (uint32_t i = 0; i < m_state.block.count; ++i)
    {
        const float expiry = m_state.block.pending[i].expiry;
        if (expiry > 0.0f && expiry <= now)
            RemovePending(i);
    }
    ProcessLandCuts(now);
    return 1.0f;
}

void ExplosionMan::ApplyDue(uint32_t count)
{
    Block& block = m_state.block;
    m_applying = true;
    // Both bounds are needed: the first leaves out entries added during the pass, the second stops
    // short if hits have shrunk the table.
    for (uint32_t i = 0; i < count && i < block.count; ++i)
    {
        PendingEntry& entry = block.pending[i];
        // The bound alone would not do: when the table is full, a new entry can be moved down to a
        // slot this pass has yet to reach, and its mark moves with it.
        if (entry.applied != 0 || m_setOffWhileApplying[i] != 0)
            continue;
        if (entry.frameDelay > 0)
        {
            --entry.frameDelay;
            continue;
        }
        // Marked first and applied from a copy: what the hit sets off may move the table.
        entry.applied = 1;
        const ExplosionDesc description = entry.description;
        // With no physics world the hit is lost, since the entry is already marked as applied and
        // is not tried again.
        if (PhysicsMan* physics = PhysicsMan::Get())
            physics->ApplyExplosion(description);
    }
    m_applying = false;
    // The marks hold for one pass only; from the next update the new entries count down like the
    // others.
    std::memset(m_setOffWhileApplying, 0, sizeof(m_setOffWhileApplying));
}

void ExplosionMan::ProcessLandCuts(float gameTime)
{
    CutBlock& cuts = m_state.cuts;
    // Taken out first: a cut made while the land is cut waits for the next update.
    const CutBlock taken = cuts;
    cuts = CutBlock{};
    // The records are cut in key order, as AddLandCut sorted them.
    for (uint32_t i = 0; i < taken.count && i < kMaxLandCuts; ++i)
        CutIntoLand(taken.records[i], gameTime);
}

void ExplosionMan::CutIntoLand(const LandCut& cut, float gameTime)
{
    // Cuts are kept in whole units, and the half added here centres one at (12, 7) on (12.5, 7.5).
    if (WS_System* world = WS_System::GetInstance())
        world->GetDestructionManager().AddExplosion(cut.flag, gameTime, float(cut.x) + 0.5f, float(cut.y) + 0.5f,
                                                    0.0f, float(cut.radius), cut.GetStrength());
}

void ExplosionMan::PostSnapshotLoad()
{
    BaseManager::PostSnapshotLoad();
    // The counts are held to the table sizes before anything indexes by them, the mending loop
    // below included.
    if (m_state.block.count > kMaxPending)
    {
        GameLogWarning("ExplosionMan: a snapshot holds %u pending explosions; the first %u are kept",
                       m_state.block.count, kMaxPending);
        m_state.block.count = kMaxPending;
    }
    if (m_state.cuts.count > kMaxLandCuts)
    {
        GameLogWarning("ExplosionMan: a snapshot holds %u land cuts; the first %u are kept", m_state.cuts.count,
                       kMaxLandCuts);
        m_state.cuts.count = kMaxLandCuts;
    }
    uint32_t mended = 0;
    // Only live entries are mended; the slots behind the count are not read.
    for (uint32_t i = 0; i < m_state.block.count; ++i)
        mended += m_state.block.pending[i].description.HoldLoaded();
    if (mended != 0)
        GameLogWarning("ExplosionMan: %u fields of the snapshot's pending explosions were put back in range", mended);
}

void ExplosionMan::GetIndexedValue(uint32_t key, void* out, uint32_t index)
{
    if (key != kTrackKey_Pos2 || out == nullptr)
        return;
    TrackedVector2* value = static_cast<TrackedVector2*>(out);
    // A value that is already answered is left alone, so the first to answer wins.
    if (value->answered != 0)
        return;
    value->x = value->y = 0.0f;
    // An index past the pending entries still answers, with (0, 0).
    if (index < m_state.block.count)
    {
        const XVector2f world = m_state.block.pending[index].description.GetWorldPosition();
        value->x = world.x;
        value->y = world.y;
    }
    value->answered = 1;
}

void ExplosionMan::SetIndexedValue(uint32_t key, const void* in, uint32_t index)
{
    if (key != kTrackKey_Pos2 || in == nullptr || index >= m_state.block.count)
        return;
    const TrackedVector2* value = static_cast<const TrackedVector2*>(in);
    // Given in world coordinates, kept as the record keeps it (landscape, y down).
    ExplosionDesc& description = m_state.block.pending[index].description;
    // Written directly rather than through SetPosition, so the radius stays marked valid; moving
    // the centre does not alter it. A world position of (5, 8) is stored as (5, -8).
    description.epicentre[0] = value->x;
    description.epicentre[1] = -value->y;
}
