/*
 * Runs the studio system: creating it with its core, loading banks into event and bus records,
 * finding those by path, and moving event instances along a clock. Calls work under the kit lock
 * on the record their handle names and log their result. The usual order is Create, Initialise,
 * LoadBankFile, then GetEvent or GetBus, with Update called regularly, since playback states and
 * callbacks move on only there. Time comes from the steady clock or, in manual mode, from the
 * steps AdvanceClock has saved up. Update gathers the due callbacks under the lock and makes them
 * after letting it go.
 */
#include "audio/AudioStudio.h"

#include <utility>

#include "audio/AudioBank.h"
#include "audio/AudioBus.h"
#include "audio/AudioCore.h"
#include "audio/AudioEventDesc.h"
#include "audio/AudioEventInst.h"
#include "audio/AudioKitState.h"

using namespace AudioKitDetail;

namespace
{
// Must not exceed the size of StudioRec::listeners, which SetListenerAttributes indexes within
// this bound.
constexpr int32_t kMostListeners = 8;

// A callback copied out of its instance, so that Update can make the call without the lock. It
// holds the id rather than a pointer, because an earlier callback in the same batch may destroy
// the instance.
struct DueCall
{
    AudioEventCallback callback;
    uint32_t type;
    uint64_t instance;
};

// The bus record of path in studio, made (or counted once more) for a bank that declares it.
void DeclareBus(uint64_t studioId, StudioRec& studio, const std::string& path, bool master)
{
    Kit& kit = GetKit();
    auto it = studio.buses.find(path);
    if (it != studio.buses.end())
    {
        BusRec* bus = FindRecord(kit.buses, it->second);
        // One count for each declaring bank, which DestroyBank takes back one at a time. Volume
        // and pause of the existing bus are left alone.
        ++bus->declarers;
        // One bank naming it as master is enough; a later bank that lists it as an ordinary bus
        // does not take that away.
        bus->master = bus->master || master;
        return;
    }
    auto bus = std::make_unique<BusRec>();
    bus->studio = studioId;
    bus->path = path;
    bus->master = master;
    bus->declarers = 1;
    studio.buses.emplace(path, AddRecord(kit.buses, std::move(bus)));
}

// Moves every instance of the studio one update along; answers the callbacks now due.
std::vector<DueCall> AdvanceInstances(uint64_t studioId, uint64_t stepMs)
{
    Kit& kit = GetKit();
    // Released instances that had stopped, with their callbacks delivered, go first.
    std::vector<uint64_t> finished;
    // Ids are collected first because DestroyInstance erases from kit.instances, which would break
    // the iteration. An instance that stops during this update is destroyed by a later one at the
    // earliest, so its handle still resolves when its stopped callback runs.
    for (const auto& [id, instance] : kit.instances)
        if (instance->studio == studioId && instance->released && instance->state == kAudioPlayback_Stopped &&
            instance->due.empty())
            finished.push_back(id);
    for (uint64_t id : finished)
        DestroyInstance(id);

    std::vector<DueCall> calls;
    for (const auto& [id, instance] : kit.instances)
    {
        if (instance->studio != studioId)
            continue;
        // May be null, in which case the instance simply has no length to run out.
        const EventRec* event = FindRecord(kit.events, instance->event);
        // The update that starts an instance adds no play time. A 100 ms event with steps of 50 ms
        // starts in the first update, reaches 50 in the second, and reaches 100 and stops in the
        // third. A pause holds back play time, but not the change from starting to playing or from
        // stopping to stopped.
        if (instance->state == kAudioPlayback_Starting)
        {
            instance->state = kAudioPlayback_Playing;
            QueueCallback(*instance, kAudioCallback_Started);
        }
        else if (instance->state == kAudioPlayback_Playing && !instance->paused)
        {
            instance->playedMs += stepMs;
            if (event != nullptr && !event->contents.looping &&
                instance->playedMs >= static_cast<uint64_t>(event->contents.lengthMs))
                StopInstance(*instance);
        }
        else if (instance->state == kAudioPlayback_Stopping)
            StopInstance(*instance);

        // Takes in what was queued since the last update as well as what was queued just above, in
        // that order. Types outside the mask are dropped with the rest when the list is cleared,
        // so a callback set later does not hear of them.
        for (uint32_t type : instance->due)
            if (instance->callback != nullptr && (instance->callbackMask & type) != 0)
                calls.push_back({instance->callback, type, id});
        instance->due.clear();
    }
    return calls;
}
} // namespace

