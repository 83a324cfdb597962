// The bundle side of the graphical resource manager: named bundles and their records,
// description files, and the numbered bundles 0 to 199 that are replaced in place and unloaded
// when idle through the descriptor table.
#include <cstring>

#include "XBase/HuxReadObject.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmLocks.h"
#include "Xrm/XrmModule.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/images/XResourceManager.h"

namespace
{
// SetBundleNaming falls back to this directory and the format below when it is handed null; each
// is replaced on its own, so a custom format can go with the default directory.
constexpr const char* kDefaultBundleDirectory = "Bundles/";
// ReplaceNumberedBundle puts the bundle's number into this pattern, padded to three digits: 7
// gives "Bundl007.hux" and 120 gives "Bundl120.hux". A custom format must likewise take exactly
// one int.
constexpr const char* kDefaultBundleFormat = "Bundl%03d.hux";

// What the unloaded descriptors let go of may now be held only by the resource manager's
// caches: those entries go. Without a resource manager there is nothing to release.
void ReleaseUnusedResources()
{
    if (XResourceManager* resources = XResourceManager::PeekInstance())
        resources->ReleaseUnused(0);
}

// Unloads the loaded descriptors of numbered bundle n (only those no instance uses when
// idleOnly), then lets the resource manager's caches drop what they held alone; the last
// failure, or S_OK.
HRESULT UnloadSection(const XGrmDescriptorTable& table, uint8_t n, bool idleOnly)
{
    // A failing Unload does not end the scan: the rest of the section is still unloaded, and a
    // later failure overwrites an earlier one.
    HRESULT result = S_OK;
    for (uint32_t index = 0; index < XGrmDescriptorTable::kSize; ++index)
    {
        IXBaseResourceDescriptor* descriptor = table.At(index);
        // Empty slots come up anywhere in the table, so the null test has to stay first. With
        // idleOnly a descriptor that still has instances is passed over and keeps its loaded
        // state.
        if (descriptor == nullptr || descriptor->IsLoaded() == 0 || *descriptor->GetSectionId() != n ||
            (idleOnly && descriptor->GetInstanceCount() != 0))
            continue;
        const HRESULT hr = descriptor->Unload();
        if (FAILED(hr))
            result = hr;
    }
    // Has to follow the whole loop: a cache entry shared by several descriptors is held by the
    // cache alone only after the last of them has unloaded.
    ReleaseUnusedResources();
    return result;
}

// The object's descriptor interface with a reference, or null.
HuxPtr<IXBaseResourceDescriptor> DescriptorOf(IXSerializable* object)
{
    // The result of QueryInterface is not passed on; callers test the pointer instead, which stays
    // null both for a null object and for one without the interface.
    HuxPtr<IXBaseResourceDescriptor> descriptor;
    if (object != nullptr)
        object->QueryInterface(&IID_IXBaseResourceDescriptor, descriptor.ReceiveVoid());
    return descriptor;
}
} // namespace

// The reader's progress ticks carry no numbers; they reach the callback as (0, 0).
void XGraphicalResourceManager::ForwardReaderProgress()
{
    // The reader takes a plain function, so the manager is looked up on each tick. Without a
    // manager the tick is dropped.
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->ReportProgress(0, 0);
}

// ---- records --------------------------------------------------------------------------------

XGrmBundleRecord* XGraphicalResourceManager::FindBundle(const char* name)
{
    // A record found here proves only that the name is taken. LoadBundleFile links the record
    // before it reads, so its descriptor list may be empty.
    return XGrmFindRecord(m_bundles, name);
}

XGrmDescriptionFileRecord* XGraphicalResourceManager::FindDescriptionFile(const char* name)
{
    return XGrmFindRecord(m_descriptionFiles, name);
}

