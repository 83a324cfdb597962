/*
 * Gives the mech its animations, sounds, footsteps and state queries on top of MobileVehicle;
 * MechVehiclePart decides whether it glides, and the pound state is read from the control state.
 * Initialise creates the sounds and LoadDefinition looks up animations and particle names, so the
 * frame methods work on cached values. Those methods poll IsGliding and GetPoundState and note in
 * m_mech what has already been started. An absent asset is held as -1, null or an empty string.
 * Footstep particles live in a fixed slot table that SpawnFootstep fills and UpdateMoveEffects
 * empties.
 */
#include "Skurls/Vehicle/MechVehicle.h"

#include <cstdio>

#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/MechVehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(MechVehicle, XEntityClass, MobileVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(MechVehicle, MobileVehicle, &m_mech)

namespace
{
constexpr uint32_t kStopStyle = 1;
constexpr uint32_t kChannel_Base = 0;
constexpr uint32_t kChannel_Impact = 4;
constexpr float kKeepTime = -1.0f;
constexpr uint32_t kImpactImminentBit = 30;
constexpr uint32_t kOnGroundBit = 0;

// Indexed by MechAnimation, so the order must follow that enum. A new enum value without a key
// here would leave a null pointer at the end of the table.
constexpr const char* kAnimationKeys[MechVehicle::kMechAnimCount] = {
    "GlideAnim",          "GlideStartAnim", "GlideEndAnim", "GlidePoundStartAnim",
    "GlidePoundLoopAnim", "PoundStartAnim", "PoundAnim",    "FootAngleAnim"};
// Indexed by MechSound in the same way.
constexpr const char* kSoundKeys[MechVehicle::kMechSoundCount] = {"GlideSound", "GlideRelease", "GlidePoundStart",
                                                                   "GroundPoundStart", "GroundPoundImpact"};
} // namespace

MechVehicle::MechVehicle(HuxClass* record) : MobileVehicle(record != nullptr ? record : GetStaticClass())
{
    m_mech = MechBlock{};
    // The two footstep arrays have no initialisers of their own; without this call SpawnFootstep
    // would test indeterminate ids for a free slot.
    FreeFootsteps();
}

IXUnknown* MechVehicle::Create()
{
    return static_cast<IXSerializable*>(new MechVehicle);
}

// ---- set-up ----

void MechVehicle::CreateParts()
{
    // The count guard keeps a repeated call from adding a second mech part. The call below names
    // BaseVehicle, so a MobileVehicle version would be passed over.
    if (GetPartCount() == 0)
        CreatePart(CLSID_MechVehiclePart, kGroup_Vehicle, kMask_Mech, 0.0f, 0.0f);
    BaseVehicle::CreateParts();
}

void MechVehicle::Initialise()
{
    MobileVehicle::Initialise();
    // A simulation copy gets no mech sounds here: PlayMechSound then finds null, and an empty
    // footstep name makes UpdateSounds skip StepFootsteps, so the footstep particles are left out
    // too.
    if (IsSimulationCopy())
        return;
    for (uint32_t i = 0; i < kMechSoundCount; ++i)
    {
        const char* name = nullptr;
        // A sound that already exists is kept, so initialising again does not replace it.
        if (!m_sounds[i] && SUCCEEDED(ReadDefinitionText(kSoundKeys[i], &name)) && name != nullptr && name[0] != '\0')
            m_sounds[i].Attach(BaseSound::Create(name, this));
    }
    const char* footstep = nullptr;
    m_footstepSound = SUCCEEDED(ReadDefinitionText("FootstepSound", &footstep)) && footstep != nullptr ? footstep : "";
}

