/*
 * Runs a beam strike from a satellite as a chain of phases: arrive, aim, charge, fire, leave,
 * done. UpdateControl calls one phase handler per update, and the handlers keep their progress in
 * m_block, which is also the snapshot state. UpdateBeam does the geometry for aiming and firing
 * alike; damage is dealt only on the single pass where the fire phase switches hit recording on.
 * Sounds and shadow counts are requested through flags that Update and RenderUpdate later consume.
 * Target and quads are kept in landscape coordinates (y down), while beam direction, origin and
 * damage shape use world ones (y up).
 */
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"

#include <cmath>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_LaserStrikeGadget = {0x59F69374, 0x3670, 0x5FE5, {0x09, 0xF2, 0xDB, 0x62, 0x73, 0x71, 0x99, 0xF0}};

HUX_GAME_CLASS_RECORD(LaserStrikeGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(LaserStrikeGadget, BaseGadget, &m_block)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kMoveSoundLinger = 0.1f;
constexpr uint32_t kBeamMessage = 2;
constexpr uint32_t kRequest_GroundProbe = 28;
constexpr const char* kSatellitePass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
constexpr const char* kBeamPass = "FWDP_Transparent:WS_RenderGeometry_GameFG";

// The angle between two directions, 0..π.
float AngleBetween(const XVector2f& a, const XVector2f& b)
{
    // Both products carry the two lengths as a common factor, which the arctangent cancels, so
    // neither vector has to be normalised. For (0,-1) and (1,-1) cross and dot are both 1, giving
    // 45 degrees. The sign, which tells the side, is dropped.
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    const float angle = XMath::Atan2(cross, dot);
    return angle < 0.0f ? -angle : angle;
}

// Whether the circle round a box (centre e, half size half) lies wholly outside the cone from
// origin along direction: then no corner is in it, and a beam over thousands of bodies is told
// apart mostly without the four corner angles. The sine of the angle beyond the cone's edge,
// times the distance, is the centre's distance from the edge's line; a half-pixel margin leaves
// the near ones to the exact test.
bool IsCircleOutsideCone(const XVector2f& origin, const XVector2f& direction, const XVector2f& e,
                         const XVector2f& half, float sine, float cosine)
{
    const XVector2f v = {e.x - origin.x, e.y - origin.y};
    const float r = XMath::Sqrt(half.x * half.x + half.y * half.y) + 0.5f;
    const float distanceSquared = v.x * v.x + v.y * v.y;
    const float length = XMath::Sqrt(direction.x * direction.x + direction.y * direction.y);
    // A false result only means "not proven outside" and sends the caller on to the exact test.
    // The comparisons are negated so that a NaN lands here too, as does an origin inside the
    // circle or a cone of a quarter turn or more.
    if (!(distanceSquared > r * r) || !(length > 0.0f) || !(sine >= 0.0f) || !(cosine > 0.0f))
        return false;
    // With both lengths as factors, cross * cosine - dot * sine is the sine of the angle past the
    // edge, so it is compared with r * length. For a very thin cone along (0,-1) and a centre
    // offset of (10,-20), cross is 10 and dot 20; a box with half size (3,4) has r = 5.5, and 10 >
    // 5.5 puts it outside.
    const float cross = std::fabs(direction.x * v.y - direction.y * v.x);
    const float dot = direction.x * v.x + direction.y * v.y;
    // A quarter turn or more beyond the edge, or farther from it than the radius.
    return dot * cosine + cross * sine <= 0.0f || cross * cosine - dot * sine > r * length;
}

// A body's position in world coordinates (the physics keeps landscape ones, y down).
XVector2f WorldPositionOf(PhysicsEntity* entity)
{
    const XVector2f p = entity->GetPosition();
    return {p.x, -p.y};
}

// A body without a mask counts as a point: its corners fall on its centre in the beam test, and
// the quad recorded for it has no area, so it shields nothing.
XVector2f HalfSizeOf(PhysicsEntity* entity)
{
    const CollisionMask* mask = entity->GetCollisionMask();
    if (mask == nullptr)
        return {0.0f, 0.0f};
    return {float(mask->GetWidth()) * 0.5f, float(mask->GetHeight()) * 0.5f};
}

bool InBeamGroup(int32_t group)
{
    // The range test has to come before the shift, because shifting a 32-bit value by a negative
    // count or by 32 and more is undefined.
    return group >= 0 && group < 32 && ((LaserStrikeGadget::kBeamGroups >> group) & 1u) != 0;
}

// The beam pass and the shadow count both filter through this test, so they agree on which bodies
// matter. The null check comes first because the slot lookup's result is passed in untested.
bool IsBeamTarget(PhysicsEntity* entity)
{
    return entity != nullptr && InBeamGroup(entity->GetCollisionGroup()) && !entity->IsDead();
}

// Whether p lies strictly on the inner side of all four edges of the quad, taken in corner
// order, whichever way round the corners run.
bool InsideQuad(const float* quad, const XVector2f& p)
{
    // The sum is twice the signed area, and its sign gives the winding. The square (0,0), (2,0),
    // (2,2), (0,2) sums to 8, so an inner point must have a positive side value at each edge:
    // (1,1) passes, while (2,1) gives 0 on the right edge and is rejected. The edge test holds for
    // convex quads, which is what RecordHit builds.
    float area = 0.0f;
    for (uint32_t i = 0; i < 4; ++i)
    {
        const uint32_t j = (i + 1) % 4;
        area += quad[i * 2] * quad[j * 2 + 1] - quad[j * 2] * quad[i * 2 + 1];
    }
    if (area == 0.0f)
        return false;
    for (uint32_t i = 0; i < 4; ++i)
    {
        const uint32_t j = (i + 1) % 4;
        const float ex = quad[j * 2] - quad[i * 2];
        const float ey = quad[j * 2 + 1] - quad[i * 2 + 1];
        const float side = ex * (p.y - quad[i * 2 + 1]) - ey * (p.x - quad[i * 2]);
        if (area > 0.0f ? side <= 0.0f : side >= 0.0f)
            return false;
    }
    return true;
}
} // namespace

