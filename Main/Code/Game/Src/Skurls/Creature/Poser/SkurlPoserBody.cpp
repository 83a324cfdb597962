// The body half of the creature's poser: the animation groups, the body state the creature
// asks for, its advance once per logic frame, the idle choice and acting, and the body clips
// played on the mesh once per render update.
#include <cmath>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Poser/SkurlPoserTuning.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SpeechEvents.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Xrm/meshes/XMeshInstance.h"

// LoadAnimationGroups looks each name up in the groups file and stores the entries at the same
// index, which the kGroup_ constants then read. A name moved here without its constant would make
// the creature act from the wrong group.
const char* const SkurlPoser::kGroupNames[kGroups] = {
    "Breathe", "Dying_NX", "Drowning_NX", "RandomIdles_NX", "PoisonedIdles", "LowHealthBreathe",
    "LowHealthPoisonedIdles_NX", "PayloadLandedNearby", "TookFallingDamage", "HurtOwnTeam", "DidNoDamage",
    "Crafting_NX", "Dancing"};

// The order has to agree with the Named constants: the clip index and length found for a name are
// stored at its position, and code such as m_named[kWalk] reads them back by constant.
const char* const SkurlPoser::kNamedClips[kNamedCount] = {
    "Walk", "Fall", "Breathe", "Jump", "JumpUp", "Backflip", "Forwardflip", "JumpStart", "Land", "SkidToStand",
    "Recover", "Surrender", "RecoverBurried", "Electrocuted", "Blastflight", "Skid", "Ninjarope", "Tarzan",
    "UnderWater", "UnderWaterMouth", "Vault"};

const char* const SkurlPoser::kTintClips[kTintCount] = {"TintPoisoned",    "TintElectrocuted",
                                                         "TintElectrocutedToPoisoned", "TintBurnt",
                                                         "TintBurntToPoisoned", "TintNone"};

namespace
{
constexpr const char* kWalkEvent = "Skurls/Weapons/SkurlWalk";

// Without a task manager the time is 0, the same value IdleTick reads in landStart and
// skidStopStart as not started.
float Now()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// Takes whole periods off a clock one at a time, as a frame's advance needs. A clock no run
// reaches (a peer's block, a period too small to count in) restarts at 0: taking one period
// off a float that large changes nothing, and the loop would never end.
void TakeWholePeriods(float* clock, float period)
{
    // With a period of 0.5 a clock of 1.2 comes down to 0.2, while one of 32 or more goes to 0.
    // The test is written negated so that a NaN clock, which fails every comparison, restarts as
    // well.
    constexpr float kMostPeriods = 64.0f;
    if (!(*clock < period * kMostPeriods))
    {
        *clock = 0.0f;
        return;
    }
    while (*clock >= period)
        *clock -= period;
}

// A missing datum or a datum without text becomes an empty string, so the lookups that take the
// result are not handed a null pointer.
const char* ValueText(const HuxScript::Datum* datum)
{
    const char* text = datum != nullptr ? datum->GetValueText() : nullptr;
    return text != nullptr ? text : "";
}
} // namespace

// The named clip of a body state that plays one (the request table's clip column).
SkurlPoser::Named SkurlPoser::StateClip(int32_t state)
{
    // Indexed by body state, so the order is fixed by the state numbers. States 10, 11 and 21 hold
    // kBreathe only to fill their place, since ApplyBody plays the clip chosen from their group
    // instead. 7 and 8 share the fall clip, 13 and 22 the skid clip.
    static constexpr Named kClips[24] = {kBreathe, kWalk, kJumpStart, kJump, kJumpUp, kBackflip, kForwardflip, kFall,
                                         kFall, kBlastflight, kBreathe, kBreathe, kRecover, kSkid, kNinjarope,
                                         kTarzan, kSurrender, kRecoverBurried, kElectrocuted, kUnderWater, kVault,
                                         kBreathe, kSkid, kBreathe};
    return state >= 0 && state < 24 ? kClips[state] : kBreathe;
}

// ---- the groups ----

