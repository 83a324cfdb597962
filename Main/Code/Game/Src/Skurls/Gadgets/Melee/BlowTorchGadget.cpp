/*
 * Burns a path through the landscape while moving the owner along the aim, driven by the state in
 * m_torch. UpdateControl picks the frame's work: a press in Ready starts a burn, UpdateBurn cuts
 * and steers through requests on the control, and StopBurn goes back to Ready while uses remain or
 * else on to Ending. Ending is handled on the next UpdateControl, where EndBurn cleans up and sets
 * Done, which lasts until Equip. Torch and control positions have y down, while cut points, bounds
 * and sounds have y up, so many steps flip a sign. The torch sound is created, and the turn
 * statistics changed, in the real world only.
 */
#include "Skurls/Gadgets/Melee/BlowTorchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BlowTorchGadget = {0x8D41F2A7, 0x3C6B, 0x4E58, {0xB1, 0x9A, 0x07, 0x5D, 0xE2, 0x4C, 0x83, 0x6F}};

HUX_GAME_CLASS_RECORD(BlowTorchGadget, XEntityClass, PunchGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BlowTorchGadget, PunchGadget, &m_torch)

namespace
{
// Start value of the last cut, far from any target, so the climbing test in UpdateBurn cannot
// match before the first cut.
constexpr float kFar = 1e16f;
constexpr float kDegreesToRadians = 3.14159265358979324f / 180.0f;
// The aim's y at or below which the torch counts as pointing down, and straight down.
constexpr float kAimingDown = -0.7f;
// For a unit aim, y of -0.7 is about 44 degrees below level and -0.99 about 82 degrees.
constexpr float kStraightDown = -0.99f;

// The turn's statistics and the use timer, outside the simulation only.
void MarkAttackMade(bool real, bool made)
{
    if (!real)
        return;
    if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        stats->SetAttackMade(made);
    if (StatsMan* statistics = StatsMan::GetInstance())
    {
        // A burn passes false when it starts and true when it is over for good, so the timer is
        // stopped at the end and started again at each new burn.
        if (made)
            statistics->StopUseTimer();
        else
            statistics->StartUseTimer();
    }
}

// Takes a point with y up, and the edges count as inside.
bool InsideBounds(const WS_Rect& bounds, const XVector2f& world)
{
    return world.x >= bounds.left && world.x <= bounds.right && world.y >= bounds.bottom && world.y <= bounds.top;
}
} // namespace

IXUnknown* BlowTorchGadget::Create()
{
    return static_cast<IXSerializable*>(new BlowTorchGadget);
}

BlowTorchGadget::BlowTorchGadget(HuxClass* record) : PunchGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill; every field is set below.
    std::memset(static_cast<void*>(&m_torch), 0xCD, sizeof(m_torch));
    // The fill above overwrites the whole block, so the fields can only be set after it.
    TorchBlock& t = m_torch;
    t.state = kBlowTorch_Ready;
    t.usesAllowed = 0;
    t.usesMade = 0;
    t.stepLength = 0.0f;
    t.vehicleStopAngle = 0.0f;
    t.endTime = 0.0f;
    t.torchPosition[0] = t.torchPosition[1] = 0.0f;
    t.lastCut[0] = t.lastCut[1] = kFar;
    t.lastCutExtra = 0.0f;
    t.debugLines = 0;
    t.releasePending = 0;
    t.releasePosition[0] = t.releasePosition[1] = 0.0f;
    t.blocked = 0;
    t.hitSomething = 0;
    t.aimingDown = 0;
    t.stuckCounter = 0;
    t.nextGibletTime = 0.0f;
    t.frameCounter = 0;
}

BlowTorchGadget::~BlowTorchGadget() = default;

void BlowTorchGadget::Initialise()
{
    PunchGadget::Initialise();
    // Created once, since the test keeps a repeated call from making a second one. UpdateReady
    // gives it its event name when a burn starts.
    if (IsRealWorld() && !m_pTorchSound)
        m_pTorchSound.Attach(BaseSound::Create("", this));
    m_torch.releasePending = 0;
    m_torch.releasePosition[0] = m_torch.releasePosition[1] = 0.0f;
    m_torch.lastCut[0] = m_torch.lastCut[1] = kFar;
    m_torch.lastCutExtra = 0.0f;
}