IXUnknown* LaserStrikeGadget::Create()
{
    return static_cast<IXSerializable*>(new LaserStrikeGadget);
}

LaserStrikeGadget::LaserStrikeGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The fill covers the padding as well, so the snapshot block holds no unset bytes. Hit slots
    // then get -1, which marks them as holding no body.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    for (int32_t& index : m_block.hitIndices)
        index = -1;
}

LaserStrikeGadget::~LaserStrikeGadget() = default;

// ---- task slots ----

void LaserStrikeGadget::Initialise()
{
    BaseGadget::Initialise();
    // Meshes and sounds are made only in the real world. In a look-ahead these pointers stay null,
    // which is why the rest of the class tests them before use.
    if (IsRealWorld())
    {
        m_pSatellite = static_cast<BaseMesh*>(
            AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "LaserStrikeGadget", "satellite"));
        m_pBeam = static_cast<BaseMesh*>(
            AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "LaserStrikeGadget", "beam"));
        for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
            if (mesh != nullptr)
                mesh->SetVisible(false);
        m_pIdleSound.Attach(BaseSound::Create("", this));
        m_pMoveSound.Attach(BaseSound::Create("", this));
        m_pArrivalSound.Attach(BaseSound::Create("", this));
    }
    m_block.phase = kPhase_Arrive;
    m_block.moveSoundLinger = kMoveSoundLinger;
    m_block.recordingHits = m_block.arrivalEventSent = m_block.idleStarted = 0;
    m_block.arrivalSoundPending = m_block.fireSoundPending = m_block.leaveSoundPending = 0;
    m_block.occluderEnabled = 0;
    m_occluderCameraMade = 0;
    m_shadowsRequested = 0;
}

float LaserStrikeGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    // The control update only raises these flags, and the sounds are started here. Fire and leave
    // play at the stored soundPosition, the arrival at the present beam origin.
    if (m_block.arrivalSoundPending != 0)
    {
        const XVector2f at = CurrentOrigin();
        if (m_pArrivalSound)
            m_pArrivalSound->PlayAt(at.x, at.y, 0);
    }
    if (m_block.fireSoundPending != 0)
        SoundMan::PlaySoundAt(m_settings.fireSound, {m_block.soundPosition[0], m_block.soundPosition[1]});
    if (m_block.leaveSoundPending != 0)
        SoundMan::PlaySoundAt(m_settings.leaveSound, {m_block.soundPosition[0], m_block.soundPosition[1]});
    // Clearing all three, whether or not a sound object existed, makes each request good for one
    // update only.
    m_block.arrivalSoundPending = m_block.fireSoundPending = m_block.leaveSoundPending = 0;
    return kLogicStep;
}

float LaserStrikeGadget::RenderUpdate(float time)
{
    const float next = BaseGadget::RenderUpdate(time);
    // The occluder camera and the shadow texture belong to the renderer's occluder pass; until it
    // draws them the quads are only counted.
    m_occluderCameraMade = 1;
    // Aim and fire set the request on each of their updates. Taking it down here means several
    // control updates between two renders cost one count over the bodies.
    if (m_shadowsRequested != 0)
    {
        m_shadowsRequested = 0;
        DrawShadows();
    }
    return next;
}

void LaserStrikeGadget::DrawShadows()
{
    m_shadowsDrawn = 0;
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return;
    const XVector2f origin = CurrentOrigin();
    const XVector2f d = {m_block.beamDirection[0], m_block.beamDirection[1]};
    for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (IsBeamTarget(entity) && IsInBeam(origin, d, entity, m_block.halfAngle))
            ++m_shadowsDrawn;
    }
}

int32_t LaserStrikeGadget::IsReadyToPause(float time)
{
    if (!IsRealWorld())
        return 1;
    // A mesh that does not exist counts as ready. Both meshes are asked before the answers are
    // joined, so a busy satellite does not keep the beam from being asked.
    const int32_t satellite = m_pSatellite ? m_pSatellite->IsReadyToPause(time) : 1;
    const int32_t beam = m_pBeam ? m_pBeam->IsReadyToPause(time) : 1;
    return satellite != 0 && beam != 0 ? 1 : 0;
}

void LaserStrikeGadget::PreSnapshotLoad()
{
    BaseGadget::PreSnapshotLoad();
    if (MatchSpec::IsNetworkGame())
        return;
    for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
        if (mesh != nullptr)
        {
            mesh->SetVisible(false);
            mesh->RequestReload();
            mesh->ResetAnimations();
        }
}

void LaserStrikeGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // The hits are found again from the loaded count; a count no block could hold is cut.
    if (m_block.hitCount < 0 || m_block.hitCount > int32_t(kMaxHits))
    {
        GameLog("LaserStrikeGadget: a loaded hit count of %d is cut to 0..64", m_block.hitCount);
        m_block.hitCount = m_block.hitCount < 0 ? 0 : int32_t(kMaxHits);
    }
    // m_settings lies outside the snapshot block, so a load has to read it from the definition
    // again. The same read also covers the damage, angle and size fields inside the block.
    ReadStrikeKeys();
}

