// The mesh's four animation channels: choosing a channel, the operations on the channel that
// holds an animation, the per-step advance with its end handling by play mode, and handing the
// channels to the instance.
#include <cstring>

#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XMathFunctions.h"
#include "XSAnim/IXAnimClipLibrary.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
constexpr float kPi = 3.14159265358979323846f;
} // namespace

// Returns the first channel holding the animation, or -1 if none does. An empty channel stores -1,
// so index -1 finds the first empty channel.
int32_t BaseMesh::ChannelOf(int32_t index) const
{
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        if (m_block.channelAnimation[c] == index)
            return int32_t(c);
    }
    return -1;
}

// An animation that has a channel keeps it, so setting it again doesn't spread it over two.
// Otherwise the lowest channel that is empty or not started is taken, and -1 means that the four
// are busy.
int32_t BaseMesh::ChooseChannel(int32_t index) const
{
    if (const int32_t held = ChannelOf(index); held >= 0)
        return held;
    if (m_block.channelAnimation[0] == -1)
        return 0;
    // With channels 0 and 1 started, 2 holding a stopped animation and 3 empty, the answer is 2: a
    // stopped animation gives up its channel before a later empty one is used.
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        if (m_block.channelStarted[c] == 0)
            return int32_t(c);
        if (c + 1 < kChannels && m_block.channelAnimation[c + 1] == -1)
            return int32_t(c + 1);
    }
    return -1;
}

void BaseMesh::FreeChannel(uint32_t c)
{
    m_block.channelFlags[c] = 0;
    m_block.channelAnimation[c] = -1;
    m_block.channelTime[c] = 0.0f;
    m_block.channelSpeed[c] = 0.0f;
    m_block.channelLength[c] = 0.0f;
    m_block.channelMode[c] = kPlayOnce;
    m_block.channelDirection[c] = 0;
    m_block.channelStarted[c] = 0;
    m_block.channelLoops[c] = 0;
}

// Notes an animation whose weight HandChannelsToInstance must set to zero. A repeated index is
// kept once, and one that comes when the list is full is dropped.
void BaseMesh::AddStopped(int32_t index)
{
    for (uint32_t i = 0; i < m_stoppedCount; ++i)
    {
        if (m_stopped[i] == index)
            return;
    }
    if (m_stoppedCount < kMaxStopped)
        m_stopped[m_stoppedCount++] = index;
}

// Prepares a channel without starting it: StartAnimation must follow before AdvanceChannels moves
// it. Setting an animation that is already playing reuses its channel and stops it.
void BaseMesh::SetAnimationByIndex(int32_t animation, bool loop, bool extra, uint32_t playMode, uint32_t direction,
                                   float speed, float startTime)
{
    if (animation == -1)
        return;
    const int32_t chosen = ChooseChannel(animation);
    if (chosen < 0)
        return;
    const uint32_t c = uint32_t(chosen);
    m_block.channelAnimation[c] = animation;
    m_block.channelTime[c] = startTime;
    m_block.channelSpeed[c] = speed;
    // Without a clip library the length can't be looked up, so the channel keeps the one it had.
    if (m_clips != nullptr)
        m_block.channelLength[c] = GetAnimationLength(animation);
    m_block.channelLoops[c] = 0;
    m_block.channelStarted[c] = 0;
    m_block.channelDirection[c] = direction;
    // The loop argument wins over playMode. SetAnimationPlayMode later changes the mode alone and
    // not the kChannelLooping flag that IsAnimationLooping reads.
    m_block.channelMode[c] = loop ? kPlayLoop : playMode;
    m_block.channelFlags[c] = (loop ? kChannelLooping : 0u) | (extra ? kChannelExtra : 0u);
}

int32_t BaseMesh::SetAnimationByName(const char* name, bool loop, bool extra, uint32_t playMode, uint32_t direction,
                                     float speed, float startTime)
{
    const int32_t index = FindAnimation(name);
    SetAnimationByIndex(index, loop, extra, playMode, direction, speed, startTime);
    return index;
}