void SkurlPoser::LoadAnimationGroups()
{
    if (m_groupsDatum == nullptr)
        m_groupsDatum = HuxScript::Datum::Load(kGroupsFile);
    for (uint32_t group = 0; group < kGroups; ++group)
    {
        m_groups[group].clear();
        int32_t iterator = -1;
        const HuxScript::Datum* found =
            m_groupsDatum != nullptr ? m_groupsDatum->FindNext(kGroupNames[group], &iterator) : nullptr;
        const uint32_t children = found != nullptr ? found->GetChildCount() : 0;
        // Children come in pairs, a clip name and then the speech event said with it. A group with
        // five children gives three entries, the last with speech -1 because its partner is
        // absent.
        for (uint32_t child = 0; child < children; child += 2)
        {
            const int32_t clip = FindClipIndex(ValueText(found->GetChild(child)));
            const HuxScript::Datum* speech = child + 1 < children ? found->GetChild(child + 1) : nullptr;
            const int32_t kind = speech != nullptr ? SpeechEvents::FindSpeechEvent(ValueText(speech)) : -1;
            m_groups[group].push_back(GroupEntry{clip, GetClipLength(clip), kind});
        }
    }
    for (uint32_t clip = 0; clip < kNamedCount; ++clip)
        m_namedLengths[clip] = FindClip(kNamedClips[clip], &m_named[clip]);
    m_walkTail = FindClipIndex("WalkTail");
    for (uint32_t tint = 0; tint < kTintCount; ++tint)
        m_tints[tint] = FindClipIndex(kTintClips[tint]);
    // This has to follow the loops above, since both the tint index and the breathe index are read
    // from the arrays they fill.
    m_block.burnLength = GetClipLength(m_tints[kTintBurnt]);
    m_block.bodyClip = m_named[kBreathe];
    m_block.bodyTime = 0.0f;
    m_block.bodySpeed = 1.0f;
    m_block.bodyLength = m_namedLengths[kWalk];
}

// Maps a draw to an entry, or to -1 when there is none. With 5 entries a draw of 0.5 gives
// floor(0.5 * 4) = 2.
int32_t SkurlPoser::ChooseEntryIndex(uint32_t count, float r)
{
    if (count == 0)
        return -1;
    if (count == 1)
        return 0;
    // A draw outside [0, 1] (a peer's pool) is held to its end here, in float: converting an
    // out-of-range float to an integer gives different answers on different processors.
    if (!(r > 0.0f))
        return 0;
    if (r >= 1.0f)
        return int32_t(count - 1);
    return int32_t(std::floor(r * float(count - 1)));
}

// Draws from the pool only when there are two or more entries, so a group of one or none leaves
// the samples for later choices.
SkurlPoser::GroupEntry SkurlPoser::ChooseEntry(int32_t group)
{
    const std::vector<GroupEntry>& entries = m_groups[group];
    const float r = entries.size() >= 2 ? NextRandom(group) : 0.0f;
    const int32_t index = ChooseEntryIndex(uint32_t(entries.size()), r);
    // An empty group keeps the clip and ends it at once, without speech.
    if (index < 0)
        return GroupEntry{m_block.bodyClip, 0.0f, -1};
    return entries[size_t(index) < entries.size() ? size_t(index) : entries.size() - 1];
}

// Takes the first sample still held in the pool and records what the draw was for in randomTag.
// When the pool is empty the answer is a fixed 0.5, so callers get a usable value and the choice
// merely stops varying until RefillRandomPool has run.
float SkurlPoser::NextRandom(int32_t tag)
{
    m_block.randomTag = tag;
    for (RandomSample& sample : m_block.randomPool)
    {
        if (sample.IsHeld())
            return sample.TakeFloat();
    }
    return 0.5f;
}

void SkurlPoser::RefillRandomPool()
{
    for (RandomSample& sample : m_block.randomPool)
    {
        // The first sample whose Draw fails ends the refill; those after it stay as they are.
        if (!sample.Draw())
            break;
    }
}

void SkurlPoser::SetConditionFlag(uint32_t bit, bool on)
{
    // The flags share one byte, so only bits 0 to 7 exist. Bit 3, for example, gives the mask 8.
    if (bit > 7)
        return;
    const uint8_t mask = uint8_t(1u << bit);
    m_block.conditionFlags = on ? uint8_t(m_block.conditionFlags | mask) : uint8_t(m_block.conditionFlags & ~mask);
}