// ---- set-up and equipment ----

void LaserStrikeGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    ReadStrikeKeys();
}

void LaserStrikeGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadStrikeKeys();
}

void LaserStrikeGadget::ReadStrikeKeys()
{
    ReadNumber("ObjectDamage", &m_block.objectDamage);
    ReadFloat("FireAngle", &m_block.fireAngle);
    // The definition gives the height with y up and the block stores it negated: a StrikeTop of
    // 800 is kept as -800, and OriginOf negates it back. Seeding top with the current value makes
    // the round trip leave the field unchanged when the read does not write to it.
    float top = -m_block.strikeTop;
    ReadFloat("StrikeTop", &top);
    m_block.strikeTop = -top;
    ReadFloat("LaserWidth", &m_block.laserWidth);
    ReadFloat("LaserLength", &m_block.laserLength);
    Settings& s = m_settings;
    ReadText("InAnim", &s.inAnim);
    ReadText("IdleAnim", &s.idleAnim);
    ReadText("ChargeAnim", &s.chargeAnim);
    ReadText("FireAnim", &s.fireAnim);
    ReadText("LeaveAnim", &s.leaveAnim);
    ReadText("InSound", &s.inSound);
    ReadText("IdleSound", &s.idleSound);
    ReadText("MoveSound", &s.moveSound);
    ReadText("FireSound", &s.fireSound);
    ReadText("LeaveSound", &s.leaveSound);
    XString interest;
    if (ReadText("Interest", &interest) >= 0)
        s.interest = CameraInterestFromName(interest);
    // Both strengths pass through this one variable, and each is stored only when its read reports
    // success. Only the low byte is kept, so 300 would become 44.
    int32_t rumble = 0;
    if (ReadNumber("Rumble_Small", &rumble) >= 0)
        s.rumbleSmall = uint8_t(rumble & 0xFF);
    if (ReadNumber("Rumble_Large", &rumble) >= 0)
        s.rumbleLarge = uint8_t(rumble & 0xFF);
    ReadFloat("RumbleDropoffStart", &s.rumbleDropoffStart);
    ReadFloat("RumbleDropoffEnd", &s.rumbleDropoffEnd);
    // This method runs at set-up, on re-reading the definition and after a load, so the sound
    // objects get their event names again each time the settings change.
    if (IsRealWorld())
    {
        if (m_pArrivalSound)
            m_pArrivalSound->SetEventName(s.inSound);
        if (m_pIdleSound)
            m_pIdleSound->SetEventName(s.idleSound);
        if (m_pMoveSound)
            m_pMoveSound->SetEventName(s.moveSound);
    }
}

void LaserStrikeGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    const bool real = IsRealWorld();
    SetTurnClock(false);
    Resume();
    m_block.phase = kPhase_Arrive;
    // A strike equipped again arrives again: its watcher hears of this arrival too.
    m_block.arrivalEventSent = m_block.idleStarted = 0;
    TargetHelper* target = GetTargetHelper();
    // Without a target helper the strike takes direction 2, which TiltOf turns into a beam
    // straight down. The direction must be built before RotateMeshes below, which reads it back
    // from the block.
    BuildDirection(target != nullptr ? target->GetStrikeDirection() : 2);
    if (real)
    {
        XString name;
        ReadText("SatelliteMeshName", &name);
        if (m_pSatellite)
        {
            m_pSatellite->SetMeshName(name);
            m_pSatellite->SetRenderPass(kSatellitePass);
        }
        name = "";
        ReadText("BeamMeshName", &name);
        if (m_pBeam)
        {
            m_pBeam->SetMeshName(name);
            m_pBeam->SetRenderPass(kBeamPass);
        }
        // The clip lengths come from the satellite's mesh, so they are read after its name is set.
        // They time the charge, fire and leave phases.
        m_block.chargeLength = BombRow::ClipLength(m_pSatellite.Get(), m_settings.chargeAnim);
        m_block.fireLength = BombRow::ClipLength(m_pSatellite.Get(), m_settings.fireAnim);
        m_block.leaveLength = BombRow::ClipLength(m_pSatellite.Get(), m_settings.leaveAnim);
        ShowMeshes(true);
        PlayBoth(m_settings.inAnim, false);
        RotateMeshes();
        // A width or length of 100 is scale 1, so a beam 50 wide and 1000 long is scaled by 0.5
        // and 10. The scale depends on the values read from the definition before the strike is
        // equipped.
        if (m_pBeam)
            m_pBeam->SetScale(m_block.laserWidth * 0.01f, m_block.laserLength * 0.01f, 1.0f);
        m_block.occluderEnabled = 1;
    }
    for (int32_t& index : m_block.hitIndices)
        index = -1;
    std::memset(m_block.quads, 0, sizeof(m_block.quads));
    const HuxScript::Datum* post = GetPostProcessSection();
    PostProcessor::LoadEffectList(post, "Idle", m_idleEffects);
    PostProcessor::LoadEffectList(post, "Charge", m_chargeEffects);
    PostProcessor::LoadEffectList(post, "Fire", m_fireEffects);
    // The pulse speeds are optional: 0 pulses every update.
    m_settings.idlePulseSpeed = m_settings.firePulseSpeed = 0.0f;
    if (post != nullptr && post->Find("IdlePulseSpeed") != nullptr)
        HuxScript::ToNumber(post, "IdlePulseSpeed", &m_settings.idlePulseSpeed);
    if (post != nullptr && post->Find("FirePulseSpeed") != nullptr)
        HuxScript::ToNumber(post, "FirePulseSpeed", &m_settings.firePulseSpeed);
}

void LaserStrikeGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    m_block.recordingHits = 0;
    if (IsRealWorld())
    {
        for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
            if (mesh != nullptr)
            {
                mesh->SetVisible(false);
                mesh->RequestReload();
                mesh->ResetAnimations();
            }
        m_block.occluderEnabled = 0;
        if (UISettings* settings = UISettings::GetInstance())
            settings->ClearTarget();
        SetTurnClock(true);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetUsedWeapon(false);
    }
    // Abort adds what is not done above: it ends the targeting, resets the owner's pose and sets
    // the phase to done. UpdateAim relies on that when a cancel sends it here, since it returns
    // straight afterwards.
    Abort();
    if (m_pIdleSound)
        m_pIdleSound->StopNow();
}

void LaserStrikeGadget::Cancel()
{
    BaseGadget::Cancel();
    Abort();
}

void LaserStrikeGadget::OnTurnEndSignalled()
{
    // The end of the turn stops the strike only up to the charge. Once the beam is firing it runs
    // on to its end. The comparison relies on the phases being numbered in the order they run.
    if (m_block.phase <= kPhase_Charge)
        Abort();
}

void LaserStrikeGadget::Abort()
{
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    ResetOwnerPose();
    if (IsRealWorld())
    {
        SetTurnClock(true);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetUsedWeapon(false);
        for (BaseSound* sound : {m_pIdleSound.Get(), m_pMoveSound.Get(), m_pArrivalSound.Get()})
            if (sound != nullptr)
                sound->Stop(1);
        m_rumble = -1;
    }
    // With the phase at done, later control updates take the default branch and run no strike
    // handler. Only Equip or Initialise starts the sequence again.
    m_block.phase = kPhase_Done;
}

// ---- geometry ----

float LaserStrikeGadget::TiltOf(int32_t direction) const
{
    // Directions 0 and 1 lean the beam by the same angle to opposite sides, and any other value
    // leaves it upright. With a FireAngle of 30, direction 0 gives -30 degrees and direction 1
    // gives +30, returned in radians. The beam, the meshes and the damage shape share this sign.
    const float degrees = direction == 0 ? -m_block.fireAngle : (direction == 1 ? m_block.fireAngle : 0.0f);
    return degrees * (kPi / 180.0f);
}

void LaserStrikeGadget::BuildDirection(int32_t direction)
{
    float sine = 0.0f;
    float cosine = 1.0f;
    XMath::SinCos(&sine, &cosine, TiltOf(direction));
    m_block.direction = direction;
    // The vector is straight down turned by the tilt, with y up: a tilt of 0 gives (0,-1), and +30
    // degrees gives about (0.5,-0.87), a beam that runs to the right as it falls.
    m_block.beamDirection[0] = sine;
    m_block.beamDirection[1] = -cosine;
    // The beam is a cone with its tip at the origin, half the laser width to each side at the full
    // length. Width 100 and length 1000 give atan(0.05), about 2.9 degrees. A zero length would
    // divide by zero, so it takes a quarter turn instead.
    m_block.halfAngle = m_block.laserLength != 0.0f ? XMath::Atan(m_block.laserWidth * 0.5f / m_block.laserLength)
                                                     : kHalfPi;
}

XVector2f LaserStrikeGadget::OriginOf(const XVector2f& target) const
{
    // The count of steps is worked out rather than walked: the same whole steps, found at once.
    const float top = -m_block.strikeTop;
    if (target.y >= top)
        return target;
    // A beam that does not point downwards never reaches the top by stepping back, so it takes the
    // full step count. The negated test sends a NaN the same way.
    const float rise = -m_block.beamDirection[1];
    if (!(rise > 0.0f))
        return {target.x - m_block.beamDirection[0] * float(kMaxOriginSteps),
                target.y - m_block.beamDirection[1] * float(kMaxOriginSteps)};
    double wanted = (double(top) - double(target.y)) / double(rise);
    // A target of no number (a hostile load) takes the full count rather than an undefined cast.
    uint32_t steps = wanted < double(kMaxOriginSteps) ? uint32_t(wanted) : kMaxOriginSteps;
    auto at = [&](uint32_t n) {
        return XVector2f{target.x - m_block.beamDirection[0] * float(n), target.y - m_block.beamDirection[1] * float(n)};
    };
    // The division only estimates the count, and the two loops settle it on the smallest one whose
    // computed height reaches the top. With a target at 100.5, a top of 800 and a vertical beam,
    // 699.5 is cut to 699; that gives 799.5, so one more step is taken and the origin lies at
    // 800.5.
    while (steps < kMaxOriginSteps && at(steps).y < top)
        ++steps;
    while (steps > 0 && at(steps - 1).y >= top)
        --steps;
    return at(steps);
}

XVector2f LaserStrikeGadget::CurrentOrigin() const
{
    // lastTarget is in landscape coordinates, hence the sign change. UpdateBeam writes it, so this
    // gives the origin of the last beam pass and needs no target helper.
    return OriginOf({m_block.lastTarget[0], -m_block.lastTarget[1]});
}

