// How a vehicle looks and sounds: the twelve animation channels blended onto the stage meshes,
// the particle events and the stages' particle lists, and the vehicle's sounds. A computer
// player's copy has none of these and skips every step here.
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
constexpr uint32_t kChannel_Base = 0;
constexpr uint32_t kChannel_Aim = 1;
constexpr uint32_t kChannel_Firing = 2;
constexpr uint32_t kChannel_Team = 3;
constexpr uint32_t kChannel_Dubstep = 9;
constexpr uint32_t kChannel_Tint = 10;
constexpr uint32_t kChannel_Floating = 11;
constexpr uint32_t kStopStyle = 1;
// A negative time asks SetChannel to carry on. If the same animation stands at 0.8 seconds it
// stays at 0.8; a different animation starts at 0. This lets the update methods repeat their
// requests every frame without restarting a clip.
constexpr float kKeepTime = -1.0f;

// -1 marks a free channel, because 0 can be a real animation index. The other fields start at
// zero, weight included, except for the speed.
BaseVehicle::AnimChannel EmptyChannel()
{
    BaseVehicle::AnimChannel channel{};
    channel.animation = -1;
    channel.speed = 1.0f;
    return channel;
}
} // namespace

// ---- channels ----

void BaseVehicle::SetChannel(uint32_t channel, const AnimRequest& request)
{
    // An animation of -1 leaves the channel as it was and does not empty it. Callers can therefore
    // pass on the index of an animation the vehicle lacks without checking it first.
    if (channel >= kChannelCount || request.animation == -1 || IsSimulationCopy())
        return;
    AnimChannel& current = m_block.channels[channel];
    AnimRequest next = request;
    if (request.animation != current.animation)
    {
        // Another animation starts from its own first pose.
        for (uint32_t stage = 0; stage < kWreckStage; ++stage)
            if (BaseMesh* mesh = GetStageMesh(stage))
                mesh->ResetAnimations();
        if (next.time < 0.0f)
            next.time = 0.0f;
    }
    else if (next.time < 0.0f)
        next.time = current.time;
    current = next;
}

BaseVehicle::AnimRequest BaseVehicle::MakeAnimationRequest(BaseMesh* mesh, int32_t animation, bool loop, bool autoClear,
                                                           float time, float speed, float weight) const
{
    AnimRequest request = EmptyChannel();
    request.animation = animation;
    request.time = time;
    request.weight = weight;
    request.speed = speed;
    request.loop = loop ? 1 : 0;
    request.autoClear = autoClear ? 1 : 0;
    // Without a mesh or an animation the duration is 0, so a clip that does not loop counts as
    // finished at once.
    request.duration = mesh != nullptr && animation != -1 ? mesh->GetAnimationLength(animation) : 0.0f;
    return request;
}

// Requests made here do not clear themselves, so StopChannel only takes their weight away and a
// finished clip stays on its last pose.
void BaseVehicle::RequestChannel(uint32_t channel, int32_t animation, bool loop, float time, float speed, float weight)
{
    SetChannel(channel, MakeAnimationRequest(GetActiveMesh(), animation, loop, false, time, speed, weight));
}

void BaseVehicle::StopChannel(uint32_t channel)
{
    if (channel >= kChannelCount || IsSimulationCopy())
        return;
    AnimChannel& c = m_block.channels[channel];
    // The animation and its time stay in the channel at weight 0, which IsChannelPlaying reads as
    // stopped. A channel that clears itself is instead taken off the mesh and emptied.
    if (c.autoClear == 0)
    {
        c.weight = 0.0f;
        return;
    }
    if (BaseMesh* mesh = GetActiveMesh(); mesh != nullptr && c.animation != -1)
        mesh->ClearAnimationChannel(c.animation);
    c = EmptyChannel();
}

bool BaseVehicle::IsChannelPlaying(uint32_t channel, int32_t animation) const
{
    if (channel >= kChannelCount || animation == -1)
        return false;
    const AnimChannel& c = m_block.channels[channel];
    // A clip that does not loop stops counting as playing when it reaches its end, even though its
    // channel still holds it.
    return c.animation == animation && c.weight != 0.0f && (c.loop != 0 || c.time < c.duration);
}

