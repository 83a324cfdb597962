// XGraphicalResourceManager: the singleton, owned by the object registry, that owns everything
// drawable coming out of bundles: the bundle and description-file records with their
// descriptors, the name trie and the numbered-bundle table over them, the process's instance
// pools and the per-frame update of live instances, and the queue of destroyed instances. The
// render manager initialises it with its cull-and-sort action; the task manager has it update
// and shut queued instances down every frame; the application's update finishes the bundles
// loaded with a deferred request. It holds the one shader program library, which the game
// loads at start-up and the renderer resolves program names in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEngineSettings.h"
#include "XT/XTCriticalSection.h"
#include "XT/XTMutex.h"
#include "XT/XTThreadPoolLocal.h"
#include "XS/actions/search/IXSearchAction.h"
#include "Xrm/IXGraphicalResourceManager.h"
#include "Xrm/XShaderProgLibraryHolder.h"
#include "Xrm/bundles/XGrmBundleRecord.h"
#include "Xrm/bundles/XGrmBundlerDocument.h"
#include "Xrm/bundles/XGrmDescriptorTable.h"
#include "Xrm/descriptors/XResourceTrie.h"
#include "Xrm/pools/XGrmInstanceUpdates.h"
#include "Xrm/strings/XGrmStringTables.h"

template <class T> class HuxSingletonFactory;
class SceneScript;
class XFog;
class XGroup;
class XInteriorNode;
class XTextureMap;

extern const CLSID CLSID_XGraphicalResourceManager;

// Told the name of each resource the manager is about to load for a content pack.
using XGrmLoadCallback = void (*)(const char* resourceName);

class XGraphicalResourceManager final : public HuxObject<IXGraphicalResourceManager, HUX::OnHeap>
{
public:
    // Workers of the update pool and the longest wall-clock step an update hands on.
    static constexpr uint32_t kUpdateWorkers = 6;
    static constexpr float kMaxRealStep = 0.1f;
    static constexpr uint32_t kBinCount = 161;

    static XGraphicalResourceManager* GetInstance();
    static XGraphicalResourceManager* PeekInstance();
    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override { return GetStaticClass(); }

