/*
 * Flies a payload that starts as a walking animal and passes through three modes: walking, flying
 * and dropped. Update runs the animal's step, then ProcessInput, which acts on the latched buttons
 * and may change the mode, then FlyStep if the sheep is now in flight. From TakeOff to Drop the
 * body is pinned and FlyStep moves it along the heading; Drop hands it back to the physics and is
 * also how ResetFuse and Kill end a flight. A simulated sheep steers and moves by the same code,
 * but without the sounds and water effects.
 */
#include "Skurls/Payload/Animals/SuperSheepPayload.h"

#include <cmath>

#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Landscape/WaterMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_SuperSheepPayload = {0x5C27A9E4, 0x1B63, 0x4D8F, {0x9A, 0x30, 0xE6, 0x4D, 0x82, 0x1F, 0xB5, 0x7C}};

// The handler id is held in m_handlerId, outside this block, so the block carries no id from
// another machine.
HUX_GAME_CLASS_RECORD(SuperSheepPayload, XEntityClass, AnimalPayload)
HUX_SNAPSHOT_BLOCK_DEFINE(SuperSheepPayload, AnimalPayload, &m_block)

namespace
{
constexpr const char* kHandlerName = "SuperSheepPayload";
// "SuperSheep"
constexpr uint32_t kEquip_SuperSheep = 18;
// The order is the latch's slot order: inputSlot 0 reads the fire button, 1 the alternative one,
// and the two steering buttons follow.
constexpr const char* const kActions[] = {"SkurlFireWeapon", "SkurlAltFireWeapon", "SkurlLeft", "SkurlRight"};
constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kStop_Now = 1;
constexpr int32_t kEffectPass = 3;

InputActionSlotMap& ActionSlots()
{
    static InputActionSlotMap slots(kActions, 4);
    return slots;
}
} // namespace

IXUnknown* SuperSheepPayload::Create()
{
    return static_cast<IXSerializable*>(new SuperSheepPayload);
}

SuperSheepPayload::SuperSheepPayload(HuxClass* record) : AnimalPayload(record != nullptr ? record : GetStaticClass())
{
    m_block.input.Clear();
    m_block.inputSlot = 0;
    m_block.steering = 0.0f;
    m_block.mode = kMode_Walking;
    m_block.heading = 0.0f;
    m_block.underWater = 0;
    m_block.reserved57[0] = m_block.reserved57[1] = m_block.reserved57[2] = 0;
    m_block.aquaTrailEffect = -1;
    m_block.bubbleEffect = -1;
}

// The round that made the pool destroys it: no node may call this sheep after that.
SuperSheepPayload::~SuperSheepPayload()
{
    if (m_handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_handlerId), this);
}

uint32_t SuperSheepPayload::GetSourceEquip()
{
    return kEquip_SuperSheep;
}

// ---- set-up ----

void SuperSheepPayload::Initialise()
{
    AnimalPayload::Initialise();
    m_underwaterGroups = kUnderwaterGroups;
    // A repeated set-up takes a new id, so the handler under the old one has to go first or it
    // would stay registered.
    if (m_handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, int32_t(m_handlerId), this);
    m_handlerId = uint32_t(LogicalGuiInput::NewHandlerId());
    LogicalGuiInput::RegisterHandler(kHandlerName, int32_t(m_handlerId), &SuperSheepPayload::OnInput, this);
    m_block.aquaTrailEffect = -1;
    m_block.bubbleEffect = -1;
    // A simulated sheep gets no sound objects, which is why the code below tests each sound for
    // null.
    if (IsSimulated() != 0)
        return;
    m_pFlyingSound.Attach(BaseSound::Create("", this));
    m_pEnterWaterSound.Attach(BaseSound::Create("", this));
    m_pInWaterSound.Attach(BaseSound::Create("", this));
}

void SuperSheepPayload::ResetDamageState()
{
    AnimalPayload::ResetDamageState();
    // The event names are read from the definition here, not where the sounds are created, so each
    // reset picks them up again.
    const struct
    {
        BaseSound* sound;
        const char* key;
    } sounds[] = {{m_pFlyingSound.Get(), "?FlyingSound"},
                  {m_pEnterWaterSound.Get(), "?EnterWaterSound"},
                  {m_pInWaterSound.Get(), "?InWaterSound"}};
    for (const auto& s : sounds)
        if (s.sound != nullptr)
        {
            XString name;
            GetDefinitionText(s.key, &name);
            s.sound->SetEventName(name);
        }
}

