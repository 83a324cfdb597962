/*
 * Runs a powered blade on a vehicle: a fire press starts it, the aim swings it between a raised, a
 * forward and a lowered angle, and while it runs it blasts bodies in a box near the blade and cuts
 * the land ahead. Each drilling frame first asks whether to stop, then turns the blade, then
 * builds one Frame of positions that the land test and the cuts share. Finish is the common way
 * out, for a stop, an unequip or the end of the turn, and Equip makes the drill ready again. The
 * run's state lives in m_drill, while the tuning is read again from the definition. Positions are
 * worked out in landscape coordinates and turned into world ones where a call needs them.
 */
#include "Skurls/Gadgets/Melee/VehicleDrillGadget.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XFastMath.h"
#include "XRender/XMetalRenderManager.h"

const CLSID CLSID_VehicleDrillGadget = {0x9DFA1229, 0x952C, 0xE2CB, {0xE3, 0xD2, 0x7C, 0xBF, 0x39, 0xF4, 0x58, 0xE6}};

HUX_GAME_CLASS_RECORD(VehicleDrillGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(VehicleDrillGadget, PunchGadget, &m_drill)

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;
// The blade stops turning, and snaps onto its target, this close to it (degrees).
constexpr float kSnapDegrees = 1.0f;
// Not turning.
constexpr float kNoLerp = FLT_MAX;
// Aiming at the wedge's low end raises the blade only while the boat is not climbing faster.
constexpr float kRisingLimit = 0.006f;
// Compared with a squared speed, so it stands for a speed of about 0.00003.
constexpr float kStill = 1e-9f;
constexpr uint32_t kStopStyle = 1;
constexpr uint32_t kReadyBit = 8;
constexpr uint32_t kDamagePendingBit = 16;
constexpr uint32_t kFiringFlag = 6;
constexpr uint32_t kTurnRequest = 3;

// The two systems differ only in the sign of y, so the same function also converts back.
XVector2f ToWorld(const XVector2f& landscape)
{
    return {landscape.x, -landscape.y};
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. With mask 12 (bits 2 and 3), group 3 passes and group 4 does not.
bool InMask(uint32_t mask, int32_t group)
{
    return group >= 0 && group < 32 && (mask >> uint32_t(group) & 1u) != 0;
}

// The sound slots, in the order of their keys.
enum : uint32_t
{
    kSound_Drill = 0,
    kSound_Release = 1,
    kSound_SawLoad = 2,
};
} // namespace

IXUnknown* VehicleDrillGadget::Create()
{
    return static_cast<IXSerializable*>(new VehicleDrillGadget);
}

VehicleDrillGadget::VehicleDrillGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    // Clearing the block as raw bytes also clears its padding. The lerp factor has to be set
    // afterwards, since zero would mean a turn that has just begun.
    std::memset(static_cast<void*>(&m_drill), 0, sizeof(m_drill));
    m_drill.lerpFactor = kNoLerp;
}

VehicleDrillGadget::~VehicleDrillGadget() = default;

// ---- set-up ----

void VehicleDrillGadget::Initialise()
{
    PunchGadget::Initialise();
    // A simulation world gets no sounds, so its slots stay empty and each use of them has to allow
    // for null.
    if (!IsRealWorld())
        return;
    for (HuxPtr<BaseSound>& sound : m_sounds)
        if (!sound)
            sound.Attach(BaseSound::Create("", this));
}

