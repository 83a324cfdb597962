// The interface of an animation scheduler: plays the clips of one animation instance over
// time. Callers ask for a clip now or after a delay, once or looping, at a speed and with a
// blend time; every frame SetTime and Update cross-fade, wrap, end and evaluate.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

class IXAnimInstance;

extern const IID IID_IXAnimScheduler;

// One scheduled animation, as stored.
struct XAnimRecord
{
    uint32_t Bits = 0;      // kAnimRecord_* fields
    float Start = 0.0f;     // scheduler time at which clip time 0 plays
    float End = 0.0f;       // scheduler time at which the clip's duration is reached
    float FadeStart = 0.0f; // the current fade
    float FadeEnd = 0.0f;
};

constexpr uint32_t kAnimRecord_ClipMask = 0x3FF;
constexpr uint32_t kAnimRecord_Loop = 0x400;
constexpr uint32_t kAnimRecord_CallerFlag = 0x800; // stored, never consulted
constexpr uint32_t kAnimRecord_ManualWeight = 0x1000;
constexpr uint32_t kAnimRecord_StateShift = 13;
constexpr uint32_t kAnimRecord_StateMask = 0xE000;
constexpr uint32_t kAnimRecord_IdShift = 16;

constexpr uint32_t kAnimState_FadingIn = 1;
constexpr uint32_t kAnimState_FadingOut = 2;
constexpr uint32_t kAnimState_Playing = 3;

// Play's answer when nothing was scheduled.
constexpr uint32_t kAnimNoId = 0xFFFFFFFF;
// Stop's two special ids.
constexpr int32_t kAnimStopAll = -1;
constexpr int32_t kAnimStopQueued = -2;

class IXAnimScheduler : public IXTypedObject
{
public:
    // The instance must have its library; every clip weight of it becomes 0.
    virtual HRESULT SetAnimInstance(IXAnimInstance* instance) = 0;
    // The new animation's id, or kAnimNoId: for a clip not below the library's clip count or
    // above 1023, a speed of 0, no instance, or a negative delay behind an endless queue. A
    // negative delay starts after the queue; a negative blend lasts until then.
    virtual uint32_t Play(uint32_t clip, uint32_t loop, uint32_t callerFlag, uint32_t manualWeight,
                          float delay, float speed, float blend) = 0;
    // No reference added.
    virtual IXAnimInstance* GetAnimInstance() = 0;
    // The instance's Evaluate status; E_FAIL without an instance.
    virtual HRESULT Update() = 0;
    virtual HRESULT SetTime(float time) = 0;
    // Seconds until the animation ends (0 when unknown); false when it loops.
    virtual bool GetRemainingTime(uint32_t id, float* seconds) = 0;
    // Seconds until everything playing and queued has ended; false when a loop makes it endless.
    virtual bool GetQueueRemainingTime(float* seconds) = 0;
    virtual bool IsScheduled(uint32_t id) = 0;
    virtual bool IsActive(uint32_t id) = 0;
    // 1 when an animation with that id was found.
    virtual uint32_t SetLooping(uint32_t id, bool on) = 0;
    // kAnimStopQueued drops the queue, kAnimStopAll everything (every weight 0), an id that
    // animation; 1 only when an animation was stopped by id.
    virtual uint32_t Stop(int32_t id) = 0;
    // Playing animations first, then queued ones; null when none has the id.
    virtual const XAnimRecord* FindAnimation(uint32_t id) = 0;
};
