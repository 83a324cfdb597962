/*
 * Keeps a body's position, velocity, flags and group membership in one block and ties it to a
 * physics manager, which steps it and searches for collisions. Initialise resets the block and
 * then picks the manager: a simulation's for a copy or a simulation-only body, the match's for the
 * others. The job hands the body to that manager's StepEntity, while Update does the bookkeeping
 * around it: frame positions, group changes, queued collisions, floating and sinking effects.
 * Landscape y grows downward, so the world velocity queries negate it. Without a manager, probes
 * find nothing and finite moves succeed.
 */
#include "Skurls/Physics/PhysicsEntity.h"

#include <atomic>
#include <cstring>
#include <limits>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/LegacyHelpers.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PhysicsEntity = {0x5D47B2A8, 0x3E61, 0x4C9F, {0xA7, 0x0C, 0x18, 0xF5, 0x92, 0x6B, 0xD3, 0x4E}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"PhysicsEntity", 0, sizeof(PhysicsEntity), &CLSID_PhysicsEntity,
                                            &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(PhysicsEntity::GetStaticClass());

constexpr float kStep = DestructibleEntity::kLogicStep;
// A collideWith mask holds one bit for each group, at the position of the group's number.
constexpr uint32_t kLandBit = 1u << kGroup_Land;
constexpr uint32_t kOceanCollidableBit = 1u << kGroup_OceanCollidable;
// Placement stops climbing a whole land map's height above the map.
constexpr float kHighestPlacement = -2048.0f - 4096.0f;

float ReadFloat(const char* key, float preset)
{
    float value = preset;
    GameVars::ToFloat(key, &value);
    return value;
}
} // namespace

// Counts down one logic step and stops at exactly 0: 0.01 less a step of about 0.0167 becomes 0,
// not a negative value. A timer at -1 is off and stays so, and the negated comparison leaves a NaN
// alone as well.
void TickTimer(float& seconds)
{
    if (seconds == -1.0f || !(seconds > 0.0f))
        return;
    seconds -= kStep;
    if (seconds < 0.0f)
        seconds = 0.0f;
}

// Counts up without a limit; -1 means off here too, so a timer has to be set to 0 or more before
// it runs.
void AdvanceTimer(float& seconds)
{
    if (seconds != -1.0f)
        seconds += kStep;
}

// A body without a manager is skipped and the job still reports 0.
int PhysicsEntityJob::Run()
{
    if (m_pEntity != nullptr)
    {
        if (PhysicsMan* manager = m_pEntity->GetPhysicsMan())
            manager->StepEntity(m_pEntity);
    }
    return 0;
}

HuxClass* PhysicsEntity::GetStaticClass()
{
    // No factory: only the bodies themselves are made.
    static XEntityClass record(&kDescriptor, DestructibleEntity::GetStaticClass(), nullptr);
    return &record;
}

// Reads the tuning values from the game variables once, when the body is made. ResetPhysicsState
// later copies friction, rope limit, rope drag and rope bounce from these members into the block,
// so they must be set before Initialise runs.
PhysicsEntity::PhysicsEntity(HuxClass* record) : DestructibleEntity(record != nullptr ? record : GetStaticClass())
{
    // Bytes no reset names hold the same fill on every machine.
    std::memset(&m_block, 0xCD, sizeof(m_block));
    m_block.flagsA = kA_Pushable;
    m_block.flagsB = 0;
    m_block.group = 0;
    m_block.requestedGroup = 0;
    for (int32_t& slot : m_block.overlap)
        slot = -1;
    m_block.overlapCount = 0;
    ResetOverlapKey();
    m_block.physicsIndex = -1;
    m_block.magnetStrength = 1.0f;
    m_block.magnetDecayTime = 5.0f;
    m_block.history.Reset();
    m_block.queuedCount = 0;
    m_block.sinkHandle = -1;
    // Off until a vehicle part asks for it: the fill read as a factor flings a body off a wall.
    m_block.useAltFriction = 0;
    m_block.altFriction = 0.0f;
    m_worldFriction = ReadFloat("WorldFriction", 0.6f);
    m_ropeDragDefault = ReadFloat("NinjaRopeDrag", 0.99f);
    m_ropeBounceDefault = ReadFloat("NinjaRopeBounce", 0.3f);
    // Limits given in degrees are kept as fractions of a half turn: 90 becomes 0.5 and 120 about
    // 0.667.
    m_ropeLimit = ReadFloat("NinjaRopeLimitDegs", 90.0f) / 180.0f;
    m_ropeLimitRoping = ReadFloat("NinjaRopeLimitDegsRoping", 120.0f) / 180.0f;
    bool fix = true;
    GameVars::ToBool("UseNewRopePrawnReboundFix", &fix);
    m_newReboundFix = fix;
}

PhysicsEntity::~PhysicsEntity()
{
    if (m_block.onRope != 0)
    {
        XTCriticalSectionHold hold(m_lock);
        m_block.onRope = 0;
        m_block.ropeSegments = 0;
    }
    LeaveManager();
}

// Runs from both the destructor and OnDetached. The link is cleared at the end, so a second call
// finds no manager and does nothing.
void PhysicsEntity::LeaveManager()
{
    if (m_pManager == nullptr)
        return;
    // Never in its world's table or lists, and the world's manager may be gone before it.
    if (m_worldOnly)
    {
        m_pManager = nullptr;
        return;
    }
    m_pManager->RemoveFromGroups(this);
    // The entry goes with the link, so walks of the table never meet a body that has left or
    // been freed since.
    m_pManager->ForgetEntity(this);
    m_pManager = nullptr;
}

HUX_SNAPSHOT_BLOCK_DEFINE(PhysicsEntity, DestructibleEntity, &m_block)

void PhysicsEntity::ResetOverlapKey()
{
    m_block.cachedGroups = 0;
    m_block.cachedMaskId = 0;
    m_block.cachedPosition[0] = kKeyReset;
    m_block.cachedPosition[1] = kKeyReset;
}