// Plays the release sound that FlagRelease asked for during a control update. The request is
// cleared even if no sound is named, so each one is handled once.
float BlowTorchGadget::Update(float gameTime)
{
    PunchGadget::Update(gameTime);
    if (IsRealWorld() && m_torch.releasePending != 0)
    {
        if (!m_torchSettings.releaseSound.IsEmpty())
            SoundMan::PlaySoundAt(m_torchSettings.releaseSound, {m_torch.releasePosition[0], m_torch.releasePosition[1]});
        m_torch.releasePending = 0;
    }
    return kLogicStep;
}

void BlowTorchGadget::Unequip(ControlState* control)
{
    PunchGadget::Unequip(control);
    // A burn cut short by putting the gadget away gets its full clean-up here. The control may be
    // null, which EndBurn allows for.
    if (m_torch.state == kBlowTorch_Starting || m_torch.state == kBlowTorch_Burning)
        EndBurn(control);
    if (m_pTorchSound)
        m_pTorchSound->Stop(1);
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->SetAim(false, 0.0f);
    m_torch.stuckCounter = 0;
}

void BlowTorchGadget::Equip(ControlState* control)
{
    PunchGadget::Equip(control);
    m_torch.state = kBlowTorch_Ready;
    m_torch.stuckCounter = 0;
    ReadTorchKeys();
    uint32_t uses = uint32_t(m_torch.usesAllowed);
    ReadUnsigned("NumberOfUses", &uses);
    m_torch.usesAllowed = int32_t(uses);
    // The block holds radians and the key degrees, so the value is converted for the read and
    // stored back only if the read succeeds: 45 becomes about 0.785.
    float degrees = m_torch.vehicleStopAngle / kDegreesToRadians;
    if (SUCCEEDED(ReadFloat("VehicleStopAngle", &degrees)))
        m_torch.vehicleStopAngle = degrees * kDegreesToRadians;
    // With no uses made, the next press goes through CanDeploy again.
    m_torch.usesMade = 0;
    m_torch.hitSomething = 0;
    m_torch.nextGibletTime = 0.0f;
    m_torch.frameCounter = 0;
}

void BlowTorchGadget::ReadDefinitionKeys()
{
    PunchGadget::ReadDefinitionKeys();
    ReadTorchKeys();
}

// Runs with the other definition keys and again at every Equip. The number of uses and the stop
// angle are read in Equip instead, as they live in the snapshot block.
void BlowTorchGadget::ReadTorchKeys()
{
    TorchSettings& s = m_torchSettings;
    ReadText("TorchSound", &s.torchSound);
    ReadText("ReleaseSound", &s.releaseSound);
    ReadFloat("Duration", &s.duration);
    ReadFloat("BurnSpeed", &s.burnSpeed);
    ReadBool("DebugLines", &s.debugLines);
    ReadFloat("GibletFrequencyScale", &s.gibletFrequencyScale);
    ReadFloat("GibletVelocityScale", &s.gibletVelocityScale);
    ReadFloat("GibletSpawnInterval", &s.gibletSpawnInterval);
    PostProcessor::LoadEffectList(GetPostProcessSection(), "ExplosionEffect", m_effects);
}

// A running burn goes to Ending, so that the next UpdateControl runs EndBurn. A ready torch has
// nothing to stop and goes straight to Done. The other states stay as they are.
void BlowTorchGadget::OnTurnEndSignalled()
{
    if (m_torch.state == kBlowTorch_Starting || m_torch.state == kBlowTorch_Burning)
    {
        m_torch.state = kBlowTorch_Ending;
        MarkAttackMade(IsRealWorld(), true);
    }
    else if (m_torch.state == kBlowTorch_Ready)
        m_torch.state = kBlowTorch_Done;
}

// Returns the id of an effect, -1 for none, and places it at the owner. On foot with a poser the
// muzzle node is used instead. UpdateBurn calls this on each frame it runs past step 4, which
// keeps the effect on the moving owner.
int32_t BlowTorchGadget::StartLoopSound(ControlState* control)
{
    const int32_t effect = PunchGadget::StartLoopSound(control);
    if (effect == -1 || control == nullptr)
        return effect;
    XVector2f at = GetOwnerWorldPosition();
    if (control->vehicleIndex == -1)
    {
        if (const SkurlPoser* poser = GetOwnerPoser())
        {
            float muzzle[3] = {0.0f, 0.0f, 0.0f};
            poser->GetGadgetNodePosition("muzzleLocator", muzzle);
            at = {muzzle[0], muzzle[1]};
        }
    }
    EffectsMan::SetEffectPosition(effect, at);
    const float degrees = GetAimHelper() != nullptr ? GetAimHelper()->GetAimAngle(control->facingRight, nullptr) : 0.0f;
    EffectsMan::SetEffectRotation(effect, {0.0f, 0.0f, -degrees * kDegreesToRadians});
    return effect;
}

