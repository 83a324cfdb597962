/*
 * Drives the owner along the aim as a burning projectile: a press in Ready starts Flying, hard
 * land, a contact after time has run out or a vehicle ahead leads to Exploding, and the next
 * update kills the owner and ends in Done. Launch fixes direction and step in m_flight. Fly then
 * moves a path point that the body is made to follow, and sweeps blasts and land cuts between the
 * last box centre and the new one. The path point and body positions use landscape y, which grows
 * downward; box centres use world y, its negative.
 */
#include "Skurls/Gadgets/Melee/KamikazeGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_KamikazeGadget = {0xE5F5D2BA, 0x538C, 0x9185, {0x87, 0x70, 0x2A, 0x40, 0xD9, 0x76, 0xD2, 0xC7}};

HUX_GAME_CLASS_RECORD(KamikazeGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(KamikazeGadget, PunchGadget, &m_flight)

namespace
{
constexpr float kPi = 3.14159265358979324f;
constexpr float kFar = 1.0e16f;
constexpr float kFrame = 1.0f / 60.0f;

void SetPoserRotation(SkurlPoser* poser, float heading)
{
    if (poser == nullptr)
        return;
    const float rotation[3] = {0.0f, 0.0f, heading};
    poser->SetRotation(rotation);
}
} // namespace

IXUnknown* KamikazeGadget::Create()
{
    return static_cast<IXSerializable*>(new KamikazeGadget);
}

KamikazeGadget::KamikazeGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill.
    std::memset(static_cast<void*>(&m_flight), 0xCD, sizeof(m_flight));
    FlightBlock& f = m_flight;
    f.state = kKamikaze_Ready;
    f.ownerCreature = -1;
    f.vehicleStopAngle = f.step = f.heading = f.windUpEnd = f.burnEnd = f.lastPoseTime = 0.0f;
    f.position[0] = f.position[1] = 0.0f;
    f.previousCentre[0] = f.previousCentre[1] = kFar;
    f.direction[0] = f.direction[1] = 0.0f;
    f.debugLines = 0;
    f.waiting = 0;
    f.frameCounter = 0;
}

KamikazeGadget::~KamikazeGadget() = default;

void KamikazeGadget::Initialise()
{
    PunchGadget::Initialise();
    m_landIndestructible = MatchSpec::IsLandIndestructible();
    m_flight.previousCentre[0] = m_flight.previousCentre[1] = kFar;
    if (IsRealWorld() && !m_pTorchSound)
        m_pTorchSound.Attach(BaseSound::Create("", this));
}

void KamikazeGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
    m_flight.state = kKamikaze_Ready;
    float degrees = 0.0f;
    ReadFloat("VehicleStopAngle", &degrees);
    // In radians, to match the arc cosine in IsVehicleAhead: 45 degrees becomes 0.785. At zero,
    // only a vehicle exactly on the owner's position stops the flight.
    m_flight.vehicleStopAngle = degrees * kPi / 180.0f;
    m_flight.ownerCreature = -1;
    LoadExplosionEffects();
}

void KamikazeGadget::Unequip(ControlState* control)
{
    PunchGadget::Unequip(control);
    if (m_pTorchSound)
        m_pTorchSound->Stop(1);
}

// A flight loaded into a fresh world shows the definition's screen effects: they travel in no
// snapshot.
void KamikazeGadget::ReadDefinitionKeys()
{
    PunchGadget::ReadDefinitionKeys();
    LoadExplosionEffects();
}

void KamikazeGadget::LoadExplosionEffects()
{
    for (PostProcessEffectDesc& effect : m_effects)
        effect = PostProcessEffectDesc();
    PostProcessor::LoadEffectList(GetPostProcessSection(), "ExplosionEffect", m_effects);
}

void KamikazeGadget::StartKamikazeTimer() const
{
    if (StatsMan* statistics = StatsMan::GetInstance())
        statistics->StartDigTimer();
}

void KamikazeGadget::StopKamikazeTimer() const
{
    if (StatsMan* statistics = StatsMan::GetInstance())
        statistics->StopDigTimer();
}