void PhysicsEntity::Initialise()
{
    ResetPhysicsState();
    DestructibleEntity::Initialise();
    m_lock.Initialise();
    // The decay time and the strength are not covered by ResetPhysicsState, so a repeated
    // Initialise restores them here.
    SetMagnetCharge(1.0f);
    SetMagnetDecayTime(5.0f);
    SetMagnetStrength(1.0f);
    // A body that already has a manager keeps it along with its index; initialising again resets
    // the state without registering a second time.
    if (m_pManager != nullptr)
        return;
    // A copy links to its simulation's manager without registering, so its physicsIndex is left as
    // it was.
    if (IsSimulationCopy())
    {
        m_pManager = AISimulationManager::GetPhysicsMan(GetSimulationIndex());
        return;
    }
    PhysicsMan* world = PhysicsMan::Get();
    if (GetSimulationIndex() != -1)
    {
        // Made for a simulation world and standing for nothing of the match (a shot trial's
        // payloads): it moves and collides in that world alone. It takes no index there either,
        // as each trial renews the world's table from the match's.
        PhysicsMan* own = AISimulationManager::GetPhysicsMan(GetSimulationIndex());
        // If the lookup answers the match's own manager, the body gets none at all, which keeps a
        // simulation-only body out of the match's world.
        m_pManager = own != world ? own : nullptr;
        m_worldOnly = true;
        return;
    }
    const int32_t index = world != nullptr ? world->RegisterEntity(this) : -1;
    // When registration fails, the index stays as it was and the manager stays null: the job then
    // skips the body and its probes report no collision.
    if (index != -1)
    {
        m_block.physicsIndex = index;
        m_pManager = world;
    }
}

// Puts motion, drag, rope and rest fields back to their defaults. The group, the mask and the
// physics index are left alone, but collideWith becomes 0 and the pin is removed, so a subclass
// must set those after calling the base Initialise.
void PhysicsEntity::ResetPhysicsState()
{
    Block& b = m_block;
    b.collideWith = 0;
    b.pinned = 0;
    b.mass = 1.0f;
    b.spinRadius = 16.0f;
    b.waterDrag = 0.8f;
    b.airDrag = 1.0f;
    b.windFactor = 0.0f;
    b.gravityScale = 1.0f;
    m_skimFactor = 1.0f;
    b.restState = 0;
    b.flagsA &= uint8_t(~(kA_Sinking | kA_SinkSound));
    b.flagsB &= uint8_t(~kB_InWater);
    b.hasMoved = 0;
    b.magnetised = 0;
    b.sinkRequest = 0;
    b.ignoredVehicle = -1;
    b.ignoreTimer = 0.0f;
    b.magnetCharge = 1.0f;
    b.bounce = 0.0f;
    b.verticalBounce = 0.0f;
    SetFrictionScale(1.0f);
    b.ropeLimit = m_ropeLimit;
    for (float* pair : {b.position, b.framePosition, b.previousFramePosition, b.velocity})
        pair[0] = pair[1] = 0.0f;
    b.spinAngle = 0.0f;
    b.spinSpeed = 0.0f;
    // Comes after position and velocity are zeroed, so that the previous values are zero as well
    // and not left from an earlier life.
    StorePreviousState();
    ResetRopeDrag();
    ResetRopeBounce();
    b.onRope = 0;
    b.onGround = 0;
    b.ropeSegments = 0;
    b.ropeStartSet = 0;
    b.spinFactor = 1.0f;
    b.lastDamageSource = 0;
    b.lastDamagePosition[0] = b.lastDamagePosition[1] = 0.0f;
    // -1 marks the ground answer as never tested, which makes the next IsOnGround probe instead of
    // trusting onGround.
    b.groundTimer = -1.0f;
    // Leaving goes through SetInCollisionGroup so that the manager's lists and the bit change
    // together. A body that should collide after a reset has to join again.
    if ((b.flagsA & kA_InGroup) != 0)
        SetInCollisionGroup(false);
}

// The previous position feeds GetDistanceSquared and the floating test, so both see the body where
// the last stored state had it, whatever has moved it since.
void PhysicsEntity::StorePreviousState()
{
    m_block.previousPosition[0] = m_block.position[0];
    m_block.previousPosition[1] = m_block.position[1];
    m_block.previousVelocity[0] = m_block.velocity[0];
    m_block.previousVelocity[1] = m_block.velocity[1];
}

// Runs once for each logic step and keeps a fixed order: frame positions, group change, queued
// collisions, floating, leaving the groups, sinking effects, then the stored previous state. The
// base update comes last and supplies the result.
float PhysicsEntity::Update(float gameTime)
{
    Block& b = m_block;
    // The old frame position is saved before it is overwritten; the other way round, the previous
    // and current landscape positions would always be equal.
    b.previousFramePosition[0] = b.framePosition[0];
    b.previousFramePosition[1] = b.framePosition[1];
    b.framePosition[0] = b.position[0];
    b.framePosition[1] = b.position[1];
    if (b.groundTimer != -1.0f)
        b.groundTimer += kStep;
    // SetCollisionGroup only records a wish, and the manager's lists change here. A requested
    // group of 0 means no request, so a body cannot be moved to group 0 this way.
    if (b.requestedGroup != b.group && b.requestedGroup != 0 && m_pManager != nullptr)
        m_pManager->ChangeGroup(this, b.requestedGroup);
    ProcessQueuedCollisions();
    if ((b.flagsA & kA_InGroup) != 0)
        ApplyFloating();
    // A dying or dead body stops being found by group searches from here on, and this is also what
    // lets IsReadyForRemoval answer true.
    if ((b.flagsA & kA_InGroup) != 0 && GetLifeState() != kLife_Alive)
        SetInCollisionGroup(false);
    if (b.sinkRequest != 0)
    {
        // Cleared before the conditions are looked at, so a request made while the body is paused
        // or not alive is dropped and not kept for later.
        b.sinkRequest = 0;
        const char* name = GetSinkParticleName();
        if ((GetFlags() & kTaskFlag_Paused) == 0 && GetLifeState() == kLife_Alive && name != nullptr)
        {
            StartParticleEffect(name, &b.sinkHandle);
            b.flagsA |= kA_SinkSound;
        }
    }
    if ((b.flagsA & kA_SinkSound) != 0)
    {
        if (IsSimulated() == 0)
            SoundMan::PlaySoundAt(GetSinkSoundName(), GetWorldPosition());
        // The sound bit is good for one step. It is cleared in a simulation as well, where nothing
        // is played.
        b.flagsA &= uint8_t(~kA_SinkSound);
    }
    // Must stay behind ApplyFloating, which measures its depth from the previous position stored
    // by the last update.
    StorePreviousState();
    if (b.ignoreTimer > 0.0f)
        b.ignoreTimer -= kStep;
    return DestructibleEntity::Update(gameTime);
}

