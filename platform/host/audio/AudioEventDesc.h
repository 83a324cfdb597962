// An event description handle: one event of a loaded bank (its path, length, whether it is a
// one-shot and 3D, its parameters), owned by the bank. It makes the instances that play it.
#pragma once

#include "audio/AudioKit.h"

class AudioEventInst;

class AudioEventDesc : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    AudioResult CreateInstance(AudioEventInst* out) const;
    // Stops every instance at once and releases it.
    AudioResult ReleaseAllInstances() const;
    AudioResult GetInstanceCount(int32_t* count) const;
    // Milliseconds of the timeline.
    AudioResult GetLength(int32_t* length) const;
    // The path and its terminator; retrieved (optional) gets the bytes needed.
    AudioResult GetPath(char* buffer, int32_t size, int32_t* retrieved) const;
    AudioResult IsOneshot(bool* oneshot) const;
    AudioResult Is3D(bool* is3D) const;
    AudioResult GetParameterCount(int32_t* count) const;
    AudioResult GetParameterByIndex(int32_t index, AudioParamDesc* out) const;
};
