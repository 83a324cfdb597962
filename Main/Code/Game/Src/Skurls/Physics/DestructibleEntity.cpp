/*
 * Carries the health, damage, death and explosion timing that destructible things share, with
 * virtual defaults for subclasses to replace. Damage is first queued by AddPendingDamage and
 * reaches the health only in ApplyPendingDamage. Update stamps new damage, sets off a due
 * explosion, drowns what lies below the drowning line and finishes a death that Kill began. The
 * life state exists twice, as bits in m_block.flags and as m_lifeState, and the two must change
 * together. Simulated entities leave the shared turn and activity records alone.
 */
#include "Skurls/Physics/DestructibleEntity.h"

#include <cstring>
#include <limits>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_DestructibleEntity = {0x3F6A9C51, 0x27D4, 0x4E0B, {0x8C, 0x13, 0x5A, 0xE2, 0x71, 0x9D, 0x04, 0xB6}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"DestructibleEntity", 0, sizeof(DestructibleEntity),
                                            &CLSID_DestructibleEntity, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(DestructibleEntity::GetStaticClass());

constexpr uint8_t kFill = 0xCD;

int32_t Saturate(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
} // namespace

HuxClass* DestructibleEntity::GetStaticClass()
{
    // No factory: only the subclasses are made.
    static XEntityClass record(&kDescriptor, BaseEntity::GetStaticClass(), nullptr);
    return &record;
}

DestructibleEntity::DestructibleEntity(HuxClass* record) : BaseEntity(record != nullptr ? record : GetStaticClass())
{
    // What no reset has set yet holds the same fill on every machine, so the bytes peers compare
    // never depend on the allocator.
    std::memset(&m_block, kFill, sizeof(m_block));
    std::memset(&m_shown, kFill, sizeof(m_shown));
    std::memset(m_padding, kFill, sizeof(m_padding));
    std::memset(&m_lastDamage, kFill, sizeof(m_lastDamage));
    m_block.flags = 0;
    m_block.position[0] = 0.0f;
    m_block.position[1] = 0.0f;
    // DropActivity reads this id during the first reset; left at the fill value, it would pass for
    // a real record and be removed.
    m_block.activityId = -1;
    m_block.activityInterest = ActivityMan::kInterest_None;
}

HUX_SNAPSHOT_BLOCK_DEFINE(DestructibleEntity, BaseEntity, &m_block)

void DestructibleEntity::DropActivity()
{
    if (IsSimulationCopy() || m_block.activityId == -1 || IsSimulated() != 0)
        return;
    if (ActivityMan* activity = ActivityMan::GetInstance())
    {
        // The record is set inactive before it is removed; ReleaseActivity below removes it
        // without that step. The id is cleared even when there is no activity manager.
        activity->SetActive(m_block.activityId, false, "");
        activity->RemoveActivity(m_block.activityId);
    }
    m_block.activityId = -1;
}

void DestructibleEntity::ResetDamageState()
{
    // Must come before the id is overwritten below, or the record would stay in the activity table
    // with nobody to remove it.
    DropActivity();
    const bool simulated = IsSimulated() != 0;
    m_block.flags = kDamage_Reset;
    m_block.position[0] = 0.0f;
    m_block.position[1] = 0.0f;
    m_block.health = 0;
    // A maximum below 1 means no cap in ApplyPendingDamage and no scale in GetHealthFraction.
    m_block.maxHealth = -1;
    m_block.pending[0] = 0;
    m_block.pending[1] = 0;
    m_block.damageTime = -1.0f;
    m_block.activityId = -1;
    m_block.activityInterest = ActivityMan::kInterest_None;
    m_block.explosionFrame = -1;
    if (!simulated)
        m_shown = 0;
    m_lastDamage = 0;
    // A simulation copy stops here with the alive bit clear, and its m_lifeState is left as it
    // was.
    if (IsSimulationCopy())
        return;
    if (!simulated)
        m_shown = 1;
    SetAlive();
}

PhysicsMan* DestructibleEntity::GetPhysicsMan()
{
    return PhysicsMan::Get();
}

