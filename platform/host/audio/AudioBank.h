// A bank handle: one loaded bank file with its events and buses, owned by its Studio system
// until Unload. Its loading state stays "loading" while its sample data loads; unloading it
// destroys its events and their instances.
#pragma once

#include "audio/AudioKit.h"

class AudioEventDesc;

class AudioBank : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    AudioResult LoadSampleData() const;
    // Each call while loading is one step of the sample load.
    AudioResult GetLoadingState(int32_t* state) const;
    AudioResult UnloadSampleData() const;
    AudioResult Unload() const;
    AudioResult GetEventCount(int32_t* count) const;
    // At most capacity descriptions, in file order.
    AudioResult GetEventList(AudioEventDesc* array, int32_t capacity, int32_t* count) const;
    AudioResult SetUserData(void* data) const;
    AudioResult GetUserData(void** data) const;
    AudioResult GetPath(std::string* path) const;
};