uint32_t KamikazeGadget::CountSplits(float d, float spacing)
{
    // No spacing (a blast or box of no size): nothing to split by. NaN fails every compare.
    if (!(spacing > 0.0f) || !(d > 0.0f))
        return 0;
    // Rounds down: a distance of 25 at spacing 10 gives 2. The cap is tested on the float, since
    // casting a value too large for uint32_t is undefined.
    const float n = d / spacing;
    return n >= float(kMaxSplits) ? kMaxSplits : uint32_t(n);
}

int32_t KamikazeGadget::StartLoopSound(ControlState* control)
{
    const int32_t effect = PunchGadget::StartLoopSound(control);
    if (effect == -1)
        return effect;
    const FlightBlock& f = m_flight;
    EffectsMan::SetEffectRotation(effect, {0.0f, 0.0f, f.heading});
    const Settings& settings = GetSettings();
    const bool right = control != nullptr && control->facingRight == 1;
    // The offset is turned by the heading less a quarter turn, so at heading pi/2 it is not turned
    // at all. With trailOffset (10, 4), facing right and the path at (100, 200), the effect then
    // sits at (90, -204); facing left flips only the second part and gives (90, -196).
    const float x = -settings.trailOffset[0];
    const float y = right ? -settings.trailOffset[1] : settings.trailOffset[1];
    float sine = 0.0f;
    float cosine = 0.0f;
    XMath::SinCos(&sine, &cosine, f.heading - kPi * 0.5f);
    EffectsMan::SetEffectPosition(effect, {f.position[0] + x * cosine - y * sine, -f.position[1] + x * sine + y * cosine});
    return effect;
}

void KamikazeGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    switch (m_flight.state)
    {
    case kKamikaze_Ready:
        // The aim's own step is taken with its report.
        Launch(control);
        UpdateAimPose();
        break;
    case kKamikaze_Flying:
        // The aim is still updated in flight, but direction and heading were taken in Launch, so
        // it does not bend the path.
        if (AimAngleHelper* aim = GetAimHelper())
            aim->Update(&control);
        Fly(control);
        UpdateAimPose();
        break;
    case kKamikaze_Exploding:
        ResetOwnerPose();
        Explode(control);
        break;
    default:
        break;
    }
}

void KamikazeGadget::Launch(ControlState& control)
{
    AimAngleHelper* aim = GetAimHelper();
    if (aim != nullptr)
        aim->SetShowReticle(true);
    ReportAimToControl(control, true);
    if (!IsFirePressed())
        return;
    ConsumeFire();
    FlightBlock& f = m_flight;
    control.SetMode(4, false);
    RecordDeployment();
    RecordWeaponFired();
    for (PostProcessEffectDesc& effect : m_effects)
        effect.Start();
    const bool real = IsRealWorld();
    if (real)
    {
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        {
            stats->SetTargetChosen(true);
            stats->SetTurnClockRunning(true);
        }
        if (m_pTorchSound)
        {
            XString torch;
            ReadText("TorchSound", &torch);
            m_pTorchSound->SetEventName(torch);
            const XVector2f at = GetOwnerWorldPosition();
            m_pTorchSound->PlayAt(at.x, at.y, 0);
        }
    }
    float prePunch = 0.0f;
    float duration = 0.0f;
    float speed = 0.0f;
    bool debug = false;
    ReadFloat("PrePunchLength", &prePunch);
    ReadFloat("Duration", &duration);
    ReadFloat("BurnSpeed", &speed);
    ReadBool("DebugLines", &debug);
    // With now 10, wind-up 0.5 and duration 2, the burn time runs from 10.5 to 12.5 for a ground
    // launch and from 10 to 12 in the air.
    const float now = control.time;
    f.windUpEnd = now + prePunch;
    if (control.TestStatus(0))
    {
        // From the ground the creature winds up first, and burns for as much longer.
        f.burnEnd = now + duration + prePunch;
        RequestPoseState(4);
        f.waiting = 1;
    }
    else
    {
        control.SetMode(22, true);
        f.burnEnd = now + duration;
        f.waiting = 0;
    }
    f.step = speed * kFrame;
    f.debugLines = debug ? 1 : 0;
    f.position[0] = control.position[0];
    f.position[1] = control.position[1];
    f.state = kKamikaze_Flying;
    if (real)
    {
        StartKamikazeTimer();
        f.frameCounter = 0;
    }
    f.ownerCreature = control.skurlIndex;
    XVector2f d{0.0f, 0.0f};
    // Without an aim helper the direction stays (0, 0) and the path point does not move. The
    // helper's y points up and is negated for the landscape; the heading changes sign too, so 90
    // degrees becomes -1.571.
    const float degrees = aim != nullptr ? aim->GetAimAngle(control.facingRight == 1 ? 1 : 0, &d) : 0.0f;
    f.direction[0] = d.x;
    f.direction[1] = -d.y;
    f.heading = degrees * kPi / -180.0f;
    f.lastPoseTime = 0.0f;
    // Starting from the present box centre keeps the first sweep short; from kFar it would be
    // split into kMaxSplits samples over a huge distance.
    const XVector2f from{f.position[0], f.position[1]};
    const XVector2f centre = GetTargetPoint(control, &from);
    f.previousCentre[0] = centre.x;
    f.previousCentre[1] = centre.y;
}