// Leaves the group for IdleTick, which uses it at its next clip choice. There is one slot, so a
// later request replaces an earlier one not yet acted. A simulated poser ignores requests.
void SkurlPoser::RequestActing(int32_t group)
{
    if (IsSimulated() == 0)
        m_block.requestedActing = group;
}

// ---- the request ----

namespace
{
// Puts a clip in the first free slot, -1 marking free. A clip already listed is not added twice,
// and when the list is full the last slot is overwritten, so the newest clip is kept at the
// expense of the one before it.
void AddToList(int32_t (&list)[SkurlPoser::kFadeSlots], int32_t clip)
{
    for (int32_t held : list)
    {
        if (held == clip)
            return;
    }
    for (int32_t& slot : list)
    {
        if (slot == -1)
        {
            slot = clip;
            return;
        }
    }
    list[SkurlPoser::kFadeSlots - 1] = clip;
}
} // namespace

// The clip goes into two lists with separate lives: the one in the block, and m_drawnFades, which
// the render side empties once it has taken the weights off.
void SkurlPoser::AddToFadeList(int32_t clip)
{
    if (clip == -1)
        return;
    AddToList(m_block.fadeClips, clip);
    AddToList(m_drawnFades, clip);
}

// Clears time, length and speech but leaves bodyClip alone, so callers can still put the outgoing
// clip in the fade list afterwards. The length of 0 matters to ReturnToIdle: it makes the next
// idle tick choose a clip.
void SkurlPoser::ResetBodyRecord()
{
    if (IsSimulated() != 0)
        return;
    m_block.bodyTime = 0.0f;
    m_block.bodySpeed = 1.0f;
    m_block.bodyLength = 0.0f;
    m_block.bodySpeech = -1;
    m_block.bodySpeechSent = 0;
    m_clipResetPending = 1;
    m_gadgetClipClear = 1;
}

void SkurlPoser::StandardRequest()
{
    HolsterGadget();
    ResetBodyRecord();
    StopWalkSound();
}

void SkurlPoser::StopWalkSound()
{
    if (m_walkSound != nullptr && m_walkSound->IsPlaying())
        m_walkSound->Stop(0);
}

// The sound is stopped before it is played, so a second call restarts it instead of layering
// another one on top.
void SkurlPoser::StartWalkSound()
{
    if (m_walkSound == nullptr || IsSimulated() != 0)
        return;
    m_walkSound->SetEventName(kWalkEvent);
    m_walkSound->Stop(0);
    m_walkSound->PlayAt(m_block.position[0], m_block.position[1], 0);
}

void SkurlPoser::GadgetMayComeOut()
{
    m_block.gadgetAllowed = 1;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const int32_t phase = m_block.gadgetPhase;
    // gadgetAllowed is set even when this returns. Only the move to phase 11, which waits for
    // drawDelay, is held back while retreating, in phases 5 to 7 and during blast flight.
    if ((turn != nullptr && turn->IsRetreating()) || phase == 5 || phase == 6 || phase == 7 || m_block.bodyState == 9)
        return;
    m_block.gadgetPhase = 11;
    if (IsSimulated() == 0)
    {
        m_block.phaseTime = 0.0f;
        m_block.phaseSpeed = 1.0f;
        m_block.phaseLength = m_block.drawDelay;
    }
}