void MechVehicle::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    MobileVehicle::LoadDefinition(worldPosition, facing, health, maxHealth);
    for (uint32_t i = 0; i < kMechAnimCount; ++i)
    {
        const char* name = nullptr;
        // A missing key, a null text and an empty text all end as -1, the id the selection code
        // treats as no animation.
        const bool keyed = SUCCEEDED(ReadDefinitionText(kAnimationKeys[i], &name)) && name != nullptr && name[0] != '\0';
        m_animations[i] = keyed ? GetMeshAnimationIndex(name) : -1;
    }
    const char* text = nullptr;
    m_moveLeftParticle = SUCCEEDED(ReadDefinitionText("Particles.MoveLeft.Particle", &text)) && text != nullptr ? text : "";
    // Cleared before each read, so a read that succeeds without setting the pointer cannot pass on
    // the previous key's text.
    text = nullptr;
    m_moveRightParticle = SUCCEEDED(ReadDefinitionText("Particles.MoveRight.Particle", &text)) && text != nullptr ? text : "";
    text = nullptr;
    m_moveLocator = SUCCEEDED(ReadDefinitionText("Particles.MoveLeft.Locator", &text)) && text != nullptr ? text : "";
    FreeFootsteps();
    m_mech.soundFlags = 0;
    const AnimChannel* base = GetChannel(kChannel_Base);
    // One pass of the base animation holds two steps, so the interval is half its duration: 1.2
    // seconds gives a step every 0.6. StepFootsteps works it out again while the mech walks.
    m_mech.footstepInterval = base != nullptr ? 0.5f * base->duration : 0.0f;
    m_mech.glideAnimState = kGlide_None;
    m_mech.footFlag = 0;
}

// Marks every slot free: -1 is what SpawnFootstep looks for, and FLT_MAX is an expiry that no game
// time reaches. It only forgets the ids and stops no running effect.
void MechVehicle::FreeFootsteps()
{
    for (uint32_t i = 0; i < kFootstepSlots; ++i)
    {
        m_footsteps[i] = -1;
        m_footstepExpiry[i] = FLT_MAX;
    }
}

void MechVehicle::PostSnapshotLoad()
{
    MobileVehicle::PostSnapshotLoad();
    // Only requests the restart; the next UpdateAnimations carries it out, and until then
    // ShouldPlayIdle answers false.
    if (IsChannelPlaying(kChannel_Base, GetIdleAnim()))
        m_restartMoveAnimation = true;
    if (m_mech.glideAnimState < 0 || m_mech.glideAnimState >= kGlideStateCount)
    {
        // No rule leaves a state the mech cannot be in: its glide animations would never play.
        GameLogWarning("mech: loaded glide animation state %d is none; none", int(m_mech.glideAnimState));
        m_mech.glideAnimState = kGlide_None;
    }
}

void MechVehicle::ReleaseResources()
{
    MobileVehicle::ReleaseResources();
    // The sounds are stopped but stay attached, which is why Initialise checks for existing ones.
    for (HuxPtr<BaseSound>& sound : m_sounds)
        if (sound && sound->IsPlaying())
            sound->Stop(kStopStyle);
}

// ---- queries ----

bool MechVehicle::IsPounding()
{
    // Relies on the enum order Charging, Dropping, Impact. Finished (4) is already outside,
    // although StepPoundSounds still counts it as part of the pound.
    const int32_t p = GetPoundState();
    return p >= kPound_Charging && p <= kPound_Impact;
}

bool MechVehicle::IsGliding()
{
    // The cast yields null both for no main part and for a part of another type; either way the
    // mech is not gliding.
    const auto* part = dynamic_cast<const MechVehiclePart*>(GetMainPart());
    return part != nullptr && part->IsGliding();
}

bool MechVehicle::IsFiringHeld()
{
    return IsPounding() || MobileVehicle::IsFiringHeld();
}

bool MechVehicle::IsAirborne()
{
    return MobileVehicle::IsAirborne() || IsGliding();
}

bool MechVehicle::IsEngineRunning()
{
    return MobileVehicle::IsEngineRunning() && IsCurrentSkurlAtVehicle();
}