void SuperSheepPayload::Deploy(const PayloadSpawnDesc& description)
{
    AnimalPayload::Deploy(description);
    // A pooled sheep keeps the press that set it off last time: this deployment hears only its own.
    m_block.input.Apply(InputSlots::kEvent_FullReset, 0, 0.0f);
    SetListening(kHandlerName, int32_t(m_handlerId), true);
    m_block.inputSlot = description.SecondaryGadget;
    m_block.steering = 0.0f;
    m_block.mode = kMode_Walking;
    m_block.heading = 0.0f;
    m_block.underWater = 0;
    // A contact after a drop sets this mask to the flying groups; clearing it keeps that from
    // leaking into the group unions of the next flight.
    SetCollideMask(0);
}

int32_t SuperSheepPayload::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SuperSheepPayload*>(context)->m_block.input.Route(ActionSlots(), kind, action, value);
    return 0;
}

void SuperSheepPayload::PostSnapshotLoad()
{
    AnimalPayload::PostSnapshotLoad();
    // Which handlers sit on the node travels in no snapshot: the loaded life says it.
    SetListening(kHandlerName, int32_t(m_handlerId), ListensToInput());
}

// ---- the frame ----

float SuperSheepPayload::Update(float gameTime)
{
    AnimalPayload::Update(gameTime);
    // Read after the animal's step and before the input, so a sheep that was already sinking on
    // foot cannot take off.
    const bool flying = m_block.mode == kMode_Flying;
    // Sinking ends control for a walking or dropped sheep, but a flying one goes on under water.
    if (IsAliveNotDying() && !(IsSinkingNow() && !flying))
    {
        SetActivityState(true);
        ProcessInput();
        if (m_block.mode == kMode_Flying)
            FlyStep();
        // The animal's update picks Jump for any body not walking: a dropped sheep falls as itself.
        else if (m_block.mode == kMode_Dropped && IsSimulated() == 0 && !IsSinkingNow())
            SetState(kState_FallSuper);
    }
    // This runs for a dying sheep too: a sound that is still playing keeps following the body.
    const XVector2f world = GetWorldPosition();
    for (BaseSound* sound : {m_pFlyingSound.Get(), m_pInWaterSound.Get(), m_pEnterWaterSound.Get()})
        if (sound != nullptr && sound->IsPlaying())
            sound->SetPosition(world.x, world.y);
    return kLogicStep;
}

void SuperSheepPayload::ProcessInput()
{
    // The first press takes off and the next one drops. After a drop a press does nothing, and
    // neither does one while the flying sheep counts as sinking.
    if (m_block.input.WasPressed(m_block.inputSlot))
    {
        if (m_block.mode == kMode_Walking)
            TakeOff();
        else if (m_block.mode == kMode_Flying && !IsSinkingNow())
            Drop();
    }
    // The mode is tested again because the press above may have changed it: a sheep that has just
    // taken off steers in this same update, one just dropped does not.
    if (m_block.mode != kMode_Flying)
        return;
    float d = 0.0f;
    // Left is tested first and wins when both buttons are held.
    if (m_block.input.IsEnabled(kAction_Left) && m_block.input.IsHeld(kAction_Left))
        d = -kSteerStep;
    else if (m_block.input.IsEnabled(kAction_Right) && m_block.input.IsHeld(kAction_Right))
        d = kSteerStep;
    else
        return;
    // FlyStep uses up the steering on each flying update, so a held button turns the sheep by one
    // kSteerStep per update; the clamp keeps a larger starting value from turning it faster.
    float steering = m_block.steering + d;
    if (steering < -kSteerStep)
        steering = -kSteerStep;
    if (steering > kSteerStep)
        steering = kSteerStep;
    m_block.steering = steering;
}

void SuperSheepPayload::TakeOff()
{
    SetVelocity({0.0f, 0.0f});
    m_block.mode = kMode_Flying;
    // Heading 0 is straight up, so each flight starts upwards whichever way the sheep was walking.
    m_block.heading = 0.0f;
    SetMeshSpin(0.0f);
    // The flight step moves the body from here on, not the physics.
    SetPinned(true);
    SetCollideWithGroups(GetCollideMask() | m_flyingGroups);
    EnsureTrailEffect();
    SetState(kState_FlySuper);
    // The mode, pinning and collision groups above apply to a simulated sheep as well; from here
    // on there is only sound.
    if (IsSimulated() != 0)
        return;
    XString fanfare;
    GetDefinitionText("?FanfareSound", &fanfare);
    if (!fanfare.IsEmpty())
        SoundMan::PlaySoundAt(fanfare, GetWorldPosition());
    StopRunSounds();
}

bool SuperSheepPayload::IsBelowWaterLine()
{
    // Landscape y grows downwards: with the water at 400, a sheep at 410 is below the line.
    return GetLandscapePosition().y > BaseTurnStats::GetWaterLevel(true);
}

