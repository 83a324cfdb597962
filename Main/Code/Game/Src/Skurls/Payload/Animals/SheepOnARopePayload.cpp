/*
 * Runs a walking animal that swings on a ninja rope and, once let go, tumbles on as a missile.
 * Button events only fill the latch in the snapshot block; the logic update turns it into
 * controls, steps the child rope task and reads the rope's flags back as animation, sounds and
 * effects. The rope task owns the rope's state, and the sheep keeps a four-state copy that its
 * contacts, animation and control flags go by. Initialise has to run before Deploy, because it
 * makes the handler id and the rope that Deploy uses.
 */
#include "Skurls/Payload/Animals/SheepOnARopePayload.h"

#include <cmath>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Physics/Rope/NinjaRopePhysics.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_SheepOnARopePayload = {0xA47D1C93, 0x6E28, 0x4B05, {0x8F, 0x71, 0x3C, 0xD9, 0x05, 0xE2, 0x6A, 0xB8}};

HUX_GAME_CLASS_RECORD(SheepOnARopePayload, XEntityClass, AnimalPayload)
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SheepOnARopePayload, AnimalPayload, &m_block, m_block.handlerId)

namespace
{
constexpr const char* kHandlerName = "SheepOnARopePayload";
// "SheepOnARope"
constexpr uint32_t kEquip_SheepOnARope = 30;
constexpr const char* const kActions[] = {"SkurlLeft", "SkurlRight", "SkurlUp", "SkurlDown", "SkurlFireWeapon"};
// The order matches the first four actions above and the indices of m_deadZones that Update reads,
// so the lists must change together.
constexpr const char* const kDeadZoneKeys[] = {"ControlDeadZones.NinjaRopeLeft", "ControlDeadZones.NinjaRopeRight",
                                               "ControlDeadZones.NinjaRopeUp", "ControlDeadZones.NinjaRopeDown"};
constexpr float kTwoPi = 6.2831853f;
// The mesh leaves the spin to the sheep.
constexpr uint32_t kOrient_BySheep = 3;
constexpr int32_t kEffectPass = 3;
constexpr int32_t kPlay_Loop = 0;

// The rope's own states as the sheep's four: a finished use (the rope lost or let go, the roper
// landed) is let go for good, and a rope reset is ready.
int32_t SheepStateOf(int32_t ropeState)
{
    switch (ropeState)
    {
    case NinjaRopePhysics::kState_Shooting:
        return SheepOnARopePayload::kRope_Shot;
    case NinjaRopePhysics::kState_Swinging:
        return SheepOnARopePayload::kRope_Attached;
    case NinjaRopePhysics::kState_Released:
    case NinjaRopePhysics::kState_Finished:
        return SheepOnARopePayload::kRope_LetGo;
    // The aiming state set by Deploy lands here as well, so a freshly deployed sheep reads as
    // ready.
    default:
        return SheepOnARopePayload::kRope_Ready;
    }
}

InputActionSlotMap& ActionSlots()
{
    // Built on the first event and then shared by all sheep of this class; the count must match
    // kActions.
    static InputActionSlotMap slots(kActions, 5);
    return slots;
}
} // namespace

IXUnknown* SheepOnARopePayload::Create()
{
    return static_cast<IXSerializable*>(new SheepOnARopePayload);
}

SheepOnARopePayload::SheepOnARopePayload(HuxClass* record)
    : AnimalPayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, 3);
    SetImpactMode(3);
    SetChainOnExplosion(0);
    SetExtraCollideGroups(0);
    // OnCollide opens this mask to the animal groups once the sheep is let go and closes it again
    // on contacts before that.
    SetCollideMask(0);
    SetOrientationMode(kOrient_BySheep);
    // Every byte of the block is saved and hashed: none is left to the allocator's fill.
    std::memset(&m_block, 0, sizeof(m_block));
    // The zero fill leaves the enabled bits at 0, which would make each action read as disabled;
    // Clear turns them on.
    m_block.input.Clear();
}

// The rope goes first: it holds this sheep as its roper. Then no node may call the sheep.
SheepOnARopePayload::~SheepOnARopePayload()
{
    if (m_pRope)
        m_pRope->SetRoper(nullptr);
    m_pRope.Reset();
    // The id is still 0 when Initialise never ran, and then there is no registration to take back.
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_block.handlerId), this);
}