// Trie and table are filled independently. A descriptor the table refuses is not taken back out of
// the trie, and its bundle record still owns it; but the numbered-bundle operations work through
// the table and will not see it.
void XGraphicalResourceManager::Publish(IXBaseResourceDescriptor* descriptor, const char* bundle)
{
    m_trie.Insert(descriptor);
    const HRESULT hr = m_table.Enter(descriptor);
    if (hr == E_OUTOFMEMORY)
        XrmLogError("GraphicalResourceManager: descriptor table full; \"%s\" of \"%s\" is not entered",
                    static_cast<const char*>(descriptor->GetResourceId()), bundle);
    else if (FAILED(hr))
        XrmLogError("GraphicalResourceManager: \"%s\" of \"%s\" is in the descriptor table already",
                    static_cast<const char*>(descriptor->GetResourceId()), bundle);
}

// Both lookups go by what the descriptor itself answers, so callers run this before Unload and
// while they still hold a reference.
void XGraphicalResourceManager::Withdraw(IXBaseResourceDescriptor* descriptor)
{
    // Another record's descriptor may own the name: only this one's own entries go.
    if (m_trie.Find(descriptor->GetName()) == descriptor)
        m_trie.Remove(descriptor->GetName());
    m_table.Leave(descriptor);
}

// Works in two passes: every descriptor leaves the trie and the table, and the record leaves the
// list, before the first Unload runs. Code reached from an Unload therefore cannot find a sibling
// that is about to go. The caller holds m_lock, and the record pointer is dead afterwards.
void XGraphicalResourceManager::DestroyBundle(XGrmBundleRecord* record)
{
    for (const HuxPtr<IXBaseResourceDescriptor>& descriptor : record->descriptors)
    {
        if (descriptor != nullptr)
            Withdraw(descriptor);
    }
    XGrmUnlinkRecord(m_bundles, record);
    for (HuxPtr<IXBaseResourceDescriptor>& descriptor : record->descriptors)
    {
        // Unloaded explicitly, because dropping the record's reference frees nothing while someone
        // else still holds the descriptor.
        if (descriptor != nullptr)
            descriptor->Unload();
        descriptor.Reset();
    }
    delete record;
}

// ---- named bundles --------------------------------------------------------------------------

HRESULT XGraphicalResourceManager::LoadBundle(const char* path, const void* memory, uint32_t size)
{
    // The path doubles as the bundle's name, so UnloadBundle and FindBundle need the very same
    // string later.
    return LoadBundleFile(path, path, memory, size);
}

// Runs in stages under the manager lock: take the name, read the object, publish each descriptor,
// then initialise them all. A name that already has a record gives E_FAIL; bundles are not
// use-counted, unlike description files.
HRESULT XGraphicalResourceManager::LoadBundleFile(const char* path, const char* name, const void* memory,
                                                  uint32_t size)
{
    XrmMutexLock guard(m_lock);
    if (FindBundle(name) != nullptr)
        return E_FAIL;
    // The record stays even when the read fails: the name is taken until UnloadBundle.
    XGrmBundleRecord* record = new XGrmBundleRecord;
    record->name = name;
    record->hash = XGrmNameHash(name);
    record->next = m_bundles;
    m_bundles = record;

    ReportProgress(0, 0);
    HuxPtr<IXSerializable> root;
    // Memory takes precedence when given, and path is then not opened. Only the file read ticks
    // progress while it runs.
    const HRESULT read = memory != nullptr
                             ? HuxReadObjectFromMemory(memory, size, root.Receive())
                             : HuxReadObjectFromFile(path, root.Receive(), &ForwardReaderProgress);
    ReportProgress(0, 0);
    // A read may succeed and still deliver no object; that counts as a failure too.
    if (FAILED(read) || root == nullptr)
        return E_FAIL;
    HuxPtr<IXGraphSet> set;
    const HRESULT hr = root->QueryInterface(&IID_IXGraphSet, set.ReceiveVoid());
    if (FAILED(hr))
        return hr;

    const uint32_t count = set->GetGraphCount();
    ReportProgress(0, static_cast<int32_t>(count));
    record->descriptors.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        HuxPtr<IXSerializable> graph;
        set->GetGraphAt(i, nullptr, graph.Receive(), nullptr);
        // A graph that did not arrive is null here and ends up in the same warning as one of the
        // wrong type.
        HuxPtr<IXBaseResourceDescriptor> descriptor = DescriptorOf(graph);
        if (descriptor == nullptr)
        {
            XrmLogWarning("GraphicalResourceManager: graph %u of bundle \"%s\" is no resource descriptor", i,
                          name);
            // Skipped graphs leave no gap in the record. With four graphs of which number 1 is no
            // descriptor, indices 0, 1 and 2 of GetBundleResourceName stand for graphs 0, 2 and 3.
            continue;
        }
        descriptor->Load();
        record->descriptors.push_back(descriptor);
        Publish(descriptor, name);
        // Reports the index, not the number done: three graphs give (0, 3), (1, 3), (2, 3), and
        // (3, 3) follows only after the initialising pass below.
        ReportProgress(static_cast<int32_t>(i), static_cast<int32_t>(count));
    }
    // A separate pass, so that a descriptor which looks up another of the same bundle by name
    // finds it whatever their order in the file.
    for (const HuxPtr<IXBaseResourceDescriptor>& descriptor : record->descriptors)
        descriptor->Initialise();
    ReportProgress(static_cast<int32_t>(count), static_cast<int32_t>(count));
    return S_OK;
}