bool LaserStrikeGadget::IsInBeam(const XVector2f& origin, const XVector2f& direction, PhysicsEntity* entity,
                                 float halfAngle)
{
    if (entity == nullptr)
        return false;
    const XVector2f e = WorldPositionOf(entity);
    // A body is in the beam when its centre or one of its corners is within the half angle. The
    // centre goes first because it settles many hits without the mask. The distance from the
    // origin is not tested: the length matters only through the half angle.
    if (AngleBetween(direction, {e.x - origin.x, e.y - origin.y}) < halfAngle)
        return true;
    const XVector2f half = HalfSizeOf(entity);
    // One pass asks about many bodies with the same half angle, so its sine and cosine are kept
    // until the angle changes.
    if (halfAngle != m_coneAngle)
    {
        XMath::SinCos(&m_coneSine, &m_coneCosine, halfAngle);
        m_coneAngle = halfAngle;
    }
    // The circle test needs a cosine above zero, so at a quarter turn, the value used for a beam
    // of no length, the corners decide alone.
    if (halfAngle >= 0.0f && halfAngle < kHalfPi &&
        IsCircleOutsideCone(origin, direction, e, half, m_coneSine, m_coneCosine))
        return false;
    const float signs[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const auto& s : signs)
    {
        const XVector2f corner = {e.x + s[0] * half.x, e.y + s[1] * half.y};
        if (AngleBetween(direction, {corner.x - origin.x, corner.y - origin.y}) < halfAngle)
            return true;
    }
    return false;
}

void LaserStrikeGadget::BodyAngle(const XVector2f& origin, PhysicsEntity* entity, float* phi, float* extent) const
{
    const XVector2f e = WorldPositionOf(entity);
    // This is the lean of the line from the origin through the body, measured from straight down
    // and negative when the body is to the left, which is the sign TiltOf uses. An origin at
    // (0,100) and a body at (100,0) give +45 degrees.
    const float a = AngleBetween({0.0f, 1.0f}, {origin.x - e.x, origin.y - e.y});
    *phi = e.x < origin.x ? -a : a;
    const XVector2f half = HalfSizeOf(entity);
    const float share = a / kHalfPi;
    *extent = share * 2.0f * (half.x * 2.0f) + (1.0f - share) * 2.0f * (half.y * 2.0f);
}

void LaserStrikeGadget::RecordHit(PhysicsEntity* entity, float phi, float w)
{
    // The count is used as an index unchecked, so the caller must make sure it is below kMaxHits,
    // as UpdateBeam does.
    const int32_t n = m_block.hitCount;
    m_block.hitIndices[n] = entity->GetPhysicsIndex(0);
    const XVector2f p = entity->GetPosition();
    float s = 0.0f;
    float c = 1.0f;
    XMath::SinCos(&s, &c, phi);
    const float l = m_block.laserLength;
    // The quad is the shadow behind the body, in landscape coordinates: w / 2 wide at the body's
    // centre and 2w wide one beam length farther on. With phi 0, w 40 and length 1000 it runs from
    // 10 to each side at the body to 40 to each side 1000 below it. The corners go round in order,
    // as InsideQuad needs.
    float* q = m_block.quads[n];
    q[0] = p.x - c * w / 4.0f;
    q[1] = p.y + s * w / 4.0f;
    q[2] = p.x + s * l - c * w;
    q[3] = p.y + c * l + s * w;
    q[4] = p.x + s * l + c * w;
    q[5] = p.y + c * l - s * w;
    q[6] = p.x + c * w / 4.0f;
    q[7] = p.y - s * w / 4.0f;
    m_block.hitCount = n + 1;
}

void LaserStrikeGadget::AddShapeEntry(PhysicsEntity* entity, float phi, float w)
{
    // A rectangle 2w wide and the beam's length, starting at the body and running on away from
    // the origin, turned by the body's beam angle.
    const XVector2f e = WorldPositionOf(entity);
    float s = 0.0f;
    float c = 1.0f;
    XMath::SinCos(&s, &c, phi);
    const float half = m_block.laserLength * 0.5f;
    // The index is not checked here; UpdateBeam stops calling once the occluder list is full.
    WS_DamageRect& entry = m_shape.occluders[m_shape.occluderCount++];
    // The entry is placed by its middle, so it is moved half a beam length away from the body, and
    // width and height hold half sizes. The y term is subtracted because these are world
    // coordinates, whereas RecordHit adds it with y down.
    entry.x = e.x + s * half;
    entry.y = e.y - c * half;
    entry.z = 0.0f;
    entry.width = w;
    entry.height = half;
    entry.angle = phi;
}

void LaserStrikeGadget::ResetHits()
{
    // Only the count is reset. Old indices and quads stay in their slots, and readers stop at the
    // count.
    m_block.hitCount = 0;
}