// Does nothing while the sound is playing, so FlyStep can ask for its loop on each update without
// restarting it.
void SuperSheepPayload::PlayLoop(BaseSound* sound)
{
    if (sound == nullptr || sound->IsPlaying())
        return;
    const XVector2f world = GetWorldPosition();
    sound->PlayAt(world.x, world.y, 0);
}

void SuperSheepPayload::StopSound(BaseSound* sound)
{
    if (sound != nullptr && sound->IsPlaying())
        sound->Stop(kStop_Now);
}

// One update of flight: settle air or water, move one step along the heading, deal with what
// blocked it, then turn for the next step.
void SuperSheepPayload::FlyStep()
{
    const bool real = IsSimulated() == 0;
    const bool under = IsSinkingNow() || IsBelowWaterLine();
    const float speed = under ? kWaterSpeed : kAirSpeed;
    // True only on the update that crosses the surface, so the splash and the change of effects
    // happen once per crossing. Deploy starts the flag at 0, so a flight begun in the air sees no
    // crossing.
    if (under != (m_block.underWater != 0))
    {
        if (real)
        {
            if (WaterMan* water = WaterMan::Get())
            {
                const XVector2f at = GetWorldPosition();
                const XVector2f v = GetWorldVelocity();
                const CollisionMask* mask = GetCollisionMask();
                water->QueueSplash2D(at.x, at.y, v.x, v.y, WaterMan::kKind_Plain,
                                     mask != nullptr ? float(mask->GetWidth()) : 1.0f);
            }
            if (under)
            {
                StopTrailEffect();
                StartAquaEffects();
                StopSound(m_pFlyingSound.Get());
                PlayLoop(m_pEnterWaterSound.Get());
            }
            else
            {
                StopAquaEffects();
                EnsureTrailEffect();
                StopSound(m_pEnterWaterSound.Get());
                // The loop is the sound of flying under water: in the air the flying loop takes over.
                StopSound(m_pInWaterSound.Get());
            }
        }
        // Kept outside the branch for real sheep so that a simulated one collides with the same
        // groups.
        if (m_block.mode == kMode_Flying)
            SetCollideWithGroups(under ? m_underwaterGroups : GetCollideMask() | m_flyingGroups);
        m_block.underWater = under ? 1 : 0;
    }
    if (real)
    {
        SetState(under ? kState_FlyAqua : kState_FlySuper);
        PlayLoop(under ? m_pInWaterSound.Get() : m_pFlyingSound.Get());
    }
    // The heading counts in turns: 0 gives (0, -speed), which is up, 0.25 gives (speed, 0),
    // towards positive x, and 0.5 is straight down.
    const float angle = kTwoPi * m_block.heading;
    const XVector2f v = {speed * XMath::Sin(angle), -speed * XMath::Cos(angle)};
    SetVelocity(v);
    const XVector2f at = GetLandscapePosition();
    // The velocity is added whole, with no time factor, so the two speeds are distances per
    // update.
    XVector2f target = {at.x + v.x, at.y + v.y};
    if (!TryMoveTo(target))
    {
        PhysicsMan* physics = GetPhysicsMan();
        // The move only reports that it failed; this query finds the body in the way. A crate is
        // collected without a blast, another body sets the sheep off, and if none is found the
        // flight goes on.
        PhysicsEntity* hit = physics != nullptr ? physics->FindCollisionAt(this, target, false) : nullptr;
        if (hit != nullptr && hit->GetCollisionGroup() == kGroup_Crate)
        {
            // Collected on the owner's behalf; the sheep flies on from where it is next frame.
            if (CrateMan::GetInstance() != nullptr)
                CollectCrate(hit);
        }
        else if (hit != nullptr)
            RequestDetonation();
    }
    // The direction becomes a spin in turns, with half a turn added for facing 1. Flying straight
    // up gives -0.25, or 0.25 with facing 1. A zero velocity has no direction and leaves the spin
    // alone.
    if (v.x != 0.0f || v.y != 0.0f)
        SetMeshSpin(XMath::Atan2(v.y, -v.x) / kTwoPi + (GetMeshFacing() == 1 ? 0.5f : 0.0f));
    // The turn comes after the move, so steering shows in the path from the next update on. The
    // heading is not wrapped and may pass 1 or fall below 0.
    m_block.heading += m_block.steering;
    m_block.steering = 0.0f;
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(target));
    const int32_t interest = GetPayloadInterest();
    if (interest != kInterest_None)
    {
        SetActivityInterest(interest);
        SetActivityState(true);
    }
}