void VehicleDrillGadget::ReadTuning()
{
    // Reading starts from a fresh Tuning and replaces the old one in a single step, so nothing
    // from an earlier definition lingers.
    Tuning t;
    ReadBool("DebugLines", &t.debugLines);
    ReadFloat("Duration", &t.duration);
    ReadFloat("GougeDistance", &t.gougeDistance);
    ReadVector("BladeOffset", &t.bladeOffset);
    ReadVector("TargetSize", &t.targetSize);
    ReadVector("TargetOffset", &t.targetOffset);
    ReadFloat("LerpSpeed", &t.lerpSpeed);
    ReadFloat("SuckExplosionOffset", &t.suckExplosionOffset);
    ReadFloat("GibletFrequencyScale", &t.gibletFrequencyScale);
    ReadFloat("GibletVelocityScale", &t.gibletVelocityScale);
    ReadFloat("GibletSpawnInterval", &t.gibletSpawnInterval);
    ReadFloat("ForwardsAngle", &t.forwardsAngle);
    ReadFloat("MaxUpwardsAngle", &t.maxUpwardsAngle);
    ReadFloat("MaxDownwardsAngle", &t.maxDownwardsAngle);
    ReadVector("GougeTestTopLeft", &t.gougeTestTopLeft);
    ReadVector("GougeTestBottomRight", &t.gougeTestBottomRight);
    ReadFloat("NoLongerDiggingDelay", &t.noLongerDiggingDelay);
    ReadText("DrillSound", &t.drillSound);
    ReadText("ReleaseSound", &t.releaseSound);
    ReadText("SawLoadSound", &t.sawLoadSound);
    // A tuning that is not finite drills nowhere rather than everywhere.
    for (float* value : {&t.duration, &t.gougeDistance, &t.lerpSpeed, &t.noLongerDiggingDelay})
        if (!std::isfinite(*value))
            *value = 0.0f;
    // A duration left as NaN would never satisfy the end-time test in ShouldFinish; as zero it
    // ends the use in the first frame after its start time.
    m_tuning = t;
}

// A drill loaded into a fresh world turns and gouges as the saved one: the tuning travels in
// no snapshot.
void VehicleDrillGadget::ReadDefinitionKeys()
{
    PunchGadget::ReadDefinitionKeys();
    ReadTuning();
}

void VehicleDrillGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
    ReadTuning();
    if (IsRealWorld())
    {
        // The order must match the kSound_ values, because the same index picks both the name and
        // the slot. An empty name leaves the slot's event as it was.
        const XString* names[] = {&m_tuning.drillSound, &m_tuning.releaseSound, &m_tuning.sawLoadSound};
        for (uint32_t i = 0; i < 3; ++i)
            if (m_sounds[i] && !names[i]->IsEmpty())
                m_sounds[i]->SetEventName(*names[i]);
    }
    DrillBlock& d = m_drill;
    d.state = kDrill_Ready;
    d.endTime = 0.0f;
    d.hit = 0;
    d.digging = 0;
    d.notDiggingTimer = kNoLerp;
    // These angles carry no facing yet; the first drilling frame replaces them with ones signed
    // for the side the vehicle faces.
    d.currentAngle = m_tuning.forwardsAngle;
    d.targetAngle = m_tuning.forwardsAngle;
    d.lerpFactor = kNoLerp;
    d.atRest = 0;
    d.atRestGougeDone = 0;
    d.contactReported = 0;
    d.frameCounter = 0;
    m_leftHeld = 0.0f;
    m_rightHeld = 0.0f;
}

void VehicleDrillGadget::Unequip(ControlState* control)
{
    // A running drill is completed before the base class lets go of the control, so its sounds
    // stop and its completion is still reported.
    if (IsActive())
        Finish();
    if (AimAngleHelper* aim = GetAimHelper())
        aim->SetShowReticle(false);
    PunchGadget::Unequip(control);
}

void VehicleDrillGadget::OnTurnEndSignalled()
{
    PunchGadget::OnTurnEndSignalled();
    if (IsActive())
        Finish();
}

// ---- sounds ----

void VehicleDrillGadget::PlaySound(BaseSound* sound, const XVector2f& world)
{
    // A sound already playing is left alone, so asking again does not restart it.
    if (sound != nullptr && IsRealWorld() && !sound->IsPlaying())
        sound->PlayAt(world.x, world.y, 0);
}

void VehicleDrillGadget::StopSound(BaseSound* sound)
{
    if (sound != nullptr && sound->IsPlaying())
        sound->Stop(kStopStyle);
}

// ---- the frame ----