    HUX_BEGIN_INTERFACE_TABLE(XGraphicalResourceManager)
    HUX_INTERFACE_ENTRY(IXGraphicalResourceManager)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXGraphicalResourceManager)
    HUX_END_INTERFACE_TABLE()

    // ---- IXGraphicalResourceManager ----
    HRESULT ClearInstanceQueue() override { return ShutdownQueuedInstances(); }
    HRESULT QueueDestroyedInstance(IXResourceInstance* instance) override;
    HRESULT ShutdownQueuedInstances() override;
    HRESULT Initialise(IXCullSortAction* cullSort, const uint8_t* config) override;
    HRESULT Reinitialise() override { return IsInitialised() ? E_NOTIMPL : E_FAIL; }
    HRESULT Shutdown() override;
    HRESULT ClearDescriptorTable() override;
    HRESULT SetBundlerDocument(const char* path) override;
    HRESULT LoadShaderLibrary(const char* path) override { return LoadShaderProgramLibrary(path); }
    XPsProg* FindShader(const char* name, uint32_t kind) override { return FindShaderProgram(name, kind); }
    HRESULT AddShaderSource(const char* name, XPsProg* program) override;
    XPsProg* GetShader(uint32_t index) override;
    XString GetShaderName(uint32_t index) override;
    uint32_t GetShaderCount() override;
    HRESULT ReplaceShaderSource(const char* name, const char* text) override
    {
        return SetShaderProgramSource(name, text);
    }
    uint32_t GetMapping(int32_t a, int32_t b) override;
    int32_t SetMapping(int32_t a, int32_t b, int32_t value) override;

    HRESULT FinishDeferredBundles() override;
    HRESULT LoadStringTables(const char* path) override { return LoadStringTablesFrom(path, nullptr, 0); }
    HRESULT LoadStringTablesFrom(const char* path, const void* memory, uint32_t size) override;
    HRESULT RegisterCallback(const char* name, XGrmCallback function) override;
    HRESULT RegisterCallback(const char* name, XGrmDescriptorCallback function) override
    {
        return RegisterCallback(name, XGrmStoredCallback(function));
    }
    HRESULT RegisterCallback(const char* name, XGrmInstanceCallback function) override
    {
        return RegisterCallback(name, XGrmStoredCallback(function));
    }
    HRESULT RegisterCallback(const char* name, XGrmGraphSetCallback function) override
    {
        return RegisterCallback(name, XGrmStoredCallback(function));
    }
    HRESULT GetCallback(uint32_t index, XGrmCallback* function) override;
    HRESULT GetCustomData(uint32_t index, uintptr_t* value) override;
    // S_OK with the datum's text when it is text, S_FALSE for a number, E_FAIL past the end.
    HRESULT GetCustomDataText(uint32_t index, XString* text);
    HRESULT SetBundleDirectory(const char* directory) override;
    HRESULT LoadBundleDeferred(const char* path, uint8_t request) override;
    HRESULT LoadBundle(const char* path, const void* memory, uint32_t size) override;
    HRESULT UnloadNamedBundle(const char* name) override;
    HRESULT LoadDescriptionFile(const char* directory, const char* name) override;
    HRESULT UnloadDescriptionFile(const char* name) override;
    HRESULT ReplaceNumberedBundle(uint8_t n) override;
    HRESULT QueueNumberedBundleReplacement(uint8_t n) override;
    HRESULT UnloadNumberedBundle(uint8_t n) override;
    HRESULT UnloadIdleResourcesOfNumberedBundle(uint8_t n) override;
    HRESULT UnloadAutomaticBundles() override;
    HRESULT SetAutomaticUnload(uint8_t n, uint8_t on) override;
    HRESULT IsNumberedBundleIdle(uint8_t n, uint8_t* idle) override;
    HRESULT IsNumberedBundleLoaded(uint8_t n, uint8_t* loaded) override;
    HRESULT Reserved0() override { return S_OK; }
    XGrmProgressFunc SetProgressCallback(XGrmProgressFunc callback) override;
    XGrmProgressFunc GetProgressCallback() override;
    XGrmProgressFunc GetProgressForwarder() override;
    // What the object reads of the manager tick through: each tick reaches the progress
    // callback as (0, 0).
    static void ForwardReaderProgress();
    HRESULT SetBundleNaming(const char* directory, const char* format, uint8_t option) override;
    HRESULT Reserved1() override { return S_OK; }
    uint32_t GetDescriptorCount() override { return m_table.GetCount(); }
    uint32_t GetBundleResourceCount(const char* bundle) override;
    uint32_t NextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** descriptor) override;
    XString GetBundleResourceName(const char* bundle, uint32_t index) override;

    HRESULT Update(float elapsed) override;
    HRESULT UpdateThreaded() override;
    XGroup* GetLayerRootGroup(const char* layer) override;
    HRESULT RegisterUpdatable(IXResourceInstance* instance) override { return m_updates.Register(instance); }
    HRESULT UnregisterUpdatable(IXResourceInstance* instance) override
    {
        return m_updates.Unregister(instance);
    }
    SceneScript* GetSceneScript() override { return m_sceneScript; }
    HRESULT SetSceneScript(SceneScript* script) override;
    uint32_t SetIsolatedUpdates(uint8_t on) override { return m_updates.SetIsolated(on != 0); }
    uint32_t GetIsolatedUpdates() override { return m_updates.IsIsolated(); }
    HRESULT SetInstanceLimit(uint32_t kind, uint16_t count) override;

    HRESULT QueryResource(const char* name, IXResourceInstance** instance, const char* sceneList,
                          uint32_t sceneFlag) override;
    HRESULT QueryResourceMatching(const char* prefix, const char* pattern, IXResourceInstance** instance,
                                  const char* sceneList, uint32_t sceneFlag) override;
    IXBaseResourceDescriptor* FindResource(const char* name) override { return m_trie.Find(name); }
    // The texture map of the loaded bitmap of that name with a reference the caller releases, or
    // null; safe from the render thread while bundles come and go.
    XTextureMap* LendBitmapTextureMap(const char* name);
    HRESULT IsResourceAbsent(const char* name) override;
    HRESULT ProbeDescriptorTable(const char* name) override;
    uint32_t GetNumberedBundleLimit() override;
    uint32_t GetInstanceCapacity(uint32_t kind) override;
    uint32_t GetDescriptorTableSize() override { return XGrmDescriptorTable::kSize; }
    uint32_t GetInstancesFree(uint32_t kind) override;
    uint32_t CountResourcesOfType(uint32_t type) override;
    uint32_t GetResourceOfType(uint32_t type, uint32_t n, IXBaseResourceDescriptor** descriptor) override;
    HRESULT ReportProgress(int32_t done, int32_t total) override;
    XLight* AddLight(const char* name, XLight* light) override;
    HRESULT RemoveRootChild(const char* name) override;
    XLight* FindLight(const char* name) override;
    XInteriorNode* GetRootNode() override { return m_rootNode; }

    // ---- the program library ----
    // XShaderProgLibraryHolder tells each operation; they run under the manager lock, as the
    // renderer's look-ups may append derived entries while the game installs sources.
    HRESULT LoadShaderProgramLibrary(const char* path);
    XPsProg* FindShaderProgram(const char* name, uint32_t kind);
    HRESULT SetShaderProgramSource(const char* name, const char* text);
    HRESULT AddShaderProgram(const char* name, XPsProg* program);
    // The library, or null until loaded or created.
    XShaderProgLibraryFolder* GetShaderProgramLibrary();

    // ---- beyond the interface ----
    // Loads one bundle and registers it under name: the body of LoadBundle.
    HRESULT LoadBundleFile(const char* path, const char* name, const void* memory, uint32_t size);
    HRESULT UnloadBundle(const char* name);
    // Returns once no other thread holds the manager lock.
    HRESULT Synchronise();
    XFog* GetFog() const { return m_fog; }
    XGrmBundleRecord* FindBundle(const char* name);
    XGrmDescriptionFileRecord* FindDescriptionFile(const char* name);
    // Reads the bundler document at path (SetBundlerDocument stores the path first).
    HRESULT ReadBundlerDocument(const char* path);
    // 0 when the project's "SKUNames" holds the name (it becomes the active SKU), else 1.
    HRESULT SelectPlatform(const char* name);
    const XGrmBundlerDocument& GetBundlerDocument() const { return m_document; }
    const XGrmStringTables& GetStringTables() const { return m_strings; }

    bool IsInitialised() const { return m_initialised; }
    IXCullSortAction* GetCullSortAction() const { return m_cullSort; }
    const uint8_t* GetConfig() const { return m_config; }
    const XGrmDescriptorTable& GetDescriptorTable() const { return m_table; }
    XResourceTrie<IXBaseResourceDescriptor>& GetTrie() { return m_trie; }
    const char* GetBundleDirectory() const { return m_bundleDirectory; }
    const char* GetBundleFormat() const { return m_bundleFormat; }
    uint32_t GetQueuedInstanceCount();
    // The numbered-bundle replacements asked for (never carried out).
    const std::vector<uint8_t>& GetPendingReplacements() const { return m_pendingReplacements; }
    // ---- content mappings: resources that user-made content serves from its own paths ----
    // Maps the resource name to the content path; a second mapping of the name only counts up
    // (the first path stays). E_INVALIDARG for an empty name or path.
    HRESULT AddMapping(const char* contentPath, const char* resourceName);
    // Counts the name's mapping down and removes it at zero; S_FALSE when it is not mapped.
    HRESULT RemoveMapping(const char* resourceName);
    // The content path mapped for the name, or null.
    const char* FindMapping(const char* resourceName) const;
    // How many times the name is mapped (0 when not).
    uint32_t GetMappingCount(const char* resourceName) const;
    // Installs the load callback (null: none); answers the one it replaces.
    XGrmLoadCallback SetLoadCallback(XGrmLoadCallback callback);
    XGrmLoadCallback GetLoadCallback() const { return m_loadCallback; }

    // Gives the pools the sizes the settings table asks for.
    void ApplyInstanceSettings(const EngineSetting* table);