HRESULT XGraphicalResourceManager::LoadBundleDeferred(const char* path, uint8_t request)
{
    // LoadBundleFile takes the same lock again further down, so m_lock must let its owner enter
    // repeatedly. Holding it here keeps the record from being unloaded between the load and the
    // marking.
    XrmMutexLock guard(m_lock);
    const HRESULT hr = LoadBundle(path, nullptr, 0);
    if (SUCCEEDED(hr) && request != 0)
    {
        // Any nonzero request marks the record for FinishDeferredBundles; with 0 this is a plain
        // load.
        if (XGrmBundleRecord* record = FindBundle(path))
            record->deferredRequest = request;
    }
    return hr;
}

// Prepares the graphs of each marked bundle once. Finished records are skipped, so calling this on
// every update costs no more than a walk of the list.
HRESULT XGraphicalResourceManager::FinishDeferredBundles()
{
    XrmMutexLock guard(m_lock);
    for (XGrmBundleRecord* record = m_bundles; record != nullptr; record = record->next)
    {
        if (record->deferredRequest == 0 || record->deferredDone != 0)
            continue;
        // Goes by index and reads the size afresh each turn, since preparing may change the list's
        // entries.
        for (size_t i = 0; i < record->descriptors.size(); ++i)
        {
            // Held meanwhile: preparing may reach back into the manager.
            HuxPtr<IXBaseResourceDescriptor> descriptor = record->descriptors[i];
            if (descriptor != nullptr)
                descriptor->PrepareGraph();
        }
        record->deferredDone = 1;
    }
    return S_OK;
}

// One call removes the bundle however many loads were tried, and it also frees a name left taken
// by a failed read. An unknown name is E_FAIL here, while UnloadDescriptionFile answers S_OK for
// one.
HRESULT XGraphicalResourceManager::UnloadBundle(const char* name)
{
    XrmMutexLock guard(m_lock);
    XGrmBundleRecord* record = FindBundle(name);
    if (record == nullptr)
        return E_FAIL;
    DestroyBundle(record);
    return S_OK;
}

// Answers 0 for an unknown bundle as well as for one that holds no descriptors; FindBundle tells
// them apart.
uint32_t XGraphicalResourceManager::GetBundleResourceCount(const char* bundle)
{
    const XGrmBundleRecord* record = FindBundle(bundle);
    return record != nullptr ? static_cast<uint32_t>(record->descriptors.size()) : 0;
}

