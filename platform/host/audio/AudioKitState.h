// The kit's tables, private to the kit's own files: one record per live object, keyed by the
// id its handle carries, all under one recursive lock. Ids are never reused, so a handle to a
// destroyed object finds nothing. Each record knows its owner and its children, so destroying
// a system, bank, event or stream takes everything under it along.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/AudioBankFile.h"
#include "audio/AudioCallLog.h"
#include "audio/AudioKit.h"

namespace AudioKitDetail
{
struct StudioRec
{
    bool initialised = false;
    bool manualClock = false;
    uint64_t clockMs = 0;
    uint64_t pendingMs = 0; // manual steps not yet applied by an update
    std::chrono::steady_clock::time_point lastUpdate;
    uint64_t core = 0;
    int32_t listenerCount = 1;
    Audio3DAttributes listeners[8];
    std::vector<uint64_t> banks;           // load order
    std::map<std::string, uint64_t> buses; // path -> bus id
};

struct CoreRec
{
    uint64_t studio = 0;
    int32_t sampleRate = 0;
    int32_t speakerMode = 0;
    int32_t rawSpeakers = 0;
    bool suspended = false;
    std::vector<uint64_t> streams;
};

struct BankRec
{
    uint64_t studio = 0;
    std::string path;
    AudioBankContents contents;
    int32_t loadingState = kAudioLoading_Loaded;
    int32_t pollsLeft = 0;
    bool sampleDataLoaded = false;
    void* userData = nullptr;
    std::vector<uint64_t> events;
    std::vector<std::string> buses;
};

struct EventRec
{
    uint64_t studio = 0;
    uint64_t bank = 0;
    AudioBankEvent contents;
    std::vector<uint64_t> instances;
};

struct InstanceRec
{
    uint64_t studio = 0;
    uint64_t event = 0;
    int32_t state = kAudioPlayback_Stopped;
    bool paused = false;
    bool released = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    Audio3DAttributes attributes;
    std::vector<float> values;
    std::vector<uint64_t> parameters; // param ids, by index
    float properties[kAudioPropertyCount] = {0.0f, 0.0f, 0.0f, 1.0f, 20.0f};
    AudioEventCallback callback = nullptr;
    uint32_t callbackMask = 0;
    uint64_t playedMs = 0;
    int32_t cues = 0;
    std::vector<uint32_t> due; // callback types waiting for the next update
};

struct ParamRec
{
    uint64_t instance = 0;
    int32_t index = 0;
};

struct BusRec
{
    uint64_t studio = 0;
    std::string path;
    bool master = false;
    float volume = 1.0f;
    bool paused = false;
    int32_t declarers = 0; // loaded banks that declare it
};

struct StreamRec
{
    uint64_t core = 0;
    uint64_t parent = 0; // 0 for a stream, the stream for a sub-sound
    std::string name;
    AudioStreamContents contents;
    bool nonBlocking = false;
    int32_t openState = kAudioOpen_Ready;
    int32_t pollsLeft = 0;
    std::vector<uint64_t> subSounds;
};

struct Kit
{
    std::recursive_mutex lock;
    uint64_t nextId = 1;
    std::map<uint64_t, std::unique_ptr<StudioRec>> studios;
    std::map<uint64_t, std::unique_ptr<CoreRec>> cores;
    std::map<uint64_t, std::unique_ptr<BankRec>> banks;
    std::map<uint64_t, std::unique_ptr<EventRec>> events;
    std::map<uint64_t, std::unique_ptr<InstanceRec>> instances;
    std::map<uint64_t, std::unique_ptr<ParamRec>> params;
    std::map<uint64_t, std::unique_ptr<BusRec>> buses;
    std::map<uint64_t, std::unique_ptr<StreamRec>> streams;
    int64_t memoryCurrent = 0;
    int64_t memoryMaximum = 0;
};

Kit& GetKit();
typedef std::unique_lock<std::recursive_mutex> KitLock;
inline KitLock LockKit()
{
    return KitLock(GetKit().lock);
}

// Adds a record under a new id and counts its bytes.
template <class Rec>
uint64_t AddRecord(std::map<uint64_t, std::unique_ptr<Rec>>& table, std::unique_ptr<Rec> rec)
{
    Kit& kit = GetKit();
    const uint64_t id = kit.nextId++;
    table.emplace(id, std::move(rec));
    kit.memoryCurrent += static_cast<int64_t>(sizeof(Rec));
    if (kit.memoryCurrent > kit.memoryMaximum)
        kit.memoryMaximum = kit.memoryCurrent;
    return id;
}

template <class Rec> void RemoveRecord(std::map<uint64_t, std::unique_ptr<Rec>>& table, uint64_t id)
{
    if (table.erase(id) != 0)
        GetKit().memoryCurrent -= static_cast<int64_t>(sizeof(Rec));
}

template <class Rec> Rec* FindRecord(std::map<uint64_t, std::unique_ptr<Rec>>& table, uint64_t id)
{
    auto it = table.find(id);
    return it != table.end() ? it->second.get() : nullptr;
}

// Destruction of a record and everything it owns; each also unlinks it from its owner.
void DestroyInstance(uint64_t id);
void DestroyEvent(uint64_t id);
void DestroyBank(uint64_t id);
void DestroyStream(uint64_t id);
void DestroyStudio(uint64_t id);

// Moves an instance to stopped and queues its stopped callback (nothing when already stopped).
void StopInstance(InstanceRec& instance);
void QueueCallback(InstanceRec& instance, uint32_t type);
// Whether an event routed to eventBus plays through bus.
bool RoutesThrough(const std::string& eventBus, const BusRec& bus);

// Appends the call to the log and answers its result.
AudioResult Logged(const char* call, const std::string& arguments, AudioResult result);
// The common shape of a handle call: under the lock, find the record of id in the table or
// answer an invalid handle, else run body on it; the call and its result go to the log.
template <class Rec, class F>
AudioResult OnRecord(std::map<uint64_t, std::unique_ptr<Rec>> Kit::*table, const char* call, uint64_t id,
                     const std::string& arguments, F&& body)
{
    KitLock guard = LockKit();
    Rec* rec = FindRecord(GetKit().*table, id);
    if (rec == nullptr)
        return Logged(call, arguments, kAudio_ErrInvalidHandle);
    return Logged(call, arguments, body(*rec));
}

// Formatting for the call log.
std::string Quote(const char* text);
std::string Num(double value);
std::string Id(uint64_t id);
} // namespace AudioKitDetail