void VehicleDrillGadget::UpdateControl(ControlState& control)
{
    // 1. The start test updates the aim itself.
    BaseGadget::UpdateControl(control);
    // The base gadget is called directly, past PunchGadget::UpdateControl, so the punch states and
    // the fanfare watch do not run for the drill.
    if (m_drill.state != kDrill_Ready)
        if (AimAngleHelper* aim = GetAimHelper())
            aim->Update(&control);
    // 2. Drilling is action: the turn's no-action comment stays quiet.
    if (m_drill.state != kDrill_Ready && IsRealWorld())
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetIdleTime(0.0f);
    // 3.
    switch (m_drill.state)
    {
    case kDrill_Ready:
        UpdateReady(control);
        break;
    case kDrill_Started:
    case kDrill_Drilling:
        // Set before the drilling step, so the frame that ends the use still carries the flag.
        control.SetGadgetFlag(kFiringFlag, true);
        UpdateDrilling(control);
        break;
    default:
        break;
    }
}

void VehicleDrillGadget::UpdateReady(ControlState& control)
{
    ReportAimToControl(control, true);
    // Without the ready bit the method leaves before the press is consumed.
    if (!control.TestStatus(kReadyBit) || !IsFirePressed())
        return;
    // The starting press has to be used up here, since ShouldFinish takes a press as the order to
    // stop.
    ConsumeFire();
    RecordDeployment();
    RecordWeaponFired();
    if (IsRealWorld())
    {
        // The turn clock stands still while the drill runs; Finish starts it again.
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetTurnClockRunning(false);
        PlaySound(m_sounds[kSound_Drill].Get(), GetOwnerWorldPosition());
        StartLoopSound(&control);
    }
    // Started at 20 with a duration of 5, the drill runs up to and including time 25, as
    // ShouldFinish asks for a later time. The first cut comes in the next frame, when the Started
    // state is handled.
    m_drill.endTime = control.time + m_tuning.duration;
    m_drill.state = kDrill_Started;
}

// A second press, the time limit, pending damage or the end of the turn each stop the drill. The
// press is consumed whichever reason applies, and without turn stats only the first three count.
bool VehicleDrillGadget::ShouldFinish(ControlState& control)
{
    const bool pressed = IsFirePressed();
    if (pressed)
        ConsumeFire();
    const BaseTurnStats* stats = BaseTurnStats::GetInstance();
    return pressed || control.time > m_drill.endTime || control.TestStatus(kDamagePendingBit) ||
           (stats != nullptr && (stats->IsTurnEndSignalled() || stats->IsRetreatRequested()));
}

// A simulation world only changes state and reports completion; the clock, stats and sounds belong
// to the real world. The state is set first, so whatever OnCompletion calls already sees the drill
// as finished.
void VehicleDrillGadget::Finish()
{
    m_drill.state = kDrill_Finished;
    if (IsRealWorld())
    {
        StopLoopSound(false);
        if (AimAngleHelper* aim = GetAimHelper())
            aim->SetShowReticle(false);
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        {
            stats->SetTurnClockRunning(true);
            stats->SetAttackMade(true);
            if (m_drill.hit != 0)
                stats->SetDamageDealt(true);
        }
        PlaySound(m_sounds[kSound_Release].Get(), GetOwnerWorldPosition());
        StopSound(m_sounds[kSound_Drill].Get());
        StopSound(m_sounds[kSound_SawLoad].Get());
    }
    OnCompletion();
}

// Picks one of three angles for a vehicle facing right and mirrors it for left. With forwards 10,
// upwards 40 and downwards 30 the results are -10, -50 and 20, or 10, 50 and -20 facing left; a
// negative angle raises the blade when facing right. The aim must equal a wedge end exactly, and
// anything between gives the forward angle. A body already tilted past the matching limit also
// keeps the blade forward.
float VehicleDrillGadget::PickTargetAngle(int32_t facing, float aim, float bodyDegrees, float verticalVelocity) const
{
    const AimAngleHelper* helper = GetAimHelper();
    const float low = helper != nullptr ? helper->GetWedgeMin(0) : 0.0f;
    const float high = helper != nullptr ? helper->GetWedgeMax(0) : 0.0f;
    const float f = m_tuning.forwardsAngle;
    const float u = m_tuning.maxUpwardsAngle;
    const float dn = m_tuning.maxDownwardsAngle;
    float t = -f;
    if (aim == low && verticalVelocity <= kRisingLimit && bodyDegrees <= u)
        t = -(f + u);
    else if (aim == high && bodyDegrees >= -dn)
        t = dn - f;
    return facing == 1 ? t : (facing == 0 ? -t : 0.0f);
}

