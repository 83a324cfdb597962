// The audio manager's mixer snapshots: eight slots addressed by index. A slot is in use while
// it holds an instance, so releasing a snapshot below the last leaves a hole that the next
// load fills, and no live snapshot is ever overwritten.
#include "XSound/XAudioManager.h"

#include "XSound/XAudioPaths.h"

namespace
{
bool IsSlotIndex(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(kXAudioSnapshotSlots);
}
} // namespace

void XAudioManager::FreeSnapshot(XAudioSnapshotSlot& slot)
{
    // An empty slot returns here, which keeps m_snapshotCount from dropping twice for one
    // snapshot.
    if (!slot.instance)
        return;
    slot.name = "";
    slot.instance.Stop(kAudioStop_Immediate);
    slot.instance.Release();
    slot.description.ReleaseAllInstances();
    slot.instance = AudioEventInst();
    slot.description = AudioEventDesc();
    --m_snapshotCount;
}

// Returns the slot index the other snapshot calls take, or -1. Loads are not counted: a second
// load of a name gives the same index, and a single ReleaseSnapshot frees it for all who loaded
// it. The snapshot is not started.
int32_t XAudioManager::LoadSnapshot(const char* name)
{
    if (!m_system || name == nullptr)
        return -1;
    int32_t free = -1;
    // The whole table is searched before a hole is used. With slot 0 empty and the name in slot 2,
    // free becomes 0 but 2 is returned, so no name is held twice.
    for (int32_t i = 0; i < static_cast<int32_t>(kXAudioSnapshotSlots); ++i)
    {
        const XAudioSnapshotSlot& slot = m_snapshots[i];
        if (slot.instance && slot.name == name)
            return i;
        if (!slot.instance && free < 0)
            free = i;
    }
    if (free < 0)
        return -1;
    AudioEventDesc description;
    AudioEventInst instance;
    if (m_system.GetEvent(XAudioSnapshotPath(name), &description) != kAudio_Ok ||
        description.CreateInstance(&instance) != kAudio_Ok)
        return -1;
    XAudioSnapshotSlot& slot = m_snapshots[free];
    slot.description = description;
    slot.instance = instance;
    slot.name = name;
    ++m_snapshotCount;
    return free;
}

void XAudioManager::ReleaseSnapshot(int32_t index)
{
    if (IsSlotIndex(index))
        FreeSnapshot(m_snapshots[index]);
}

void XAudioManager::SetSnapshot3D(int32_t index, const XVector3f& position, float minimumDistance,
                                  float maximumDistance)
{
    if (!IsSlotIndex(index) || !m_snapshots[index].instance)
        return;
    // This copy is a handle to the same kit instance, so the changes below act on the loaded
    // snapshot.
    AudioEventInst instance = m_snapshots[index].instance;
    Audio3DAttributes attributes;
    instance.Get3DAttributes(&attributes);
    attributes.position = {position.x, position.y, position.z};
    instance.Set3DAttributes(attributes);
    instance.SetProperty(kAudioProperty_MinimumDistance, minimumDistance);
    instance.SetProperty(kAudioProperty_MaximumDistance, maximumDistance);
}

// Only the lowest bit of flag counts: 3 starts the snapshot, 2 stops it. Stopping touches this
// slot alone, while starting also stops all the others. The slot stays loaded either way.
void XAudioManager::ActivateSnapshot(int32_t index, uint32_t flag)
{
    if (!IsSlotIndex(index) || !m_snapshots[index].instance)
        return;
    if ((flag & 1u) == 0)
    {
        m_snapshots[index].instance.Stop(kAudioStop_Immediate);
        return;
    }
    for (int32_t i = 0; i < static_cast<int32_t>(kXAudioSnapshotSlots); ++i)
    {
        AudioEventInst instance = m_snapshots[i].instance;
        if (!instance)
            continue;
        if (i == index)
            instance.Start();
        else
            instance.Stop(kAudioStop_Immediate);
    }
}

// Starts a snapshot that LoadSnapshot has already loaded and stops the rest; it loads nothing
// itself. A null or unknown name still stops every loaded snapshot, and the result is then E_FAIL.
HRESULT XAudioManager::PlayOnlySnapshot(const char* name)
{
    bool found = false;
    bool kitFailed = false;
    for (XAudioSnapshotSlot& slot : m_snapshots)
    {
        if (!slot.instance)
            continue;
        const bool chosen = name != nullptr && slot.name == name;
        found = found || chosen;
        // A refused call is only noted, so the remaining slots are still started or stopped.
        const AudioResult result = chosen ? slot.instance.Start() : slot.instance.Stop(kAudioStop_Immediate);
        kitFailed = kitFailed || result != kAudio_Ok;
    }
    // Success means the named snapshot plays and the kit took every call.
    return found && !kitFailed ? S_OK : E_FAIL;
}