void DestructibleEntity::SetAlive()
{
    // Both forms are set: Update reloads m_lifeState from the flags, so a change to m_lifeState
    // alone would be lost at the next step.
    m_block.flags = uint8_t((m_block.flags & ~(kDamage_Alive | kDamage_Dying)) | kDamage_Alive);
    m_lifeState = kLife_Alive;
}

void DestructibleEntity::Kill()
{
    // A second call does nothing, so a death is begun once. The entity is only dying after this; a
    // later Update ends it when IsReadyForRemoval agrees.
    if (m_lifeState != kLife_Alive)
        return;
    m_block.flags |= kDamage_Dying;
    m_lifeState = kLife_Dying;
    // Every death gives its record back, drownings too: the table holds only 256.
    DropActivity();
    CancelExplosion();
}

bool DestructibleEntity::IsReadyForRemoval()
{
    return true;
}

void DestructibleEntity::SetActivityInterest(int32_t level)
{
    // Without an activity record the level is dropped, not kept for a later RegisterActivity.
    if (IsSimulated() != 0 || m_block.activityId == -1)
        return;
    if (ActivityMan* activity = ActivityMan::GetInstance())
        activity->SetInterest(m_block.activityId, level);
    m_block.activityInterest = level;
}

int32_t DestructibleEntity::GetActivityInterest()
{
    return m_block.activityInterest;
}

void DestructibleEntity::SetWorldPosition(const XVector2f& position)
{
    m_block.position[0] = position.x;
    m_block.position[1] = position.y;
}

XVector2f DestructibleEntity::GetWorldPosition()
{
    return {m_block.position[0], m_block.position[1]};
}

XVector2f DestructibleEntity::GetLandscapePosition()
{
    XVector2f position = GetWorldPosition();
    return LegacyLandscape::WorldToLandscape(position);
}

void DestructibleEntity::GetLandscapePositionXY(float* x, float* y)
{
    WriteXY(GetLandscapePosition(), x, y);
}

XVector2f DestructibleEntity::GetPreviousLandscapePosition()
{
    return GetLandscapePosition();
}

void DestructibleEntity::GetPreviousLandscapePositionXY(float* x, float* y)
{
    GetLandscapePositionXY(x, y);
}

void DestructibleEntity::MoveTo(const XVector2f& worldPosition)
{
    SetWorldPosition(worldPosition);
}

void DestructibleEntity::OnMoved(const XVector2f&) {}

float DestructibleEntity::GetDistanceSquaredBetween(const XVector2f&, const XVector2f&)
{
    // The base has no shape to measure, so it answers with the largest distance and loses any
    // search for the nearest.
    return std::numeric_limits<float>::max();
}

float DestructibleEntity::GetDistanceSquared(const XVector2f&)
{
    return std::numeric_limits<float>::max();
}

XVector2f DestructibleEntity::GetCollisionExtents()
{
    return {0.0f, 0.0f};
}

XVector2f DestructibleEntity::GetCollisionOffset()
{
    return {0.0f, 0.0f};
}

uint32_t DestructibleEntity::GetCollisionGroupBit()
{
    return 0;
}

bool DestructibleEntity::IsSelfOrPart(int32_t)
{
    return false;
}

XVector2f DestructibleEntity::GetWorldVelocity()
{
    return {0.0f, 0.0f};
}

int32_t DestructibleEntity::GetSkurlIndex()
{
    return -1;
}

int32_t DestructibleEntity::GetTeamIndex()
{
    return -1;
}

int32_t DestructibleEntity::GetVehicleIndex()
{
    return -1;
}

int32_t DestructibleEntity::GetAllianceIndex()
{
    const int32_t team = GetTeamIndex();
    // Both ends are checked before the look-up, so an entity without a team (-1) has no alliance
    // either.
    if (team < 0 || uint32_t(team) >= MatchSpec::GetNumTeams())
        return -1;
    return MatchSpec::GetTeamAlliance(uint32_t(team));
}

XString DestructibleEntity::GetDebugName()
{
    return XString("");
}

XString DestructibleEntity::GetDebugDescription()
{
    return XString(GetInterestName(int32_t(m_block.activityInterest)));
}