bool MechVehicle::ShouldPlayIdle()
{
    // Both restart flags are tested because together they hold the idle off from the load until
    // the UpdateAnimations after the restart has run its base step.
    if (IsPounding() || IsGliding() || BaseVehicle::IsFalling() || IsLanding() || IsJumping() || IsInPreJump() ||
        m_restartMoveAnimation || m_moveAnimationRestarted)
        return false;
    return MobileVehicle::ShouldPlayIdle();
}

// ---- animations ----

int32_t MechVehicle::SelectJumpAnimation(bool jumping, int32_t current, bool* loop)
{
    // Set first, so that each return below leaves the caller a defined value; only the glide loop
    // or the base class turns it on.
    if (loop != nullptr)
        *loop = false;
    // The slam has the mech's whole body.
    if (IsPounding())
        return -1;
    const int32_t chosen = StepGlideAnimation(jumping, current, loop);
    // The impact overlays are held at their first frame while the mech glides.
    if (const AnimChannel* impact = GetChannel(kChannel_Impact); impact != nullptr && impact->animation != -1)
    {
        AnimRequest again = *impact;
        if (IsGliding())
        {
            again.time = 0.0f;
            again.speed = 0.0f;
        }
        SetChannel(kChannel_Impact, again);
    }
    return chosen;
}

// Runs None, Start, Gliding, End and back to None, one call at a time, and returns the animation
// for the base channel. While End lasts a new glide is not looked at; it gets its start animation
// only after the state is back at None.
int32_t MechVehicle::StepGlideAnimation(bool jumping, int32_t current, bool* loop)
{
    int32_t& s = m_mech.glideAnimState;
    const bool g = IsGliding();
    const int32_t a = GetChannelAnimation(kChannel_Base);
    const int32_t start = m_animations[kMechAnim_GlideStart];
    const int32_t glide = m_animations[kMechAnim_Glide];
    const int32_t end = m_animations[kMechAnim_GlideEnd];
    switch (s)
    {
    case kGlide_Start:
        // The start animation is over when it is still on the channel but no longer playing. If
        // the glide goes on, this same call falls through to return the looping glide animation.
        if (a == start && !IsChannelPlaying(kChannel_Base, start))
            s = kGlide_Gliding;
        // Tested after the step above, so letting go of the glide leads to End whether or not the
        // start animation had finished.
        if (!g)
        {
            s = kGlide_End;
            return end;
        }
        if (s == kGlide_Start)
            return start;
        if (loop != nullptr)
            *loop = true;
        return glide;
    case kGlide_Gliding:
        if (g)
        {
            if (loop != nullptr)
                *loop = true;
            return glide;
        }
        s = kGlide_End;
        return end;
    case kGlide_End:
        // The channel may still show the glide loop just after End was chosen. Without the first
        // test that frame would look like a finished end animation and the state would drop to
        // None too early.
        if ((a != -1 && a == glide) || IsChannelPlaying(kChannel_Base, end))
            return end;
        ForceJumpStarted();
        s = kGlide_None;
        // The qualified call avoids re-entering this class's override. A falling mech is passed on
        // as jumping, even if the caller said it was not.
        return MobileVehicle::SelectJumpAnimation(jumping || BaseVehicle::IsFalling(), current, loop);
    default:
        if (!g)
            return MobileVehicle::SelectJumpAnimation(jumping || BaseVehicle::IsFalling(), current, loop);
        s = kGlide_Start;
        return start;
    }
}

