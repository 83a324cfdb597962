/*
 * Answers calls on a stream handle by looking its id up in the kit's stream table under the kit
 * lock. No thread loads anything: an open or a seek moves on only when GetOpenState is called, so
 * a caller has to poll it before asking for sub-sounds. GetSubSound may put the stream back into
 * seeking, and then the polling starts over.
 */
#include "audio/AudioStream.h"

#include <cstring>

#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

AudioResult AudioStream::GetOpenState(int32_t* state) const
{
    KitLock guard = LockKit();
    StreamRec* stream = FindRecord(GetKit().streams, m_id);
    if (stream == nullptr || state == nullptr)
        return Logged("Stream.GetOpenState", Id(m_id),
                      stream == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    // With pollsLeft at 2, two calls still report loading and the third settles the state. A
    // negative count matches neither branch, so the stream stays as it is. Only a first open can
    // end in error; a seek ends ready.
    if (stream->openState == kAudioOpen_Loading || stream->openState == kAudioOpen_Seeking)
    {
        // A poll is one step of the open; kAudioNever never gets there.
        if (stream->pollsLeft == 0)
            stream->openState = (stream->openState == kAudioOpen_Loading && stream->contents.openFails)
                                    ? kAudioOpen_Error
                                    : kAudioOpen_Ready;
        else if (stream->pollsLeft > 0)
            --stream->pollsLeft;
    }
    *state = stream->openState;
    return Logged("Stream.GetOpenState", Id(m_id), kAudio_Ok);
}

AudioResult AudioStream::GetNumSubSounds(int32_t* count) const
{
    KitLock guard = LockKit();
    StreamRec* stream = FindRecord(GetKit().streams, m_id);
    if (stream == nullptr || count == nullptr)
        return Logged("Stream.GetNumSubSounds", Id(m_id),
                      stream == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    // Seeking is let through, because the list of sub-sounds is known once the open has succeeded.
    // A failed open also answers not ready.
    if (stream->openState == kAudioOpen_Loading || stream->openState == kAudioOpen_Error)
        return Logged("Stream.GetNumSubSounds", Id(m_id), kAudio_ErrNotReady);
    *count = static_cast<int32_t>(stream->subSounds.size());
    return Logged("Stream.GetNumSubSounds", Id(m_id), kAudio_Ok);
}

AudioResult AudioStream::GetSubSound(int32_t index, AudioStream* out) const
{
    KitLock guard = LockKit();
    const std::string args = Id(m_id) + ", " + Num(index);
    StreamRec* stream = FindRecord(GetKit().streams, m_id);
    if (out != nullptr)
        *out = AudioStream();
    if (stream == nullptr)
        return Logged("Stream.GetSubSound", args, kAudio_ErrInvalidHandle);
    // Tested before the open state, so a bad index is an invalid parameter even while the stream
    // is loading.
    if (out == nullptr || index < 0 || index >= static_cast<int32_t>(stream->subSounds.size()))
        return Logged("Stream.GetSubSound", args, kAudio_ErrInvalidParam);
    if (stream->openState != kAudioOpen_Ready)
        return Logged("Stream.GetSubSound", args, kAudio_ErrNotReady);
    // Reaching a sub-sound of a non-blocking stream means a seek in its file.
    if (stream->nonBlocking && stream->contents.seekPolls > 0)
    {
        // The seek is charged to the parent stream, while the caller gets the sub-sound's handle
        // at once. Another GetSubSound answers not ready until GetOpenState has polled the parent
        // back to ready.
        stream->openState = kAudioOpen_Seeking;
        stream->pollsLeft = stream->contents.seekPolls;
    }
    *out = AudioStream(stream->subSounds[static_cast<size_t>(index)]);
    return Logged("Stream.GetSubSound", args, kAudio_Ok);
}

AudioResult AudioStream::GetName(char* buffer, int32_t length) const
{
    KitLock guard = LockKit();
    StreamRec* stream = FindRecord(GetKit().streams, m_id);
    if (stream == nullptr)
        return Logged("Stream.GetName", Id(m_id), kAudio_ErrInvalidHandle);
    if (buffer == nullptr || length <= 0)
        return Logged("Stream.GetName", Id(m_id), kAudio_ErrInvalidParam);
    // Keeps one byte for the terminator: length 5 and a name of seven characters copy four and
    // report truncation. Length 1 gives an empty string.
    const size_t room = static_cast<size_t>(length) - 1;
    const size_t n = stream->name.size() < room ? stream->name.size() : room;
    std::memcpy(buffer, stream->name.data(), n);
    buffer[n] = '\0';
    return Logged("Stream.GetName", Id(m_id), n < stream->name.size() ? kAudio_ErrTruncated : kAudio_Ok);
}

AudioResult AudioStream::Release() const
{
    KitLock guard = LockKit();
    StreamRec* stream = FindRecord(GetKit().streams, m_id);
    if (stream == nullptr)
        return Logged("Stream.Release", Id(m_id), kAudio_ErrInvalidHandle);
    if (stream->parent != 0)
        return Logged("Stream.Release", Id(m_id), kAudio_ErrInvalidParam);
    DestroyStream(m_id);
    // The stream pointer is dead after DestroyStream; the log line needs only the id in the
    // handle.
    return Logged("Stream.Release", Id(m_id), kAudio_Ok);
}