uint32_t SheepOnARopePayload::GetSourceEquip()
{
    return kEquip_SheepOnARope;
}

// ---- set-up ----

void SheepOnARopePayload::Initialise()
{
    AnimalPayload::Initialise();
    // A second set-up drops the old registration before its id is overwritten, since the
    // destructor can only take back the id stored last.
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_block.handlerId), this);
    m_block.handlerId = uint32_t(LogicalGuiInput::NewHandlerId());
    LogicalGuiInput::RegisterHandler(kHandlerName, int32_t(m_block.handlerId), &SheepOnARopePayload::OnInput, this);
    m_block.fireSoundPending = m_block.impactSoundPending = m_block.swishSoundPending = 0;
    m_block.ropeState = kRope_Ready;
    m_block.ropeAnimationShown = m_block.impactHandled = m_block.fireHandled = m_block.letGo = 0;
    m_block.left = m_block.right = m_block.up = m_block.down = 0;
    m_block.tumbleSpin = 0.0f;
    m_block.swingBoost = 0;
    CreateRopePhysics();
}

void SheepOnARopePayload::CreateRopePhysics()
{
    // A second set-up keeps the rope it made: a second child would change the snapshot walk.
    if (!m_pRope)
    {
        HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_NinjaRopePhysics, NinjaRopePhysics::GetStaticClass(),
                                                   kHandlerName, "rope");
        // The sheep can live without a rope: Update then stops after the animal's part, and the
        // other users of m_pRope test it or run behind that check.
        if (!task)
            return;
        m_pRope = static_cast<NinjaRopePhysics*>(task.Get());
        AddChild(m_pRope.Get());
    }
    m_pRope->Reset();
    m_pRope->LoadTuning(GetDefinitionDatum());
}

void SheepOnARopePayload::Deploy(const PayloadSpawnDesc& description)
{
    AnimalPayload::Deploy(description);
    PayloadInputLatch<5>& latch = m_block.input;
    // The four directions go back to their defaults, but fire goes to zero whatever its default
    // is.
    for (uint32_t i = 0; i < 4; ++i)
        latch.values[i] = latch.defaults[i];
    latch.values[kAction_Fire] = 0.0f;
    for (uint8_t& state : latch.states)
        state = 0;
    latch.enabled = PayloadInputLatchRules::kAllEnabled;
    if (NinjaRopePhysics* rope = m_pRope.Get())
    {
        rope->Reset();
        rope->LoadTuning(GetDefinitionDatum());
        rope->SetRoper(this);
        rope->SetState(NinjaRopePhysics::kState_Aiming);
        float angle = 0.0f;
        GetDefinitionFloat("RopeFireAngle", &angle);
        rope->SetAimDegrees(angle);
    }
    m_block.ropeState = kRope_Ready;
    GetDefinitionFloat("SpinSpeed", &m_block.spinSpeed);
    GetDefinitionText("?NinjaRopeFireSound", &m_fireSound);
    GetDefinitionText("?NinjaRopeImpactSound", &m_impactSound);
    GetDefinitionText("?NinjaRopeImpactEffect", &m_impactEffect);
    GetDefinitionText("?SheepSwishSound", &m_swishSound);
    bool fireAnim = false;
    GetDefinitionBool("HasFireAnim", &fireAnim);
    m_block.hasFireAnim = fireAnim ? 1 : 0;
    // Listening starts after the latch is emptied, so a press left from before this deployment
    // cannot fire the rope.
    SetListening(kHandlerName, int32_t(m_block.handlerId), true);
    m_block.impactHandled = m_block.fireHandled = m_block.letGo = 0;
    for (uint32_t i = 0; i < 4; ++i)
        GameVars::ToFloat(kDeadZoneKeys[i], &m_deadZones[i]);
}

// The context is the sheep given at registration. The event is only recorded here, and the next
// Update acts on it, so input takes effect on logic steps.
int32_t SheepOnARopePayload::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SheepOnARopePayload*>(context)->m_block.input.Route(ActionSlots(), kind, action, value);
    return 0;
}

void SheepOnARopePayload::PostSnapshotLoad()
{
    AnimalPayload::PostSnapshotLoad();
    // Which handlers sit on the node travels in no snapshot: the loaded life says it.
    SetListening(kHandlerName, int32_t(m_block.handlerId), ListensToInput());
    // The roper is no part of the rope's saved state; the next update sets it, but the rope's
    // drag and bounce must hold for the physics step that runs first.
    if (m_pRope && ListensToInput())
        m_pRope->SetRoper(this);
}