XString XGraphicalResourceManager::GetBundleResourceName(const char* bundle, uint32_t index)
{
    const XGrmBundleRecord* record = FindBundle(bundle);
    if (record == nullptr || index >= record->descriptors.size() || record->descriptors[index] == nullptr)
        return XString();
    return XString(record->descriptors[index]->GetName());
}

// ---- description files ----------------------------------------------------------------------

HRESULT XGraphicalResourceManager::LoadDescriptionFile(const char* directory, const char* name)
{
    XrmMutexLock guard(m_lock);
    // The directory is not part of the key: a second load of the name from elsewhere only counts
    // up and keeps the first file.
    if (XGrmDescriptionFileRecord* loaded = FindDescriptionFile(name))
    {
        ++loaded->useCount;
        return S_OK;
    }
    XGrmDescriptionFileRecord* record = new XGrmDescriptionFileRecord;
    record->name = name;
    record->hash = XGrmNameHash(name);
    record->useCount = 1;
    record->next = m_descriptionFiles;
    m_descriptionFiles = record;

    // Joined without a separator, so the directory must bring its own: "Data/" and "Hud" give
    // "Data/Hud.xDesc".
    XString path(directory);
    path += name;
    path += ".xDesc";
    HuxPtr<IXSerializable> object;
    if (FAILED(HuxReadObjectFromFile(path, object.Receive(), &ForwardReaderProgress)))
        return E_FAIL;
    record->descriptor = DescriptorOf(object);
    if (record->descriptor == nullptr)
        return E_FAIL;
    // Entered in the trie only, not in the table, so GetDescriptorCount and the numbered-bundle
    // operations leave description files out.
    m_trie.Insert(record->descriptor);
    record->descriptor->Initialise();
    return S_OK;
}

HRESULT XGraphicalResourceManager::UnloadDescriptionFile(const char* name)
{
    XrmMutexLock guard(m_lock);
    XGrmDescriptionFileRecord* record = FindDescriptionFile(name);
    if (record == nullptr)
        return S_OK;
    // Each load needs its own unload: after two loads the first call lowers the count from 2 to 1,
    // and the second removes the record.
    if (record->useCount > 1)
    {
        --record->useCount;
        return S_OK;
    }
    XGrmUnlinkRecord(m_descriptionFiles, record);
    // Null when the file could not be read or held no descriptor; the record itself still has to
    // go.
    if (record->descriptor != nullptr)
    {
        Withdraw(record->descriptor);
        record->descriptor->Unload();
    }
    delete record;
    return S_OK;
}

// ---- numbered bundles -----------------------------------------------------------------------

HRESULT XGraphicalResourceManager::SetBundleNaming(const char* directory, const char* format, uint8_t option)
{
    // Stored as given, whereas SetBundleDirectory appends a missing slash.
    m_bundleDirectory = directory != nullptr ? directory : kDefaultBundleDirectory;
    m_bundleFormat = format != nullptr ? format : kDefaultBundleFormat;
    m_customFormat = format != nullptr ? 1 : 0;
    m_namingOption = option;
    // A nonzero option overrides the custom mark, so m_customFormat ends at 1 only for a given
    // format with option 0. The format string itself is kept either way.
    if (option != 0)
        m_customFormat = 0;
    return S_OK;
}

HRESULT XGraphicalResourceManager::SetBundleDirectory(const char* directory)
{
    if (directory == nullptr)
        return E_FAIL;
    m_bundleDirectory = directory;
    const uint32_t length = m_bundleDirectory.GetLength();
    // The length test keeps an empty string from being read at index -1. "Data" becomes "Data/",
    // while "Data/" and "Data\" stay as they are.
    const char last = length > 0 ? static_cast<const char*>(m_bundleDirectory)[length - 1] : '\0';
    if (last != '/' && last != '\\')
        m_bundleDirectory += "/";
    return S_OK;
}