void PhysicsEntity::GetMaskBoundsAtPreviousPosition(float (&out)[4]) const
{
    GetMaskBoundsAt({m_block.previousPosition[0], m_block.previousPosition[1]}, out);
}

// Fills left, top, right and bottom in world coordinates from a landscape position. Without a mask
// the box shrinks to a point: landscape (10, 50) gives left and right 10, top and bottom -50.
void PhysicsEntity::GetMaskBoundsAt(const XVector2f& landscapePosition, float (&out)[4]) const
{
    const CollisionMask* mask = GetCollisionMask();
    const float x = landscapePosition.x;
    const float y = landscapePosition.y;
    if (mask == nullptr)
    {
        out[0] = out[2] = x;
        out[1] = out[3] = -y;
        return;
    }
    const WS_Rect rect = mask->GetWorldRect(x, y);
    out[0] = rect.left;
    out[1] = rect.top;
    out[2] = rect.right;
    out[3] = rect.bottom;
}

// Raises a floating body that has sunk under the water and decides whether it goes on floating. It
// loses its floating state when its explosion is suppressed, when something blocks the lift or
// when its top has reached the top of the world.
void PhysicsEntity::ApplyFloating()
{
    Block& b = m_block;
    if ((b.flagsB & kB_Floats) == 0)
        return;
    b.flagsB &= uint8_t(~kB_Lifted);
    bool floating = false;
    if (!IsExplosionSuppressed())
    {
        float bounds[4];
        GetMaskBoundsAtPreviousPosition(bounds);
        // World y grows upward, so depth is the water level less the lower edge: level 100 and
        // edge 90 give 10. At a depth of 1 or less the body stays as it is and keeps floating.
        const float depth = BaseTurnStats::GetWaterLevel(false) - bounds[3];
        if (!(depth > 1.0f))
            return;
        b.flagsB |= kB_Lifted;
        // Landscape y falls as the body rises. A depth of 10 moves it up 11, which leaves its
        // lower edge one unit above the water.
        if (TryMoveTo({b.position[0], b.position[1] - (depth + 1.0f)}))
        {
            float world[4];
            if (LandscapeMan* landscape = LandscapeMan::Get())
                landscape->GetWorldBounds(world);
            else
            {
                const WS_Rect rect = LandscapeMan::GetWorldBounds();
                world[1] = rect.top;
            }
            // Uses the bounds measured before the lift, so reaching the top of the world shows one
            // update later.
            floating = bounds[1] < world[1];
        }
    }
    if (!floating)
        SetFloatsOnWater(false);
}

// Answers from the cached onGround while it is fresh and probes otherwise. With the default
// interval of 0.5 seconds and steps of 1/60, one probe serves about 30 updates. An interval of -1
// keeps a tested answer until a caller forces a new one, and a timer of -1 always leads to a
// probe.
bool PhysicsEntity::IsOnGround(bool force)
{
    Block& b = m_block;
    const float interval = GetGroundCheckInterval();
    if (!force && b.groundTimer != -1.0f && (interval == -1.0f || b.groundTimer < interval))
        return b.onGround != 0;
    const bool found = TestOnGround();
    b.onGround = found ? 1 : 0;
    b.groundTimer = 0.0f;
    return found;
}

// Looks for a collision one unit lower, y growing downward. Finding none also ends rest state 1,
// so a body whose support has gone can fall again.
bool PhysicsEntity::TestOnGround()
{
    const bool found = m_pManager != nullptr &&
                       m_pManager->FindCollisionAt(this, {m_block.position[0], m_block.position[1] + 1.0f}, false) !=
                           nullptr;
    if (!found && m_block.restState == 1)
        m_block.restState = 0;
    return found;
}

// Narrows collideWith for a single probe and puts it back straight after. Nothing may return
// between the two, or the body would stay blind to land and other groups. A floating body that
// finds no water below it is also woken.
bool PhysicsEntity::IsRestingOnWater()
{
    if ((m_block.flagsB & kB_Floats) == 0)
        return false;
    // Only the water counts: the probe sees group OceanCollidable alone.
    const uint32_t groups = m_block.collideWith;
    m_block.collideWith = kOceanCollidableBit;
    PhysicsEntity* below = FindCollisionAt({m_block.position[0], m_block.position[1] + 1.0f});
    m_block.collideWith = groups;
    const bool resting = below != nullptr && below->GetCollisionGroup() == kGroup_OceanCollidable;
    if (!resting)
        Wake();
    return resting;
}

// The timer goes to 0 and not to -1: the answer "not on the ground" then counts as fresh and holds
// for a full check interval unless a caller forces the probe.
void PhysicsEntity::ClearGroundState()
{
    m_block.onGround = 0;
    m_block.groundTimer = 0.0f;
    Wake();
}

// Only rest state 1 is undone; any other value is kept.
void PhysicsEntity::Wake()
{
    if (m_block.restState == 1)
        m_block.restState = 0;
}

PhysicsEntity* PhysicsEntity::FindCollisionAt(const XVector2f& position)
{
    return m_pManager != nullptr ? m_pManager->FindCollisionAt(this, position, false) : nullptr;
}

// Answers null when there is no mask table or when the mask id is 0. The size and distance queries
// then treat the body as a point.
const CollisionMask* PhysicsEntity::GetCollisionMask() const
{
    CollisionMasks* masks = CollisionMasks::GetInstance();
    return masks != nullptr && m_block.maskId != 0 ? masks->GetMask(int32_t(m_block.maskId)) : nullptr;
}

bool PhysicsEntity::TryMoveToXY(float x, float y)
{
    return TryMoveTo({x, y});
}

// Moves the body only if the target is free, and a refused move changes nothing. Only the end
// position is tested, not the way to it. Without a manager any finite target is accepted.
bool PhysicsEntity::TryMoveTo(const XVector2f& position)
{
    // A target that is no number would put the body nowhere, outside every later query.
    if (!IsFinitePoint(position))
        return false;
    if (m_pManager != nullptr && FindCollisionAt(position) != nullptr)
        return false;
    m_block.position[0] = position.x;
    m_block.position[1] = position.y;
    Wake();
    return true;
}