void LaserStrikeGadget::UpdateBeam()
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    const bool real = IsRealWorld();
    const XVector2f world = target->GetTargetPosition();
    const float land[2] = {world.x, -world.y};
    bool moved = false;
    // lastTarget is brought up to date before anything else, since CurrentOrigin, used by sounds,
    // shadows and the damage step, derives from it.
    if (land[0] != m_block.lastTarget[0] || land[1] != m_block.lastTarget[1])
    {
        m_block.targetMoveTime = m_block.now;
        m_block.lastTarget[0] = land[0];
        m_block.lastTarget[1] = land[1];
        moved = true;
    }
    // The direction has to be rebuilt before OriginOf is called below, because the origin is found
    // by stepping back along it.
    if (target->GetStrikeDirection() != m_block.direction)
    {
        BuildDirection(target->GetStrikeDirection());
        if (real)
            RotateMeshes();
    }
    const XVector2f origin = OriginOf(world);
    if (real)
    {
        if (m_pMoveSound)
        {
            // The sound outlasts the movement by the linger time, so a brief stop of the cursor
            // does not cut it. With the set 0.1 seconds and a last move at 5.00, it still plays at
            // 5.05 and is stopped at 5.12.
            if (moved || m_block.now - m_block.targetMoveTime < m_block.moveSoundLinger)
            {
                if (!m_pMoveSound->IsPlaying())
                    m_pMoveSound->PlayAt(origin.x, origin.y, 0);
            }
            else if (m_pMoveSound->IsPlaying())
                m_pMoveSound->Stop(1);
        }
        for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
            if (mesh != nullptr)
                mesh->SetPosition(origin.x, origin.y, 0.0f);
        if (m_pBeam)
            m_pBeam->SetVisible(true);
    }
    // The shape is rebuilt from nothing on each pass, so no occluders of an earlier aim position
    // remain. Its occluders are collected even while hits are not being recorded.
    m_shape = WS_DamageShape();
    m_shape.header.x = origin.x;
    m_shape.header.y = origin.y;
    m_shape.header.z = 0.0f;
    m_shape.header.width = m_block.laserWidth;
    m_shape.header.height = m_block.laserLength;
    m_shape.header.angle = TiltOf(m_block.direction);
    ResetHits();
    const XVector2f d = {m_block.beamDirection[0], m_block.beamDirection[1]};
    if (PhysicsMan* physics = GetPhysicsMan())
        for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
        {
            PhysicsEntity* entity = physics->GetActiveEntity(slot);
            if (!IsBeamTarget(entity) || !IsInBeam(origin, d, entity, m_block.halfAngle))
                continue;
            float phi = 0.0f;
            float w = 0.0f;
            BodyAngle(origin, entity, &phi, &w);
            if (m_block.recordingHits != 0 && m_block.hitCount < int32_t(kMaxHits))
                RecordHit(entity, phi, w);
            if (real && m_shape.occluderCount < WS_DamageShape::kMaxOccluders)
                AddShapeEntry(entity, phi, w);
        }
    // The count was reset above and grows only while recording is on, so plain aiming and firing
    // passes never get here. Switching recording off keeps the damage to one pass.
    if (m_block.hitCount > 0)
    {
        ApplyBeamDamage();
        m_block.recordingHits = 0;
    }
}

void LaserStrikeGadget::ApplyBeamDamage()
{
    PhysicsMan* physics = GetPhysicsMan();
    int32_t damaged[kMaxHits];
    uint32_t damagedCount = 0;
    const int32_t hits = m_block.hitCount < int32_t(kMaxHits) ? m_block.hitCount : int32_t(kMaxHits);
    for (int32_t i = 0; physics != nullptr && i < hits; ++i)
    {
        PhysicsEntity* entity = physics->GetEntity(m_block.hitIndices[i]);
        if (entity == nullptr)
            continue;
        const XVector2f p = entity->GetPosition();
        const XVector2f half = HalfSizeOf(entity);
        // A body is spared when its centre and all four corners lie in the shadow of another hit.
        // Take a shadow 10 to each side at the caster and 40 to each side 1000 below: 500 down it
        // reaches 25 to each side, so a box of half size 20 there is spared and one of half size
        // 30 is hit. A spared body still shields others.
        bool spared = false;
        for (int32_t k = 0; k < hits && !spared; ++k)
        {
            if (k == i)
                continue;
            const float* quad = m_block.quads[k];
            spared = InsideQuad(quad, p) && InsideQuad(quad, {p.x - half.x, p.y - half.y}) &&
                     InsideQuad(quad, {p.x + half.x, p.y - half.y}) && InsideQuad(quad, {p.x + half.x, p.y + half.y}) &&
                     InsideQuad(quad, {p.x - half.x, p.y + half.y});
        }
        if (spared)
            continue;
        // An entity that answers to an index already damaged is passed over, so something recorded
        // through several indices takes the damage once.
        bool already = false;
        for (uint32_t j = 0; j < damagedCount && !already; ++j)
            already = entity->IsSelfOrPart(damaged[j]);
        if (already)
            continue;
        // The group check keeps the cast away from bodies outside groups 2 to 5. The creature is
        // told of the laser hit before the damage is applied.
        const int32_t group = entity->GetCollisionGroup();
        if (group >= 2 && group <= 5)
            if (Skurl* creature = dynamic_cast<Skurl*>(entity))
                creature->OnLaserStrikeHit();
        entity->ApplyDamage(m_block.objectDamage, 0, GetSimulationIndex());
        damaged[damagedCount++] = m_block.hitIndices[i];
    }
    // A look-ahead has damaged its own bodies by now and must stop here, before the network and
    // the destruction of the landscape.
    if (!IsRealWorld())
        return;
    // When the shape is sent successfully, this call leaves the scene and the destruction manager
    // alone. If sending reports failure, the shape is applied here as in a local game.
    if (MatchSpec::IsNetworkGame() && NetGame::SendOMGDamageShape(m_shape, m_block.now))
        return;
    WS_System* world = WS_System::GetInstance();
    if (world == nullptr)
        return;
    const XVector2f origin = CurrentOrigin();
    if (WS_RunTimeSceneGraph* scene = world->GetRunTimeSceneGraph())
        scene->PostMessage(kBeamMessage, origin, {m_block.beamDirection[0], m_block.beamDirection[1]},
                           m_block.halfAngle);
    world->GetDestructionManager().AddDamageShape(m_shape, m_block.now);
}

// ---- presentation ----

void LaserStrikeGadget::ShowMeshes(bool on)
{
    for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
        if (mesh != nullptr)
            mesh->SetVisible(on);
}