void BlowTorchGadget::UpdateControl(ControlState& control)
{
    // The aim helper turns inside ReportAimToControl, once a frame.
    BaseGadget::UpdateControl(control);
    switch (m_torch.state)
    {
    case kBlowTorch_Ready:
        UpdateReady(control);
        UpdateAimPose();
        break;
    case kBlowTorch_Starting:
    case kBlowTorch_Burning:
        UpdateBurn(control);
        UpdateAimPose();
        break;
    case kBlowTorch_Ending:
        ResetOwnerPose();
        EndBurn(&control);
        break;
    default:
        break;
    }
    // While burning, collisions do not turn the owner.
    const bool burning = m_torch.state == kBlowTorch_Starting || m_torch.state == kBlowTorch_Burning;
    // The state is read again after the switch, so a burn that started or stopped in this very
    // call already counts.
    control.SetRequest(22, burning);
    control.SetGadgetFlag(12, burning);
}

void BlowTorchGadget::UpdateReady(ControlState& control)
{
    const bool real = IsRealWorld();
    // The torch stays with the owner while ready, so a burn begins where the owner stands.
    m_torch.torchPosition[0] = control.position[0];
    m_torch.torchPosition[1] = control.position[1];
    if (AimAngleHelper* aim = GetAimHelper())
        aim->SetShowReticle(true);
    ReportAimToControl(control, false);
    if (!IsFirePressed())
        return;
    // Consumed before the checks, so a refused press is not tried again next frame.
    ConsumeFire();
    // Only the first use goes through CanDeploy. Later uses of the same equipping need just the
    // deploy conditions.
    const bool allowed = m_torch.usesMade == 0 ? CanDeploy(control) : CheckDeployConditions(control);
    if (!allowed)
        return;
    control.SetMode(4, false);
    RecordDeployment();
    RecordWeaponFired();
    for (PostProcessEffectDesc& effect : m_effects)
        effect.Start();
    if (real)
    {
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        {
            stats->SetWeaponChangeAllowed(true);
            // The turn clock stands still during the burn. StopBurn and EndBurn set it running
            // again.
            stats->SetTurnClockRunning(false);
        }
        if (m_pTorchSound)
        {
            m_pTorchSound->SetEventName(m_torchSettings.torchSound);
            const XVector2f at = GetOwnerWorldPosition();
            m_pTorchSound->PlayAt(at.x, at.y, 0);
        }
        StartLoopSound(&control);
    }
    const float now = control.time;
    m_torch.endTime = now + m_torchSettings.duration;
    // The speed becomes a distance per logic step: 30 with a step of 0.02 seconds would give 0.6.
    // UpdateBurn measures its cuts, its leash and the owner's movement in this length.
    m_torch.stepLength = m_torchSettings.burnSpeed * kLogicStep;
    m_torch.debugLines = m_torchSettings.debugLines ? 1 : 0;
    m_torch.torchPosition[0] = control.position[0];
    m_torch.torchPosition[1] = control.position[1];
    m_torch.state = kBlowTorch_Starting;
    m_torch.stuckCounter = 0;
    MarkAttackMade(real, false);
    // Counted at the start, so StopBurn compares a number that includes this burn. With 2 uses
    // allowed, the first stop sees 1 < 2 and returns to Ready, and the second sees 2 < 2 fail and
    // goes to Ending.
    m_torch.usesMade += 1;
    // Zero makes the first frame of the burn a cutting frame.
    m_torch.frameCounter = 0;
}