void KamikazeGadget::Fly(ControlState& control)
{
    FlightBlock& f = m_flight;
    if (AimAngleHelper* aim = GetAimHelper())
        aim->SetShowReticle(false);
    for (uint32_t bit : {1u, 2u, 3u})
        control.SetMode(bit, false);
    const float now = control.time;
    // The wind-up is waited out once. It returns before the frame count and the path move, so
    // neither advances meanwhile.
    if (f.waiting != 0)
    {
        if (now < f.windUpEnd)
            return;
        f.waiting = 0;
    }
    control.SetMode(22, true);
    ++f.frameCounter;
    if (now - f.lastPoseTime > kPoseRepeat)
    {
        RequestPoseState(4);
        f.lastPoseTime = now;
    }
    RequestVehiclePose();
    StartLoopSound(&control);
    control.SetMode(4, false);

    // The box hangs on the path point, not on the body, so a body held up by something does not
    // hold back the cuts.
    const XVector2f at{f.position[0], f.position[1]};
    const XVector2f centre = GetTargetPoint(control, &at);
    SetPoserRotation(GetOwnerPoser(), f.heading);
    if (f.debugLines != 0)
        DrawTargetBox(centre, kFlightDebugLayer);
    const ExplosionDesc blast = SetupExplosionDesc(centre, false);
    const XVector2f previous{f.previousCentre[0], f.previousCentre[1]};

    bool hitEntity = false;
    if (HitEntities(control, blast, centre, previous, &hitEntity))
        return;

    // The samples lie on the segment from the previous centre to this one, whichever way the
    // creature faces.
    const XVector2f back{centre.x - previous.x, centre.y - previous.y};
    const float d = XMath::Sqrt(back.x * back.x + back.y * back.y);
    // Samples lie about half a blast radius apart, so neighbouring cuts overlap. From 0 to 30 with
    // radius 20, n is 3 and the loop burns at 30, 20 and 10; the centre at 0 was dealt with a
    // frame ago.
    const uint32_t n = CountSplits(d, blast.GetRadius() * 0.5f);
    bool hard = false;
    bool touched = false;
    const auto burn = [&](const XVector2f& world)
    {
        const int32_t answer = Burn(blast, world);
        hard = hard || answer == kBurn_Hard;
        touched = touched || answer != kBurn_Clear;
    };
    if (n > 1)
        for (uint32_t i = 0; i < n; ++i)
            burn({centre.x - float(i) * back.x / float(n), centre.y - float(i) * back.y / float(n)});
    burn(centre);

    f.previousCentre[0] = centre.x;
    f.previousCentre[1] = centre.y;
    const bool timedOut = now > f.burnEnd;
    // Leaving the world counts as a touch but not as hard, so by itself it ends the flight only
    // once time is up.
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    if (centre.x < bounds.left || centre.x > bounds.right || centre.y < bounds.bottom || centre.y > bounds.top)
        touched = true;
    // A hard answer is also a touch, so hard land ends the flight at once. Time alone does not: an
    // overdue flight goes on until it meets land, an entity or the edge of the world.
    if ((timedOut || hard) && (touched || hitEntity))
    {
        EndFlight(control);
        return;
    }
    // Carried along: this frame's step, less how far the body has fallen behind the path.
    control.SetRequest(7, true);
    // With the path at 100, the body at 97 and a step of 5 to the right, the velocity is 5 + 3 =
    // 8, which brings the body to 105, where the path point goes next.
    control.newVelocity[0] = f.direction[0] * f.step + (f.position[0] - control.position[0]);
    control.newVelocity[1] = f.direction[1] * f.step + (f.position[1] - control.position[1]);
    control.SetRequest(8, true);
    control.SetRequest(9, true);
    control.SetRequest(10, false);
    control.targetPosition[0] = f.position[0];
    control.targetPosition[1] = f.position[1];
    // Moved only after the velocity was worked out from this frame's point; done earlier, the step
    // would be counted twice.
    f.position[0] += f.direction[0] * f.step;
    f.position[1] += f.direction[1] * f.step;
    if (IsRealWorld() && m_pTorchSound)
    {
        const XVector2f owner = GetOwnerWorldPosition();
        m_pTorchSound->SetPosition(owner.x, owner.y);
    }
}

