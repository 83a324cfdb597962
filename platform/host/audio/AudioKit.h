// The host audio kit: our own stand-in for the phone's audio kit, a Studio system of banks,
// events, buses and parameters over a low-level system of streams. It makes no sound; it keeps
// the state the engine's audio manager steers, moves events along a clock of its own and logs
// every call (AudioCallLog) so tests can read what the engine asked. This header holds the
// shared vocabulary: results, states, flags, attribute records and the handle types.
#pragma once

#include <cstdint>
#include <string>

// Result of every kit call: 0 success, anything else names the failure.
typedef int32_t AudioResult;

constexpr AudioResult kAudio_Ok = 0;
constexpr AudioResult kAudio_ErrInvalidHandle = 1;  // a null, released or foreign handle
constexpr AudioResult kAudio_ErrInvalidParam = 2;   // an argument out of range
constexpr AudioResult kAudio_ErrNotFound = 3;       // no event, bus or parameter of that path
constexpr AudioResult kAudio_ErrFileNotFound = 4;   // no such file
constexpr AudioResult kAudio_ErrFormat = 5;         // the file is not one of ours or is damaged
constexpr AudioResult kAudio_ErrUninitialised = 6;  // the system is not initialised
constexpr AudioResult kAudio_ErrInitialised = 7;    // only allowed before initialisation
constexpr AudioResult kAudio_ErrHeaderMismatch = 8; // the caller was built for another version
constexpr AudioResult kAudio_ErrAlreadyLoaded = 9;  // that bank file is loaded already
constexpr AudioResult kAudio_ErrNotReady = 10;      // a stream still opening or seeking
constexpr AudioResult kAudio_ErrTruncated = 11;     // the text did not fit the buffer
constexpr AudioResult kAudio_ErrOpenFailed = 12;    // a blocking open that could not complete

// The version the kit implements; Create refuses any other.
constexpr uint32_t kAudioKitVersion = 0x00011000u;

// Low-level initialisation flags.
constexpr uint32_t kAudioInit_RightHanded3D = 0x4u;

// Stream modes.
constexpr uint32_t kAudioMode_3D = 0x10u;
constexpr uint32_t kAudioMode_NonBlocking = 0x10000u;

// Event callback types (bit masks).
constexpr uint32_t kAudioCallback_Created = 0x1u;
constexpr uint32_t kAudioCallback_Destroyed = 0x2u;
constexpr uint32_t kAudioCallback_Starting = 0x4u;
constexpr uint32_t kAudioCallback_Started = 0x8u;
constexpr uint32_t kAudioCallback_Restarted = 0x10u;
constexpr uint32_t kAudioCallback_Stopped = 0x20u;
constexpr uint32_t kAudioCallback_StartFailed = 0x40u;
constexpr uint32_t kAudioCallback_All = 0xFFFFFFFFu;

// Playback states of an event instance.
constexpr int32_t kAudioPlayback_Playing = 0;
constexpr int32_t kAudioPlayback_Sustaining = 1;
constexpr int32_t kAudioPlayback_Stopped = 2;
constexpr int32_t kAudioPlayback_Starting = 3;
constexpr int32_t kAudioPlayback_Stopping = 4;

// Stop modes.
constexpr int32_t kAudioStop_AllowFadeout = 0;
constexpr int32_t kAudioStop_Immediate = 1;

// Loading states of a bank (loading while its sample data loads).
constexpr int32_t kAudioLoading_Unloading = 0;
constexpr int32_t kAudioLoading_Unloaded = 1;
constexpr int32_t kAudioLoading_Loading = 2;
constexpr int32_t kAudioLoading_Loaded = 3;
constexpr int32_t kAudioLoading_Error = 4;

// Open states of a stream.
constexpr int32_t kAudioOpen_Ready = 0;
constexpr int32_t kAudioOpen_Loading = 1;
constexpr int32_t kAudioOpen_Error = 2;
constexpr int32_t kAudioOpen_Seeking = 5;

// Event instance properties.
constexpr int32_t kAudioProperty_ChannelPriority = 0;
constexpr int32_t kAudioProperty_ScheduleDelay = 1;
constexpr int32_t kAudioProperty_ScheduleLookahead = 2;
constexpr int32_t kAudioProperty_MinimumDistance = 3;
constexpr int32_t kAudioProperty_MaximumDistance = 4;
constexpr int32_t kAudioPropertyCount = 5;

struct AudioVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Where a sound or the listener is and how it faces.
struct Audio3DAttributes
{
    AudioVector position;
    AudioVector velocity;
    AudioVector forward{0.0f, 0.0f, 1.0f};
    AudioVector up{0.0f, 1.0f, 0.0f};
};

// One parameter of an event as its description reports it.
struct AudioParamDesc
{
    std::string name;
    int32_t index = 0;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
};

class AudioEventInst;
// Told of an instance's life; parameters is null for the types above.
typedef AudioResult (*AudioEventCallback)(uint32_t type, AudioEventInst instance, void* parameters);

// Handles are ids into the kit's tables: copying one is free, and a handle whose object is
// gone answers kAudio_ErrInvalidHandle instead of touching freed memory.
class AudioHandle
{
public:
    AudioHandle() = default;
    explicit AudioHandle(uint64_t id) : m_id(id) {}
    uint64_t GetId() const { return m_id; }
    bool IsNull() const { return m_id == 0; }
    explicit operator bool() const { return m_id != 0; }
    bool operator==(const AudioHandle& other) const { return m_id == other.m_id; }

protected:
    uint64_t m_id = 0;
};

// The kit's memory in use and its peak, in bytes.
AudioResult AudioMemoryGetStats(int32_t* current, int32_t* maximum, bool blocking);