void VehicleDrillGadget::StepTurning(float newTarget)
{
    DrillBlock& d = m_drill;
    // A new target is taken only once the blade has settled on the old one, so a change of aim
    // during a turn waits until that turn is over. The frame that takes the target does not move
    // the blade yet.
    if (newTarget != d.targetAngle && d.currentAngle == d.targetAngle)
    {
        d.targetAngle = newTarget;
        d.lerpFactor = 0.0f;
        return;
    }
    // The marker for not turning must stay exactly as it is, since it is recognised by comparison.
    if (d.lerpFactor != kNoLerp)
        d.lerpFactor += kLogicStep * m_tuning.lerpSpeed;
    if (std::fabs(d.targetAngle - d.currentAngle) <= kSnapDegrees)
    {
        d.currentAngle = d.targetAngle;
        d.lerpFactor = kNoLerp;
        return;
    }
    // Past a factor of 1 each step would overshoot further than the last and never settle; below
    // 0 (a negative speed, a loaded block) it would run away from the target.
    const float k = d.lerpFactor < 0.0f ? 0.0f : (d.lerpFactor < 1.0f ? d.lerpFactor : 1.0f);
    // The share of the remaining gap grows each frame, so the turn starts gently. From 0 to 40
    // with the factor rising by 0.1, the blade goes to 4, then to 11.2, and the snap above ends
    // the approach.
    d.currentAngle += (d.targetAngle - d.currentAngle) * k;
}

VehicleDrillGadget::Frame VehicleDrillGadget::MakeFrame(const ControlState& control) const
{
    Frame f{};
    const int32_t facing = control.facingRight;
    // A facing other than 0 or 1 gives a sign of 0, which drops the sideways part of the offsets.
    f.sign = facing == 1 ? 1.0f : (facing == 0 ? -1.0f : 0.0f);
    XMath::FastSinCos(&f.sinB, &f.cosB, control.spinAngle);
    const float flip = facing == 0 ? -1.0f : 1.0f;
    f.axis = {flip * f.cosB, flip * f.sinB};
    // FromVehicle reads the sign, sine and cosine from the frame, so those must be filled in
    // before this call.
    f.blade = FromVehicle(control, f, m_tuning.bladeOffset);
    float sinC = 0.0f;
    float cosC = 1.0f;
    // The blade's angle is measured from the horizontal and not from the vehicle's body: the spin
    // angle moves the blade's mount but does not add to its direction.
    XMath::FastSinCos(&sinC, &cosC, m_drill.currentAngle * kDegreesToRadians);
    f.direction = {flip * cosC, flip * sinC};
    const float g = m_tuning.gougeDistance;
    f.tip = {f.blade.x + f.direction.x * g, f.blade.y + f.direction.y * g};
    // The tip keeps off the water, where a cut would open the sea floor.
    const float water = BaseTurnStats::GetWaterLevel(true);
    const float gap = std::fabs(f.tip.y - water);
    // Landscape y grows downwards, so subtracting lifts the tip. With water at 100, a clearance of
    // 5 and the tip at 98, the gap is 2 and the tip moves up by 3 to 95.
    if (gap < kWaterClearance)
        f.tip.y -= kWaterClearance - gap;
    return f;
}

// Turns an offset in the vehicle's own terms, x forward and y up, into a landscape position. For a
// vehicle at (100, 50) without spin, the offset (10, 4) gives (110, 46) facing right and (90, 46)
// facing left.
XVector2f VehicleDrillGadget::FromVehicle(const ControlState& control, const Frame& f, const XVector2f& offset) const
{
    const float ox = offset.x * f.sign;
    const float oy = offset.y;
    return {control.position[0] + ox * f.cosB - oy * f.sinB, control.position[1] - (oy * f.cosB + ox * f.sinB)};
}