int32_t BaseMesh::FindAnimation(const char* name) const
{
    if (m_clips == nullptr || name == nullptr)
        return -1;
    const uint32_t count = m_clips->GetHeader()->ClipCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (std::strcmp(m_clips->GetClip(i)->Name, name) == 0)
            return int32_t(i);
    }
    return -1;
}

bool BaseMesh::HasAnimation(int32_t index) const
{
    return m_clips != nullptr && index >= 0 && uint32_t(index) < m_clips->GetHeader()->ClipCount;
}

int32_t BaseMesh::GetAnimationIndex(const char* name) const
{
    if (m_instance == nullptr)
        return FindAnimation(name);
    uint32_t index = 0;
    return name != nullptr && SUCCEEDED(m_instance->FindAnimIndex(name, &index)) ? int32_t(index) : -1;
}

float BaseMesh::GetAnimationLength(int32_t index) const
{
    if (m_clips == nullptr || index < 0 || uint32_t(index) >= m_clips->GetHeader()->ClipCount)
        return 0.0f;
    return m_clips->GetClip(uint32_t(index))->Duration;
}

float BaseMesh::GetAnimationLengthByName(const char* name) const
{
    return GetAnimationLength(FindAnimation(name));
}

// The -1 test comes first, so -1 gives 0 with or without an instance. While there is no instance,
// other indices answer a fixed 10.
float BaseMesh::GetInstanceAnimationLength(int32_t index) const
{
    if (index == -1)
        return 0.0f;
    if (m_instance == nullptr)
        return 10.0f;
    return index < 0 ? 0.0f : m_instance->GetClipLength(uint32_t(index));
}

// Plays from time zero, whatever start time the channel was set with. An animation that has no
// channel is ignored.
void BaseMesh::StartAnimation(int32_t index)
{
    if (const int32_t c = ChannelOf(index); c >= 0)
    {
        m_block.channelStarted[c] = 1;
        m_block.channelTime[c] = 0.0f;
        m_block.channelLoops[c] = 0;
    }
}

// The animation is listed as stopped even when no channel holds it, so its weight on the instance
// is still due to go to zero. A channel that holds it keeps it and can be started again.
void BaseMesh::StopAnimation(int32_t index)
{
    AddStopped(index);
    if (const int32_t c = ChannelOf(index); c >= 0)
    {
        m_block.channelStarted[c] = 0;
        m_block.channelTime[c] = 0.0f;
        m_block.channelLoops[c] = 0;
    }
}

void BaseMesh::StopAnimationByName(const char* name)
{
    if (const int32_t index = FindAnimation(name); index != -1)
        StopAnimation(index);
}

// Marks the channel empty by its index alone. Its other fields, the started mark included, stay
// until the channel is set again.
void BaseMesh::ClearAnimationChannel(int32_t index)
{
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        if (m_block.channelAnimation[c] == index)
            m_block.channelAnimation[c] = -1;
    }
}

void BaseMesh::ResetAnimations()
{
    m_dirty |= kDirtyStopAnimation | kDirtyClearWeights;
    for (uint32_t c = 0; c < kChannels; ++c)
        FreeChannel(c);
}

void BaseMesh::ClearAnimationChannels()
{
    m_dirty |= kDirtyStopAnimation;
    for (uint32_t c = 0; c < kChannels; ++c)
        FreeChannel(c);
}

void BaseMesh::SetAnimationSpeed(int32_t index, float speed)
{
    if (const int32_t c = ChannelOf(index); c >= 0)
        m_block.channelSpeed[c] = speed;
}

// Pausing sets the speed to zero but leaves the channel started, so the pose at this time is still
// handed over.
void BaseMesh::SetAnimationTime(bool pause, int32_t index, float time)
{
    if (const int32_t c = ChannelOf(index); c >= 0)
    {
        m_block.channelTime[c] = time;
        if (pause)
            m_block.channelSpeed[c] = 0.0f;
    }
}