// Ends the flight: the body keeps a third of its speed and falls under the physics again. Callers
// test for kMode_Flying first.
void SuperSheepPayload::Drop()
{
    const XVector2f v = GetVelocity();
    SetVelocity({v.x / 3.0f, v.y / 3.0f});
    m_block.mode = kMode_Dropped;
    SetPinned(false);
    // Taking off the floor brings any heading into 0 to 1, negative ones too: -0.25 becomes 0.75.
    // The lower half of the turn points towards positive x and gets facing 1, the rest facing 0.
    const float fraction = m_block.heading - std::floor(m_block.heading);
    SetMeshFacing(fraction < 0.5f ? 1u : 0u);
    SetCollideWithGroups(GetCollideMask() | kAnimalGroups);
    SetState(kState_FallSuper);
    StopSound(m_pFlyingSound.Get());
}

// ---- underwater effects ----

void SuperSheepPayload::StartAquaEffects()
{
    if (IsSimulated() != 0)
        return;
    const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const struct
    {
        int32_t* handle;
        const char* key;
    } effects[] = {{&m_block.aquaTrailEffect, "?AquaTrailEffect"}, {&m_block.bubbleEffect, "?BubbleEffect"}};
    // Only a missing effect is created; a handle that StopAquaEffects kept is started again below.
    for (const auto& e : effects)
        if (*e.handle == -1)
        {
            XString name;
            GetDefinitionText(e.key, &name);
            *e.handle = EffectsMan::CreateEffect(name, kEffectPass, colour);
        }
    if (m_block.aquaTrailEffect == -1 && m_block.bubbleEffect == -1)
        return;
    TrackedVector2 at = {0.0f, 0.0f, 0};
    GetTrackedValue(kTrackKey_Pos2, &at);
    for (const auto& e : effects)
        if (*e.handle != -1)
        {
            EffectsMan::StartEffectAt(*e.handle, {at.x, at.y}, 1);
            EffectsMan::AttachEffect(*e.handle, {GetHandle(), 0}, true);
        }
}

// Can be called when nothing was started, as Kill does for a sheep that never met the water: a
// handle of -1 is skipped.
void SuperSheepPayload::StopAquaEffects()
{
    if (IsSimulated() != 0)
        return;
    for (int32_t* handle : {&m_block.aquaTrailEffect, &m_block.bubbleEffect})
    {
        if (*handle == -1)
            continue;
        EffectsMan::StopEffect(*handle, 1);
        // A released handle must go back to -1, or the next dive would start an effect that is
        // gone. If it is not released, it stays for reuse.
        if (DestroysTrailOnRemove())
        {
            EffectsMan::ReleaseEffect(*handle);
            *handle = -1;
        }
    }
}

// ---- contact, fuse and blast ----

bool SuperSheepPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    // The mask changes before the animal handles the contact, so that code already works with the
    // flying groups.
    if (m_block.mode == kMode_Dropped)
        SetCollideMask(m_flyingGroups);
    return AnimalPayload::OnCollide(other, side);
}

void SuperSheepPayload::ResetFuse()
{
    // The drop comes first so that the fuse is reset on a body that is unpinned and no longer in
    // flying mode.
    if (m_block.mode == kMode_Flying)
        Drop();
    AnimalPayload::ResetFuse();
}

bool SuperSheepPayload::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    BasePayload::FillExplosionDesc(description, at);
    // Tested at the moment of the blast and not taken from m_block.underWater, which only FlyStep
    // updates: a sheep that fell into the water after its drop gets the underwater names too. They
    // are set after the base fill so that they replace its choice.
    if (IsBelowWaterLine())
    {
        description.SetParticleName("PFX_UnderwaterExplosion");
        description.SetSoundName("Skurls/Weapons/WaterExplosion");
    }
    return true;
}

// ---- the owner's controls ----

// While it walks the owner keeps its controls; while it flies they are the sheep's.
void SuperSheepPayload::GetControlFlags(PayloadInputQuery* query)
{
    if (query == nullptr)
        return;
    // A sheep that is dying gives the controls back even if its mode still says flying.
    const uint8_t kept = m_block.mode == kMode_Flying && IsAliveNotDying() ? 0 : 1;
    for (uint32_t i = 0; i < 3; ++i)
        query->flags[i] = kept;
}

// ---- death ----

void SuperSheepPayload::Kill()
{
    SetListening(kHandlerName, int32_t(m_handlerId), false);
    // Drop unpins the body and stops the flying sound, so only the water effects and the two water
    // sounds are left to stop here before the animal's own Kill.
    if (m_block.mode == kMode_Flying)
        Drop();
    StopAquaEffects();
    StopSound(m_pEnterWaterSound.Get());
    StopSound(m_pInWaterSound.Get());
    AnimalPayload::Kill();
}