void VehicleDrillGadget::UpdateDrilling(ControlState& control)
{
    DrillBlock& d = m_drill;
    // 1.
    if (ShouldFinish(control))
    {
        Finish();
        return;
    }
    // 2. The boat fires, and may neither drive, jump nor turn by itself.
    RequestVehiclePose();
    for (uint32_t bit : {1u, 2u, 3u})
        control.SetMode(bit, false);
    if (!GetSettings().trailEffect.IsEmpty())
        StartLoopSound(&control);
    // 3, 4. The blade's target from the aim.
    const bool real = IsRealWorld();
    const float f0 = m_tuning.forwardsAngle;
    if (d.state == kDrill_Started)
    {
        // The blade starts on its forward angle for the current facing, already settled, so the
        // first change of aim can be taken at once.
        d.currentAngle = d.targetAngle = control.facingRight == 1 ? -f0 : f0;
        if (real)
            if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
                stats->SetAttackMade(false);
    }
    AimAngleHelper* aim = GetAimHelper();
    const float a = aim != nullptr ? std::fabs(aim->GetAimAngle(control.facingRight, nullptr)) : 0.0f;
    // The turn must come before MakeFrame, which reads the new angle. Body pitch is passed in
    // degrees because the tuning's limits are in degrees.
    StepTurning(PickTargetAngle(control.facingRight, a, control.spinAngle * kRadiansToDegrees, control.velocity[1]));
    // 6.
    const Frame f = MakeFrame(control);
    // 7, 8.
    if (real)
        TestLand(control, f);
    // 9.
    if (d.frameCounter % kGougeEvery == 0)
        Gouge(control, f);
    // Only the count's fourths matter; a loaded count at its top wraps instead of overflowing.
    d.frameCounter = int32_t(uint32_t(d.frameCounter) + 1u);
    // 10, 11.
    UpdateTurningRequest(control);
    // Left until the end so that the starting angle above is set in the first drilling frame only.
    if (d.state == kDrill_Started)
        d.state = kDrill_Drilling;
}

void VehicleDrillGadget::TestLand(const ControlState& control, const Frame& f)
{
    DrillBlock& d = m_drill;
    const XVector2f tl = m_tuning.gougeTestTopLeft;
    const XVector2f br = m_tuning.gougeTestBottomRight;
    const XVector2f topLeft = ToWorld(FromVehicle(control, f, tl));
    const XVector2f topRight = ToWorld(FromVehicle(control, f, {br.x, tl.y}));
    const XVector2f bottomLeft = ToWorld(FromVehicle(control, f, {tl.x, br.y}));
    const XVector2f bottomRight = ToWorld(FromVehicle(control, f, br));
    bool land = false;
    if (LandscapeMan* landscape = LandscapeMan::Get())
    {
        // Three edges of the test box are cast; the one from topLeft to bottomLeft is only drawn
        // for debugging. The corners go through FromVehicle, so the box tilts and mirrors with the
        // vehicle.
        const XVector2f rays[3][2] = {{topRight, bottomRight}, {topLeft, topRight}, {bottomLeft, bottomRight}};
        for (const auto& ray : rays)
        {
            // RayCast takes a pointer it may write through, so it gets a copy of the end point.
            XVector2f end = ray[1];
            // The cast stands before the or, so each ray is cast even after land has been found.
            land = landscape->RayCast(ray[0], &end) || land;
        }
    }
    const XVector2f blade = ToWorld(f.blade);
    if (land)
    {
        // The delay counts a failing run, so any land found starts it again.
        d.notDiggingTimer = 0.0f;
        if (d.digging == 0)
        {
            d.digging = 1;
            PlaySound(m_sounds[kSound_SawLoad].Get(), blade);
        }
    }
    else if (d.digging != 0)
    {
        d.notDiggingTimer += kLogicStep;
        if (d.notDiggingTimer >= m_tuning.noLongerDiggingDelay)
        {
            d.digging = 0;
            d.notDiggingTimer = 0.0f;
            StopSound(m_sounds[kSound_SawLoad].Get());
        }
    }
    // The vehicle moves while these sounds play, so they are carried along with the blade each
    // frame.
    for (uint32_t which : {kSound_Drill, kSound_SawLoad})
        if (BaseSound* sound = m_sounds[which].Get(); sound != nullptr && sound->IsPlaying())
            sound->SetPosition(blade.x, blade.y);
    if (m_tuning.debugLines)
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        if (renderer == nullptr)
            return;
        static const float kFound[4] = {0.0f, 1.0f, 0.0f, 1.0f};
        static const float kClear[4] = {1.0f, 1.0f, 0.0f, 1.0f};
        static const float kBlade[4] = {1.0f, 0.0f, 0.0f, 1.0f};
        const auto line = [renderer](const XVector2f& a, const XVector2f& b, const float* colour)
        {
            const float from[3] = {a.x, a.y, 0.0f};
            const float to[3] = {b.x, b.y, 0.0f};
            renderer->DrawDebugLine(kDebugLayer, from, to, colour, 1.0f);
        };
        const float* rayColour = land ? kFound : kClear;
        line(topLeft, bottomLeft, kBlade);
        line(topRight, bottomRight, rayColour);
        line(topLeft, topRight, rayColour);
        line(bottomLeft, bottomRight, rayColour);
        line(blade, ToWorld(f.tip), kBlade);
        const XVector2f centre{f.blade.x + m_tuning.targetOffset.x * f.sign, f.blade.y + m_tuning.targetOffset.y};
        const XVector2f half = m_tuning.targetSize;
        line(ToWorld({centre.x - half.x, centre.y}), ToWorld({centre.x + half.x, centre.y}), kBlade);
        line(ToWorld({centre.x, centre.y - half.y}), ToWorld({centre.x, centre.y + half.y}), kBlade);
    }
}