// Takes a request for a new body state and prepares the record, sounds and clips for it. The state
// itself is written on the last line, so a case that returns early refuses or postpones the
// change. A simulated poser ignores requests; its state changes only where TickBody and
// ReturnToIdle write it directly.
void SkurlPoser::SetAnimState(int32_t state)
{
    if (IsSimulated() != 0)
        return;
    Block& b = m_block;
    if (state != b.bodyState && b.skidEffect != -1)
        StopSkidEffect();
    // A blasted request while its countdown runs keeps the countdown.
    if (b.bodyState != 8)
        b.extraFallTime = 0.0f;
    if (state != 9)
    {
        b.blastDelay = 0.0f;
        b.blastPending = 0;
    }
    const int32_t previous = b.bodyState;
    switch (state)
    {
    case 0:
        // Dying, recovering and state 22 cannot be cut short by an idle request. The ticks that
        // end 12 and 22 get past this through ReturnToIdle, which sets the state to 0 before
        // asking.
        if (previous == 10 || previous == 12 || previous == 22)
            return;
        // Coming out of a jump or flip plays the landing clip first. landStart is what IdleTick
        // checks to hold back the idle, and idleFirstFrame lets the gadget out once the landing is
        // over.
        if (previous >= 3 && previous <= 6)
        {
            b.landStart = Now();
            b.bodyClip = m_named[kLand];
            b.bodyTime = 0.0f;
            b.bodyLength = m_namedLengths[kLand];
            b.idleFirstFrame = 1;
        }
        else if (previous == 1)
        {
            b.walkToIdle = 1;
            b.idleFirstFrame = 1;
        }
        else if (previous == 13)
        {
            b.skidStopStart = Now();
            b.bodyClip = m_named[kSkidToStand];
            b.bodyTime = 0.0f;
            b.bodyLength = m_namedLengths[kSkidToStand];
            b.idleFirstFrame = 1;
        }
        else
        {
            GadgetMayComeOut();
            // Breathing starts at a random point of the clip: a draw of 0.5 on a 2 second clip
            // starts at 1 second.
            b.bodyTime = NextRandom(0) * m_namedLengths[kBreathe];
            b.bodyLength = m_namedLengths[kBreathe];
            b.idleFirstFrame = 0;
        }
        m_clipResetPending = 1;
        StopWalkSound();
        // The speed falls between 0.9 and 1.1 for draws from 0 to 1; the 0.5 of an empty pool
        // gives exactly 1.0.
        b.bodySpeed = 0.9f + 0.2f * NextRandom(0);
        break;
    case 1:
        ResetBodyRecord();
        HolsterGadget();
        // Must come after ResetBodyRecord, which puts the speed back to 1.
        b.bodySpeed = b.walkSpeedFactor;
        b.walkSoundClock = 0.0f;
        StartWalkSound();
        break;
    case 2:
    case 20:
        HolsterGadget();
        ResetBodyRecord();
        break;
    case 7:
    case 23:
        ResetBodyRecord();
        StopWalkSound();
        break;
    case 8:
        // A second request while already in state 8 only silences the walk. A full StandardRequest
        // would set bodyTime to 0 and restart the fall clip every time it was asked for.
        if (previous == 8)
            StopWalkSound();
        else
            StandardRequest();
        break;
    case 9:
        // The flight does not begin here: the current state carries on until TickBody has counted
        // blastDelay down. A request for any other state in the meantime cancels it above.
        if (b.blastPending != 0)
            return;
        b.blastDelay = SkurlPoserTuning::Get().blastedDelay;
        b.blastPending = 1;
        return;
    case 10:
    case 11:
    {
        // Read before StandardRequest, which sets bodyTime to 0. Drowning takes up its clip at
        // this time, while dying starts from 0.
        const float time = b.bodyTime;
        const float weight = b.bodyWeight;
        StandardRequest();
        // The outgoing clip has to be listed before bodyClip is replaced, or nothing would
        // remember which one to fade.
        AddToFadeList(b.bodyClip);
        const int32_t group = state == 10 ? kGroup_Dying : kGroup_Drowning;
        const GroupEntry entry = ChooseEntry(group);
        b.bodyClip = entry.clip;
        b.bodyLength = entry.length;
        b.bodySpeed = 1.0f;
        if (state == 10)
        {
            b.bodyTime = 0.0f;
            m_dyingLength = entry.length;
            // The first entry of the dying group is the plunger death, recognised by its clip
            // index, so the order in the groups file matters.
            const bool plunger = !m_groups[group].empty() && entry.clip == m_groups[group].front().clip;
            SetConditionFlag(kPlungerDeath, plunger);
        }
        else
        {
            b.bodyTime = time;
            b.bodyWeight = weight;
        }
        break;
    }
    case 12:
        StandardRequest();
        b.recoverSoundDue = 1;
        break;
    case 13:
        ResetBodyRecord();
        StartWalkSound();
        // An effect that is already running is kept, so repeated skid requests do not start a
        // second one.
        if (b.skidEffect == -1)
            StartSkidEffect();
        break;
    case 16:
        StandardRequest();
        SetConditionFlag(kTeleportStarted, false);
        if (m_surrender != nullptr)
        {
            m_surrender->SetAnimationByIndex(m_surrenderClip, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
            m_surrender->StartAnimation(m_surrenderClip);
            m_surrender->SetVisible(true);
        }
        break;
    case 18:
    case 22:
        AddToFadeList(b.bodyClip);
        StandardRequest();
        break;
    case 21:
    {
        StandardRequest();
        const GroupEntry entry = ChooseEntry(kGroup_Crafting);
        b.bodyClip = entry.clip;
        b.bodyLength = entry.length;
        b.bodyTime = 0.0f;
        b.bodySpeed = 1.0f;
        break;
    }
    default: // 3 to 6, 14, 15, 17, 19
        StandardRequest();
        break;
    }
    b.bodyState = state;
}

// ---- the advance ----

void SkurlPoser::TickBody(float dt)
{
    Block& b = m_block;
    if (b.blastPending != 0)
    {
        b.blastDelay -= dt;
        if (b.blastDelay <= 0.0f)
        {
            b.blastDelay = 0.0f;
            b.blastPending = 0;
            HolsterGadget();
            ResetBodyRecord();
            StopWalkSound();
            if (IsSimulated() == 0)
                StopSkidEffect();
            // Written directly, because SetAnimState(9) would only start the countdown again.
            b.bodyState = 9;
        }
    }
    // Computed after the blast check, so a flight that begins this frame starts from the time
    // ResetBodyRecord has just cleared.
    const float t = b.bodyTime + b.bodySpeed * dt;
    // Keeps the overshoot when a clip loops: 1.02 in a 1 second clip goes on at 0.02. The states
    // that set 0 instead drop it.
    auto loopOver = [](float time, float length) { return time > length ? time - length : time; };
    switch (b.bodyState)
    {
    case 0:
        IdleTick(dt);
        break;
    case 1:
        WalkTick(dt);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    {
        const float length = m_namedLengths[StateClip(b.bodyState)];
        // Jump and flip clips play once and then hold their last pose until another state is
        // requested.
        b.bodyTime = t < length ? t : length;
        break;
    }
    case 7:
    case 8:
        b.bodyTime = loopOver(t, m_namedLengths[kFall]);
        if (b.bodyState == 8)
            b.extraFallTime += dt;
        break;
    case 9:
        // the blasted tick sets the angle; the entity is not known here
        b.bodyTime = t > m_namedLengths[kBlastflight] ? 0.0f : t;
        break;
    case 10:
        DyingTick(t);
        break;
    case 11:
        b.bodyTime = loopOver(t, b.bodyLength);
        break;
    case 12:
        if (t > m_namedLengths[kRecover])
        {
            ReturnToIdle(0.0f);
            // Set after the return to idle, so the acting is taken at the idle's first choice,
            // provided it is not this creature's own turn, when IdleTick drops the request.
            if (GetConditionFlag(kTookFallDamage) && IsSimulated() == 0)
                b.requestedActing = kGroup_TookFallingDamage;
        }
        else
            b.bodyTime = t;
        break;
    case 13:
        m_clipResetPending = 1;
        m_gadgetClipClear = 1;
        HolsterGadget();
        SkidTick();
        b.bodyTime = t > m_namedLengths[kSkid] ? 0.0f : t;
        break;
    case 14:
        b.bodyTime = loopOver(t, m_namedLengths[kNinjarope]);
        break;
    case 15:
        b.bodyTime = loopOver(t, m_namedLengths[kTarzan]);
        break;
    case 16:
        SurrenderTick(t);
        break;
    case 18:
        b.bodyTime = t > m_namedLengths[kElectrocuted] ? 0.0f : t;
        break;
    case 19:
        b.bodyTime = loopOver(t, m_namedLengths[kUnderWater]);
        break;
    case 21:
        b.bodyTime = t > b.bodyLength ? 0.0f : t;
        break;
    case 22:
        if (t > m_namedLengths[kSkid])
            ReturnToIdle(t);
        else
            b.bodyTime = t;
        break;
    case 23:
        // The test includes equality, so a length of 0 holds the time at 0.
        b.bodyTime = t >= m_state23Length ? 0.0f : t;
        break;
    default: // 17, 20
        b.bodyTime = t;
        break;
    }
    // A clip's speech goes out once. It is marked as sent even when there is no speech manager, so
    // it is not tried again on later frames.
    if (b.bodySpeechSent == 0 && b.bodySpeech != -1)
    {
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get(); speech != nullptr)
            speech->Say(GetSkurlIndex(), b.bodySpeech, 0);
        b.bodySpeechSent = 1;
    }
}

