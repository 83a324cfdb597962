// The low-level system handle: the mixer under a Studio system, owned by it and gone with it.
// It takes the output format before initialisation, suspends and resumes the mixer and opens
// stream files (the sample banks) as streams.
#pragma once

#include "audio/AudioKit.h"

class AudioStream;

class AudioCore : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    // Only before the owning Studio system is initialised; 0 means the kit's default.
    AudioResult SetSoftwareFormat(int32_t sampleRate, int32_t speakerMode, int32_t rawSpeakers) const;
    AudioResult GetSoftwareFormat(int32_t* sampleRate, int32_t* speakerMode, int32_t* rawSpeakers) const;
    AudioResult MixerSuspend() const;
    AudioResult MixerResume() const;
    AudioResult IsMixerSuspended(bool* suspended) const;
    // A stream file of the kit's own format. Non-blocking mode answers at once and the stream
    // reports its progress through GetOpenState; blocking mode fails when it cannot complete.
    AudioResult CreateStream(const char* path, uint32_t mode, void* extraInfo, AudioStream* out) const;
};