void VehicleDrillGadget::Gouge(const ControlState& control, const Frame& f)
{
    DrillBlock& d = m_drill;
    const XVector2f tip = ToWorld(f.tip);
    const XVector2f step{f.direction.x * m_tuning.gougeDistance, -f.direction.y * m_tuning.gougeDistance};
    // The tip already lies one gouge distance from the blade, and each further cut adds another:
    // with a distance of 15 and the tip clear of the water, the cuts fall at 15, 30, 45 and so on.
    for (int32_t i = 0; i < kGougesPerFrame; ++i)
        GougeAt(control, f, {tip.x + float(i) * step.x, tip.y + float(i) * step.y});
    // A boat standing still cuts once behind its blade, so that it can back out.
    const float vx = control.velocity[0];
    const float vy = control.velocity[1];
    if (vx * vx + vy * vy < kStill)
    {
        d.atRest = 1;
        // One cut per standstill: the mark holds until the vehicle moves, and the next stop then
        // cuts again.
        if (d.atRestGougeDone == 0)
        {
            const XVector2f behind{f.blade.x - kAtRestCutBehind * f.axis.x, f.blade.y - kAtRestCutBehind * f.axis.y};
            const ExplosionDesc cut = MeleeBlast(ToWorld(behind), control);
            if (ExplosionMan* explosions = ExplosionMan::GetInstance())
                explosions->CutLandscape(cut, false);
            d.atRestGougeDone = 1;
        }
    }
    else
    {
        d.atRest = 0;
        d.atRestGougeDone = 0;
    }
    const float now = control.time;
    // An interval of zero turns the marks off. The digging flag comes from TestLand, which runs in
    // the real world only.
    if (d.digging != 0 && m_tuning.gibletSpawnInterval > 0.0f && now > d.nextGibletTime)
    {
        if (LandscapeMan* landscape = LandscapeMan::Get())
            landscape->AddExplosionMark();
        d.nextGibletTime = now + m_tuning.gibletSpawnInterval;
    }
}