bool BaseVehicle::IsChannelBusy(uint32_t channel) const
{
    // For an empty channel this passes -1, which IsChannelPlaying answers with false.
    return channel < kChannelCount && IsChannelPlaying(channel, m_block.channels[channel].animation);
}

void BaseVehicle::AdvanceAnimations(float timeStep)
{
    for (AnimChannel& channel : m_block.channels)
    {
        if (channel.animation == -1)
            continue;
        channel.time += channel.speed * timeStep;
        // With a duration of 2.0, a step from 1.9 to 2.2 wraps to 0.2 in a looping clip and stops
        // at 2.0 in any other.
        if (channel.time >= channel.duration)
            channel.time = channel.loop != 0 ? channel.time - channel.duration : channel.duration;
        // Covers negative speeds: in the same clip, a looping time of -0.2 becomes 1.8, and
        // otherwise the clip rests at 0.
        if (channel.time < 0.0f)
            channel.time = channel.loop != 0 ? channel.time + channel.duration : 0.0f;
        // Relies on the clamp above, which sets the time of a finished clip to exactly its
        // duration. The mesh is cleared first because emptying the channel loses the animation
        // index.
        if (channel.autoClear != 0 && channel.loop == 0 && channel.time >= channel.duration)
        {
            if (BaseMesh* mesh = GetActiveMesh())
                mesh->ClearAnimationChannel(channel.animation);
            channel = EmptyChannel();
        }
    }
}

void BaseVehicle::SetDubstep(bool on)
{
    m_dubstep = on;
    if (on)
        RequestChannel(kChannel_Dubstep, GetAnimationIndex(kAnim_Dubstep), true, 0.0f, 1.0f, 1.0f);
    else
        StopChannel(kChannel_Dubstep);
}

void BaseVehicle::SetTeamColour(int32_t index)
{
    m_block.teamColour = index;
    // Indices 0 to 3 map to four consecutive animations. Any other index gives -1, which
    // SetChannel ignores, so the earlier colour stays on the channel.
    const int32_t animation = index >= 0 && index < 4 ? GetAnimationIndex(kAnim_TeamColour1 + uint32_t(index)) : -1;
    RequestChannel(kChannel_Team, animation, false, 0.0f, 0.0f, 1.0f);
}

// ---- the animation step ----

bool BaseVehicle::IsStageMeshReady(int32_t stage) const
{
    // A negative stage has no mesh and counts as not ready, as does a mesh object that has no mesh
    // name loaded yet.
    const BaseMesh* mesh = stage >= 0 ? GetStageMesh(uint32_t(stage)) : nullptr;
    return mesh != nullptr && mesh->GetLoadedMeshName()[0] != '\0';
}

void BaseVehicle::UpdateAnimations(float)
{
    // Nothing is requested for a wreck, for a vehicle without a loaded mesh or parts, while it is
    // held, or on a simulation copy.
    if (m_block.damageStage >= int32_t(kWreckStage) || !IsStageMeshReady(m_block.damageStage) || m_parts.empty() ||
        IsHeld() || IsSimulationCopy())
        return;
    // 1. The occupant's team colour as a fixed pose.
    if (Skurl* occupant = GetOccupant(); occupant != nullptr && occupant->GetTeamIndex() >= 0)
        SetTeamColour(int32_t(MatchSpec::GetTeamColourIndex(uint32_t(occupant->GetTeamIndex()))));
    else
        StopChannel(kChannel_Team);
    // 2. Sinking shows nothing else.
    if (GetStateBit(kBit_Sinking) && GetAnimationIndex(kAnim_Sinking) != -1)
    {
        // Requested again every frame, yet the loop runs on because the time is kept. A vehicle
        // without a sinking animation skips this branch and goes through the remaining steps.
        RequestChannel(kChannel_Base, GetAnimationIndex(kAnim_Sinking), true, kKeepTime, 1.0f, 1.0f);
        return;
    }
    // 3. An empty vehicle idles, nearer when the current creature stands at it.
    if (!HasOccupant() && !IsEnterOrExitAnimPlaying())
    {
        const uint32_t idle = IsCurrentSkurlAtVehicle() ? kAnim_ProximityIdle : kAnim_Empty;
        RequestChannel(kChannel_Base, GetAnimationIndex(idle), true, kKeepTime, 1.0f, 1.0f);
    }
    // 4. Floating.
    if (!IsAirborne())
    {
        if (IsFloating())
            RequestChannel(kChannel_Floating, GetAnimationIndex(kAnim_Floating), true, kKeepTime, 1.0f, 1.0f);
        else
            StopChannel(kChannel_Floating);
    }
    // 5, 6. Getting in or out, a frame after the occupant changed.
    UpdateEnterExitAnimation();
    // Written after UpdateEnterExitAnimation has read it, which makes the delay of one frame. A
    // change seen in frame 10 sets the bit at this point, and frame 11 requests the animation.
    SetStateBit(kBit_OccupantChangedLastFrame, IsOccupantChangedThisFrame());
    // 7.
    UpdateIdleAnimation();
    UpdateAimAnimation();
    UpdateFiringAnimation();
    UpdateTintAnimation();
}