// ---- the frame ----

uint32_t SheepOnARopePayload::Beyond(uint32_t action, float deadZone) const
{
    // A disabled action counts as 0. The comparison is strict: with a dead zone of 0.3, a value of
    // 0.3 gives 0 and 0.31 gives 1.
    const float value = m_block.input.IsEnabled(action) ? m_block.input.values[action] : 0.0f;
    return value > deadZone ? 1u : 0u;
}

float SheepOnARopePayload::Update(float gameTime)
{
    AnimalPayload::Update(gameTime);
    NinjaRopePhysics* rope = m_pRope.Get();
    if (rope == nullptr)
        return kLogicStep;
    // The state is read before UpdateRope steps the rope, so a change made in that step reaches
    // the sheep's copy one update later, whereas ReadRopeSignals sees the rope's flags in the same
    // update.
    const int32_t seen = SheepStateOf(rope->GetState());
    if (seen != m_block.ropeState)
    {
        // m_block.ropeState still holds the previous state here: leaving the let-go state arms the
        // shot and impact signals for the next use.
        if (m_block.ropeState == kRope_LetGo)
            m_block.impactHandled = m_block.fireHandled = 0;
        m_block.ropeState = seen;
    }
    m_block.left = Beyond(kAction_Left, m_deadZones[0]);
    m_block.right = Beyond(kAction_Right, m_deadZones[1]);
    m_block.up = Beyond(kAction_Up, m_deadZones[2]);
    m_block.down = Beyond(kAction_Down, m_deadZones[3]);
    // The press must be read before the slot is wiped below, because it lives in the state bits.
    const bool fire = m_block.input.WasPressed(kAction_Fire);
    // One press fires once, however long it is held.
    m_block.input.values[kAction_Fire] = 0.0f;
    m_block.input.states[kAction_Fire] = 0;
    rope->SetRoper(this);
    rope->SetControls(int32_t(m_block.left), int32_t(m_block.right), int32_t(m_block.up), int32_t(m_block.down),
                      fire ? 1 : 0, int32_t(GetMeshFacing()));
    rope->UpdateRope(gameTime);
    const int32_t state = m_block.ropeState;
    // A sinking sheep lets go of a rope that is in flight or anchored.
    if ((state == kRope_Shot || state == kRope_Attached) && IsSinkingNow())
        rope->Detach();
    const AnimalPayload::Block& animal = GetAnimalBlock();
    // With a fire animation and before the first letting go, a shot rope sets only ropeFire and an
    // attached one only rope. Otherwise both states set rope, and ropeFire keeps its value.
    if (m_block.letGo == 0 && m_block.hasFireAnim != 0)
        SetRopeFlags(state == kRope_Attached, state == kRope_Shot);
    else
        SetRopeFlags(state == kRope_Shot || state == kRope_Attached, animal.ropeFire != 0);
    ReadRopeSignals();
    ShowRopeState();
    // A simulated sheep still raises the sound flags but plays nothing.
    if (IsSimulated() == 0)
        PlayPendingSounds();
    return kLogicStep;
}