float BaseMesh::GetAnimationTime(int32_t index) const
{
    const int32_t c = ChannelOf(index);
    if (c < 0 || m_block.channelStarted[c] == 0)
        return 0.0f;
    if (m_block.channelDirection[c] == 0)
        return m_block.channelLength[c] - m_block.channelTime[c];
    return m_block.channelTime[c];
}

float BaseMesh::GetChannelTime(int32_t index) const
{
    const int32_t c = ChannelOf(index);
    return c >= 0 ? m_block.channelTime[c] : 0.0f;
}

void BaseMesh::SetAnimationPlayMode(int32_t index, uint32_t mode)
{
    if (const int32_t c = ChannelOf(index); c >= 0)
        m_block.channelMode[c] = mode;
}

bool BaseMesh::IsAnimationPlaying(int32_t index) const
{
    // ChannelOf(-1) would find an empty channel, and ClearAnimationChannel can leave one marked as
    // started, so -1 is refused first.
    return index != -1 && IsAnimationStarted(index);
}

bool BaseMesh::IsAnimationStarted(int32_t index) const
{
    const int32_t c = ChannelOf(index);
    return c >= 0 && m_block.channelStarted[c] != 0;
}

bool BaseMesh::IsAnimationLooping(int32_t index) const
{
    const int32_t c = ChannelOf(index);
    return c >= 0 && (m_block.channelFlags[c] & kChannelLooping) != 0;
}

bool BaseMesh::IsAnyAnimationPlaying() const
{
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        if (m_block.channelAnimation[c] != -1 && m_block.channelStarted[c] != 0)
            return true;
    }
    return false;
}

bool BaseMesh::HasAnyAnimation() const
{
    for (int32_t animation : m_block.channelAnimation)
    {
        if (animation != -1)
            return true;
    }
    return false;
}

// Maps radians to the range 0 to 2, where 2 is a full turn, for channels in kPlayExternal mode. An
// angle of -pi/2 becomes 3pi/2 and gives 1.5. One turn is added at most, so angles below -2pi end
// at 0.
void BaseMesh::SetExternalParameterFromAngle(float angle)
{
    if (angle < 0.0f)
        angle += 2.0f * kPi;
    float value = angle / kPi;
    // A NaN angle lands on 0 rather than in the block.
    if (!(value >= 0.0f))
        value = 0.0f;
    m_block.externalParameter = value > 2.0f ? 2.0f : value;
}

void BaseMesh::PlayInstanceAnimation(int32_t index, float time, float weight)
{
    if (m_instance != nullptr && index >= 0)
        m_instance->SetAnimPose(uint32_t(index), time, weight);
}

void BaseMesh::ReloadAnimationSet()
{
    // Dropped first, so an empty name, a failed search or a resource that isn't a mesh leaves no
    // clips. The type test makes the static_cast below valid.
    m_clips.Reset();
    IXBaseResourceDescriptor* found = m_meshName[0] == 0 ? nullptr : FindGraphicalResource(m_meshName);
    if (found != nullptr && found->GetResourceType() == kResourceType_Mesh)
        m_clips.Attach(static_cast<XMeshDescriptor*>(found)->GetAnimClipLibrary());
}