void SkurlPoser::ReturnToIdle(float time)
{
    // Entered as idle afresh (the gadget may come out), but with the record as it was, so the
    // idle's first choice comes on the next frame.
    Block& b = m_block;
    const int32_t clip = b.bodyClip;
    const float weight = b.bodyWeight, speed = b.bodySpeed, length = b.bodyLength;
    const int32_t speech = b.bodySpeech;
    const uint8_t sent = b.bodySpeechSent;
    // Set before the request, because SetAnimState refuses idle from 12 and 22, and ignores a
    // simulated poser altogether. With 0 as the previous state it also takes the plain idle
    // branch, which lets the gadget out. After a recover the restored length is 0, so a frame of
    // 0.02 seconds already exceeds it and IdleTick chooses.
    b.bodyState = 0;
    SetAnimState(0);
    b.bodyClip = clip;
    b.bodyWeight = weight;
    b.bodySpeed = speed;
    b.bodyLength = length;
    b.bodySpeech = speech;
    b.bodySpeechSent = sent;
    b.bodyTime = time;
}

// Runs in three stages: it waits out a landing or skid stop, then plays the current clip to its
// end, and only then chooses the next one. The choice goes from plain breathing to requested
// acting to timed acting.
void SkurlPoser::IdleTick(float dt)
{
    Block& b = m_block;
    const float now = Now();
    // With a landing at 10.0 and a clip of 0.4 seconds, the idle is held until 10.4. The clip
    // moves at normal speed here, not at bodySpeed, and stops at its end.
    const bool landing = b.landStart != 0.0f && now < b.landStart + m_namedLengths[kLand];
    const bool stopping = b.skidStopStart != 0.0f && now < b.skidStopStart + m_namedLengths[kSkidToStand];
    if (landing || stopping)
    {
        const float length = landing ? m_namedLengths[kLand] : m_namedLengths[kSkidToStand];
        b.bodyTime = b.bodyTime + dt < length ? b.bodyTime + dt : length;
        b.gadgetAllowed = 0;
        return;
    }
    if (b.idleFirstFrame != 0)
    {
        b.idleFirstFrame = 0;
        GadgetMayComeOut();
    }
    const float t = b.bodyTime + b.bodySpeed * dt;
    if (t <= b.bodyLength)
    {
        b.bodyTime = t;
        return;
    }
    const bool low = GetConditionFlag(kLowHealth);
    const bool poisoned = GetConditionFlag(kPoisoned);
    GroupEntry entry = ChooseEntry(low ? kGroup_LowHealthBreathe : kGroup_Breathe);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The creature whose turn it is only breathes, and a request still waiting is discarded, not
    // saved for after the turn.
    if (turn != nullptr && turn->GetCurrentSkurl() == GetSkurlIndex())
        b.requestedActing = -1;
    else if (b.requestedActing != -1)
    {
        entry = ChooseEntry(b.requestedActing >= 0 && b.requestedActing < int32_t(kGroups) ? b.requestedActing
                                                                                           : kGroup_Breathe);
        b.requestedActing = -1;
    }
    else if (b.actingDue == 0.0f || now > b.actingDue)
    {
        const int32_t group = poisoned && low ? kGroup_LowHealthPoisonedIdles
                              : poisoned      ? kGroup_PoisonedIdles
                              : low           ? kGroup_LowHealthBreathe
                                              : kGroup_RandomIdles;
        entry = ChooseEntry(group);
        const SkurlPoserTuning::Values& tuning = SkurlPoserTuning::Get();
        // The wait counts from the end of the acting clip. At time 20, with a 3 second clip,
        // limits of 5 and 9 and a draw of 0.5, the next one is due after 20 + 3 + 5 + 2 = 30.
        b.actingDue = now + entry.length + tuning.actingRandomTimeMin +
                      NextRandom(group) * (tuning.actingRandomTimeMax - tuning.actingRandomTimeMin);
    }
    // Only a real change goes into the fade list. If the same clip comes up again it starts over
    // from 0 with the length it had.
    if (entry.clip != b.bodyClip)
    {
        AddToFadeList(b.bodyClip);
        b.bodyClip = entry.clip;
        b.bodyLength = entry.length;
        b.bodySpeech = entry.speechEvent;
    }
    else if (entry.length == 0.0f)
    {
        // an empty group: the clip stays and ends at once, without speech
        b.bodyLength = 0.0f;
        b.bodySpeech = entry.speechEvent;
    }
    b.bodyTime = 0.0f;
    b.bodySpeechSent = 0;
}