void DestructibleEntity::ClearPendingDamage()
{
    m_block.pending[0] = 0;
    m_block.pending[1] = 0;
    m_block.damageTime = -1.0f;
    m_block.flags &= uint8_t(~kDamage_HealthChanged);
}

void DestructibleEntity::ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex)
{
    // Only damage from outside a simulation (index -1) is queued; a simulated hit leaves the
    // entity as it was.
    if (simulationIndex == -1)
        AddPendingDamage(amount, slot);
}

// Slot 0 has its own sum and any other slot goes to the second, which counts even against
// kSpecialHealth. A negative amount is accepted and raises the health when applied, but only
// amounts of 1 or more mark the turn as having dealt damage.
void DestructibleEntity::AddPendingDamage(int32_t amount, uint32_t slot)
{
    if (amount >= 1 && IsSimulated() == 0)
    {
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetDamageDealt(true);
    }
    int32_t& pending = m_block.pending[slot == 0 ? 0 : 1];
    pending = Saturate(int64_t(pending) + amount);
    m_block.flags |= kDamage_HealthChanged;
    // Holds the latest amount alone, not the sum.
    m_lastDamage = amount;
}

// Takes the queued damage off the health. Health 100 with 30 and 20 pending becomes 50; health 40
// with 50 pending becomes 0; health 90 with -30 pending and a maximum of 100 would be 120 and is
// held at 100. Reaching 0 does not kill by itself, as the life state is not touched here.
void DestructibleEntity::ApplyPendingDamage()
{
    const int32_t health = m_block.health;
    // At kSpecialHealth the first slot is ignored, and ClearPendingDamage then discards it.
    const int64_t total = int64_t(m_block.pending[1]) + (health != kSpecialHealth ? int64_t(m_block.pending[0]) : 0);
    // The test for total above zero keeps a negative health as it is when nothing is pending,
    // instead of lifting it to 0.
    if (health < total && total > 0)
    {
        m_block.health = 0;
    }
    else
    {
        const int32_t after = Saturate(int64_t(health) - total);
        const int32_t maximum = m_block.maxHealth;
        m_block.health = maximum >= 1 && after != kSpecialHealth && after > maximum ? maximum : after;
    }
    ClearPendingDamage();
}

bool DestructibleEntity::CanScheduleExplosion()
{
    return !IsDead() && !IsExplosionScheduled() && !IsExplosionSuppressed();
}

// Turns the delay into a frame number, rounding up to whole logic steps. A delay of 2.5 steps at
// frame 100 gives n = 2, then 3, so the explosion is due at frame 103. A delay of 0 is due at the
// current frame. While one is scheduled a second request is refused and the first frame stands.
bool DestructibleEntity::ScheduleExplosion()
{
    if (!CanScheduleExplosion())
        return false;
    const float delay = GetExplosionDelay();
    // Not above zero takes NaN too; a delay past the frame counter's range waits as long as it can.
    const float d = delay > 0.0f ? delay : 0.0f;
    const float steps = d / kLogicStep;
    constexpr float kMaxSteps = float(std::numeric_limits<int32_t>::max() / 2);
    int64_t n = steps < kMaxSteps ? int64_t(steps) : int64_t(kMaxSteps);
    if (d > float(n) * kLogicStep && steps < kMaxSteps)
        ++n;
    TaskMan* tasks = TaskMan::GetInstance();
    const int64_t now = tasks != nullptr ? int64_t(tasks->GetFrameCount()) : 0;
    m_block.explosionFrame = Saturate(now + n);
    return true;
}

float DestructibleEntity::GetExplosionDelay()
{
    return 0.0f;
}

// Lets the subclass fill the description, then adds what is common to all. The point is in
// landscape coordinates. When FillExplosionDesc declines, nothing goes off, though Update still
// kills the entity.
void DestructibleEntity::Explode(const XVector2f& at)
{
    ExplosionDesc description;
    if (!FillExplosionDesc(description, at))
        return;
    description.pushYOffset = -description.pushYOffset;
    const XVector2f velocity = GetWorldVelocity();
    const float squared = velocity.x * velocity.x + velocity.y * velocity.y;
    // Velocity (3, 4) gives the direction (0.6, 0.8). One that is nearly zero, or not a number,
    // fails the test and takes the fixed direction, so there is no division by a tiny length.
    if (squared > 1e-9f)
    {
        const float length = XMath::Sqrt(squared);
        description.direction[0] = velocity.x / length;
        description.direction[1] = velocity.y / length;
    }
    else
    {
        description.direction[0] = 0.0f;
        description.direction[1] = -1.0f;
    }
    description.SetSimulationIndex(m_simulationIndex);
    description.ComputeRadius();
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->TriggerExplosion(description);
}

