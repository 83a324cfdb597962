// IXGraphicalResourceManager: what the game, the renderer and the resource classes ask of the
// graphical resource manager, the engine's one owner of everything drawable that comes out of
// bundles: loading and unloading bundles and numbered bundles, finding descriptors by name,
// the instance pools and their per-frame update, and the queue of destroyed instances.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XBase/XString.h"
#include "Xrm/strings/XGrmCallbacks.h"

class IXBaseResourceDescriptor;
class IXCullSortAction;
class IXResourceInstance;
class SceneScript;
class XGroup;
class XInteriorNode;
class XLight;
class XPsProg;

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
    // Stores the path and reads the bundler document there.
    virtual HRESULT SetBundlerDocument(const char* path) = 0;

    // ---- the shader library ----
    // The first library read becomes the manager's; later ones add the names it lacks.
    virtual HRESULT LoadShaderLibrary(const char* path) = 0;
    // Kind 0 any entry, 1 and 2 the entries flagged 4 and 2; ".Skinned." names are derived for
    // their bone count when no entry has them. No reference added.
    virtual XPsProg* FindShader(const char* name, uint32_t kind) = 0;
    virtual HRESULT AddShaderSource(const char* name, XPsProg* program) = 0;
    virtual XPsProg* GetShader(uint32_t index) = 0;
    virtual XString GetShaderName(uint32_t index) = 0;
    virtual uint32_t GetShaderCount() = 0;
    virtual HRESULT ReplaceShaderSource(const char* name, const char* text) = 0;
    // The value under (a << 16) | (b & 0xFFFF), or 0xFFFFFFFF.
    virtual uint32_t GetMapping(int32_t a, int32_t b) = 0;
    // Stores and answers value; -1 (nothing stored) when any argument is -1.
    virtual int32_t SetMapping(int32_t a, int32_t b, int32_t value) = 0;

    // ---- bundles ----
    virtual HRESULT FinishDeferredBundles() = 0;
    // The string tables of the bundle at path (or of size bytes at memory when given).
    virtual HRESULT LoadStringTables(const char* path) = 0;
    virtual HRESULT LoadStringTablesFrom(const char* path, const void* memory, uint32_t size) = 0;
    // Gives the callback table's entry of that name its function, once; E_FAIL otherwise.
    virtual HRESULT RegisterCallback(const char* name, XGrmCallback function) = 0;
    virtual HRESULT RegisterCallback(const char* name, XGrmDescriptorCallback function) = 0;
    virtual HRESULT RegisterCallback(const char* name, XGrmInstanceCallback function) = 0;
    virtual HRESULT RegisterCallback(const char* name, XGrmGraphSetCallback function) = 0;
    // E_FAIL past the end of the table, the out value untouched.
    virtual HRESULT GetCallback(uint32_t index, XGrmCallback* function) = 0;
    // A custom datum: its decimal value, or its text when that reads as 0. The text belongs to
    // the string tables and goes when they are loaded again: a holder keeps its own copy.
    virtual HRESULT GetCustomData(uint32_t index, uintptr_t* value) = 0;
    virtual HRESULT SetBundleDirectory(const char* directory) = 0;
    virtual HRESULT LoadBundleDeferred(const char* path, uint8_t request) = 0;
    // From size bytes at memory when memory is given, else from the file at path.
    virtual HRESULT LoadBundle(const char* path, const void* memory, uint32_t size) = 0;
    // Without a bundler document UnloadBundle; with one, the bundle files it lists for that
    // logical bundle and the active SKU. 1 when the string tables do not know the name.
    virtual HRESULT UnloadNamedBundle(const char* name) = 0;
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
    // The group a layer of the current scene script draws, or null.
    virtual XGroup* GetLayerRootGroup(const char* layer) = 0;
    virtual HRESULT RegisterUpdatable(IXResourceInstance* instance) = 0;
    virtual HRESULT UnregisterUpdatable(IXResourceInstance* instance) = 0;
    // The render pipeline whose layers resources are placed in, or null.
    virtual SceneScript* GetSceneScript() = 0;
    // Holds the new script; what the old one's layers hold moves to the new layers of the same
    // names, in front of their own children.
    virtual HRESULT SetSceneScript(SceneScript* script) = 0;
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

    // ---- the root node's lights ----
    // Names the light (a new directional light when none is given), hangs it under the root
    // node and answers it.
    virtual XLight* AddLight(const char* name, XLight* light) = 0;
    virtual HRESULT RemoveRootChild(const char* name) = 0;
    virtual XLight* FindLight(const char* name) = 0;
    virtual XInteriorNode* GetRootNode() = 0;
    virtual HRESULT ReportProgress(int32_t done, int32_t total) = 0;
};
