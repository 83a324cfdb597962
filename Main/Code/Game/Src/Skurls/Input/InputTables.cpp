/*
 * Keeps two file-local arrays of counted pointers, one for devices and one for sources, and runs
 * both through one template, so most of the free functions only forward to it. Adding appends at
 * the end, lookups scan the live front part, and removal fills the gap from the back, so an index
 * holds only until the next removal. A separate flag carries a change notice from its setter to
 * the first taker.
 */
#include "Skurls/Input/InputTables.h"

#include <strings.h>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/InputSource.h"

namespace
{
// Fixed tables of counted entries; live entries are 0 .. count - 1. The refusal of a full
// table is told once per emptying, so a service made again and again does not flood the log.
template <class T, uint32_t N> struct Table
{
    HuxPtr<T> entries[N];
    uint32_t count = 0;
    // Set by the first refusal and cleared only in Destroy; a Remove that frees a slot leaves it
    // set.
    bool fullReported = false;

    bool Add(T* entry, const char* what)
    {
        if (entry == nullptr)
            return false;
        if (count >= N)
        {
            if (!fullReported)
                GameLogWarning("input: the %s table holds %u entries; \"%s\" is not listed", what,
                               static_cast<unsigned>(N), static_cast<const char*>(NameOf(entry)));
            fullReported = true;
            return false;
        }
        entries[count++] = entry;
        return true;
    }
    T* Find(const char* name) const
    {
        if (name == nullptr)
            return nullptr;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (strcasecmp(NameOf(entries[i].Get()), name) == 0)
                return entries[i].Get();
        }
        return nullptr;
    }
    void Remove(const T* entry)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            if (entries[i].Get() != entry)
                continue;
            // Hold the removed one until its slot is refilled, so its release runs last.
            HuxPtr<T> removed = entries[i];
            // With A, B, C held and B removed, C is copied to slot 1, slot 2 is cleared and count
            // becomes 2. For the last entry the copy is onto itself.
            entries[i] = entries[count - 1];
            entries[count - 1].Reset();
            --count;
            return;
        }
    }
    T* At(uint32_t index) const { return index < count ? entries[index].Get() : nullptr; }
    void Destroy()
    {
        for (uint32_t i = 0; i < count; ++i)
            entries[i].Reset();
        count = 0;
        fullReported = false;
    }

    static const char* NameOf(const InputDevice* device) { return device->GetName(); }
    // Returned by value: the temporary lives to the end of the full expression, long enough for
    // strcasecmp or the log call.
    static XString NameOf(const InputSource* source) { return source->GetName(); }
};

Table<InputDevice, kMaxInputDevices> g_devices;
Table<InputSource, kMaxInputSources> g_sources;
bool g_devicesChanged = false;
} // namespace

bool AddInputDevice(InputDevice* device)
{
    return g_devices.Add(device, "device");
}

InputDevice* FindInputDevice(const char* name)
{
    return g_devices.Find(name);
}

void RemoveInputDevice(InputDevice* device)
{
    g_devices.Remove(device);
}

uint32_t GetInputDeviceCount()
{
    return g_devices.count;
}

InputDevice* GetInputDevice(uint32_t index)
{
    return g_devices.At(index);
}

bool AddInputSource(InputSource* source)
{
    return g_sources.Add(source, "source");
}

InputSource* FindInputSource(const char* name)
{
    return g_sources.Find(name);
}

void RemoveInputSource(InputSource* source)
{
    g_sources.Remove(source);
}

uint32_t GetInputSourceCount()
{
    return g_sources.count;
}

InputSource* GetInputSource(uint32_t index)
{
    return g_sources.At(index);
}

void DestroyInputTables()
{
    g_devices.Destroy();
    g_sources.Destroy();
}

void SetInputDevicesChanged(bool changed)
{
    g_devicesChanged = changed;
}

bool TakeInputDevicesChanged()
{
    // Read before the clear: after a set to true, the first take answers true and the next false.
    const bool changed = g_devicesChanged;
    g_devicesChanged = false;
    return changed;
}