// Ends one burn, not always the whole use of the gadget. Sinking goes to Ending even if uses
// remain.
void BlowTorchGadget::StopBurn(ControlState& control, bool sinking)
{
    const bool real = IsRealWorld();
    // Request 7 goes with newVelocity throughout this class; here it brings the owner to a halt.
    control.SetRequest(7, true);
    control.newVelocity[0] = control.newVelocity[1] = 0.0f;
    if (m_torch.usesMade < m_torch.usesAllowed && !sinking)
    {
        m_torch.state = kBlowTorch_Ready;
        if (real)
            if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
                stats->SetUsedWeapon(false);
    }
    else
    {
        m_torch.state = kBlowTorch_Ending;
        MarkAttackMade(real, true);
    }
    StopLoopSound(false);
    if (!real)
        return;
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    if (stats != nullptr)
        stats->SetTurnClockRunning(true);
    if (m_pTorchSound)
        m_pTorchSound->Stop(1);
    FlagRelease(GetOwnerWorldPosition());
    if (stats != nullptr && m_torch.hitSomething != 0)
        stats->SetDamageDealt(true);
}

// Expects y up and only records the request. The next Update in the real world plays the sound.
void BlowTorchGadget::FlagRelease(const XVector2f& worldPosition)
{
    m_torch.releasePending = 1;
    m_torch.releasePosition[0] = worldPosition.x;
    m_torch.releasePosition[1] = worldPosition.y;
}

