/*
 * Holds the one Kit that the audio calls share and takes its records apart. Destruction runs
 * downwards, from a studio to its banks, their events, the instances and their parameters, and
 * from the studio's core to its streams, with each step also taking its id out of its owner's
 * list. The destroy functions take no lock themselves, so the caller must already hold the one
 * from LockKit. The rest is the stop and routing rules for events and the text helpers for the
 * call log.
 */
#include "audio/AudioKitState.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace AudioKitDetail
{
namespace
{
void Unlink(std::vector<uint64_t>& list, uint64_t id)
{
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}
} // namespace

Kit& GetKit()
{
    // Built on the first call, which C++ makes thread-safe, so LockKit can rely on the mutex
    // inside it.
    static Kit kit;
    return kit;
}

void DestroyInstance(uint64_t id)
{
    Kit& kit = GetKit();
    InstanceRec* instance = FindRecord(kit.instances, id);
    if (instance == nullptr)
        return;
    for (uint64_t param : instance->parameters)
        RemoveRecord(kit.params, param);
    if (EventRec* event = FindRecord(kit.events, instance->event))
        Unlink(event->instances, id);
    // Frees the record, so instance dangles from here on. Callbacks still waiting in its due list
    // go with it, undelivered.
    RemoveRecord(kit.instances, id);
}

void DestroyEvent(uint64_t id)
{
    Kit& kit = GetKit();
    EventRec* event = FindRecord(kit.events, id);
    if (event == nullptr)
        return;
    // A copy, because each DestroyInstance unlinks its id from event->instances and would upset a
    // loop over that list.
    const std::vector<uint64_t> instances = event->instances;
    for (uint64_t instance : instances)
        DestroyInstance(instance);
    if (BankRec* bank = FindRecord(kit.banks, event->bank))
        Unlink(bank->events, id);
    RemoveRecord(kit.events, id);
}

void DestroyBank(uint64_t id)
{
    Kit& kit = GetKit();
    BankRec* bank = FindRecord(kit.banks, id);
    if (bank == nullptr)
        return;
    const std::vector<uint64_t> events = bank->events;
    for (uint64_t event : events)
        DestroyEvent(event);
    StudioRec* studio = FindRecord(kit.studios, bank->studio);
    for (const std::string& path : bank->buses)
    {
        if (studio == nullptr)
            break;
        auto it = studio->buses.find(path);
        if (it == studio->buses.end())
            continue;
        BusRec* bus = FindRecord(kit.buses, it->second);
        // Banks share a bus by path. With two banks declaring it, the first unload takes declarers
        // from 2 to 1 and the bus keeps its volume and pause; the second reaches 0 and removes
        // record and path together.
        if (bus == nullptr || --bus->declarers <= 0)
        {
            RemoveRecord(kit.buses, it->second);
            studio->buses.erase(it);
        }
    }
    if (studio != nullptr)
        Unlink(studio->banks, id);
    RemoveRecord(kit.banks, id);
}

void DestroyStream(uint64_t id)
{
    Kit& kit = GetKit();
    StreamRec* stream = FindRecord(kit.streams, id);
    if (stream == nullptr)
        return;
    for (uint64_t sub : stream->subSounds)
        RemoveRecord(kit.streams, sub);
    if (CoreRec* core = FindRecord(kit.cores, stream->core))
        Unlink(core->streams, id);
    RemoveRecord(kit.streams, id);
}

void DestroyStudio(uint64_t id)
{
    Kit& kit = GetKit();
    StudioRec* studio = FindRecord(kit.studios, id);
    if (studio == nullptr)
        return;
    const std::vector<uint64_t> banks = studio->banks;
    for (uint64_t bank : banks)
        DestroyBank(bank);
    // Buses left by banks that vanished without unloading.
    for (const auto& entry : studio->buses)
        RemoveRecord(kit.buses, entry.second);
    // The core record goes after its streams, since DestroyStream looks it up to unlink each one.
    if (CoreRec* core = FindRecord(kit.cores, studio->core))
    {
        const std::vector<uint64_t> streams = core->streams;
        for (uint64_t stream : streams)
            DestroyStream(stream);
        RemoveRecord(kit.cores, studio->core);
    }
    RemoveRecord(kit.studios, id);
}

void QueueCallback(InstanceRec& instance, uint32_t type)
{
    instance.due.push_back(type);
}

void StopInstance(InstanceRec& instance)
{
    if (instance.state == kAudioPlayback_Stopped)
        return;
    instance.state = kAudioPlayback_Stopped;
    instance.playedMs = 0;
    QueueCallback(instance, kAudioCallback_Stopped);
}

bool RoutesThrough(const std::string& eventBus, const BusRec& bus)
{
    if (bus.master)
        return true;
    if (eventBus == bus.path)
        return true;
    // A prefix counts only at a path boundary: bus "a/b" carries "a/b/c" but not "a/bc", whose
    // next character is 'c'. The size test comes first so that the index stays inside eventBus.
    return eventBus.size() > bus.path.size() && eventBus.compare(0, bus.path.size(), bus.path) == 0 &&
           eventBus[bus.path.size()] == '/';
}

AudioResult Logged(const char* call, const std::string& arguments, AudioResult result)
{
    AudioCallLog::Add(call, arguments, result);
    return result;
}

std::string Quote(const char* text)
{
    return text != nullptr ? std::string(text) : std::string("(null)");
}

std::string Num(double value)
{
    // The text of printf's "%g" (six significant digits), without the printf machinery: the log
    // formats a dozen numbers every logic frame.
    char text[32];
    // Writes no terminating zero, so the string is cut at end.ptr. 0.5 gives "0.5" and 1234567
    // gives "1.23457e+06": whole numbers above six digits are rounded in the log.
    const std::to_chars_result end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 6);
    return std::string(text, end.ec == std::errc() ? end.ptr : text);
}

std::string Id(uint64_t id)
{
    return "#" + std::to_string(id);
}
} // namespace AudioKitDetail

AudioResult AudioMemoryGetStats(int32_t* current, int32_t* maximum, bool blocking)
{
    using namespace AudioKitDetail;
    KitLock guard = LockKit();
    Kit& kit = GetKit();
    // Counts only the fixed size of each record, not the strings and lists it holds. Larger totals
    // are capped to fit the 32-bit result.
    if (current != nullptr)
        *current = static_cast<int32_t>(std::min<int64_t>(kit.memoryCurrent, INT32_MAX));
    if (maximum != nullptr)
        *maximum = static_cast<int32_t>(std::min<int64_t>(kit.memoryMaximum, INT32_MAX));
    return Logged("Memory.GetStats", blocking ? "blocking" : "", kAudio_Ok);
}
