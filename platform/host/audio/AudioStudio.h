// The Studio system handle: the kit's top object, made by Create and owned by whoever made it
// until Release. It loads bank files, finds events and buses by path, holds the listeners and
// moves every event instance along on Update, firing their callbacks there. Its clock follows
// real time unless a test switches it to manual steps.
#pragma once

#include "audio/AudioKit.h"

class AudioBank;
class AudioBus;
class AudioCore;
class AudioEventDesc;

class AudioStudio : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    // A new system with its low-level system; refuses a header version other than the kit's.
    static AudioResult Create(AudioStudio* out, uint32_t headerVersion);

    AudioResult GetCoreSystem(AudioCore* out) const;
    AudioResult Initialise(int32_t maxChannels, uint32_t studioFlags, uint32_t coreFlags,
                           void* extraDriverData) const;
    // 1 to 8 listeners.
    AudioResult SetNumListeners(int32_t count) const;
    AudioResult GetNumListeners(int32_t* count) const;
    AudioResult SetListenerAttributes(int32_t listener, const Audio3DAttributes& attributes) const;
    AudioResult GetListenerAttributes(int32_t listener, Audio3DAttributes* out) const;
    // Advances the clock, moves instances between states, destroys released stopped ones and
    // then calls the callbacks that became due, outside the kit's lock.
    AudioResult Update() const;
    // A bank file of the kit's own format; loading the same path twice is refused.
    AudioResult LoadBankFile(const char* path, uint32_t flags, AudioBank* out) const;
    AudioResult GetEvent(const char* path, AudioEventDesc* out) const;
    AudioResult GetBus(const char* path, AudioBus* out) const;
    AudioResult UnloadAll() const;
    // Destroys the system and everything it made.
    AudioResult Release() const;

    // ---- host additions for tests ----
    // Manual: the clock moves only by AdvanceClock; otherwise by real time between updates.
    AudioResult SetManualClock(bool manual) const;
    AudioResult AdvanceClock(uint32_t milliseconds) const;
    AudioResult GetBankCount(int32_t* count) const;
    AudioResult IsInitialised(bool* initialised) const;
};