AudioResult AudioStudio::Create(AudioStudio* out, uint32_t headerVersion)
{
    KitLock guard = LockKit();
    const std::string args = Num(headerVersion);
    if (out == nullptr)
        return Logged("Studio.Create", args, kAudio_ErrInvalidParam);
    *out = AudioStudio();
    // The version must match exactly. The handle has been reset by now, so a refused caller holds
    // a null one.
    if (headerVersion != kAudioKitVersion)
        return Logged("Studio.Create", args, kAudio_ErrHeaderMismatch);
    Kit& kit = GetKit();
    // The studio is added first because the core record needs its id; the core's own id is then
    // written back, so that each can find the other.
    const uint64_t studioId = AddRecord(kit.studios, std::make_unique<StudioRec>());
    auto core = std::make_unique<CoreRec>();
    core->studio = studioId;
    FindRecord(kit.studios, studioId)->core = AddRecord(kit.cores, std::move(core));
    *out = AudioStudio(studioId);
    return Logged("Studio.Create", args, kAudio_Ok);
}

// Needs no initialised studio, so the core can be reached between Create and Initialise.
AudioResult AudioStudio::GetCoreSystem(AudioCore* out) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr || out == nullptr)
        return Logged("Studio.GetCoreSystem", Id(m_id),
                      studio == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    *out = AudioCore(studio->core);
    return Logged("Studio.GetCoreSystem", Id(m_id), kAudio_Ok);
}

// Only maxChannels is checked, from 1 to 4095. The flags and the driver data go into the log and
// have no other effect here.
AudioResult AudioStudio::Initialise(int32_t maxChannels, uint32_t studioFlags, uint32_t coreFlags,
                                    void* extraDriverData) const
{
    KitLock guard = LockKit();
    const std::string args = Num(maxChannels) + ", " + Num(studioFlags) + ", " + Num(coreFlags) +
                             (extraDriverData != nullptr ? ", driverdata" : ", null");
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.Initialise", args, kAudio_ErrInvalidHandle);
    if (studio->initialised)
        return Logged("Studio.Initialise", args, kAudio_ErrInitialised);
    if (maxChannels <= 0 || maxChannels > 4095)
        return Logged("Studio.Initialise", args, kAudio_ErrInvalidParam);
    studio->initialised = true;
    // Starts the real clock here; otherwise the first Update would measure from the clock's epoch
    // and take one enormous step.
    studio->lastUpdate = std::chrono::steady_clock::now();
    return Logged("Studio.Initialise", args, kAudio_Ok);
}

// Changes only the count. The attributes of listeners beyond it stay stored and show again if the
// count grows.
AudioResult AudioStudio::SetNumListeners(int32_t count) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    AudioResult result = kAudio_Ok;
    if (studio == nullptr)
        result = kAudio_ErrInvalidHandle;
    else if (count < 1 || count > kMostListeners)
        result = kAudio_ErrInvalidParam;
    else
        studio->listenerCount = count;
    return Logged("Studio.SetNumListeners", Num(count), result);
}

AudioResult AudioStudio::GetNumListeners(int32_t* count) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr || count == nullptr)
        return Logged("Studio.GetNumListeners", "",
                      studio == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    *count = studio->listenerCount;
    return Logged("Studio.GetNumListeners", "", kAudio_Ok);
}

AudioResult AudioStudio::SetListenerAttributes(int32_t listener, const Audio3DAttributes& a) const
{
    KitLock guard = LockKit();
    const std::string args = Num(listener) + ", pos " + Num(a.position.x) + " " + Num(a.position.y) + " " +
                             Num(a.position.z) + ", fwd " + Num(a.forward.x) + " " + Num(a.forward.y) + " " +
                             Num(a.forward.z) + ", up " + Num(a.up.x) + " " + Num(a.up.y) + " " + Num(a.up.z);
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.SetListenerAttributes", args, kAudio_ErrInvalidHandle);
    // Bounded by the current count, not by the eight slots: with one listener only index 0 is
    // accepted, so SetNumListeners has to come first.
    if (listener < 0 || listener >= studio->listenerCount)
        return Logged("Studio.SetListenerAttributes", args, kAudio_ErrInvalidParam);
    // Stores the velocity too, though the log line leaves it out.
    studio->listeners[listener] = a;
    return Logged("Studio.SetListenerAttributes", args, kAudio_Ok);
}

AudioResult AudioStudio::GetListenerAttributes(int32_t listener, Audio3DAttributes* out) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.GetListenerAttributes", Num(listener), kAudio_ErrInvalidHandle);
    if (out == nullptr || listener < 0 || listener >= studio->listenerCount)
        return Logged("Studio.GetListenerAttributes", Num(listener), kAudio_ErrInvalidParam);
    *out = studio->listeners[listener];
    return Logged("Studio.GetListenerAttributes", Num(listener), kAudio_Ok);
}