// Passes the target as its own fallback; at distance 0 that fallback is never tried, so a blocked
// body goes straight to climbing.
void PhysicsEntity::PlaceAtWorldPosition(const XVector2f& worldPosition, uint32_t groupsAfter)
{
    PlaceAtWorldPositionWithMask(worldPosition, groupsAfter, worldPosition);
}

// Puts a body at the first free place among the target, the fallback and the column above the
// target. While it searches, only land counts as an obstacle, plus the water for a floating body,
// so other bodies do not push the placement away.
void PhysicsEntity::PlaceAtWorldPositionWithMask(const XVector2f& worldPosition, uint32_t groupsAfter,
                                                 const XVector2f& fallbackWorldPosition)
{
    m_block.collideWith = kLandBit | ((m_block.flagsB & kB_Floats) != 0 ? kOceanCollidableBit : 0);
    XVector2f target = worldPosition;
    LegacyLandscape::WorldToLandscape(target);
    if (!TryMoveTo(target))
    {
        XVector2f fallback = fallbackWorldPosition;
        LegacyLandscape::WorldToLandscape(fallback);
        const float dx = fallback.x - target.x;
        const float dy = fallback.y - target.y;
        // A fallback within one unit of the target is ignored, since it would hardly differ from
        // the place that was just refused.
        const bool placed = dx * dx + dy * dy > 1.0f && TryMoveTo(fallback);
        // Higher a pixel at a time; a column solid all the way up stops above the land map, and
        // so does a start so deep that one pixel up no longer changes y.
        for (XVector2f at = target; !placed && at.y > kHighestPlacement;)
        {
            const float below = at.y;
            at.y -= 1.0f;
            // Leaves the loop on success too, when TryMoveTo has already stored the new position.
            if (!(at.y < below) || TryMoveTo(at))
                break;
        }
    }
    // Read back from the block and not taken from target, because a fallback or a climb ends
    // elsewhere. If no place was free, this is still the old position.
    XVector2f reached = {m_block.position[0], m_block.position[1]};
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(reached));
    // The search has overwritten collideWith, so the caller's groups are set last.
    SetCollideWithGroups(groupsAfter);
}

// Tries one sideways step that follows the ground. 1 means footing was found and both outputs are
// updated; 0 means the way is blocked and they are unchanged; -1 means no ground within maxDown,
// where x advances but y stays. Null outputs also answer 0.
int32_t PhysicsEntity::ProbeCollision(float dx, float* x, float* y, int32_t maxUp, int32_t maxDown, bool recordGroup,
                                      uint32_t groups)
{
    if (x == nullptr || y == nullptr)
        return 0;
    // Passing 0 for groups stands for the body's own collideWith, so a probe against no group at
    // all cannot be asked for here.
    const uint32_t with = groups != 0 ? groups : m_block.collideWith;
    const float nx = *x + dx;
    float py = *y;
    auto blockedAt = [&](float at) -> PhysicsEntity* {
        return m_pManager != nullptr ? m_pManager->FindCollisionWithGroups(this, {nx, at}, with, false) : nullptr;
    };
    if (PhysicsEntity* hit = blockedAt(py))
    {
        if (recordGroup)
            m_block.lastProbeGroup = hit->GetCollisionGroup();
        // Climbs one unit at a time until the body fits. Blocked at 100 and free at 99, with maxUp
        // at least 1, gives y 99.
        for (int32_t up = 0; up < maxUp; ++up)
        {
            py -= 1.0f;
            PhysicsEntity* still = blockedAt(py);
            if (still == nullptr)
            {
                *x = nx;
                *y = py;
                return 1;
            }
            if (recordGroup)
                m_block.lastProbeGroup = still->GetCollisionGroup();
        }
        return 0;
    }
    // Goes down while the place one unit lower is free and stops on the last free one. Starting at
    // 100 with ground met at 103, y becomes 102, which takes a maxDown of at least 3.
    for (int32_t down = 0; down < maxDown; ++down)
    {
        if (PhysicsEntity* below = blockedAt(py + 1.0f))
        {
            if (recordGroup)
                m_block.lastProbeGroup = below->GetCollisionGroup();
            *x = nx;
            *y = py;
            return 1;
        }
        py += 1.0f;
    }
    *x = nx;
    // 0 records that the step met no ground, so a group from an earlier probe does not linger.
    if (recordGroup)
        m_block.lastProbeGroup = 0;
    return -1;
}

// Walks up to three probes to each side and averages the change of y for each unit to the right.
// The position passed in is not changed. Without a single completed step the slope is 0 and the
// result is 0; otherwise the result is 1.
int32_t PhysicsEntity::MeasureGroundSlope(const XVector2f& position, int32_t maxStep, float* slope,
                                          XVector2f* statistics)
{
    const uint32_t groups = GetGroundGroups();
    float sum = 0.0f;
    int32_t steps = 0;
    for (float direction : {-1.0f, 1.0f})
    {
        float x = position.x;
        float y = position.y;
        for (int32_t k = 0; k < 3; ++k)
        {
            const float before = y;
            // Only a blocked step ends a side. A step over a drop answers -1 and leaves y alone,
            // so it counts as a level step in the average.
            if (ProbeCollision(direction, &x, &y, maxStep, maxStep, false, groups) == 0)
                break;
            // The sign is turned for the left side so that both sides measure the same direction.
            // Ground rising one unit for each step to the right adds -1 in all six steps, and the
            // slope is -6 / 6 = -1.
            sum += direction < 0.0f ? before - y : y - before;
            ++steps;
        }
    }
    if (steps == 0)
    {
        // A step count of 1 instead of 0 lets a caller divide the sum by it without meeting 0 / 0.
        if (statistics != nullptr)
            *statistics = {0.0f, 1.0f};
        if (slope != nullptr)
            *slope = 0.0f;
        return 0;
    }
    if (statistics != nullptr)
        *statistics = {sum, float(steps)};
    if (slope != nullptr)
        *slope = sum / float(steps);
    return 1;
}

uint32_t PhysicsEntity::GetGroundGroups() const
{
    return (m_block.flagsB & kB_Floats) != 0 ? kLandBit | kOceanCollidableBit : kLandBit;
}

// ---- the table's slots ----