void BaseVehicle::UpdateEnterExitAnimation()
{
    if (!GetStateBit(kBit_OccupantChangedLastFrame))
        return;
    if (IsJumping() && !GetStateBit(kBit_Sinking))
        return;
    if (HasOccupant())
    {
        // Enter and exit share the base channel with the idle, so ShouldPlayIdle holds the idle
        // back while one of them plays. A vehicle already driving skips the enter clip.
        if (!IsDriving())
            RequestChannel(kChannel_Base, GetAnimationIndex(kAnim_Enter), false, kKeepTime, 1.0f, 1.0f);
    }
    else
        RequestChannel(kChannel_Base, GetAnimationIndex(kAnim_Exit), false, kKeepTime, 1.0f, 1.0f);
}

bool BaseVehicle::ShouldPlayIdle()
{
    return HasOccupant() && !IsEnterOrExitAnimPlaying() && !IsBusy() && !IsAirborne();
}

void BaseVehicle::UpdateIdleAnimation()
{
    const int32_t idle = GetIdleAnim();
    // When the idle may not play, the base channel is stopped only if the idle is what it holds.
    // Otherwise this would silence an enter, exit or empty animation requested earlier in the same
    // update.
    if (ShouldPlayIdle())
        RequestChannel(kChannel_Base, idle, true, kKeepTime, 1.0f, 1.0f);
    else if (idle != -1 && m_block.channels[kChannel_Base].animation == idle)
        StopChannel(kChannel_Base);
}

// The speed of 0 keeps AdvanceAnimations from moving the pose, though it still limits the time to
// the length of the clip. Without an aim request the last pose remains.
void BaseVehicle::UpdateAimAnimation()
{
    // The aim value scrubs a fixed pose.
    if (m_block.control.TestRequest(4))
        RequestChannel(kChannel_Aim, GetAnimationIndex(kAnim_Aim), false, m_block.control.aimValue, 0.0f, 1.0f);
}

void BaseVehicle::UpdateFiringAnimation()
{
    // The channel is requested with weight 0 when not firing, instead of being stopped. Its stored
    // weight thus tells the next call whether firing has changed: from 0 to 1 restarts the clip at
    // 0, from 1 to 1 keeps its time.
    const float weight = m_block.control.TestGadgetFlag(6) && IsWeaponReady() ? 1.0f : 0.0f;
    const AnimChannel& c = m_block.channels[kChannel_Firing];
    // Restarts whenever firing starts or stops.
    const float time = weight == c.weight ? c.time : 0.0f;
    RequestChannel(kChannel_Firing, GetFiringAnim(), true, time, 1.0f, weight);
}

