// A bus handle: a mixing bus a loaded bank declares, alive while any loaded bank declares it.
// Events route to a bus by path; stopping a bus stops the instances routed to it or to the
// buses below it (the master bus reaches every event).
#pragma once

#include "audio/AudioKit.h"

class AudioBus : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    AudioResult SetVolume(float volume) const;
    AudioResult GetVolume(float* volume) const;
    AudioResult SetPaused(bool paused) const;
    AudioResult GetPaused(bool* paused) const;
    AudioResult StopAllEvents(int32_t stopMode) const;
};