private:
    friend class HuxSingletonFactory<XGraphicalResourceManager>;
    XGraphicalResourceManager();
    ~XGraphicalResourceManager() override;

    // Construction's reset of the tables, flags and process-wide state.
    void Reset();
    // Seconds of wall clock since *previous (0 on the first reading), at most kMaxRealStep.
    static float RealStep(int64_t* previous);
    // Enters a loaded descriptor into the trie and the table; refusals are logged.
    void Publish(IXBaseResourceDescriptor* descriptor, const char* bundle);
    // Takes a descriptor out of the trie and the table where it holds its own entries.
    void Withdraw(IXBaseResourceDescriptor* descriptor);
    // Unlinks and deletes a bundle record, unloading its descriptors.
    void DestroyBundle(XGrmBundleRecord* record);
    // Puts replacement in place of old in the table, the trie and the bundle that owns old.
    void SwapDescriptor(uint32_t index, IXBaseResourceDescriptor* old, IXBaseResourceDescriptor* replacement);
    // The replacement step of ReplaceNumberedBundle for one descriptor read from the file.
    HRESULT ReplaceOne(uint8_t n, IXBaseResourceDescriptor* replacement);

    XGrmDescriptorTable m_table;
    bool m_initialised = false;
    XGrmInstanceUpdates m_updates;
    HuxPtr<IXCullSortAction> m_cullSort;
    uint8_t m_config[2] = {};
    XString m_bundleDirectory;
    XString m_bundleFormat;
    uint8_t m_customFormat = 0;
    uint8_t m_namingOption = 0;
    HuxPtr<XFog> m_fog;
    XGrmBundleRecord* m_bundles = nullptr;
    XGrmDescriptionFileRecord* m_descriptionFiles = nullptr;
    XResourceTrie<IXBaseResourceDescriptor> m_trie;
    HuxPtr<XInteriorNode> m_rootNode;
    // Finds the root node's children by name for RemoveRootChild and FindLight.
    HuxPtr<IXSearchAction> m_search;
    HuxPtr<SceneScript> m_sceneScript;
    XShaderProgLibraryHolder m_programs;
    std::vector<IXResourceInstance*> m_instanceQueue;
    XTCriticalSection m_queueLock;
    XTMutex m_lock;
    XTThreadPoolLocal m_updatePool;
    int64_t m_updatePrevious = -1;
    int64_t m_threadedPrevious = -1;
    std::vector<uint8_t> m_pendingReplacements;
    XGrmBundlerDocument m_document;
    XGrmStringTables m_strings;
    std::map<uint32_t, uint32_t> m_mapping;
    struct ContentMapping
    {
        XString path;
        uint32_t count = 0;
    };
    std::map<std::string, ContentMapping> m_contentMappings;
    XGrmLoadCallback m_loadCallback = nullptr;
};

// The game's short ways to the manager's resources: the registry's singleton (made when there
// is none) asked for a new instance of the named resource, or for its descriptor (no
// reference added; null when unknown).
HRESULT QueryGraphicalResource(const char* name, IXResourceInstance** instance, const char* sceneList,
                               uint32_t sceneFlag);
IXBaseResourceDescriptor* FindGraphicalResource(const char* name);