// Burning takes precedence over electrocution, and poison selects the combined tint of whichever
// applies. Poisoned and electrocuted without burning gives kAnim_TintElectrocutedToPoisoned, with
// timeRuns false. The pointer may be null when the caller does not need that answer.
uint32_t BaseVehicle::ChooseTint(bool poisoned, bool burnt, bool electrocuted, bool* timeRuns)
{
    uint32_t tint = kAnim_TintNone;
    if (poisoned)
        tint = burnt ? kAnim_TintBurntToPoisoned : (electrocuted ? kAnim_TintElectrocutedToPoisoned : kAnim_TintPoisoned);
    else
        tint = burnt ? kAnim_TintBurnt : (electrocuted ? kAnim_TintElectrocuted : kAnim_TintNone);
    if (timeRuns != nullptr)
        *timeRuns = tint == kAnim_TintBurnt || tint == kAnim_TintBurntToPoisoned;
    return tint;
}

void BaseVehicle::UpdateTintAnimation()
{
    Skurl* occupant = GetOccupant();
    if (occupant == nullptr)
        return;
    const SkurlPoser* poser = occupant->GetPoser();
    // A rider without a poser counts as having no condition and gets the plain tint.
    const bool poisoned = poser != nullptr && poser->GetConditionFlag(SkurlPoser::kPoisoned);
    const bool burnt = poser != nullptr && poser->GetConditionFlag(SkurlPoser::kBurning);
    const bool electrocuted = poser != nullptr && poser->GetBlock().bodyState == 18;
    bool runs = false;
    // For a held tint the time is set back to one second on each update, which cancels what
    // AdvanceAnimations adds in between.
    const uint32_t tint = ChooseTint(poisoned, burnt, electrocuted, &runs);
    // A held tint shows its pose at one second; a burn keeps running.
    RequestChannel(kChannel_Tint, GetAnimationIndex(tint), false, runs ? kKeepTime : 1.0f, 1.0f, 1.0f);
}

// ---- particles ----

void BaseVehicle::TriggerParticleEvent(uint32_t event)
{
    if (event >= kParticleEventCount || GetStateBit(kBit_Sinking) || IsDead())
        return;
    ParticleSlot& slot = m_block.events[event];
    // Only raises a count; UpdateParticles creates the effects later. A slot without an effect
    // name is never queued, and several triggers before the next update add up to the slot's
    // limit.
    if (slot.running < int32_t(kEffectsPerSlot) && slot.effect[0] != '\0' && slot.pending < int32_t(kEffectsPerSlot))
        ++slot.pending;
}

// Leaves the pending count alone, so effects queued but not yet created still start.
// ResetPartEffects clears that count itself.
void BaseVehicle::StopSlotEffects(ParticleSlot& slot)
{
    for (int32_t& id : slot.ids)
        if (id != -1)
            StopEffectId(&id, slot.destroyOnStop != 0);
    for (int32_t& id : slot.ids)
        id = -1;
    slot.running = 0;
}

void BaseVehicle::StopParticleEvent(uint32_t event)
{
    if (event < kParticleEventCount)
        StopSlotEffects(m_block.events[event]);
}

bool BaseVehicle::HasParticleEvent(uint32_t event)
{
    return event < kParticleEventCount && !IsSimulationCopy() &&
           m_block.events[event].effect[0] != '\0';
}

void BaseVehicle::StopEffectId(int32_t* id, bool destroy)
{
    if (id == nullptr || *id == -1)
        return;
    // On a simulation copy the id is just forgotten and the effects manager is not touched.
    if (!IsSimulationCopy())
    {
        EffectsMan::StopEffect(*id, destroy ? 1u : 0u);
        // Released later so that it can fade.
        EffectsMan::ReleaseEffectDelayed(*id);
    }
    *id = -1;
}

void BaseVehicle::AddEffectId(ParticleSlot& slot, int32_t id)
{
    if (slot.running >= int32_t(kEffectsPerSlot))
        return;
    for (int32_t& entry : slot.ids)
        if (entry == -1 || entry == id)
        {
            // Ids are stored in the first free entry. The running count rises here and returns to
            // 0 in StopSlotEffects.
            entry = id;
            ++slot.running;
            return;
        }
}