AudioResult AudioStudio::Update() const
{
    // Declared outside the locked block so that the list outlives the lock.
    std::vector<DueCall> calls;
    {
        KitLock guard = LockKit();
        StudioRec* studio = FindRecord(GetKit().studios, m_id);
        if (studio == nullptr)
            return Logged("Studio.Update", "", kAudio_ErrInvalidHandle);
        if (!studio->initialised)
            return Logged("Studio.Update", "", kAudio_ErrUninitialised);
        uint64_t stepMs = 0;
        const auto now = std::chrono::steady_clock::now();
        // Takes all saved steps at once and leaves 0, so a second Update without a new
        // AdvanceClock moves no time. The clock itself is not touched, because AdvanceClock has
        // already added these steps to it.
        if (studio->manualClock)
            stepMs = std::exchange(studio->pendingMs, 0);
        else
        {
            stepMs = static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(now - studio->lastUpdate).count());
            studio->clockMs += stepMs;
        }
        // Set in manual mode too, so that after a switch back to the real clock the first step
        // covers only the time since the last Update.
        studio->lastUpdate = now;
        calls = AdvanceInstances(m_id, stepMs);
        // Logged before the callbacks run, so the calls they make appear after this entry. What a
        // callback answers is ignored, and Update still reports success.
        Logged("Studio.Update", "", kAudio_Ok);
    }
    // Outside the lock: a callback may call back into the kit (one-shots release themselves).
    for (const DueCall& call : calls)
        call.callback(call.type, AudioEventInst(call.instance), nullptr);
    return kAudio_Ok;
}

// Loads in two halves: everything that can fail comes before the first AddRecord, so a missing or
// damaged file leaves the tables as they were. Then the bank, its events and its buses are added
// and linked.
AudioResult AudioStudio::LoadBankFile(const char* path, uint32_t flags, AudioBank* out) const
{
    KitLock guard = LockKit();
    const std::string args = Quote(path) + ", " + Num(flags);
    Kit& kit = GetKit();
    StudioRec* studio = FindRecord(kit.studios, m_id);
    if (out != nullptr)
        *out = AudioBank();
    if (studio == nullptr)
        return Logged("Studio.LoadBankFile", args, kAudio_ErrInvalidHandle);
    if (path == nullptr || out == nullptr)
        return Logged("Studio.LoadBankFile", args, kAudio_ErrInvalidParam);
    if (!studio->initialised)
        return Logged("Studio.LoadBankFile", args, kAudio_ErrUninitialised);
    // Compares the path as text, so the same file under another spelling counts as a different
    // bank. The lookup goes unchecked because DestroyBank takes a bank's id out of this list
    // before removing the record.
    for (uint64_t bankId : studio->banks)
        if (FindRecord(kit.banks, bankId)->path == path)
            return Logged("Studio.LoadBankFile", args, kAudio_ErrAlreadyLoaded);
    std::string text;
    const AudioResult read = ReadAudioTextFile(path, &text);
    if (read != kAudio_Ok)
        return Logged("Studio.LoadBankFile", args, read);
    auto bank = std::make_unique<BankRec>();
    if (!ParseAudioBank(text, &bank->contents, nullptr))
        return Logged("Studio.LoadBankFile", args, kAudio_ErrFormat);
    bank->studio = m_id;
    bank->path = path;
    bank->buses = bank->contents.buses;
    // Copied because bank is moved into the table below and can no longer be read through this
    // pointer.
    const std::vector<AudioBankEvent> events = bank->contents.events;
    const std::string masterBus = bank->contents.masterBus;
    const uint64_t bankId = AddRecord(kit.banks, std::move(bank));
    // Stays valid while events are added, since the table holds each record through its own
    // unique_ptr.
    BankRec* added = FindRecord(kit.banks, bankId);
    for (const AudioBankEvent& contents : events)
    {
        auto event = std::make_unique<EventRec>();
        event->studio = m_id;
        event->bank = bankId;
        event->contents = contents;
        added->events.push_back(AddRecord(kit.events, std::move(event)));
    }
    // Runs after the bank record exists, and counts this bank as a declarer of each bus it lists.
    // The bus whose path equals masterBus becomes the master, through which every event plays.
    for (const std::string& busPath : added->buses)
        DeclareBus(m_id, *studio, busPath, busPath == masterBus);
    // Appended last, which keeps the list in load order; GetEvent depends on that order.
    studio->banks.push_back(bankId);
    *out = AudioBank(bankId);
    return Logged("Studio.LoadBankFile", args, kAudio_Ok);
}