void SkurlPoser::WalkTick(float dt)
{
    Block& b = m_block;
    // Eases the weight towards 1, but by no more than dt a frame. From 0 with dt 0.02 the formula
    // gives 0.2 / 1.2 = 0.167, which is cut to 0.02, so the walk takes the better part of a second
    // to blend in.
    float weight = (10.0f * dt + b.bodyWeight) / (10.0f * dt + 1.0f);
    if (weight - b.bodyWeight > dt)
        weight = b.bodyWeight + dt;
    else if (b.bodyWeight - weight > dt)
        weight = b.bodyWeight - dt;
    b.bodyWeight = weight;
    const float length = m_namedLengths[kWalk];
    float t = b.bodyTime + b.bodySpeed * dt;
    if (length > 0.0f)
        TakeWholePeriods(&t, length);
    else
        t = 0.0f;
    b.bodyTime = t;
    // The sound runs on its own clock, scaled by the walking speed: with a loop of 0.5 at speed 2
    // it repeats every 0.25 seconds, whatever the length of the walk clip.
    b.walkSoundClock += b.bodySpeed * dt;
    const float loop = SkurlPoserTuning::Get().walkSoundLoopTime;
    if (loop > 0.0f && b.walkSoundClock >= loop)
    {
        TakeWholePeriods(&b.walkSoundClock, loop);
        if (m_walkSound != nullptr && IsSimulated() == 0)
        {
            m_walkSound->Stop(0);
            m_walkSound->PlayAt(b.position[0], b.position[1], 0);
        }
    }
    else if (m_walkSound != nullptr)
        m_walkSound->SetPosition(b.position[0], b.position[1]);
}