void BaseVehicle::PlayEffect(const ParticleSlot& slot, int32_t* id, float rotation)
{
    // An id other than -1 still names an effect; creating another over it would lose the means to
    // stop the first.
    if (id == nullptr || GetStateBit(kBit_Sinking) || IsDead() || IsSimulationCopy() || EffectsMan::Get() == nullptr ||
        *id != -1 || slot.effect[0] == '\0')
        return;
    static const float kDefaultParameters[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    *id = EffectsMan::CreateEffect(slot.effect, int32_t(GetVehicleEffectLayer(slot.layer)), kDefaultParameters);
    if (*id == -1 || slot.locator[0] == '\0')
        return;
    // Placed at the vehicle first, then tied to the named locator on the mesh now shown.
    // SetDamageStage has to renew attached effects for this reason when the mesh changes.
    EffectsMan::StartEffectAt(*id, GetWorldPosition(), 1);
    EffectsMan::AttachEffectToMesh(*id, GetActiveMesh(), slot.locator, GetEffectAttachMode() != 0,
                                   slot.attachUsingTransform != 0, slot.fixedRotation != 0, rotation);
    // Left where it was placed.
    if (slot.attached == 0)
        EffectsMan::PostEffectRequest(*id);
}

void BaseVehicle::UpdateParticles(float)
{
    // Returning here keeps the pending counts, so events triggered before the mesh has loaded
    // start once it is ready.
    if (!IsStageMeshReady(m_block.damageStage))
        return;
    if (IsFireQueued())
        TriggerParticleEvent(kEvent_Fire);
    // This stops running effects but not the one just queued above. A shot queued without the flag
    // still shows its effect below, and a later update without the flag ends it.
    if (!m_block.control.TestGadgetFlag(6))
        StopParticleEvent(kEvent_Fire);
    if (!HasOccupant())
    {
        // The running test keeps the empty effect to a single start instead of one more each
        // frame.
        if (m_block.events[kEvent_Empty].running == 0 || IsSimulationCopy())
            TriggerParticleEvent(kEvent_Empty);
    }
    else
        StopParticleEvent(kEvent_Empty);
    for (ParticleSlot& slot : m_block.events)
    {
        for (int32_t n = 0; n < slot.pending; ++n)
        {
            int32_t id = -1;
            PlayEffect(slot, &id, AdjustEffectRotation(slot.rotation));
            if (id != -1)
                AddEffectId(slot, id);
        }
        // Cleared even when an effect could not be created, so a failed one is not tried again on
        // the next update.
        slot.pending = 0;
    }
}

void BaseVehicle::StartStageParticles(uint32_t stage)
{
    StageRecord& record = m_block.stages[stage];
    // The caller has already checked the stage. The loop is bounded by the array as well as by the
    // stored count, so a count larger than the array cannot run past its end.
    for (uint32_t i = 0; i < kSlotsPerStage && i < record.slotCount; ++i)
    {
        ParticleSlot& slot = record.slots[i];
        int32_t id = -1;
        PlayEffect(slot, &id, slot.rotation);
        if (id != -1)
            AddEffectId(slot, id);
    }
}

// Ends all effects for good. The event slots keep their definitions, but the stage lists are
// emptied, so a later SetDamageStage finds no particles to start.
void BaseVehicle::ResetPartEffects()
{
    for (ParticleSlot& slot : m_block.events)
    {
        StopSlotEffects(slot);
        slot.pending = 0;
    }
    for (StageRecord& stage : m_block.stages)
    {
        for (ParticleSlot& slot : stage.slots)
        {
            // Stopped before the slot is reset, while the ids needed to reach the running effects
            // are still in it.
            StopSlotEffects(slot);
            ResetParticleSlot(slot);
        }
        stage.slotCount = 0;
    }
}

// ---- sounds ----

bool BaseVehicle::IsSoundPlaying(uint32_t which) const
{
    const BaseSound* sound = GetSound(which);
    // A sound the vehicle lacks counts as not playing, so StopSoundIfPlaying can use its pointer
    // without a check of its own.
    return sound != nullptr && sound->IsPlaying();
}

void BaseVehicle::PlaySoundAtVehicle(uint32_t which)
{
    if (BaseSound* sound = GetSound(which))
    {
        const XVector2f at = GetWorldPosition();
        sound->PlayAt(at.x, at.y, 0);
    }
}

void BaseVehicle::StopSoundIfPlaying(uint32_t which)
{
    if (IsSoundPlaying(which))
        GetSound(which)->Stop(kStopStyle);
}

void BaseVehicle::UpdateSounds(float)
{
    if (IsSimulationCopy())
        return;
    ControlState& c = m_block.control;
    // 1. Getting in or out: the one sound swapped for the other.
    if (IsOccupantChangedThisFrame())
    {
        const uint32_t on = HasOccupant() ? kSound_Enter : kSound_Exit;
        const uint32_t off = HasOccupant() ? kSound_Exit : kSound_Enter;
        // If the new sound does not exist, the other one is left to play out.
        if (GetSound(on) != nullptr && !IsSoundPlaying(on))
        {
            StopSoundIfPlaying(off);
            PlaySoundAtVehicle(on);
        }
    }
    // 2. The aim sound while the aim moves, the stop sound once when it comes to rest.
    if (c.TestRequest(4) && (GetSound(kSound_Aim) != nullptr || GetSound(kSound_AimStop) != nullptr))
    {
        const float aim = c.aimValue;
        // With a last value of 0.2, aims of 0.3, 0.3 and 0.3 on three updates start the aim sound,
        // then play the stop sound, then do nothing, because the bit is cleared after the stop.
        if (aim != m_block.lastAimValue)
        {
            if (GetSound(kSound_Aim) != nullptr && !IsSoundPlaying(kSound_Aim))
            {
                StopSoundIfPlaying(kSound_AimStop);
                PlaySoundAtVehicle(kSound_Aim);
            }
            SetStateBit(kBit_AimSound, true);
        }
        else if (GetStateBit(kBit_AimSound))
        {
            StopSoundIfPlaying(kSound_Aim);
            PlaySoundAtVehicle(kSound_AimStop);
            SetStateBit(kBit_AimSound, false);
        }
        m_block.lastAimValue = aim;
    }
    // 3. The gun loops while firing and their ends once after.
    if (GetSound(kSound_GunLoop) != nullptr || GetSound(kSound_GunLoopEnd) != nullptr ||
        GetSound(kSound_SecondaryGunLoop) != nullptr || GetSound(kSound_SecondaryGunLoopEnd) != nullptr)
    {
        if (c.TestGadgetFlag(6))
        {
            // Both loops are checked on every update while firing, so one that has run out is
            // started again.
            for (uint32_t loop : {kSound_GunLoop, kSound_SecondaryGunLoop})
                if (!IsSoundPlaying(loop))
                    PlaySoundAtVehicle(loop);
            SetStateBit(kBit_GunLoop, true);
        }
        else if (IsGunLoopRunning())
        {
            StopSoundIfPlaying(kSound_GunLoop);
            StopSoundIfPlaying(kSound_SecondaryGunLoop);
            PlaySoundAtVehicle(kSound_GunLoopEnd);
            PlaySoundAtVehicle(kSound_SecondaryGunLoopEnd);
            // Cleared so that the end sounds play once for each burst and not on every update
            // without fire.
            SetStateBit(kBit_GunLoop, false);
        }
    }
    // 4. The empty vehicle's call to the creature standing at it.
    if (HasOccupant() || IsWreck())
    {
        StopSoundIfPlaying(kSound_Empty);
        // Leaving here also skips the proximity sounds below, which belong to an empty vehicle
        // that is not a wreck.
        return;
    }
    if (IsCurrentSkurlAtVehicle())
    {
        // Starts the call again whenever it has ended, for as long as the creature stays at the
        // vehicle.
        if (!IsSoundPlaying(kSound_Empty))
            PlaySoundAtVehicle(kSound_Empty);
    }
    else
        StopSoundIfPlaying(kSound_Empty);
    // 5.
    if (GetStateBit(kBit_ProximityChanged))
        PlaySoundAtVehicle(IsCurrentSkurlAtVehicle() ? kSound_EnterProximity : kSound_LeaveProximity);
}

void BaseVehicle::ReleaseResources()
{
    // The aim and destruction sounds are spared. This lets the destruction sound begun in Explode
    // play on when Kill releases the rest.
    for (uint32_t which = 0; which < kSoundCount; ++which)
        if (which != kSound_Aim && which != kSound_Destruction)
            StopSoundIfPlaying(which);
}