// Picks the slam's animation from the pound state and puts it on the base channel. When nothing is
// chosen the channel is left alone, so an animation already running carries on.
void MechVehicle::UpdateFiringAnimation()
{
    const ControlState& control = GetControlState();
    const int32_t p = control.gadgetValue40;
    const int32_t a = GetChannelAnimation(kChannel_Base);
    int32_t chosen = -1;
    bool loops = false;
    // Comes first so that the pound animation can start before the state reaches Impact; an
    // imminent impact overrides the charging and dropping choices.
    if (p <= kPound_Dropping && control.TestRequest(kImpactImminentBit))
        chosen = m_animations[kMechAnim_Pound];
    else if (p == kPound_Charging)
        chosen = control.TestStatus(kOnGroundBit) ? m_animations[kMechAnim_PoundStart] : m_animations[kMechAnim_GlidePoundStart];
    else if (p == kPound_Dropping)
    {
        // Only a drop whose glide start animation has finished moves on to the loop. Once the loop
        // is on the channel this test fails, nothing is chosen and the loop keeps running.
        const int32_t glideStart = m_animations[kMechAnim_GlidePoundStart];
        if (glideStart != -1 && a == glideStart && !IsChannelPlaying(kChannel_Base, glideStart))
        {
            chosen = m_animations[kMechAnim_GlidePoundLoop];
            loops = true;
        }
    }
    else if (p == kPound_Impact)
        chosen = m_animations[kMechAnim_Pound];
    // Asking again for the current animation would restart it from time 0 every frame.
    if (chosen != -1 && chosen != a)
        RequestChannel(kChannel_Base, chosen, loops, 0.0f, 1.0f, 1.0f);
}

void MechVehicle::UpdateAnimations(float gameTime)
{
    MobileVehicle::UpdateAnimations(gameTime);
    // The base update has already run with the flag still set. On the frame after a restart it
    // runs with m_moveAnimationRestarted set, and only then is that cleared.
    if (!m_restartMoveAnimation)
    {
        m_moveAnimationRestarted = false;
        return;
    }
    if (!IsWreck())
    {
        const int32_t start = GetLookAnimation(kLook_MoveStart);
        // A move start that is already playing is not sent back to 0.
        const float time = IsChannelPlaying(kChannel_Base, start) ? kKeepTime : 0.0f;
        RequestChannel(kChannel_Base, start, false, time, 1.0f, 1.0f);
    }
    m_restartMoveAnimation = false;
    m_moveAnimationRestarted = true;
}

void MechVehicle::UpdateMoveAnimation()
{
    MobileVehicle::UpdateMoveAnimation();
    if (IsWreck())
        return;
    const auto* part = dynamic_cast<const WalkingVehiclePart*>(GetMainPart());
    const float x = part != nullptr ? part->GetGroundNormal().x : 0.0f;
    // The time picks a pose from the ground's slope, and speed 0 holds it. A normal x from -1 to 1
    // maps to 0 to 2, mirrored by facing: x = 0.5 gives 0.5 facing right and 1.5 facing left; flat
    // ground gives 1 both ways.
    const float time = IsFacingRight() ? 2.0f - (x + 1.0f) : x + 1.0f;
    RequestChannel(kFootAngleChannel, m_animations[kMechAnim_FootAngle], false, time, 0.0f, 1.0f);
}

// ---- sounds and footsteps ----

void MechVehicle::PlayMechSound(uint32_t which)
{
    if (BaseSound* sound = GetMechSound(which))
    {
        const XVector2f at = GetWorldPosition();
        sound->PlayAt(at.x, at.y, 0);
    }
}

void MechVehicle::UpdateSounds(float gameTime)
{
    MobileVehicle::UpdateSounds(gameTime);
    StepGlideSound();
    StepPoundSounds();
    if (!m_footstepSound.IsEmpty())
        StepFootsteps(gameTime);
}

// The flag remembers that the mech was gliding, so the release sound plays once, on the first
// frame without a glide. A glide sound that runs out during the glide is started again.
void MechVehicle::StepGlideSound()
{
    BaseSound* glide = GetMechSound(kMechSound_Glide);
    if (IsGliding())
    {
        SetSoundFlag(kSoundFlag_Glide, true);
        if (glide != nullptr && !glide->IsPlaying())
            PlayMechSound(kMechSound_Glide);
        return;
    }
    if (!HasSoundFlag(kSoundFlag_Glide))
        return;
    PlayMechSound(kMechSound_GlideRelease);
    SetSoundFlag(kSoundFlag_Glide, false);
    if (glide != nullptr && glide->IsPlaying())
        glide->Stop(kStopStyle);
}