void PhysicsEntity::AddToCollisionGroup()
{
    // For a simulation's copy neither the manager's lists nor the in-group bit is changed.
    if (!IsSimulationCopy())
        SetInCollisionGroup(true);
}

bool PhysicsEntity::UnnamedQuery()
{
    return false;
}

bool PhysicsEntity::IsLinkedTo(PhysicsEntity*, int32_t, int32_t)
{
    return false;
}

const char* PhysicsEntity::GetSinkSoundName()
{
    return "Skurls/Weapons/SinkBubbles";
}

const char* PhysicsEntity::GetSinkParticleName()
{
    return "PFX_Bubbles";
}

bool PhysicsEntity::SplashesInWater()
{
    return true;
}

int32_t PhysicsEntity::GetRopeDrawingIndex()
{
    return 0;
}

int32_t PhysicsEntity::GetCollisionGroup()
{
    return m_block.group;
}

// Takes effect in the next Update that has a manager; until then GetCollisionGroup goes on
// answering the old group.
void PhysicsEntity::SetCollisionGroup(int32_t group)
{
    m_block.requestedGroup = group;
}

bool PhysicsEntity::IsVehiclePart()
{
    return false;
}

int32_t PhysicsEntity::GetPhysicsIndexCount()
{
    return 1;
}

int32_t PhysicsEntity::GetPhysicsIndex(int32_t)
{
    return m_block.physicsIndex;
}

namespace
{
// Atomic, since a step on another thread reads the collidable bit while this body's step
// changes its sinking bits.
void SetBit(uint8_t& flags, uint8_t bit, bool on)
{
    // The read and the write are one atomic operation, so a change another thread makes to a
    // different bit of the same byte is not lost. Relaxed order is enough for the bit alone and
    // publishes no other field.
    std::atomic_ref<uint8_t> byte(flags);
    if (on)
        byte.fetch_or(bit, std::memory_order_relaxed);
    else
        byte.fetch_and(uint8_t(~bit), std::memory_order_relaxed);
}
} // namespace

void PhysicsEntity::SetCanClimb(bool on)
{
    SetBit(m_block.flagsA, kA_CanClimb, on);
}

bool PhysicsEntity::CanClimb()
{
    return (m_block.flagsA & kA_CanClimb) != 0;
}

void PhysicsEntity::SetNoWallRebound(bool on)
{
    SetBit(m_block.flagsA, kA_NoWallRebound, on);
}

bool PhysicsEntity::HasNoWallRebound()
{
    return (m_block.flagsA & kA_NoWallRebound) != 0;
}

void PhysicsEntity::SetElasticWalls(bool on)
{
    SetBit(m_block.flagsB, kB_ElasticWalls, on);
}

bool PhysicsEntity::HasElasticWalls()
{
    return (m_block.flagsB & kB_ElasticWalls) != 0;
}

// Matches by vehicle index, so every body in the vehicle group that reports that index is ignored.
// The -1 test comes first; without it, a body that ignores nothing would match vehicles whose
// index is -1.
bool PhysicsEntity::IgnoresCollisionWith(PhysicsEntity* other)
{
    return other != nullptr && m_block.ignoredVehicle != -1 && other->GetCollisionGroup() == kGroup_Vehicle &&
           other->GetVehicleIndex() == m_block.ignoredVehicle;
}

void PhysicsEntity::SetMagnetic(bool on)
{
    SetBit(m_block.flagsA, kA_Magnetic, on);
}

bool PhysicsEntity::IsMagnetic()
{
    return (m_block.flagsA & kA_Magnetic) != 0;
}

bool PhysicsEntity::WasMagnetised()
{
    return m_block.magnetised != 0;
}

void PhysicsEntity::SetSinking(bool on)
{
    SetBit(m_block.flagsA, kA_Sinking, on);
    // Ending the sinking also drops a sound still waiting for Update. Starting it does not ask for
    // one; that comes through sinkRequest.
    if (!on)
        SetBit(m_block.flagsA, kA_SinkSound, false);
}

bool PhysicsEntity::IsSinking()
{
    return (m_block.flagsA & kA_Sinking) != 0;
}

void PhysicsEntity::SetInWater(bool on)
{
    SetBit(m_block.flagsB, kB_InWater, on);
}

bool PhysicsEntity::IsInWater()
{
    return (m_block.flagsB & kB_InWater) != 0;
}

XVector2f PhysicsEntity::GetPosition()
{
    return {m_block.position[0], m_block.position[1]};
}

void PhysicsEntity::GetPositionXY(float* x, float* y)
{
    WriteXY(GetPosition(), x, y);
}

XVector2f PhysicsEntity::GetVelocity()
{
    return {m_block.velocity[0], m_block.velocity[1]};
}

void PhysicsEntity::GetVelocityXY(float* x, float* y)
{
    WriteXY(GetVelocity(), x, y);
}

XVector2f PhysicsEntity::GetExternalForce()
{
    return {m_block.externalForce[0], m_block.externalForce[1]};
}

// Hands out the two stored floats themselves, x then y. A write through the pointer changes what
// the distance and floating tests see, and the pointer lasts no longer than the body.
float* PhysicsEntity::GetPreviousPositionRef()
{
    return m_block.previousPosition;
}

XVector2f PhysicsEntity::GetPreviousWorldPosition()
{
    return {m_block.previousPosition[0], -m_block.previousPosition[1]};
}

float* PhysicsEntity::GetPreviousVelocityRef()
{
    return m_block.previousVelocity;
}

XVector2f PhysicsEntity::GetPreviousWorldVelocity()
{
    return {m_block.previousVelocity[0], -m_block.previousVelocity[1]};
}

void PhysicsEntity::SetCollidable(bool on)
{
    SetBit(m_block.flagsA, kA_Collidable, on);
}

bool PhysicsEntity::IsCollidable()
{
    // Loaded atomically because other threads may ask while SetBit changes a different bit of this
    // byte.
    return (std::atomic_ref<uint8_t>(m_block.flagsA).load(std::memory_order_relaxed) & kA_Collidable) != 0;
}

void PhysicsEntity::SetPinned(bool on)
{
    m_block.pinned = on ? 1 : 0;
}

bool PhysicsEntity::IsPinned()
{
    return m_block.pinned != 0;
}

uint32_t PhysicsEntity::GetCollideWithGroups()
{
    return m_block.collideWith;
}

