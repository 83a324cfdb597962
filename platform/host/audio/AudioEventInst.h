// An event instance handle: one playing (or ready) copy of an event, owned by whoever created
// it until Release, after which the kit destroys it once it has stopped. Its callback is called
// from the Studio system's Update. AudioParam is the handle of one of its parameters.
#pragma once

#include "audio/AudioKit.h"

class AudioEventDesc;
class AudioParam;

class AudioEventInst : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    // Starting a playing instance restarts it; an event that cannot start reports it through
    // the start-failed callback.
    AudioResult Start() const;
    AudioResult Stop(int32_t stopMode) const;
    // Destroyed once stopped (at the next Update at the earliest).
    AudioResult Release() const;
    AudioResult SetCallback(AudioEventCallback callback, uint32_t typeMask) const;
    AudioResult Get3DAttributes(Audio3DAttributes* out) const;
    AudioResult Set3DAttributes(const Audio3DAttributes& attributes) const;
    AudioResult GetParameter(const char* name, AudioParam* out) const;
    AudioResult GetParameterByIndex(int32_t index, AudioParam* out) const;
    AudioResult GetParameterCount(int32_t* count) const;
    AudioResult SetProperty(int32_t index, float value) const;
    AudioResult GetProperty(int32_t index, float* value) const;
    AudioResult GetPlaybackState(int32_t* state) const;
    AudioResult SetPaused(bool paused) const;
    AudioResult GetPaused(bool* paused) const;
    AudioResult SetVolume(float volume) const;
    AudioResult GetVolume(float* volume) const;
    AudioResult SetPitch(float pitch) const;
    AudioResult GetPitch(float* pitch) const;
    AudioResult TriggerCue() const;
    AudioResult GetCueCount(int32_t* count) const;
    AudioResult GetDescription(AudioEventDesc* out) const;
    AudioResult IsReleased(bool* released) const;
};

class AudioParam : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    // Clamped to the parameter's range.
    AudioResult SetValue(float value) const;
    AudioResult GetValue(float* value) const;
    AudioResult GetDescription(AudioParamDesc* out) const;
};