void LaserStrikeGadget::RotateMeshes()
{
    const float tilt = TiltOf(m_block.direction);
    for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
        if (mesh != nullptr)
            mesh->SetRotation(0.0f, 0.0f, tilt);
}

void LaserStrikeGadget::PlayBoth(const XString& name, bool loop)
{
    for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
    {
        // The clip index is looked up for each mesh separately, as the same name may have a
        // different index in each. A missing mesh or an unknown name gives -1 and is skipped, so
        // one mesh can play without the other.
        const int32_t clip = mesh != nullptr ? mesh->GetAnimationIndex(name) : -1;
        if (clip < 0)
            continue;
        mesh->SetAnimationByIndex(clip, loop, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
        mesh->StartAnimation(clip);
    }
}

void LaserStrikeGadget::StartEffects(PostProcessEffectDesc* effects)
{
    if (!IsRealWorld())
        return;
    // Starting and stopping both walk five slots, so a list passed in needs at least that many.
    for (uint32_t i = 0; i < 5; ++i)
        if (effects[i].loaded)
            effects[i].Start();
}

void LaserStrikeGadget::StopEffects(PostProcessEffectDesc* effects)
{
    for (uint32_t i = 0; i < 5; ++i)
        if (effects[i].loaded)
            effects[i].Stop();
}

void LaserStrikeGadget::SetTurnClock(bool running)
{
    // The guard sits here so that callers need not repeat it: a look-ahead must not stop or start
    // the clock of the live turn.
    if (!IsRealWorld())
        return;
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetTurnClockRunning(running);
}

// ---- the strike ----

void LaserStrikeGadget::AdvancePhase()
{
    // Handlers move on by adding one, so the phases must stay consecutive and in running order.
    // The test lets leave become done and goes no further.
    if (m_block.phase <= kPhase_Leave)
        ++m_block.phase;
}

void LaserStrikeGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    TargetHelper* target = GetTargetHelper();
    if (target != nullptr)
        target->UpdateCursorPosition();
    m_block.now = control.time;
    if (!IsRealWorld())
    {
        // A computer player's look-ahead waits one step at every timed wait.
        m_block.now = m_block.phaseStartTime + 1.0f;
        m_block.arriveEndTime = m_block.now - 1.0f;
    }
    // The creature reports standing only when asked: the confirm needs it.
    if (m_block.phase <= kPhase_Aim)
        control.SetRequest(kRequest_GroundProbe, true);
    switch (m_block.phase)
    {
    case kPhase_Arrive: UpdateArrive(control); break;
    case kPhase_Aim: UpdateAim(control); break;
    case kPhase_Charge: UpdateCharge(control); break;
    case kPhase_Fire: UpdateFire(control); break;
    case kPhase_Leave: UpdateLeave(control); break;
    default:
        ResetOwnerPose();
        if (IsRealWorld())
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetUsedWeapon(false);
        break;
    }
    // The phase is read again after the handler, so the update in which aiming turns into charging
    // already takes this branch.
    if (target != nullptr && m_block.phase >= kPhase_Charge && m_block.phase <= kPhase_Leave)
        target->UpdateCursorPosition();
    BombRow::SetStrikeModes(control, false);
}

void LaserStrikeGadget::UpdateArrive(ControlState& control)
{
    UpdateAimPose();
    TargetHelper* target = GetTargetHelper();
    // Returning without advancing keeps the phase at arrive, so the next update tries again until
    // the helper has its definition.
    if (target == nullptr || !target->HasDefinition())
        return;
    const bool real = IsRealWorld();
    const XVector2f owner = {control.position[0], -control.position[1]};
    if (real)
    {
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->GlideToFar(0.5f);
        m_block.arrivalSoundPending = 1;
        m_block.soundPosition[0] = owner.x;
        m_block.soundPosition[1] = owner.y;
    }
    // The way the owner faces picks the first lean: 0 and 1 are the two tilted directions in
    // TiltOf. The beam itself is turned later, when UpdateBeam sees that the helper's direction
    // differs from the stored one.
    target->SetStrikeDirection(control.facingRight);
    const float top = -m_block.strikeTop;
    for (BaseMesh* mesh : {m_pSatellite.Get(), m_pBeam.Get()})
        if (mesh != nullptr)
            mesh->SetPosition(owner.x, top, 0.0f);
    m_block.arriveEndTime = m_block.now + (real ? BombRow::ClipLength(m_pSatellite.Get(), m_settings.inAnim) : 0.0f);
    target->StartTargeting(&m_callback, IsChainedChild(), false, -1);
    // The cursor starts above the owner at the strike's top. OriginOf returns a target at that
    // height as it is, so the beam first starts from the place where the meshes were just put.
    target->SetTargetPosition({owner.x, top});
    AdvancePhase();
}