// The shot, the anchor's impact, the swing boost and the swish, from the rope's flags.
void SheepOnARopePayload::ReadRopeSignals()
{
    // Dereferenced without a test: Update calls this only after it has found the rope.
    const NinjaRopePhysics& rope = *m_pRope;
    const NinjaRopePhysics::Block& r = rope.GetBlock();
    // IsShooting can hold for many updates, so fireHandled lets the shot count once. A miss, a
    // release or leaving the let-go state arms it again.
    if (rope.IsShooting() && m_block.fireHandled == 0)
    {
        m_block.fireHandled = 1;
        m_block.fireSoundPending = 1;
        const XVector2f world = GetWorldPosition();
        m_block.soundPosition[0] = world.x;
        m_block.soundPosition[1] = world.y;
    }
    if (rope.HasMissed())
        m_block.fireHandled = 0;
    if (rope.IsAnchored() && m_block.impactHandled == 0)
    {
        m_block.impactHandled = 1;
        m_block.impactSoundPending = 1;
        // The anchor is in landscape coordinates and the sound and effect need world ones. The
        // three sounds share one soundPosition, so if several are raised in one update, they all
        // play at the position written last.
        XVector2f anchor = rope.GetAnchor();
        const XVector2f world = LegacyLandscape::LandscapeToWorld(anchor);
        m_block.soundPosition[0] = world.x;
        m_block.soundPosition[1] = world.y;
        if (IsSimulated() == 0)
        {
            const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            EffectsMan::SpawnTransientEffect(m_impactEffect, kEffectPass, world, colour);
        }
    }
    if (r.released != 0)
        m_block.impactHandled = m_block.fireHandled = 0;
    // Refreshed from the rope on each update, so a boost spent in RopeBounce stays spent only
    // until the next one.
    m_block.swingBoost = r.swung;
    if (m_block.ropeState == kRope_Attached)
    {
        // Both or neither button held keeps the old direction. From 0, pressing right gives 1 and
        // one swish; releasing and pressing right again gives none, and left then swishes. Off the
        // rope the direction follows the mesh facing.
        uint32_t direction = m_block.swingDirection;
        if (m_block.left != 0 && m_block.right == 0)
            direction = 0;
        else if (m_block.right != 0 && m_block.left == 0)
            direction = 1;
        if (direction != m_block.swingDirection)
        {
            m_block.swishSoundPending = 1;
            const XVector2f world = GetWorldPosition();
            m_block.soundPosition[0] = world.x;
            m_block.soundPosition[1] = world.y;
        }
        m_block.swingDirection = direction;
    }
    else
        m_block.swingDirection = GetMeshFacing();
}

// The mesh on the rope turns with the swing; let go, it tumbles by its speed.
void SheepOnARopePayload::ShowRopeState()
{
    if (!IsAliveNotDying())
        return;
    BaseMesh* mesh = GetMesh();
    switch (m_block.ropeState)
    {
    case kRope_Ready:
        // Zeroed here so that the next tumble starts upright and does not continue the last one.
        m_block.tumbleSpin = 0.0f;
        SetMeshSpin(0.0f);
        break;
    case kRope_Attached:
        // The flag starts the looping animation once per attachment instead of restarting it on
        // each update.
        if (m_block.ropeAnimationShown == 0)
        {
            PlayMeshAnimation("Rope", kPlay_Loop, false, true);
            m_block.ropeAnimationShown = 1;
        }
        // The spin angle is in turns and the mesh takes radians with the opposite sign: a quarter
        // turn, 0.25, becomes about -1.57.
        if (mesh != nullptr)
            mesh->SetRotation(0.0f, 0.0f, -kTwoPi * GetSpinAngle());
        break;
    case kRope_LetGo:
    {
        if (m_block.ropeAnimationShown != 0)
        {
            PlayMeshAnimation("Jump", kPlay_Loop, false, true);
            m_block.ropeAnimationShown = 0;
        }
        const XVector2f v = GetVelocity();
        const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
        // The tumble grows with the distance flown, and its sign follows the horizontal direction.
        // A velocity of (3, 4) has speed 5 and lowers the spin by 5 * kLogicStep * GetSpinSpeed();
        // (-3, 4) raises it by as much.
        m_block.tumbleSpin += (v.x >= 0.0f ? -1.0f : 1.0f) * speed * kLogicStep * m_pRope->GetSpinSpeed();
        if (mesh != nullptr)
            mesh->SetRotation(0.0f, 0.0f, m_block.tumbleSpin);
        // Stays set until the next Initialise or Deploy, so OnCollide treats the sheep as a
        // missile from now on, whatever state the rope takes later.
        m_block.letGo = 1;
        break;
    }
    default:
        break;
    }
}

void SheepOnARopePayload::PlayPendingSounds()
{
    const XVector2f at = {m_block.soundPosition[0], m_block.soundPosition[1]};
    const struct
    {
        uint8_t* pending;
        const XString* name;
    } sounds[] = {{&m_block.fireSoundPending, &m_fireSound},
                  {&m_block.impactSoundPending, &m_impactSound},
                  {&m_block.swishSoundPending, &m_swishSound}};
    for (const auto& s : sounds)
    {
        // The flag is cleared even when the definition names no sound, so no stale request waits
        // for a later update.
        if (*s.pending != 0 && !s.name->IsEmpty())
            SoundMan::PlaySoundAt(*s.name, at);
        *s.pending = 0;
    }
}