void PhysicsEntity::SetCollideWithGroups(uint32_t groups)
{
    m_block.collideWith = groups;
}

float PhysicsEntity::GetMass()
{
    return m_block.mass;
}

void PhysicsEntity::SetMass(float mass)
{
    m_block.mass = mass;
}

void PhysicsEntity::SetBounce(float bounce)
{
    m_block.bounce = bounce;
}

void PhysicsEntity::SetVerticalBounce(float bounce)
{
    m_block.verticalBounce = bounce;
}

void PhysicsEntity::SetFriction(float friction)
{
    // Stored as given; only SetFrictionScale limits the value to 0 to 1.
    m_block.friction = friction;
}

void PhysicsEntity::SetFrictionScale(float scale)
{
    // With a world friction of 0.6, a scale of 0.5 gives 0.3, while a scale of 2 gives 1.2 and is
    // cut to 1.
    m_block.friction = ClampFloat(m_worldFriction * scale, 0.0f, 1.0f);
}

void PhysicsEntity::SetSkimFactor(float factor)
{
    m_skimFactor = factor;
}

void PhysicsEntity::SetWaterDrag(float drag)
{
    m_block.waterDrag = drag;
}

void PhysicsEntity::SetAirDrag(float drag)
{
    m_block.airDrag = drag;
}

float PhysicsEntity::GetAirDrag()
{
    return m_block.airDrag;
}

void PhysicsEntity::UseRopeLimit()
{
    m_block.ropeLimit = m_ropeLimit;
}

void PhysicsEntity::UseRopeLimitRoping()
{
    m_block.ropeLimit = m_ropeLimitRoping;
}

void PhysicsEntity::SetWindFactor(float factor)
{
    m_block.windFactor = factor;
}

float PhysicsEntity::GetWindFactor()
{
    return m_block.windFactor;
}

void PhysicsEntity::SetGravityScale(float scale)
{
    m_block.gravityScale = scale;
}

float PhysicsEntity::GetGravityScale()
{
    return m_block.gravityScale;
}

void PhysicsEntity::SetMagnetCharge(float charge)
{
    m_block.magnetCharge = charge;
}

float PhysicsEntity::GetMagnetCharge()
{
    return m_block.magnetCharge;
}

void PhysicsEntity::SetMagnetDecayTime(float seconds)
{
    m_block.magnetDecayTime = seconds;
}

float PhysicsEntity::GetMagnetDecayTime()
{
    return m_block.magnetDecayTime;
}

void PhysicsEntity::SetMagnetStrength(float strength)
{
    m_block.magnetStrength = strength;
}

float PhysicsEntity::GetMagnetStrength()
{
    return m_block.magnetStrength;
}

void PhysicsEntity::SetSpinRadius(float radius)
{
    m_block.spinRadius = radius;
}

void PhysicsEntity::SetSpinFactor(float factor)
{
    m_block.spinFactor = factor;
}

void PhysicsEntity::DetachRope()
{
    // Both rope fields change under the lock, so code that holds it never sees a body off the rope
    // with segments left.
    XTCriticalSectionHold hold(m_lock);
    m_block.onRope = 0;
    m_block.ropeSegments = 0;
}

bool PhysicsEntity::ShouldDrawRope()
{
    return false;
}

float PhysicsEntity::GetRopeLength()
{
    return m_block.ropeLength;
}

float PhysicsEntity::GetRopeDrag()
{
    return m_block.ropeDrag;
}

void PhysicsEntity::SetRopeDrag(float drag)
{
    m_block.ropeDrag = ClampFloat(drag, 0.0f, 1.0f);
}

void PhysicsEntity::ResetRopeDrag()
{
    SetRopeDrag(m_ropeDragDefault);
}

float PhysicsEntity::GetRopeBounce()
{
    return m_block.ropeBounce;
}

void PhysicsEntity::SetRopeBounce(float bounce)
{
    m_block.ropeBounce = ClampFloat(bounce, 0.0f, 1.0f);
}

void PhysicsEntity::ResetRopeBounce()
{
    SetRopeBounce(m_ropeBounceDefault);
}

void PhysicsEntity::SetUseAltFriction(bool on)
{
    m_block.useAltFriction = on ? 1 : 0;
}

void PhysicsEntity::SetAltFriction(float friction)
{
    m_block.altFriction = friction;
}

bool PhysicsEntity::HasMoved()
{
    return m_block.hasMoved != 0;
}

bool PhysicsEntity::IsOnRope()
{
    return m_block.onRope != 0;
}

// Compares each axis with the threshold, not the speed: at threshold 1 a velocity of (0.8, 0.8)
// does not count, though its length is about 1.13. A body that has moved, is sinking or is
// magnetised counts as moving even at velocity 0.
bool PhysicsEntity::IsMoving(float threshold)
{
    const float vx = m_block.velocity[0];
    const float vy = m_block.velocity[1];
    return vx > threshold || -vx > threshold || vy > threshold || -vy > threshold || m_block.hasMoved != 0 ||
           IsSinking() || m_block.magnetised != 0;
}

bool PhysicsEntity::IsSinkingNow()
{
    return IsSinking();
}

bool PhysicsEntity::IsPositionBlocked(const XVector2f& position)
{
    return FindCollisionAt(position) != nullptr;
}

bool PhysicsEntity::IsPositionBlockedBy(const XVector2f& position, uint32_t groups, bool includeOverlapping)
{
    return m_pManager != nullptr &&
           m_pManager->FindCollisionWithGroups(this, position, groups, includeOverlapping) != nullptr;
}

float PhysicsEntity::GetSpinAngle()
{
    return m_block.spinAngle;
}

float PhysicsEntity::GetSpinSpeed()
{
    return m_block.spinSpeed;
}

bool PhysicsEntity::SetSpinAngle(float turns)
{
    m_block.spinAngle = turns;
    return true;
}

bool PhysicsEntity::SetSpinSpeed(float turns)
{
    m_block.spinSpeed = turns;
    return true;
}

// Divides the impulse by the mass, so 10 on a mass of 2 adds 5 to the velocity; the mass must not
// be 0. Spin is added as it is, without regard to mass. A pinned body takes nothing and answers
// false.
bool PhysicsEntity::ApplyImpulse(float fx, float fy, float spin)
{
    if (IsPinned())
        return false;
    m_block.velocity[0] += fx / m_block.mass;
    m_block.velocity[1] += fy / m_block.mass;
    m_block.spinSpeed += spin;
    return true;
}