AudioResult AudioStudio::GetEvent(const char* path, AudioEventDesc* out) const
{
    KitLock guard = LockKit();
    Kit& kit = GetKit();
    StudioRec* studio = FindRecord(kit.studios, m_id);
    if (out != nullptr)
        *out = AudioEventDesc();
    if (studio == nullptr)
        return Logged("Studio.GetEvent", Quote(path), kAudio_ErrInvalidHandle);
    if (path == nullptr || out == nullptr)
        return Logged("Studio.GetEvent", Quote(path), kAudio_ErrInvalidParam);
    if (!studio->initialised)
        return Logged("Studio.GetEvent", Quote(path), kAudio_ErrUninitialised);
    // Searches the banks in load order and takes the first match, so if two banks hold the same
    // event path, the one loaded earlier wins until it is unloaded.
    for (uint64_t bankId : studio->banks)
        for (uint64_t eventId : FindRecord(kit.banks, bankId)->events)
            if (FindRecord(kit.events, eventId)->contents.path == path)
            {
                *out = AudioEventDesc(eventId);
                return Logged("Studio.GetEvent", Quote(path), kAudio_Ok);
            }
    return Logged("Studio.GetEvent", Quote(path), kAudio_ErrNotFound);
}

AudioResult AudioStudio::GetBus(const char* path, AudioBus* out) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (out != nullptr)
        *out = AudioBus();
    if (studio == nullptr)
        return Logged("Studio.GetBus", Quote(path), kAudio_ErrInvalidHandle);
    if (path == nullptr || out == nullptr)
        return Logged("Studio.GetBus", Quote(path), kAudio_ErrInvalidParam);
    if (!studio->initialised)
        return Logged("Studio.GetBus", Quote(path), kAudio_ErrUninitialised);
    // Callers asking for the same path get the same bus id, so a volume or pause set through one
    // handle shows through the others. The handle goes dead when the last bank declaring the bus
    // is unloaded.
    auto it = studio->buses.find(path);
    if (it == studio->buses.end())
        return Logged("Studio.GetBus", Quote(path), kAudio_ErrNotFound);
    *out = AudioBus(it->second);
    return Logged("Studio.GetBus", Quote(path), kAudio_Ok);
}

AudioResult AudioStudio::UnloadAll() const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.UnloadAll", "", kAudio_ErrInvalidHandle);
    // A copy, because each DestroyBank unlinks its id from studio->banks. Events and instances go
    // with their banks at once, without stopped callbacks; the studio stays initialised and can
    // load again.
    const std::vector<uint64_t> banks = studio->banks;
    for (uint64_t bank : banks)
        DestroyBank(bank);
    return Logged("Studio.UnloadAll", "", kAudio_Ok);
}

AudioResult AudioStudio::Release() const
{
    KitLock guard = LockKit();
    if (FindRecord(GetKit().studios, m_id) == nullptr)
        return Logged("Studio.Release", "", kAudio_ErrInvalidHandle);
    // Takes the core, streams, banks and all below them along, so handles to any of these answer
    // an invalid handle afterwards. No callbacks are made on the way.
    DestroyStudio(m_id);
    return Logged("Studio.Release", "", kAudio_Ok);
}

AudioResult AudioStudio::SetManualClock(bool manual) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.SetManualClock", manual ? "1" : "0", kAudio_ErrInvalidHandle);
    studio->manualClock = manual;
    // Steps saved but not yet used by an Update are dropped on every call, even one that leaves
    // the mode as it was. The clock keeps the time they added.
    studio->pendingMs = 0;
    return Logged("Studio.SetManualClock", manual ? "1" : "0", kAudio_Ok);
}

AudioResult AudioStudio::AdvanceClock(uint32_t milliseconds) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr)
        return Logged("Studio.AdvanceClock", Num(milliseconds), kAudio_ErrInvalidHandle);
    // Refused on the real clock, where Update measures the time itself and would not use the saved
    // steps.
    if (!studio->manualClock)
        return Logged("Studio.AdvanceClock", Num(milliseconds), kAudio_ErrInvalidParam);
    studio->clockMs += milliseconds;
    // Steps add up until the next Update: 16 and then 17 are applied as a single step of 33.
    // Nothing moves and no callback falls due before then.
    studio->pendingMs += milliseconds;
    return Logged("Studio.AdvanceClock", Num(milliseconds), kAudio_Ok);
}

AudioResult AudioStudio::GetBankCount(int32_t* count) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr || count == nullptr)
        return Logged("Studio.GetBankCount", "",
                      studio == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    *count = static_cast<int32_t>(studio->banks.size());
    return Logged("Studio.GetBankCount", "", kAudio_Ok);
}

// Answers for a studio that is not yet initialised too, where GetEvent, GetBus and Update would
// report an error.
AudioResult AudioStudio::IsInitialised(bool* initialised) const
{
    KitLock guard = LockKit();
    StudioRec* studio = FindRecord(GetKit().studios, m_id);
    if (studio == nullptr || initialised == nullptr)
        return Logged("Studio.IsInitialised", "",
                      studio == nullptr ? kAudio_ErrInvalidHandle : kAudio_ErrInvalidParam);
    *initialised = studio->initialised;
    return Logged("Studio.IsInitialised", "", kAudio_Ok);
}