// One frame of burning. The order matters: steps 4, 6 and 7 may return early, and then nothing is
// cut and the torch does not advance along the aim.
void BlowTorchGadget::UpdateBurn(ControlState& control)
{
    const bool real = IsRealWorld();
    TorchBlock& t = m_torch;
    AimAngleHelper* aim = GetAimHelper();
    // 1.
    if (aim != nullptr)
        aim->SetShowReticle(false);
    ReportAimToControl(control, false);
    RequestVehiclePose();
    // 2. On foot the torch never strays more than five steps from the owner.
    if (control.vehicleIndex == -1)
    {
        const float dx = t.torchPosition[0] - control.position[0];
        const float dy = t.torchPosition[1] - control.position[1];
        const float reach = 5.0f * t.stepLength;
        // Compares squares to avoid a root. With a step of 0.6 the reach is 3: an offset of {2, 2}
        // gives 8 against 9 and is kept, while {3, 1} gives 10 and puts the torch back on the
        // owner.
        if (dx * dx + dy * dy > reach * reach)
        {
            t.torchPosition[0] = control.position[0];
            t.torchPosition[1] = control.position[1];
        }
    }
    // 3.
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const XVector2f torch{t.torchPosition[0], t.torchPosition[1]};
    const XVector2f base = GetTargetPoint(control, &torch);
    // Stays zero without an aim helper, which counts as not pointing down.
    XVector2f d{0.0f, 0.0f};
    if (aim != nullptr)
        aim->GetAimAngle(control.facingRight, &d);
    t.aimingDown = d.y <= kAimingDown ? 1 : 0;
    // 4. The owner's last guarded move was refused: no ground below the target.
    if (control.TestStatus(5))
    {
        if (d.y < kStraightDown || control.position[1] <= BaseTurnStats::GetWaterLevel(true))
        {
            control.SetMode(4, false);
            // Takes effect in step 7, and only if status 0 is not set.
            t.blocked = 1;
        }
        else if (t.state == kBlowTorch_Burning)
        {
            t.stuckCounter += 1;
            // True when the last cut lies straight above the base, as when burning upward. Cut
            // points have y up: from a base at 49 with steps of 0.6 the fourth cut is at 50.8,
            // which is above 49.1. Such a burn may stay refused for up to kMaxStuckFrames frames,
            // and any other ends at once.
            const bool climbing = t.lastCut[0] == base.x && t.lastCut[1] > base.y + 0.1f;
            if (!(climbing && t.stuckCounter <= kMaxStuckFrames))
            {
                control.SetRequest(7, true);
                // Turns the owner's velocity round, and the target is set to its own position in
                // place of the torch's.
                control.newVelocity[0] = -control.velocity[0];
                control.newVelocity[1] = -control.velocity[1];
                control.SetRequest(8, true);
                control.SetRequest(9, true);
                control.targetPosition[0] = control.position[0];
                control.targetPosition[1] = control.position[1];
                t.state = kBlowTorch_Ending;
                MarkAttackMade(real, true);
                return;
            }
        }
    }
    else
    {
        // A frame whose move was not refused starts the count again.
        t.stuckCounter = 0;
        t.blocked = 0;
    }
    // 5.
    for (uint32_t bit : {4u, 1u, 2u, 3u})
        control.SetMode(bit, false);
    StartLoopSound(&control);
    const bool sinking = control.TestStatus(9);
    // 6. Stopped: a press, the time over, or sinking.
    bool pressed = IsFirePressed();
    // Consumed here, so the press that stops a burn does not start the next one when StopBurn
    // returns to Ready.
    if (pressed)
        ConsumeFire();
    if (pressed || control.time > t.endTime || sinking)
    {
        StopBurn(control, sinking);
        return;
    }
    // 7. Blocked in the air: held while aiming straight down, ended otherwise.
    if (!control.TestStatus(0))
    {
        if (t.blocked != 0)
        {
            if (d.y > kStraightDown)
            {
                t.blocked = 0;
                t.state = kBlowTorch_Ending;
                MarkAttackMade(real, true);
                return;
            }
            // The torch moves along with the airborne owner instead of along the aim.
            t.torchPosition[0] = control.position[0] + control.velocity[0];
            t.torchPosition[1] = control.position[1] + control.velocity[1];
            control.SetRequest(8, true);
            control.SetRequest(9, true);
            control.targetPosition[0] = t.torchPosition[0];
            control.targetPosition[1] = t.torchPosition[1];
            // Pushes the end back by one logic step for this frame, so that waiting does not use
            // up burning time.
            t.endTime += kLogicStep;
            return;
        }
    }
    else
        t.blocked = 0;
    // 8. One step along the aim, landscape orientation.
    XVector2f d2{1.0f, 0.0f};
    // Without an aim helper the torch burns to the right with an aim value of 0.
    const float aimValue = aim != nullptr ? aim->GetAimAngle(control.facingRight, &d2) : 0.0f;
    const XVector2f unit = LegacyLandscape::WorldToLandscape(d2);
    // An aim of {0.6, 0.8} and a step length of 0.5 give {0.3, -0.4} with y down. The cuts below
    // subtract step.y because base has y up, so the fourth lies at base + {0.9, 1.2}. Cut may set
    // step to zero, and then the later cuts stay at base and the torch holds its place this frame.
    XVector2f step{unit.x * t.stepLength, unit.y * t.stepLength};
    // 9. Four cuts one step apart, every fourth frame.
    if (t.frameCounter++ % 4 == 0)
        for (int32_t i = 0; i < 4; ++i)
            Cut(control, {base.x + float(i) * step.x, base.y - float(i) * step.y}, &step);
    // 10. The owner follows the torch.
    control.SetRequest(8, true);
    control.SetRequest(9, true);
    control.SetRequest(10, false);
    control.targetPosition[0] = t.torchPosition[0];
    control.targetPosition[1] = t.torchPosition[1];
    // In a vehicle only the target position is given. On foot the owner also gets a velocity.
    if (control.vehicleIndex == -1)
    {
        control.SetRequest(7, true);
        // The way from the owner to one step beyond the torch: torch x 10, step 0.3 and owner x
        // 9.8 give 0.5.
        control.newVelocity[0] = t.torchPosition[0] + step.x - control.position[0];
        control.newVelocity[1] = t.torchPosition[1] + step.y - control.position[1];
    }
    const InputRecord& input = GetInput();
    // An action counts as held if its bit in the mask is set and its value is above 0.25.
    const auto held = [&input](uint32_t action)
    { return (input.enableMask >> action & 1u) != 0 && input.values[action] > 0.25f; };
    // Both directions together, or neither, leave the facing alone.
    if (held(kInput_Left) != held(kInput_Right))
    {
        control.SetRequest(3, true);
        control.facing = held(kInput_Left) ? 0 : 1;
    }
    // 11. The torch advances only inside the world and above the water.
    const XVector2f next{t.torchPosition[0] + step.x, t.torchPosition[1] + step.y};
    // Bounds and water level are compared with y up, so the sign is turned first.
    const XVector2f nextWorld{next.x, -next.y};
    if (InsideBounds(bounds, nextWorld) && nextWorld.y > BaseTurnStats::GetWaterLevel(false))
    {
        t.torchPosition[0] = next.x;
        t.torchPosition[1] = next.y;
    }
    // 12.
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->SetAim(true, aimValue);
    if (real && m_pTorchSound)
    {
        const XVector2f at = GetOwnerWorldPosition();
        m_pTorchSound->SetPosition(at.x, at.y);
    }
    // Done last, so step 4 of a burn's first frame still sees Starting and does not count towards
    // being stuck.
    if (t.state == kBlowTorch_Starting)
        t.state = kBlowTorch_Burning;
}