void XGraphicalResourceManager::SwapDescriptor(uint32_t index, IXBaseResourceDescriptor* old,
                                               IXBaseResourceDescriptor* replacement)
{
    // The table and the owning bundle may let go of their references below, yet old is still used
    // until the last line; this one keeps it alive.
    HuxPtr<IXBaseResourceDescriptor> keep(old);
    m_table.ReplaceAt(index, replacement);
    // The name passes to the replacement only if old held it. When another descriptor owns the
    // name, the trie is left alone.
    if (m_trie.Find(old->GetName()) == old)
    {
        m_trie.Remove(old->GetName());
        m_trie.Insert(replacement);
    }
    // The bundle that owns the old descriptor owns its successor, and unloads that one.
    for (XGrmBundleRecord* record = m_bundles; record != nullptr; record = record->next)
    {
        for (HuxPtr<IXBaseResourceDescriptor>& entry : record->descriptors)
        {
            if (entry.Get() == old)
                entry = replacement;
        }
    }
    // Comes last, when table, trie and bundle all lead to the replacement already.
    if (old->IsLoaded() != 0)
        old->Unload();
}

HRESULT XGraphicalResourceManager::ReplaceOne(uint8_t n, IXBaseResourceDescriptor* replacement)
{
    uint32_t index = 0;
    // Matched by resource id. The index found is the slot the replacement takes over, so a
    // resource that is not in the table yet cannot be added this way.
    if (FAILED(m_table.Lookup(replacement->GetResourceId(), &index)))
        return E_FAIL;
    IXBaseResourceDescriptor* old = m_table.At(index);
    // A loaded, idle descriptor of the bundle is the prototype its successor takes its state
    // from; one with instances stays.
    if (*old->GetSectionId() != n || old->GetResourceType() != replacement->GetResourceType() ||
        old->GetInstanceCount() != 0)
        return E_FAIL;
    // Must come before SwapDescriptor, which unloads old and with it the state that is copied from
    // here.
    const HRESULT loaded = replacement->LoadFrom(old);
    const HRESULT initialised = replacement->Initialise();
    SwapDescriptor(index, old, replacement);
    // When both steps fail, the failure of Initialise is the one reported.
    return FAILED(initialised) ? initialised : loaded;
}

HRESULT XGraphicalResourceManager::ReplaceNumberedBundle(uint8_t n)
{
    if (!XGrmNumberedBundles::IsValid(n) || XGrmNumberedBundles::IsLoaded(n) != 0)
        return E_FAIL;
    // Raised before the read, so a second call for n made meanwhile is refused; lowered again when
    // the read fails, so that n can be tried again.
    XGrmNumberedBundles::SetLoaded(n, true);
    XString path;
    path.Format(m_bundleFormat, static_cast<int>(n));
    HuxPtr<IXSerializable> root;
    const HRESULT read = HuxReadObjectFromFile(path, root.Receive(), &ForwardReaderProgress);
    if (FAILED(read))
    {
        XGrmNumberedBundles::SetLoaded(n, false);
        return read;
    }
    HuxPtr<IXGraphSet> set;
    HRESULT hr = root != nullptr ? root->QueryInterface(&IID_IXGraphSet, set.ReceiveVoid()) : E_FAIL;
    if (FAILED(hr))
        return hr;
    // One graph's failure does not stop the others. If the second of three fails, the first and
    // third are still replaced and the second's code is returned.
    HRESULT result = read;
    const uint32_t count = set->GetGraphCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        HuxPtr<IXSerializable> graph;
        set->GetGraphAt(i, nullptr, graph.Receive(), nullptr);
        HuxPtr<IXBaseResourceDescriptor> replacement = DescriptorOf(graph);
        hr = replacement != nullptr ? ReplaceOne(n, replacement) : E_FAIL;
        if (FAILED(hr))
            result = hr;
        ReportProgress(static_cast<int32_t>(i), static_cast<int32_t>(count));
    }
    return result;
}