// Blasts the bodies in the target box, then cuts the land at worldPoint. The box hangs on the
// blade and not on that point, so a body that stays in it is handled by each call Gouge makes in a
// frame.
void VehicleDrillGadget::GougeAt(const ControlState& control, const Frame& f, const XVector2f& worldPoint)
{
    DrillBlock& d = m_drill;
    ExplosionDesc gouge = MeleeBlast(worldPoint, control);
    // The offset is mirrored by facing but does not tilt with the vehicle. targetSize serves as a
    // half size, so 20 makes a box 40 wide.
    const XVector2f centre{f.blade.x + m_tuning.targetOffset.x * f.sign, f.blade.y + m_tuning.targetOffset.y};
    const XVector2f half = m_tuning.targetSize;
    const bool self = CanPunchSelf();
    if (PhysicsMan* physics = GetPhysicsMan())
    {
        const uint32_t count = physics->GetActiveCount();
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* entity = physics->GetActiveEntity(slot);
            if (entity == nullptr)
                continue;
            const int32_t group = entity->GetCollisionGroup();
            if (!InMask(kHitMask, group))
                continue;
            if (!self && (InMask(kOwnMask, group) || group == kGroup_Vehicle) && IsOwnerEntity(entity))
                continue;
            const XVector2f at = entity->GetLandscapePosition();
            // Only the body's position is tested, not its outline, so one that merely reaches into
            // the box with its edge is left out.
            if (std::fabs(at.x - centre.x) > half.x || std::fabs(at.y - centre.y) > half.y)
                continue;
            d.hit = 1;
            // A crate is collected instead of blasted, though it still counts as a hit for the
            // stats.
            if (group == kGroup_Crate)
            {
                CollectCrateFor(entity);
                continue;
            }
            const int32_t seat = entity->GetVehicleIndex();
            // The test against -1 keeps a body without a vehicle from matching a drill that has
            // none either. Bodies on the drill's own vehicle skip the pull and go on to the plain
            // blast below.
            if (InMask(kSuckMask, group) && !(seat != -1 && seat == GetVehicleIndex()))
            {
                const float o = m_tuning.suckExplosionOffset;
                // With a positive offset the blast is placed beyond the body along the vehicle's
                // axis, so its push is directed back along that axis.
                entity->ApplyExplosion(MeleeBlast(ToWorld({at.x + f.axis.x * o, at.y + f.axis.y * o}), control));
                continue;
            }
            if (InMask(kVehicleMask, group))
            {
                // The same gouge is used for the rest of the loop and for the land cut, so the
                // change lasts until this call ends.
                gouge.DisablePush();
                // Reach is measured sideways only. The contact is reported once per use, since
                // Equip is what clears the mark.
                if (std::fabs(at.x - centre.x) <= kContactReach && d.contactReported == 0)
                {
                    const VehicleMan* vehicles = VehicleMan::Get();
                    // The index has to be checked before the conversion, as -1 would become a huge
                    // unsigned number. The simulation index picks the vehicle in the drill's own
                    // world.
                    if (BaseVehicle* own = vehicles != nullptr && GetVehicleIndex() != -1
                                               ? vehicles->GetVehicle(uint32_t(GetVehicleIndex()), GetSimulationIndex())
                                               : nullptr)
                        own->SetStateBit(BaseVehicle::kBit_Drilling, true);
                    d.contactReported = 1;
                }
            }
            entity->ApplyExplosion(gouge);
        }
    }
    // Runs even when there is no physics manager or the box is empty, since the drill has to cut
    // its way through land without bodies in it.
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->CutLandscape(gouge, false);
}

void VehicleDrillGadget::UpdateTurningRequest(ControlState& control)
{
    const InputRecord& input = GetInput();
    // An action whose enable bit is off reads as released, whatever its value.
    const auto held = [&input](uint32_t action)
    { return (input.enableMask >> action & 1u) != 0 && input.values[action] > 0.0f; };
    // Letting go sets the time back to zero, so short taps do not add up to a turn.
    m_leftHeld = held(kInput_Left) ? m_leftHeld + kLogicStep : 0.0f;
    m_rightHeld = held(kInput_Right) ? m_rightHeld + kLogicStep : 0.0f;
    const bool left = m_leftHeld > kTurnHoldSecs;
    const bool right = m_rightHeld > kTurnHoldSecs;
    // Neither side held long enough, or both, leaves the facing as it is.
    if (left == right)
        return;
    control.SetRequest(kTurnRequest, true);
    control.facing = left ? 0 : 1;
}
