// IXGraphicalResourceManager: what the game, the renderer and the resource classes ask of the
// graphical resource manager, the engine's one owner of everything drawable that comes out of
// bundles: loading and unloading bundles and numbered bundles, finding descriptors by name,
// the instance pools and their per-frame update, and the queue of destroyed instances.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"

class IXBaseResourceDescriptor;
class IXCullSortAction;
class IXResourceInstance;

extern const IID IID_IXGraphicalResourceManager;

// Progress of a load: done out of total (both 0 while an archive is read).
typedef void (*XGrmProgressFunc)(int32_t done, int32_t total);

class IXGraphicalResourceManager : public IXTypedObject
{
public:
    // ---- the instance queue and the life cycle ----
    virtual HRESULT ClearInstanceQueue() = 0;
    // Queues a destroyed instance for ShutdownQueuedInstances; null is ignored. Any thread.
    virtual HRESULT QueueDestroyedInstance(IXResourceInstance* instance) = 0;
    // Shuts every queued instance down (each goes back to its pool) and empties the queue.
    virtual HRESULT ShutdownQueuedInstances() = 0;
    // Keeps the render manager's cull-and-sort action, sets its bins up and makes the fog.
    virtual HRESULT Initialise(IXCullSortAction* cullSort, const uint8_t* config) = 0;
    virtual HRESULT Reinitialise() = 0;
    virtual HRESULT Shutdown() = 0;
    virtual HRESULT ClearDescriptorTable() = 0;

    // ---- bundles ----
    virtual HRESULT FinishDeferredBundles() = 0;
    virtual HRESULT SetBundleDirectory(const char* directory) = 0;
    virtual HRESULT LoadBundleDeferred(const char* path, uint8_t request) = 0;
    // From size bytes at memory when memory is given, else from the file at path.
    virtual HRESULT LoadBundle(const char* path, const void* memory, uint32_t size) = 0;
    virtual HRESULT LoadDescriptionFile(const char* directory, const char* name) = 0;
    virtual HRESULT UnloadDescriptionFile(const char* name) = 0;
    virtual HRESULT ReplaceNumberedBundle(uint8_t n) = 0;
    virtual HRESULT QueueNumberedBundleReplacement(uint8_t n) = 0;
    virtual HRESULT UnloadNumberedBundle(uint8_t n) = 0;
    virtual HRESULT UnloadIdleResourcesOfNumberedBundle(uint8_t n) = 0;
    virtual HRESULT UnloadAutomaticBundles() = 0;
    virtual HRESULT SetAutomaticUnload(uint8_t n, uint8_t on) = 0;
    virtual HRESULT IsNumberedBundleIdle(uint8_t n, uint8_t* idle) = 0;
    virtual HRESULT IsNumberedBundleLoaded(uint8_t n, uint8_t* loaded) = 0;
    virtual HRESULT Reserved0() = 0;
    // Answers the previous callback.
    virtual XGrmProgressFunc SetProgressCallback(XGrmProgressFunc callback) = 0;
    virtual XGrmProgressFunc GetProgressCallback() = 0;
    // A function that hands its two arguments to the progress callback when one is set.
    virtual XGrmProgressFunc GetProgressForwarder() = 0;
    virtual HRESULT SetBundleNaming(const char* directory, const char* format, uint8_t option) = 0;
    virtual HRESULT Reserved1() = 0;
    virtual uint32_t GetDescriptorCount() = 0;
    // The number of descriptors of that loaded bundle, 0 when it is not loaded.
    virtual uint32_t GetBundleResourceCount(const char* bundle) = 0;
    // 1 and the next descriptor of the table at or after *cursor (no reference added; the
    // cursor moves past it); 0 at the end, the cursor then 1,920.
    virtual uint32_t NextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** descriptor) = 0;
    // The name of that descriptor of the bundle; empty when out of range.
    virtual XString GetBundleResourceName(const char* bundle, uint32_t index) = 0;

    // ---- the per-frame update ----
    virtual HRESULT Update(float elapsed) = 0;
    virtual HRESULT UpdateThreaded() = 0;
    virtual HRESULT RegisterUpdatable(IXResourceInstance* instance) = 0;
    virtual HRESULT UnregisterUpdatable(IXResourceInstance* instance) = 0;
    // 1 when the state was already so, else 0.
    virtual uint32_t SetIsolatedUpdates(uint8_t on) = 0;
    virtual uint32_t GetIsolatedUpdates() = 0;
    virtual HRESULT SetInstanceLimit(uint32_t kind, uint16_t count) = 0;

    // ---- finding resources ----
    // The named descriptor's CreateInstance with the remaining arguments; E_FAIL for an
    // unknown or invalid name.
    virtual HRESULT QueryResource(const char* name, IXResourceInstance** instance, const char* sceneList,
                                  uint32_t sceneFlag) = 0;
    virtual HRESULT QueryResourceMatching(const char* prefix, const char* pattern,
                                          IXResourceInstance** instance, const char* sceneList,
                                          uint32_t sceneFlag) = 0;
    // The descriptor, no reference added, or null.
    virtual IXBaseResourceDescriptor* FindResource(const char* name) = 0;
    // 0 when a descriptor has that name, 1 when none, E_FAIL for an invalid name.
    virtual HRESULT IsResourceAbsent(const char* name) = 0;
    // The descriptor table's failure for the name, or E_NOTIMPL when the table holds it.
    virtual HRESULT ProbeDescriptorTable(const char* name) = 0;
    virtual uint32_t GetNumberedBundleLimit() = 0;
    virtual uint32_t GetInstanceCapacity(uint32_t kind) = 0;
    virtual uint32_t GetDescriptorTableSize() = 0;
    virtual uint32_t GetInstancesFree(uint32_t kind) = 0;
    virtual uint32_t CountResourcesOfType(uint32_t type) = 0;
    // 1 and the n-th descriptor of that type (bundles newest first; no reference added), else 0.
    virtual uint32_t GetResourceOfType(uint32_t type, uint32_t n, IXBaseResourceDescriptor** descriptor) = 0;
    virtual HRESULT ReportProgress(int32_t done, int32_t total) = 0;
};