HRESULT XGraphicalResourceManager::QueueNumberedBundleReplacement(uint8_t n)
{
    if (!XGrmNumberedBundles::IsValid(n) || XGrmNumberedBundles::IsLoaded(n) != 0)
        return E_FAIL;
    // Only notes the number. Duplicates are not filtered: asking twice for 12 lists it twice.
    m_pendingReplacements.push_back(n);
    return S_OK;
}

HRESULT XGraphicalResourceManager::UnloadNumberedBundle(uint8_t n)
{
    if (!XGrmNumberedBundles::IsValid(n))
        return E_FAIL;
    if (XGrmNumberedBundles::IsLoaded(n) == 0)
        return S_OK;
    // Lowered first, so n can be replaced again even when a descriptor fails to unload.
    // Descriptors with live instances are unloaded too.
    XGrmNumberedBundles::SetLoaded(n, false);
    return UnloadSection(m_table, n, false);
}

HRESULT XGraphicalResourceManager::UnloadIdleResourcesOfNumberedBundle(uint8_t n)
{
    if (!XGrmNumberedBundles::IsValid(n))
        return E_FAIL;
    if (XGrmNumberedBundles::IsLoaded(n) == 0)
        return S_OK;
    // The loaded flag stays up, since descriptors in use remain; ReplaceNumberedBundle therefore
    // keeps refusing n until UnloadNumberedBundle.
    return UnloadSection(m_table, n, true);
}

HRESULT XGraphicalResourceManager::UnloadAutomaticBundles()
{
    // A loading screen is up: nothing goes while it shows.
    if (GetProgressCallback() != nullptr)
        return S_OK;
    HRESULT result = S_OK;
    for (uint32_t n = 0; n < XGrmNumberedBundles::kCount; ++n)
    {
        // Only a bundle that is marked automatic, loaded and without live instances goes; the rest
        // wait for a later call.
        if (XGrmNumberedBundles::IsAutomatic(n) == 0 || XGrmNumberedBundles::IsLoaded(n) == 0 ||
            XGrmNumberedBundles::GetLiveCount(n) != 0)
            continue;
        const HRESULT hr = UnloadNumberedBundle(static_cast<uint8_t>(n));
        if (FAILED(hr))
            result = hr;
    }
    return result;
}

// Switching on acts at once for a loaded bundle that is already idle, rather than waiting for
// UnloadAutomaticBundles. Switching off changes only the mark.
HRESULT XGraphicalResourceManager::SetAutomaticUnload(uint8_t n, uint8_t on)
{
    if (!XGrmNumberedBundles::IsValid(n))
        return E_FAIL;
    XGrmNumberedBundles::SetAutomatic(n, on);
    if (on != 0 && XGrmNumberedBundles::IsLoaded(n) != 0 && XGrmNumberedBundles::GetLiveCount(n) == 0)
        return UnloadNumberedBundle(n);
    return S_OK;
}

// Looks at the live count alone, so a bundle that was never loaded counts as idle. On E_FAIL the
// output is left unwritten.
HRESULT XGraphicalResourceManager::IsNumberedBundleIdle(uint8_t n, uint8_t* idle)
{
    if (!XGrmNumberedBundles::IsValid(n))
        return E_FAIL;
    *idle = XGrmNumberedBundles::GetLiveCount(n) == 0 ? 1 : 0;
    return S_OK;
}

// Answers the flag, not the state of the descriptors: after UnloadIdleResourcesOfNumberedBundle it
// still says loaded, even if every descriptor went.
HRESULT XGraphicalResourceManager::IsNumberedBundleLoaded(uint8_t n, uint8_t* loaded)
{
    if (!XGrmNumberedBundles::IsValid(n))
        return E_FAIL;
    *loaded = XGrmNumberedBundles::IsLoaded(n);
    return S_OK;
}