// Moves started channels by one logic step, or by nothing when withStep is false; the end handling
// runs in both cases. The times change in the block, and HandChannelsToInstance poses the instance
// from them.
void BaseMesh::AdvanceChannels(bool withStep)
{
    Block& b = m_block;
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        if (b.channelAnimation[c] == -1 || b.channelStarted[c] == 0)
            continue;
        if (b.channelMode[c] == kPlayExternal)
        {
            b.channelTime[ChannelOf(b.channelAnimation[c])] = b.externalParameter;
            continue;
        }
        const float d = withStep ? kLogicStep * b.channelSpeed[c] : 0.0f;
        const uint32_t direction = b.channelDirection[c];
        if (direction == 1)
            b.channelTime[c] -= d;
        else if (direction == 0)
            b.channelTime[c] += d;
        // A zero, negative or NaN speed skips the end handling, so an animation paused at its last
        // frame is neither ended nor wrapped.
        if (!(b.channelSpeed[c] > 0.0f))
            continue;
        const bool forward = direction == 0;
        const bool backward = direction == 1;
        const bool atEnd = forward && b.channelTime[c] >= b.channelLength[c];
        const bool atStart = backward && b.channelTime[c] <= 0.0f;
        switch (b.channelMode[c])
        {
        case kPlayOnce:
        case kPlayHold:
            if (atEnd)
                b.channelTime[c] = b.channelLength[c];
            if (atStart)
                b.channelTime[c] = 0.0f;
            // kPlayHold stays started at the clamped time, so its last pose goes on being handed
            // over. kPlayOnce ends: it goes on the stopped list, and its channel keeps the
            // animation, ready to be started again, now forward.
            if (b.channelMode[c] == kPlayOnce && (atEnd || atStart))
            {
                if (m_stoppedCount < kMaxStopped)
                    m_stopped[m_stoppedCount++] = b.channelAnimation[c];
                b.channelStarted[c] = 0;
                b.channelTime[c] = 0.0f;
                b.channelLoops[c] = 0;
                b.channelDirection[c] = 0;
                b.channelMode[c] = kPlayOnce;
            }
            break;
        // The direction turns but the overshoot stays, and the next step runs back through it.
        // With length 1.0 and step 0.4, a time of 0.8 goes to 1.2 and then back to 0.8.
        case kPlayPingPong:
            if (atEnd)
                b.channelDirection[ChannelOf(b.channelAnimation[c])] = 1;
            if (atStart)
                b.channelDirection[ChannelOf(b.channelAnimation[c])] = 0;
            break;
        // The wrap goes exactly to the other end and drops the overshoot: with length 1.0, a time
        // of 1.2 becomes 0, not 0.2.
        case kPlayLoop:
            if (atEnd)
                b.channelTime[c] = 0.0f;
            if (atStart)
                b.channelTime[c] = b.channelLength[c];
            if (atEnd || atStart)
                ++b.channelLoops[c];
            break;
        default:
            break;
        }
    }
}

// Stopped animations go first and started channels second, so one stopped and started again
// between two hand-overs ends with weight 1 and not 0. Needs an instance.
void BaseMesh::HandChannelsToInstance()
{
    // An index a loaded block names outside the instance's animations plays nothing.
    const uint32_t count = m_instance->GetAnimCount();
    for (uint32_t i = 0; i < m_stoppedCount; ++i)
    {
        if (m_stopped[i] >= 0 && uint32_t(m_stopped[i]) < count)
            m_instance->SetClipWeight(uint32_t(m_stopped[i]), 0.0f);
    }
    for (uint32_t c = 0; c < kChannels; ++c)
    {
        const int32_t animation = m_block.channelAnimation[c];
        if (animation >= 0 && uint32_t(animation) < count && m_block.channelStarted[c] != 0)
            m_instance->SetAnimPose(uint32_t(animation), m_block.channelTime[c], 1.0f);
    }
    m_stoppedCount = 0;
}

// The first call looks the animation up by name and stores the result, a failure included, so
// later calls don't search again. Needs an instance.
void BaseMesh::StartIdleAnimation()
{
    if (m_idleAnimation == kIdleNone)
        return;
    if (m_idleAnimation == kIdleUnknown)
    {
        uint32_t index = 0;
        const bool paper = m_instance->GetPaperClipInstance() != nullptr;
        if (paper && SUCCEEDED(m_instance->FindAnimIndex("Breathe", &index)))
            m_idleAnimation = int32_t(index);
        else if (SUCCEEDED(m_instance->FindAnimIndex("Base", &index)))
            m_idleAnimation = int32_t(index);
        else
            m_idleAnimation = kIdleNone;
        if (m_idleAnimation == kIdleNone)
            return;
    }
    m_instance->SetAnimPose(uint32_t(m_idleAnimation), 0.0f, 1.0f);
}