void KamikazeGadget::EndFlight(ControlState& control)
{
    control.SetRequest(7, true);
    control.newVelocity[0] = control.newVelocity[1] = 0.0f;
    m_flight.state = kKamikaze_Exploding;
    const bool real = IsRealWorld();
    if (real)
        StopKamikazeTimer();
    StopLoopSound(false);
    if (real && m_pTorchSound)
        m_pTorchSound->Stop(1);
}

bool KamikazeGadget::HitEntities(const ControlState& control, const ExplosionDesc& blast, const XVector2f& centre,
                                 const XVector2f& previous, bool* hit)
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return false;
    const XVector2f half = GetTargetHalfSize();
    const XVector2f back{centre.x - previous.x, centre.y - previous.y};
    const float d = XMath::Sqrt(back.x * back.x + back.y * back.y);
    // A box half size of 12 by 8 gives a spacing of 6, so a move of 20 is checked at 3 points, the
    // newest centre first.
    const uint32_t n = CountSplits(d, (half.x > half.y ? half.x : half.y) * 0.5f);
    const auto within = [&](const XVector2f& point, const XVector2f& at)
    {
        const float dx = at.x - point.x;
        const float dy = at.y - point.y;
        return dx > -half.x && dx < half.x && dy > -half.y && dy < half.y;
    };
    const uint32_t count = physics->GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr)
            continue;
        const int32_t group = entity->GetCollisionGroup();
        if (!IsMeleeGroup(group))
            continue;
        // In groups 2 to 5 an entity with the owner's index is passed over unless canPunchSelf
        // allows it; otherwise the flight would blast its own body.
        if (group >= 2 && group <= 5 && !m_punch.canPunchSelf && entity->GetSkurlIndex() == m_flight.ownerCreature)
            continue;
        const XVector2f at = entity->GetWorldPosition();
        XVector2f point = centre;
        bool inside = within(centre, at);
        // The search leaves point at the sample that caught the entity, and the push below is
        // worked out from there.
        if (!inside && n > 1)
            for (uint32_t j = 0; j < n && !inside; ++j)
            {
                point = {centre.x - float(j) * back.x / float(n), centre.y - float(j) * back.y / float(n)};
                inside = within(point, at);
            }
        if (!inside)
            continue;
        // Collected, but not blasted and not counted as a hit, so a crate does not help to end an
        // overdue flight.
        if (group == kGroup_Crate)
        {
            CollectCrateFor(entity);
            continue;
        }
        // A vehicle off to the side falls through and is blasted like other targets; one ahead
        // ends the search, and entities in later slots are not hit.
        if ((group == kGroup_Vehicle || group == kGroup_StaticGun) && IsVehicleAhead(control, entity))
        {
            m_flight.state = kKamikaze_Exploding;
            if (IsRealWorld())
                StopKamikazeTimer();
            return true;
        }
        // The push always has an upward part: the epicentre goes below the body (landscape y).
        const XVector2f body{at.x, -at.y};
        float ux = body.x - point.x;
        float uy = body.y + point.y;
        const float length = XMath::Sqrt(ux * ux + uy * uy);
        if (length > 0.0f)
        {
            ux /= length;
            uy /= length;
        }
        ExplosionDesc copy = blast;
        copy.epicentre[0] = body.x - ux;
        // The sign of the vertical part is dropped. For a body at landscape (50, 80) and a sample
        // at (47, 84) or (47, 76), the unit vector is (0.6, -0.8) or (0.6, 0.8), and both put the
        // epicentre at (49.4, 80.8), to the left and below.
        copy.epicentre[1] = body.y + (uy < 0.0f ? -uy : uy);
        copy.sourceValue = control.ownerEntityId;
        copy.attackerTeam = control.teamIndex;
        copy.attackerCreature = control.skurlIndex;
        entity->ApplyExplosion(copy);
        *hit = true;
    }
    return false;
}