float SheepOnARopePayload::RenderUpdate(float renderTime)
{
    const float answer = AnimalPayload::RenderUpdate(renderTime);
    // While the task is paused, the drawn rope is not advanced.
    if (m_pRope && (GetFlags() & kTaskFlag_Paused) == 0)
        m_pRope->RenderUpdate(renderTime);
    return answer;
}

// The body and the drawn rope agree when the mesh stands where the rope step left the body.
void SheepOnARopePayload::UpdatePayload(float gameTime)
{
    AnimalPayload::UpdatePayload(gameTime);
    if (!IsAliveNotDying())
        return;
    if (BaseMesh* mesh = GetMesh())
    {
        XVector2f before = GetPreviousLandscapePosition();
        const XVector2f world = LegacyLandscape::LandscapeToWorld(before);
        mesh->SetPosition2D(world.x, world.y);
    }
}

// ---- contact ----

bool SheepOnARopePayload::TookCrate(PhysicsEntity* other)
{
    // When CollectCrate fails for want of an owner or crate manager, the crate is handled like any
    // other contact.
    return IsSimulated() == 0 && other != nullptr && other->GetCollisionGroup() == kGroup_Crate &&
           CollectCrate(other);
}

bool SheepOnARopePayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    if (TookCrate(other))
        return true;
    if (m_block.ropeState == kRope_LetGo || m_block.letGo != 0)
    {
        // Let go, the sheep is a plain missile: the first contact with the animal groups sets it off.
        m_block.letGo = 1;
        SetCollideMask(kAnimalGroups);
        return MissilePayload::OnCollide(other, side);
    }
    SetCollideMask(0);
    // Let go has already returned above, so this answers for a sheep hanging on the rope. The
    // comparison relies on the order of the enum: a state added behind kRope_Attached would be
    // refused too.
    if (m_block.ropeState >= kRope_Attached)
        return false;
    return AnimalPayload::OnCollide(other, side);
}

void SheepOnARopePayload::RopeBounce(PhysicsEntity* obstacle)
{
    if (TookCrate(obstacle))
        return;
    AnimalPayload::RopeBounce(obstacle);
    const XVector2f v = GetVelocity();
    // The speed is read after the animal's bounce and measured as |x| + |y|, not as length: (3, 4)
    // counts as 7. A sheep that is too fast keeps the boost pending, and a slow one spends it on
    // one impulse equal to its velocity.
    if (m_block.swingBoost != 0 && std::fabs(v.x) + std::fabs(v.y) < kBoostBelow)
    {
        ApplyImpulse(v.x, v.y, 0.0f);
        m_block.swingBoost = 0;
    }
}

bool SheepOnARopePayload::GetSwingBoostPending()
{
    return m_block.swingBoost != 0;
}

void SheepOnARopePayload::SetSwingBoostPending(bool on)
{
    m_block.swingBoost = on ? 1 : 0;
}

RopeSegmentStore* SheepOnARopePayload::GetRopeSegments()
{
    // The segments and the geometry lie in the sheep's own block and are saved with it. The
    // pointer is good only while the sheep lives, which is why the destructor takes the sheep off
    // the rope.
    return &m_block.rope.segments;
}

RopeGeometry* SheepOnARopePayload::GetRopeGeometry()
{
    return &m_block.rope.geometry;
}

// ---- the owner's controls and the pool's limit ----

void SheepOnARopePayload::GetControlFlags(PayloadInputQuery* query)
{
    if (query == nullptr)
        return;
    // A shot rope does not count yet: the three flags stay 1 until it is attached, drop to 0 while
    // the sheep swings or tumbles alive, and return to 1 when it dies.
    const bool roping = m_block.ropeState == kRope_Attached || m_block.ropeState == kRope_LetGo;
    const uint8_t kept = roping && IsAliveNotDying() ? 0 : 1;
    for (uint32_t i = 0; i < 3; ++i)
        query->flags[i] = kept;
}

int32_t SheepOnARopePayload::GetLimitClass()
{
    // The limit is the rope's style, so it depends on the tuning loaded into the rope.
    return m_pRope ? m_pRope->GetStyle() : kNoLimit;
}

// ---- death ----

void SheepOnARopePayload::Kill()
{
    // Only the listening ends here; the handler stays registered under its id until the destructor
    // or another Initialise, so a later Deploy can listen again.
    SetListening(kHandlerName, int32_t(m_block.handlerId), false);
    if (m_pRope)
        m_pRope->Reset();
    AnimalPayload::Kill();
}