// ---- the render side ----

void SkurlPoser::LeaveAppliedState(XMeshInstance* mesh)
{
    Block& b = m_block;
    switch (m_drawnState)
    {
    case 0:
        // Requests such as dying or state 18 list the idle's clip through AddToFadeList, and this
        // is where its weight comes off when the idle is left.
        for (int32_t& slot : m_drawnFades)
        {
            SetClipWeight(mesh, slot, 0.0f);
            slot = -1;
        }
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        for (Named clip : {kJump, kJumpUp, kForwardflip, kBackflip})
            PlayClip(mesh, m_named[clip], b.bodyTime, 0.0f);
        break;
    case 9:
    case 12:
    case 14:
    case 15:
    case 18:
    case 22:
        SetClipWeight(mesh, m_named[StateClip(m_drawnState)], 0.0f);
        break;
    default:
        break;
    }
    m_drawnState = b.bodyState;
}

// Clears clip by clip, unlike ResetAllAnims, so clips outside these lists, such as the tail's,
// keep their weight.
void SkurlPoser::FullClipReset(XMeshInstance* mesh)
{
    for (Named clip : {kWalk, kFall, kBreathe, kJump, kJumpStart, kLand, kSkidToStand, kBackflip, kForwardflip,
                       kSkid, kNinjarope, kTarzan})
        SetClipWeight(mesh, m_named[clip], 0.0f);
    for (const std::vector<GroupEntry>& group : m_groups)
    {
        for (const GroupEntry& entry : group)
            SetClipWeight(mesh, entry.clip, 0.0f);
    }
    for (int32_t tint : m_tints)
        SetClipWeight(mesh, tint, 0.0f);
    SetClipWeight(mesh, m_named[kBlastflight], 0.0f);
}