bool KamikazeGadget::IsVehicleAhead(const ControlState& control, PhysicsEntity* entity) const
{
    const XVector2f at = entity->GetLandscapePosition();
    float vx = at.x - control.position[0];
    float vy = at.y - control.position[1];
    const float length = XMath::Sqrt(vx * vx + vy * vy);
    if (!(length > 0.0f))
        return true;
    vx /= length;
    vy /= length;
    float cosine = vx * m_flight.direction[0] + vy * m_flight.direction[1];
    // Rounding can carry the product just past 1, where the arc cosine is NaN and the comparison
    // would miss a vehicle dead ahead.
    cosine = cosine > 1.0f ? 1.0f : cosine < -1.0f ? -1.0f : cosine;
    // With a stop angle of 45 degrees, a vehicle 30 degrees off the path stops the flight and one
    // at 60 does not.
    return XMath::Acos(cosine) < m_flight.vehicleStopAngle;
}

int32_t KamikazeGadget::Burn(const ExplosionDesc& blast, const XVector2f& world)
{
    ExplosionDesc cut = blast;
    cut.epicentre[0] = world.x;
    cut.epicentre[1] = -world.y;
    ExplosionMan* explosions = ExplosionMan::GetInstance();
    // The first flown frames cut without testing, so the ground the owner starts from cannot end
    // the flight.
    if (m_flight.frameCounter < kUncheckedFrames)
    {
        if (explosions != nullptr)
            explosions->CutLandscape(cut, false);
        return kBurn_Clear;
    }
    bool found = false;
    uint8_t solid = 0;
    WS_System* system = WS_System::GetInstance();
    const WS_CollisionManager* collision = system != nullptr ? system->GetCollisionManager() : nullptr;
    if (collision != nullptr)
    {
        const auto* owner = dynamic_cast<PhysicsEntity*>(GetOwner());
        const CollisionMask* mask = owner != nullptr ? owner->GetCollisionMask() : nullptr;
        const int32_t width = mask != nullptr ? mask->GetWidth() : 0;
        const int32_t height = mask != nullptr ? mask->GetHeight() : 0;
        found = collision->TestBakedArea(int32_t(world.x), int32_t(world.y), width, height, 4, &solid);
    }
    if (explosions != nullptr)
        explosions->CutLandscape(cut, false);
    // On indestructible land any solid is hard; elsewhere solid land is a mere touch, and the
    // flight burns on through it until time is up.
    if (found || (m_landIndestructible && solid != 0))
        return kBurn_Hard;
    return solid != 0 ? kBurn_Touched : kBurn_Clear;
}

void KamikazeGadget::Explode(ControlState& control)
{
    control.SetMode(4, false);
    StopLoopSound(false);
    OnCompletion();
    // Set before the lookups below, so a missing creature still ends the gadget instead of
    // exploding again on each update.
    m_flight.state = kKamikaze_Done;
    for (PostProcessEffectDesc& effect : m_effects)
        effect.Stop();
    SetPoserRotation(GetOwnerPoser(), 0.0f);
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (creatures == nullptr || m_flight.ownerCreature < 0)
        return;
    // The simulation index picks the creature of this gadget's world, so a simulated flight does
    // not kill the real one.
    auto* owner = dynamic_cast<Skurl*>(creatures->GetSkurl(uint32_t(m_flight.ownerCreature), GetSimulationIndex()));
    if (owner == nullptr)
        return;
    owner->SetHealth(0);
    owner->KillSelf();
}