// Applies one blast at a point with y up, first to the entities whose box overlaps the target box
// and then to the landscape. The step has y down and is both read and written: a vehicle or static
// gun in the way sets it to zero for the caller.
void BlowTorchGadget::Cut(const ControlState& control, const XVector2f& point, XVector2f* step)
{
    const ExplosionDesc blast = MeleeBlast(point, control);
    if (m_torch.debugLines != 0)
        DrawTargetBox(point);
    m_torch.lastCut[0] = point.x;
    m_torch.lastCut[1] = point.y;
    const XVector2f half = GetTargetHalfSize();
    if (PhysicsMan* physics = GetPhysicsMan())
    {
        const uint32_t count = physics->GetActiveCount();
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* entity = physics->GetActiveEntity(slot);
            if (entity == nullptr)
                continue;
            const int32_t group = entity->GetCollisionGroup();
            // Entities outside the melee groups, and those IsSpared names, are left untouched.
            if (!IsMeleeGroup(group) || IsSpared(entity))
                continue;
            float box[4];
            entity->GetMaskBoundsAtPreviousPosition(box);
            if (!Overlaps(box, point, half))
                continue;
            if (group == kGroup_Crate)
                CollectCrateFor(entity);
            // A step already at zero is skipped, since its product would be 0 and pass the test
            // below for any position.
            if ((group == kGroup_Vehicle || group == kGroup_StaticGun) && (step->x != 0.0f || step->y != 0.0f))
            {
                // A vehicle ahead stops the advance (landscape orientation on both sides).
                const XVector2f at = entity->GetLandscapePosition();
                const float ax = at.x - control.position[0];
                const float ay = at.y - control.position[1];
                // The sign tells ahead from behind. With a step of {0.3, -0.4}, a vehicle at {3,
                // 1} from the owner gives 0.5 and stops the advance, while one at {-3, 1} gives
                // -1.3 and does not. Exactly sideways gives 0 and stops it too.
                if (ax * step->x + ay * step->y >= 0.0f)
                    *step = {0.0f, 0.0f};
            }
            entity->ApplyExplosion(blast);
            // Stays set until the next Equip, and StopBurn reports it as damage dealt.
            m_torch.hitSomething = 1;
        }
    }
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->CutLandscape(blast, false);
    const float interval = m_torchSettings.gibletSpawnInterval;
    const float now = control.time;
    // An interval of 0 or less turns the marks off. At time 12 with an interval of 0.5 the next
    // mark comes after 12.5, so the four cuts of one frame leave at most one.
    if (interval > 0.0f && m_torch.nextGibletTime < now)
    {
        if (LandscapeMan* landscape = LandscapeMan::Get())
            landscape->AddExplosionMark();
        m_torch.nextGibletTime = now + interval;
    }
}

// Final clean-up, reached from the Ending state or from Unequip in the middle of a burn. It
// repeats some of StopBurn's steps because a turn end or a refused move gets here without
// StopBurn.
void BlowTorchGadget::EndBurn(ControlState* control)
{
    const bool real = IsRealWorld();
    // With damage pending the owner's velocity is left as it is, so the halt does not override it.
    if (control != nullptr && !IsDamagePending())
    {
        control->SetMode(4, false);
        control->SetRequest(7, true);
        control->newVelocity[0] = control->newVelocity[1] = 0.0f;
    }
    for (PostProcessEffectDesc& effect : m_effects)
        effect.Stop();
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->SetAim(false, 0.0f);
    StopLoopSound(false);
    if (real)
    {
        // The release is flagged only while the sound still plays.
        if (m_pTorchSound && m_pTorchSound->IsPlaying())
        {
            m_pTorchSound->Stop(1);
            // Without a control the last torch position serves, with y turned up as FlagRelease
            // expects.
            FlagRelease(control != nullptr ? GetOwnerWorldPosition()
                                           : XVector2f{m_torch.torchPosition[0], -m_torch.torchPosition[1]});
        }
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetTurnClockRunning(true);
    }
    OnCompletion();
    // Set after OnCompletion. From here UpdateControl does no torch work until Equip sets Ready.
    m_torch.state = kBlowTorch_Done;
}