bool PhysicsEntity::IsExplosionProof()
{
    return false;
}

// Keeps the manager's lists and the in-group bit in step. Without a manager only the bit changes,
// and that bit is what Update and IsReadyForRemoval look at.
void PhysicsEntity::SetInCollisionGroup(bool on)
{
    if (on)
    {
        if (m_pManager != nullptr)
            m_pManager->AddToGroups(this);
        m_block.flagsA |= kA_InGroup;
    }
    else
    {
        if (m_pManager != nullptr)
            m_pManager->RemoveFromGroups(this);
        m_block.flagsA &= uint8_t(~kA_InGroup);
    }
}

void PhysicsEntity::ReceiveExplosion(const ExplosionDesc& description)
{
    ApplyExplosion(description);
}

bool PhysicsEntity::IgnoresExplosionImpulse()
{
    return false;
}

void PhysicsEntity::StopSinkEffect()
{
    StopParticleEffect(&m_block.sinkHandle);
}

float PhysicsEntity::GetGroundCheckInterval()
{
    return 0.5f;
}

// Creates the effect only while the handle is -1 and otherwise restarts the one it names, so the
// caller must set its handle to -1 before first use. Nothing starts for a body that is paused, not
// alive or a simulation's copy.
void PhysicsEntity::StartParticleEffect(const char* name, int32_t* handle)
{
    if (handle == nullptr || GetLifeState() != kLife_Alive || (GetFlags() & kTaskFlag_Paused) != 0 ||
        IsSimulationCopy())
        return;
    static const float kDefaultParameters[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (*handle == -1 && name != nullptr && name[0] != '\0')
        *handle = EffectsMan::CreateEffect(name, 16, kDefaultParameters);
    if (*handle != -1)
    {
        EffectsMan::StartEffectAt(*handle, GetWorldPosition(), 1);
        EffectsMan::AttachEffect(*handle, {GetHandle(), 0}, true);
    }
}

// Works for a paused or dying body too, so an effect can be ended after starting one is no longer
// possible. The handle returns to -1, which makes the next start create a fresh effect.
void PhysicsEntity::StopParticleEffect(int32_t* handle)
{
    if (handle == nullptr || IsSimulated() != 0 || *handle == -1)
        return;
    EffectsMan::StopEffect(*handle, 0);
    EffectsMan::ReleaseEffectDelayed(*handle);
    *handle = -1;
}

XVector2f PhysicsEntity::GetTrackedOffset()
{
    return {0.0f, 0.0f};
}

RopeSegmentStore* PhysicsEntity::GetRopeSegments()
{
    return nullptr;
}

RopeGeometry* PhysicsEntity::GetRopeGeometry()
{
    return nullptr;
}

bool PhysicsEntity::ContinuesRopeDrawing()
{
    return false;
}

bool PhysicsEntity::ReversesRopeDrawing()
{
    return false;
}

void PhysicsEntity::OnStartSinking() {}

// ---- overrides of the bases ----

float PhysicsEntity::RenderUpdate(float renderTime)
{
    return DestructibleEntity::RenderUpdate(renderTime);
}

void PhysicsEntity::OnDetached()
{
    // Out of the tree is out of the world: a body is let go of right after its detach. A
    // simulation's copy only forgets its simulation's manager, which may be gone already (the
    // world's clears its bodies' links when it goes; a simulation's does not).
    if (IsSimulationCopy())
        m_pManager = nullptr;
    else
        LeaveManager();
    DestructibleEntity::OnDetached();
}

void PhysicsEntity::Resume()
{
    // In a network game the previous position and velocity are set to the current ones, so no
    // difference from before the pause remains.
    if (MatchSpec::IsNetworkGame())
        StorePreviousState();
    DestructibleEntity::Resume();
}

uint32_t PhysicsEntity::GetTrackCategory()
{
    return uint32_t(m_block.group);
}

void PhysicsEntity::GetTrackedValue(uint32_t key, void* out)
{
    if (out != nullptr && (key == kTrackKey_Vel2 || key == kTrackKey_Off2))
    {
        auto* record = static_cast<TrackedVector2*>(out);
        // The first to answer wins: a record that already holds an answer is left untouched.
        if (record->answered != 0)
            return;
        const XVector2f value = key == kTrackKey_Vel2 ? GetWorldVelocity() : GetTrackedOffset();
        record->x = value.x;
        record->y = value.y;
        record->answered = 2;
        return;
    }
    DestructibleEntity::GetTrackedValue(key, out);
}

void PhysicsEntity::SetTrackedValue(uint32_t key, const void* in)
{
    if (in != nullptr && key == kTrackKey_Pos2)
    {
        const auto* record = static_cast<const TrackedVector2*>(in);
        XVector2f world = {record->x, record->y};
        // Stores the converted point directly, with no collision test, so a tracked position can
        // put the body inside another.
        SetPosition(LegacyLandscape::WorldToLandscape(world));
        return;
    }
    DestructibleEntity::SetTrackedValue(key, in);
}

PhysicsMan* PhysicsEntity::GetPhysicsMan()
{
    return m_pManager;
}

// The sink effect is stopped in every life state, but the base's death runs only from alive, so a
// second Kill does not start it again.
void PhysicsEntity::Kill()
{
    StopSinkEffect();
    if (GetLifeState() == kLife_Alive)
        DestructibleEntity::Kill();
}

bool PhysicsEntity::IsReadyForRemoval()
{
    return (m_block.flagsA & kA_InGroup) == 0;
}

XVector2f PhysicsEntity::GetWorldPosition()
{
    // Asks the virtual GetPosition and not the block, so a body that computes its position, as the
    // ocean does, reports the computed one.
    XVector2f p = GetPosition();
    return LegacyLandscape::LandscapeToWorld(p);
}

// A match body answers the position taken at the start of its last Update, which stays the same
// while the body moves within a step. A simulated one answers its live position.
XVector2f PhysicsEntity::GetLandscapePosition()
{
    if (IsSimulated() != 0)
        return GetPosition();
    return {m_block.framePosition[0], m_block.framePosition[1]};
}

void PhysicsEntity::GetLandscapePositionXY(float* x, float* y)
{
    WriteXY(GetLandscapePosition(), x, y);
}

// For a simulated body this equals the current position, so the difference between the two queries
// is zero.
XVector2f PhysicsEntity::GetPreviousLandscapePosition()
{
    if (IsSimulated() != 0)
        return GetPosition();
    return {m_block.previousFramePosition[0], m_block.previousFramePosition[1]};
}

void PhysicsEntity::GetPreviousLandscapePositionXY(float* x, float* y)
{
    WriteXY(GetPreviousLandscapePosition(), x, y);
}

// Measures to the edge of the mask's box and not to its centre. For a 20 x 10 mask at (0, 0) and
// the point (13, 4), dx is 13 - 10 = 3 and dy is 4 - 5, floored to 0, so the result is 9. A point
// inside the box gives 0.
float PhysicsEntity::GetDistanceSquaredBetween(const XVector2f& point, const XVector2f& centre)
{
    const CollisionMask* mask = GetCollisionMask();
    const float halfW = mask != nullptr ? float(mask->GetWidth()) / 2.0f : 0.0f;
    const float halfH = mask != nullptr ? float(mask->GetHeight()) / 2.0f : 0.0f;
    float dx = point.x - centre.x;
    float dy = point.y - centre.y;
    // A point or centre that is no number is infinitely far: flooring at 0 would put it inside.
    if (!IsFinitePoint({dx, dy}))
        return std::numeric_limits<float>::infinity();
    dx = (dx < 0.0f ? -dx : dx) - halfW;
    dy = (dy < 0.0f ? -dy : dy) - halfH;
    dx = dx > 0.0f ? dx : 0.0f;
    dy = dy > 0.0f ? dy : 0.0f;
    return dx * dx + dy * dy;
}

float PhysicsEntity::GetDistanceSquared(const XVector2f& point)
{
    return GetDistanceSquaredBetween(point, {m_block.previousPosition[0], m_block.previousPosition[1]});
}

XVector2f PhysicsEntity::GetCollisionExtents()
{
    const CollisionMask* mask = GetCollisionMask();
    return mask != nullptr ? XVector2f{float(mask->GetWidth()), float(mask->GetHeight())} : XVector2f{0.0f, 0.0f};
}

XVector2f PhysicsEntity::GetCollisionOffset()
{
    const CollisionMask* mask = GetCollisionMask();
    return mask != nullptr ? mask->GetCentreOffset() : XVector2f{0.0f, 0.0f};
}

uint32_t PhysicsEntity::GetCollisionGroupBit()
{
    const int32_t group = m_block.group;
    // A group outside the table answers 0, which matches no mask; shifting by such a number could
    // be undefined.
    return group >= 0 && group < int32_t(PhysicsMan::kGroupCount) ? 1u << group : 0u;
}

bool PhysicsEntity::IsSelfOrPart(int32_t physicsIndex)
{
    // -1 is what unregistered bodies hold, so without this test any two of them would pass for the
    // same body.
    if (physicsIndex == -1)
        return false;
    if (physicsIndex == m_block.physicsIndex)
        return true;
    PhysicsEntity* other = m_pManager != nullptr ? m_pManager->GetEntity(physicsIndex) : nullptr;
    // Parts belong together when they share one compound pointer. The null test keeps two bodies
    // without a compound from matching.
    return other != nullptr && m_pCompound != nullptr && other->m_pCompound == m_pCompound;
}

XVector2f PhysicsEntity::GetWorldVelocity()
{
    return {m_block.velocity[0], -m_block.velocity[1]};
}

XString PhysicsEntity::GetDebugDescription()
{
    XString text = DestructibleEntity::GetDebugDescription();
    XString name = GetDebugName();
    text.AppendFormat(" %s(T=%s[%d])", static_cast<const char*>(name), GetCollisionGroupName(), m_block.physicsIndex);
    return text;
}

// Sets group and mask at once, without telling the manager, so it belongs before the body joins
// its groups. It leaves requestedGroup alone; a different non-zero request would still move the
// body in the next Update.
void PhysicsEntity::SetCollision(int32_t group, uint32_t maskId)
{
    m_block.group = group;
    m_block.maskId = maskId;
}

void PhysicsEntity::SetExplosionPushable(bool on)
{
    SetBit(m_block.flagsA, kA_Pushable, on);
}

void PhysicsEntity::SetFloatsOnWater(bool on)
{
    SetBit(m_block.flagsB, kB_Floats, on);
    // Takes the water out of the obstacles, so the body can sink through it. Switching floating on
    // does not add it; placing the body does that, or the caller's own groups.
    if (!on)
        m_block.collideWith &= ~kOceanCollidableBit;
}

void PhysicsEntity::SetIgnoresWater(bool on)
{
    SetBit(m_block.flagsB, kB_IgnoresWater, on);
}

void PhysicsEntity::SetNoDrown(bool on)
{
    SetBit(m_block.flagsB, kB_NoDrown, on);
}

bool PhysicsEntity::CanDrown()
{
    return (m_block.flagsB & kB_NoDrown) == 0;
}

// Writes the position with no test for collisions or finite numbers and without waking the body;
// TryMoveTo does all three.
void PhysicsEntity::SetPosition(const XVector2f& position)
{
    m_block.position[0] = position.x;
    m_block.position[1] = position.y;
}

void PhysicsEntity::SetVelocity(const XVector2f& velocity)
{
    m_block.velocity[0] = velocity.x;
    m_block.velocity[1] = velocity.y;
}

const char* PhysicsEntity::GetCollisionGroupName() const
{
    const char* name = PhysicsMan::GetGroupName(m_block.group);
    // The length without the terminating zero, so the comparison covers just the prefix:
    // "TaskType_X" is shown as "X", and a name without the prefix is shown whole.
    constexpr size_t prefix = sizeof("TaskType_") - 1;
    return std::strncmp(name, "TaskType_", prefix) == 0 ? name + prefix : name;
}

// An id of -1 means that no vehicle is ignored.
void PhysicsEntity::SetIgnoredVehicle(int32_t id, float seconds)
{
    m_block.ignoredVehicle = id;
    m_block.ignoreTimer = seconds;
}

void PhysicsEntity::AddJobDependent(XTTask* task)
{
    // A null task is skipped, so a caller with nothing to chain may pass null.
    if (task != nullptr)
        XTTask::AddDependent(&m_job, task);
}