void LaserStrikeGadget::UpdateAim(ControlState& control)
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    // A cancel by the player puts the gadget away altogether, while a turn end or pending damage
    // below only aborts the strike.
    if (target->WasCancelledByInput())
    {
        Unequip(&control);
        return;
    }
    const bool real = IsRealWorld();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if ((real && turn != nullptr && turn->IsTurnEndSignalled()) || IsDamagePending())
    {
        Abort();
        return;
    }
    if (real && m_pIdleSound && !m_pIdleSound->IsPlaying())
    {
        const XVector2f at = CurrentOrigin();
        m_pIdleSound->PlayAt(at.x, at.y, 0);
    }
    UpdateAimPose();
    const bool ready = CanDeploy(control) && control.TestStatus(0);
    // The beam pass comes before the confirm, so that the fire sound, the rumble and the origin
    // used below belong to the target being confirmed.
    UpdateBeam();
    if (real)
        m_shadowsRequested = 1;
    if (m_block.arriveEndTime < m_block.now)
    {
        SetTurnClock(true);
        // This flag and idleStarted limit the notice and the change to the looping idle clip to
        // once per equip. Without them the clip would restart on each update.
        if (m_block.arrivalEventSent == 0)
        {
            if (GadgetWatcher* watcher = GetWatcher())
                watcher->OnDeployed();
            m_block.arrivalEventSent = 1;
        }
        if (real && m_block.idleStarted == 0)
        {
            PlayBoth(m_settings.idleAnim, true);
            m_block.idleStarted = 1;
        }
        if (m_block.now - m_lastIdlePulse > m_settings.idlePulseSpeed)
        {
            StartEffects(m_idleEffects);
            m_lastIdlePulse = m_block.now;
        }
    }
    else
        SetTurnClock(false);
    // While the owner is not ready the helper is not asked at all, so a confirm cannot be taken in
    // that state.
    if (!ready || !target->UpdateTargeting())
        return;
    // The cancel is tested a second time because UpdateTargeting has run since the first test and
    // may have ended in one.
    if (target->WasCancelledByInput())
    {
        Abort();
        return;
    }
    RecordDeployment();
    RecordWeaponFired();
    RequestVehiclePose();
    if (real)
    {
        const XVector2f origin = CurrentOrigin();
        control.SetRequest(23, true);
        control.activityInterest = 2;
        if (turn != nullptr)
            turn->SetUsedWeapon(true);
        if (m_pIdleSound)
            m_pIdleSound->Stop(1);
        CameraMan* camera = CameraMan::GetInstance();
        if (camera != nullptr)
            camera->StartDefaultShake();
        if (PadInteractionMan* pad = PadInteractionMan::GetInstance())
            m_rumble = pad->PlayRumble(origin, m_settings.rumbleSmall, m_settings.rumbleLarge, -1, -1.0f,
                                       m_settings.rumbleDropoffStart, m_settings.rumbleDropoffEnd);
        m_block.fireSoundPending = 1;
        m_block.soundPosition[0] = origin.x;
        m_block.soundPosition[1] = origin.y;
        PlayBoth(m_settings.chargeAnim, false);
        if (camera != nullptr)
            camera->GlideToFar(0.5f);
        if (!HasActivity())
            AddActivity();
        SetTargetPosition(target->GetTargetPosition());
        SetActivityInterest(m_settings.interest);
    }
    // The charge is timed from this moment, so the start has to be stored before its handler first
    // runs.
    m_block.phaseStartTime = m_block.now;
    AdvancePhase();
    StartEffects(m_chargeEffects);
}

void LaserStrikeGadget::UpdateCharge(ControlState& control)
{
    (void)control;
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    SetTurnClock(false);
    // The comparison is strict: a charge begun at 12.0 with a clip of 1.5 seconds ends on the
    // first update later than 13.5. The start time is then set again, so the fire phase is timed
    // from its own beginning.
    if (!(m_block.phaseStartTime + m_block.chargeLength < m_block.now))
        return;
    StopEffects(m_chargeEffects);
    AdvancePhase();
    m_block.phaseStartTime = m_block.now;
    if (IsRealWorld())
        PlayBoth(m_settings.fireAnim, false);
}

void LaserStrikeGadget::UpdateFire(ControlState& control)
{
    (void)control;
    const bool real = IsRealWorld();
    // Recording is off here, so while the fire clip plays the beam only follows the target and
    // rebuilds its shape. The damage falls at the end of the clip.
    UpdateBeam();
    if (real)
    {
        m_shadowsRequested = 1;
        SetTurnClock(false);
        if (m_block.now - m_lastFirePulse > m_settings.firePulseSpeed)
        {
            StartEffects(m_fireEffects);
            m_lastFirePulse = m_block.now;
        }
    }
    if (!(m_block.phaseStartTime + m_block.fireLength < m_block.now))
        return;
    // This second pass records the bodies and deals the damage. UpdateBeam clears the flag itself
    // only when something was hit, so it is cleared again afterwards to cover an empty beam.
    m_block.recordingHits = 1;
    UpdateBeam();
    m_block.recordingHits = 0;
    m_block.leaveEndTime = m_block.now + m_block.leaveLength;
    if (real)
    {
        // Hiding the beam has to come after the last UpdateBeam, which makes it visible on each
        // real pass.
        if (m_pBeam)
            m_pBeam->SetVisible(false);
        PlayBoth(m_settings.leaveAnim, false);
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->StopShake();
        m_rumble = -1;
        const XVector2f origin = CurrentOrigin();
        m_block.leaveSoundPending = 1;
        m_block.soundPosition[0] = origin.x;
        m_block.soundPosition[1] = origin.y;
    }
    AdvancePhase();
}

void LaserStrikeGadget::UpdateLeave(ControlState& control)
{
    (void)control;
    if (IsRealWorld())
    {
        SetTurnClock(true);
        // Only the real world waits for the leave clip; a look-ahead completes on its first update
        // in this phase.
        if (!(m_block.leaveEndTime < m_block.now))
            return;
    }
    ReleaseActivity();
    OnCompletion();
    // The phase becomes done before the watcher is told, so the strike is already finished when
    // the watcher hears of it. This is its second notice, after the one on arrival.
    AdvancePhase();
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
}