bool DestructibleEntity::FillExplosionDesc(ExplosionDesc&, const XVector2f&)
{
    return false;
}

bool DestructibleEntity::IsDead()
{
    // Dying counts as dead, so no explosion can be scheduled once Kill has run.
    return m_lifeState != kLife_Alive;
}

bool DestructibleEntity::IsExplosionScheduled()
{
    return m_block.explosionFrame != -1;
}

bool DestructibleEntity::IsExplosionSuppressed()
{
    return false;
}

bool DestructibleEntity::IsUnderWater(float landscapeY)
{
    return landscapeY >= LandscapeMan::GetDrowningLine(true);
}

bool DestructibleEntity::CanBeSimulated()
{
    return false;
}

void DestructibleEntity::CancelExplosion()
{
    m_block.explosionFrame = -1;
}

bool DestructibleEntity::CanDrown()
{
    return true;
}

float DestructibleEntity::Update(float gameTime)
{
    // The flags are the source; m_lifeState is taken afresh from two of their bits at each step.
    m_lifeState = uint32_t(m_block.flags >> 1) & 3u;
    BaseEntity::Update(gameTime);
    if ((m_block.flags & kDamage_HealthChanged) != 0)
    {
        // The changed flag lasts until the next update, which turns it into the time of the
        // damage.
        m_block.damageTime = gameTime;
        m_block.flags &= uint8_t(~kDamage_HealthChanged);
    }
    // Tested before the living branch, so a Kill made further down is completed by a later update
    // and not by this one.
    if ((m_block.flags & kDamage_Dying) != 0 && IsReadyForRemoval())
    {
        m_block.flags &= uint8_t(~(kDamage_Alive | kDamage_Dying));
        m_lifeState = kLife_Dead;
        Pause();
        return kLogicStep;
    }
    if ((m_lifeState & 1u) != 0)
    {
        const XVector2f world = GetWorldPosition();
        const float landscapeY = -world.y;
        TaskMan* tasks = TaskMan::GetInstance();
        const int64_t frame = tasks != nullptr ? int64_t(tasks->GetFrameCount()) : 0;
        // At or past the frame, so an explosion still goes off if its exact frame was missed. It
        // comes before the water test: an entity due to explode as it sinks explodes.
        if (IsExplosionScheduled() && frame >= int64_t(m_block.explosionFrame))
        {
            // Explode runs first, while the entity is still alive; Kill clears the scheduled
            // frame.
            Explode({world.x, landscapeY});
            Kill();
        }
        else if (CanDrown() && IsUnderWater(landscapeY))
        {
            // Drowning tops up the queue until it equals the health: health 100 with 30 pending
            // adds 70. Slot 1 is used because it also counts at kSpecialHealth, where slot 0 is
            // left out of the sum just as in ApplyPendingDamage.
            const int32_t health = m_block.health;
            const int64_t pending = health == kSpecialHealth ? int64_t(m_block.pending[1])
                                                             : int64_t(m_block.pending[0]) + m_block.pending[1];
            if (int64_t(health) - pending >= 1)
                AddPendingDamage(Saturate(int64_t(health) - pending), 1);
            Kill();
        }
    }
    return kLogicStep;
}

float DestructibleEntity::RenderUpdate(float renderTime)
{
    return BaseEntity::RenderUpdate(renderTime);
}

void DestructibleEntity::PostSnapshotLoad()
{
    BaseEntity::PostSnapshotLoad();
    // The block has just been restored, so the life state is derived again instead of keeping the
    // value from before the load.
    m_lifeState = uint32_t(m_block.flags >> 1) & 3u;
}

int32_t DestructibleEntity::GetSimulationIndex()
{
    return m_simulationIndex;
}