void MechVehicle::StepPoundSounds()
{
    const int32_t p = GetPoundState();
    // The flags are kept through Finished and cleared only outside the pound, so each sound plays
    // once per pound however many frames a state lasts.
    if (p < kPound_Charging || p > kPound_Finished)
    {
        SetSoundFlag(kSoundFlag_PoundStart, false);
        SetSoundFlag(kSoundFlag_PoundImpact, false);
        return;
    }
    if (p == kPound_Charging && !HasSoundFlag(kSoundFlag_PoundStart))
    {
        SetSoundFlag(kSoundFlag_PoundStart, true);
        PlayMechSound(IsGliding() ? kMechSound_GlidePoundStart : kMechSound_GroundPoundStart);
    }
    if (p == kPound_Impact && !HasSoundFlag(kSoundFlag_PoundImpact))
    {
        SetSoundFlag(kSoundFlag_PoundImpact, true);
        PlayMechSound(kMechSound_GroundPoundImpact);
    }
}

void MechVehicle::StepFootsteps(float gameTime)
{
    MechBlock& m = m_mech;
    const AnimChannel* base = GetChannel(kChannel_Base);
    const XVector2f out = GetDriveOutput();
    // At rest the timer is held at a full interval, so the first step comes half an animation
    // after the mech sets off.
    if (base == nullptr || base->animation == -1 || !IsBusy() || (out.x == 0.0f && out.y == 0.0f))
    {
        m.footFlag = 0;
        m.footstepTimer = m.footstepInterval;
        return;
    }
    // Scaled by the animation speed to stay in step with the feet: an interval of 0.6 lasts 0.6
    // seconds at speed 1 and 0.3 at speed 2.
    m.footstepTimer -= base->speed * kLogicStep;
    m.footstepInterval = 0.5f * base->duration;
    if (m.footstepTimer > 0.0f)
        return;
    SpawnFootstep(gameTime);
    SoundMan::PlaySoundAt(m_footstepSound, GetWorldPosition());
    m.footFlag = m.footFlag != 0 ? 0 : 1;
    // Added, not assigned, so the overshoot carries over: a timer at -0.01 with an interval of 0.6
    // restarts at 0.59 and the rhythm does not drift.
    m.footstepTimer += m.footstepInterval;
}

// Takes the first free slot. With all 16 in use no particle is made, though the step's sound still
// plays; at two seconds each, that takes more than eight steps a second.
void MechVehicle::SpawnFootstep(float gameTime)
{
    for (uint32_t i = 0; i < kFootstepSlots; ++i)
    {
        if (m_footsteps[i] != -1)
            continue;
        ParticleSlot slot;
        ResetParticleSlot(slot);
        const XString& effect = GetFacing() == 0 ? m_moveLeftParticle : m_moveRightParticle;
        std::snprintf(slot.effect, sizeof(slot.effect), "%s", static_cast<const char*>(effect));
        std::snprintf(slot.locator, sizeof(slot.locator), "%s", static_cast<const char*>(m_moveLocator));
        PlayEffect(slot, &m_footsteps[i], 0.0f);
        // An effect that did not start leaves the id at -1, and the slot stays free for the next
        // step.
        if (m_footsteps[i] != -1)
            m_footstepExpiry[i] = gameTime + kFootstepLifeSecs;
        return;
    }
}

void MechVehicle::UpdateMoveEffects()
{
    // The footsteps are the mech's move effects; the driveable vehicle's own are not used.
    const float now = GetControlState().time;
    for (uint32_t i = 0; i < kFootstepSlots; ++i)
    {
        // An effect started at time 10 has expiry 12 and is stopped on the first call at 12 or
        // later.
        if (m_footsteps[i] == -1 || m_footstepExpiry[i] > now)
            continue;
        StopEffectId(&m_footsteps[i], false);
        m_footsteps[i] = -1;
        m_footstepExpiry[i] = FLT_MAX;
    }
}
