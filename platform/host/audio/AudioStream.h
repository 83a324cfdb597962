// A stream handle: a sample bank opened by the low-level system, or one of its sub-sounds.
// The stream belongs to whoever opened it until Release; sub-sounds belong to their stream.
// A non-blocking stream reports loading for a few polls of GetOpenState, and asking for a
// sub-sound makes it seek again for a few polls.
#pragma once

#include "audio/AudioKit.h"

class AudioStream : public AudioHandle
{
public:
    using AudioHandle::AudioHandle;

    // Each call while loading or seeking is one step of the open.
    AudioResult GetOpenState(int32_t* state) const;
    AudioResult GetNumSubSounds(int32_t* count) const;
    // Not while the stream is still opening or seeking.
    AudioResult GetSubSound(int32_t index, AudioStream* out) const;
    // Truncated to length - 1 characters (kAudio_ErrTruncated) when longer.
    AudioResult GetName(char* buffer, int32_t length) const;
    // Only a stream, not a sub-sound; the sub-sounds go with it.
    AudioResult Release() const;
};