int32_t DestructibleEntity::IsSimulated()
{
    // Wider than IsSimulationCopy: an index other than -1 is enough here, even for an entity whose
    // CanBeSimulated says no.
    return BaseEntity::IsSimulated() != 0 || m_simulationIndex != -1 ? 1 : 0;
}

void DestructibleEntity::GetTrackedValue(uint32_t key, void* out)
{
    if (out != nullptr && key == kTrackKey_Pos2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        // A record that already has an answer is left alone, so the first one to answer wins.
        if (record->answered != 0)
            return;
        // Through the virtual query: a body's own position is where it is.
        const XVector2f position = GetWorldPosition();
        record->x = position.x;
        record->y = position.y;
        record->answered = 2;
        return;
    }
    if (out != nullptr && key == kTrackKey_Rot3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        if (record->answered != 0)
            return;
        // The base has no rotation and answers zeros, marked 1 where the position above is marked
        // 2.
        record->x = 0.0f;
        record->y = 0.0f;
        record->z = 0.0f;
        record->answered = 1;
        return;
    }
    BaseEntity::GetTrackedValue(key, out);
}

void DestructibleEntity::SetTrackedValue(uint32_t key, const void* in)
{
    if (in != nullptr && key == kTrackKey_Pos2)
    {
        const auto* record = static_cast<const TrackedVector2*>(in);
        SetWorldPosition({record->x, record->y});
        return;
    }
    BaseEntity::SetTrackedValue(key, in);
}

int32_t DestructibleEntity::GetPendingDamage() const
{
    // Adds both slots whatever the health, so at kSpecialHealth it can exceed what
    // ApplyPendingDamage would take off.
    return Saturate(int64_t(m_block.pending[0]) + m_block.pending[1]);
}

float DestructibleEntity::GetHealthFraction() const
{
    // Without a maximum the health is its own measure: whole while any is left.
    if (m_block.maxHealth <= 0)
        return m_block.health == 0 ? 0.0f : 1.0f;
    // Health 30 of 120 gives 0.25. The result is not clamped, so a health outside 0 to the maximum
    // gives a fraction outside 0 to 1.
    return float(m_block.health) / float(m_block.maxHealth);
}

void DestructibleEntity::SetLatestDamaged(bool on)
{
    if (on)
        m_block.flags |= kDamage_LatestDamaged;
    else
        m_block.flags &= uint8_t(~kDamage_LatestDamaged);
}

void DestructibleEntity::SetShown(bool shown)
{
    if (IsSimulated() == 0)
        m_shown = shown ? 1 : 0;
}

bool DestructibleEntity::IsSimulationCopy()
{
    return CanBeSimulated() && m_simulationIndex != -1;
}

bool DestructibleEntity::HasActivity()
{
    return !IsSimulationCopy() && m_block.activityId != -1;
}

void DestructibleEntity::RegisterActivity()
{
    if (IsSimulated() != 0)
        return;
    // Gives back the old record first, so registering twice does not leave one behind.
    ReleaseActivity();
    ActivityMan* activity = ActivityMan::GetInstance();
    // With no manager the id is -1, which the other activity methods take as nothing to do.
    m_block.activityId = activity != nullptr ? activity->AddActivity(uint64_t(GetHandle())) : -1;
}

void DestructibleEntity::ReleaseActivity()
{
    if (IsSimulated() != 0 || m_block.activityId == -1)
        return;
    if (ActivityMan* activity = ActivityMan::GetInstance())
        activity->RemoveActivity(m_block.activityId);
    m_block.activityId = -1;
}

void DestructibleEntity::SetActivityState(bool busy)
{
    if (IsSimulated() != 0 || m_block.activityId == -1)
        return;
    if (ActivityMan* activity = ActivityMan::GetInstance())
        activity->SetActive(m_block.activityId, busy, "");
}

bool DestructibleEntity::IsActivityBusy()
{
    // A simulated entity never reports itself busy, even if the id it holds belongs to an active
    // record.
    if (IsSimulated() != 0 || m_block.activityId == -1)
        return false;
    ActivityMan* activity = ActivityMan::GetInstance();
    return activity != nullptr && activity->IsActive(m_block.activityId);
}