void SkurlPoser::ApplyIdle()
{
    Block& b = m_block;
    XMeshInstance* mesh = m_mesh.Get();
    // In phase 12 the body plays its own idle clip even if the gadget mesh is still wanted.
    const bool holsteredWithMesh = b.gadgetPhase == 12 && m_gadgetMesh != nullptr;
    if (m_bodyReapply != 0)
    {
        m_bodyReapply = 0;
        PlayClip(mesh, b.bodyClip, b.bodyTime, 1.0f);
        for (int32_t clip : m_gadgetFade)
            SetClipWeight(mesh, clip, 0.0f);
        m_gadgetFade.clear();
    }
    else if (!IsGadgetMeshWanted() || holsteredWithMesh)
    {
        PlayClip(mesh, b.bodyClip, b.bodyTime, 1.0f);
        for (int32_t& slot : m_drawnFades)
        {
            // A clip can be in the fade list and be the current one again. Without this test the
            // weight of 1 just given to it would be set back to 0.
            if (slot != b.bodyClip)
                PlayClip(mesh, slot, 0.0f, 0.0f);
            slot = -1;
        }
    }
    else
    {
        // the gadget's phase clips pose the body
        for (const std::vector<GroupEntry>& group : m_groups)
        {
            for (const GroupEntry& entry : group)
                SetClipWeight(mesh, entry.clip, 0.0f);
        }
        for (int32_t& slot : m_drawnFades)
            slot = -1;
    }
    PlayClip(mesh, m_tailClips[0], b.tailTime, 1.0f);
    PlayClip(mesh, m_tailClips[1], b.tailTime, 1.0f);
}

void SkurlPoser::ApplyBody()
{
    Block& b = m_block;
    XMeshInstance* mesh = m_mesh.Get();
    // Leaves before any pending flag is consumed, so a reset asked for while there is no mesh is
    // still carried out when one appears.
    if (mesh == nullptr)
        return;
    if (m_wholeMeshReset != 0)
    {
        m_wholeMeshReset = 0;
        mesh->ResetAllAnims();
    }
    UpdatePlunger(mesh);
    if (m_drawnState != b.bodyState)
        LeaveAppliedState(mesh);
    const float t = b.bodyTime;
    switch (b.bodyState)
    {
    case 0:
        ApplyIdle();
        break;
    case 1:
        PlayClip(mesh, m_named[kWalk], t, b.bodyWeight);
        PlayClip(mesh, m_tailClips[0], b.tailTime, 1.0f);
        PlayClip(mesh, m_tailClips[1], b.tailTime, 1.0f);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 12:
    case 13:
    case 16:
    case 18:
    case 22:
        PlayClip(mesh, m_named[StateClip(b.bodyState)], t, 1.0f);
        break;
    case 9:
    {
        // The angle is added to a copy and the block's rotation stays as it was, so it does not
        // build up from one render to the next.
        const XVector3f turned{m_block.rotation[0], m_block.rotation[1], m_block.rotation[2] + b.blastAngle};
        mesh->SetRotation(turned, 0);
        PlayClip(mesh, m_named[kBlastflight], t, 1.0f);
        break;
    }
    case 10:
    case 11:
    case 21:
        PlayClip(mesh, b.bodyClip, t, 1.0f);
        break;
    case 14:
    case 15:
        PlayClip(mesh, m_named[StateClip(b.bodyState)], t, 1.0f);
        SetClipWeight(mesh, m_phaseClips[3], 0.0f);
        SetClipWeight(mesh, m_phaseClips[5], 0.0f);
        // The cast below holds only for a resource of mesh type, so other kinds of gadget are left
        // out. The gadget's clip gets the same time as the body's, which keeps the two in step.
        if (m_gadgetMesh != nullptr && m_gadgetMesh->GetResourceType() == kResourceType_Mesh)
        {
            XMeshInstance* gadget = static_cast<XMeshInstance*>(m_gadgetMesh.Get());
            SetClipWeight(gadget, m_gadgetMeshClips[3], 0.0f);
            PlayClip(gadget, m_gadgetMeshClips[5], t, 1.0f);
        }
        break;
    case 23:
        if (m_state23Clip != 0)
            PlayClip(mesh, m_state23Clip, t, 1.0f);
        break;
    default: // 7, 17, 19, 20
        break;
    }
}
