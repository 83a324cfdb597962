/*
 * Opens files by trying several sources in a fixed order until one hands out a stream. OpenStream
 * first serves recorded chunks if LAF playback is on; otherwise it resolves the mount, asks the
 * storage bound to it, and then searches the primary, the archive system and the list with the
 * resolved path. The other create and open calls mostly forward to the listed storages, and only
 * CreateFile among them resolves mounts. A storage must be listed before it can become the
 * primary, and leaving the list ends that role too. A depth counter per thread keeps nested
 * searches from reporting the same missing file twice.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XMultiStorage.h"

#include <new>
#include <string>
#include <utility>

#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/XBaseModule.h"
#include "XBase/XString.h"

const CLSID CLSID_XMultiStorage = {
    0x261E4C7C, 0xDA53, 0x494D, {0xAA, 0xD4, 0x90, 0x04, 0x3B, 0x51, 0xAB, 0xA8}};

IXUnknown* XMultiStorageFactory();

namespace
{
constexpr HuxClassDescriptor kMultiStorageDescriptor = {
    "XMultiStorage", 0, sizeof(XMultiStorage), &CLSID_XMultiStorage, &g_XBaseModule, 0, 0, 0, nullptr};
HuxClass g_multiStorageRecord(&kMultiStorageDescriptor, &g_multiStorageRecord, &XMultiStorageFactory);
// Objects in one source file are constructed in the order they are defined, so this must stay
// below the record it registers.
const HuxClassRegistrar g_multiStorageRegistrar(&g_multiStorageRecord);

// How many multi-storage opens are running on this thread: only the outermost one reports a
// missing file, so a multi-storage listed inside another stays quiet. Per thread, so a loader
// thread's search never silences the main thread's.
thread_local uint32_t t_searchDepth = 0;

// Counts one running open for the lifetime of a local variable, so every return path restores the
// depth. Copying is disabled because a copy would count down without having counted up.
class SearchDepthGuard
{
public:
    // The depth is read before it is raised: the first guard on a thread sees 0 and is outermost,
    // one created during its search sees 1 and is not.
    SearchDepthGuard() : m_outermost(t_searchDepth == 0) { ++t_searchDepth; }
    ~SearchDepthGuard() { --t_searchDepth; }
    SearchDepthGuard(const SearchDepthGuard&) = delete;
    SearchDepthGuard& operator=(const SearchDepthGuard&) = delete;
    bool IsOutermost() const { return m_outermost; }

private:
    bool m_outermost;
};

// A success that handed out no stream cannot serve the caller: the search goes on.
bool Opened(HRESULT& hr, IXStream** out)
{
    if (SUCCEEDED(hr) && *out != nullptr)
        return true;
    // Becomes a failure so that callers returning hr never answer success with a null stream.
    if (SUCCEEDED(hr))
        hr = E_FAIL;
    *out = nullptr;
    return false;
}

bool WantsWrite(uint32_t flags)
{
    return (flags & (kXStorage_Write | kXStorage_Append)) != 0;
}

// Changes only the letters A to Z, whatever the locale; other bytes, including those of multi-byte
// characters, pass through. "Data/Map.WLD" becomes "data/map.wld".
std::string AsciiLower(const char* text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The pass-through order: the primary first when given, then the list; the first success
// is answered, else the last failure (E_FAIL when nothing was asked).
template <class Ask>
HRESULT AskInOrder(IXStorage* primary, const std::vector<HuxPtr<IXStorage>>& list, Ask ask)
{
    HRESULT last = E_FAIL;
    // The primary is also a list member, so one that fails here is asked again at its place in the
    // list.
    if (primary != nullptr)
    {
        last = ask(primary);
        if (SUCCEEDED(last))
            return last;
    }
    // By index, holding each storage: one that changes the list while it is asked must not
    // leave the walk on freed memory.
    for (size_t i = 0; i < list.size(); ++i)
    {
        HuxPtr<IXStorage> storage = list[i];
        last = ask(storage.Get());
        if (SUCCEEDED(last))
            return last;
    }
    return last;
}
} // namespace

IXUnknown* XMultiStorageFactory()
{
    XMultiStorage* storage = new (std::nothrow) XMultiStorage();
    if (storage == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_multiStorageRecord, storage);
    // Create casts back through IXMultiStorage in the opposite direction; both casts have to name
    // the same path through the base classes.
    return static_cast<IXMultiStorage*>(storage);
}

XMultiStorage* XMultiStorage::Create()
{
    IXUnknown* object = g_multiStorageRecord.CreateInstance();
    return object != nullptr ? static_cast<XMultiStorage*>(static_cast<IXMultiStorage*>(object)) : nullptr;
}

HuxClass* XMultiStorage::GetStaticClass()
{
    return &g_multiStorageRecord;
}

HuxClass* XMultiStorage::GetClass()
{
    return &g_multiStorageRecord;
}

// Without these explicit resets the members would go in reverse order of declaration, the archive
// system first and the list last. A storage that is also the primary loses its list reference here
// first and its primary reference at the end.
XMultiStorage::~XMultiStorage()
{
    // The release order the rest of the engine may observe: list, archive system, handler,
    // mounts, LAF stream, primary.
    for (HuxPtr<IXStorage>& storage : m_storages)
        storage.Reset();
    m_archiveSystem.Reset();
    m_fileEventHandler.Reset();
    m_mounts.Clear();
    m_laf.Reset();
    m_primary.Reset();
}

// ---- opening --------------------------------------------------------------------------------

HRESULT XMultiStorage::OpenStream(const char* path, uint32_t flags, IXStream** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // The comparison is exact: a read with any further flag, such as kXStorage_Silent, goes to the
    // real storages. Playback ignores the path and hands out chunks in recorded order, so opens
    // must come in the same order as in the recording. When no chunk follows, the open continues
    // as a normal one.
    if (flags == kXStorage_Read && m_lafCounter == 0 && m_laf && PlayLafChunk(out))
        return S_OK;
    return OpenResolved(path, flags, out);
}

HRESULT XMultiStorage::OpenResolved(const char* path, uint32_t flags, IXStream** out)
{
    SearchDepthGuard depth;
    XString resolved;
    IXStorage* bound = nullptr;
    uint8_t mountFlag = 0;
    // A path without a known mount name ends here and never reaches the storages.
    HRESULT hr = m_mounts.Resolve(path, &resolved, &bound, &mountFlag);
    if (FAILED(hr))
    {
        ReportMissing(path, flags, depth.IsOutermost());
        return hr;
    }

    if (bound != nullptr)
    {
        hr = bound->OpenStream(resolved, flags, out);
        if (Opened(hr, out))
            return hr;
        // A target of separators alone is no folder: behind it the rest would be a rooted
        // path, open to any file of the machine. The storage's answer is final.
        if (m_mounts.IsBoundWithoutFolder(path))
        {
            ReportMissing(path, flags, depth.IsOutermost());
            return hr;
        }
        // The storage lacks the file: the same path may still come from behind the target.
        m_mounts.Resolve(path, &resolved, nullptr, nullptr);
    }

    // The path is now either a folder mount's or the full target of a mount whose storage failed.
    // For the target "pack:./maps/" and the rest "a.wld", the bound storage was asked for
    // "maps/a.wld" and this search uses "pack:./maps/a.wld".
    hr = Search(resolved, flags, mountFlag, out);
    if (FAILED(hr))
        ReportMissing(path, flags, depth.IsOutermost());
    return hr;
}

HRESULT XMultiStorage::Search(const char* resolved, uint32_t flags, uint8_t mountFlag, IXStream** out)
{
    HRESULT last = E_FAIL;
    // Reads skip the primary here and meet it only at its place in the list.
    if (WantsWrite(flags) && m_primary)
    {
        HRESULT hr = m_primary->OpenStream(resolved, flags, out);
        if (Opened(hr, out))
            return hr;
        last = hr;
    }
    if (m_archiveSystem)
    {
        // The lower-cased copy is a temporary that lives until the call returns; only the archive
        // system gets it, the others see the original case.
        HRESULT hr = m_archiveSystem->OpenStream(AsciiLower(resolved).c_str(), flags, out);
        if (Opened(hr, out))
            return hr;
        last = hr;
    }
    // The mount's flag travels as an extra open flag, and only to the listed storages; the bound
    // storage, the primary and the archive system get the caller's flags unchanged.
    const uint32_t listFlags = mountFlag != 0 ? flags | kXStorage_MountFlagged : flags;
    for (size_t i = 0; i < m_storages.size(); ++i)
    {
        // Held for the call, as in AskInOrder, in case the storage is taken off the list while it
        // is being asked.
        HuxPtr<IXStorage> storage = m_storages[i];
        HRESULT hr = storage->OpenStream(resolved, listFlags, out);
        if (Opened(hr, out))
            return hr;
        last = hr;
    }
    return last;
}

// Takes the path as the caller wrote it, not the resolved one. When a listed storage is itself a
// multi-storage, its own failure arrives with outermost false, and the outer open reports once
// after all sources have failed.
void XMultiStorage::ReportMissing(const char* path, uint32_t flags, bool outermost)
{
    if ((flags & kXStorage_Silent) != 0 || !outermost)
        return;
    HuxPtr<IXFileEventHandler> handler;
    {
        std::lock_guard<std::mutex> guard(m_handlerLock);
        handler = m_fileEventHandler;
    }
    // Runs on the opening thread while the search guard is still alive, so a failing open made by
    // the handler itself is not reported and cannot recurse into it.
    if (handler)
        handler->OnFileNotFound(path != nullptr ? path : "");
}

HRESULT XMultiStorage::CreateStream(const char* path, uint32_t flags, IXStream** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // The path goes on unresolved: a mount name in it is not looked up here. Without a write flag
    // the walk starts directly at the list.
    return AskInOrder(WantsWrite(flags) ? m_primary.Get() : nullptr, m_storages,
                      [&](IXStorage* storage) { return storage->CreateStream(path, flags, out); });
}

HRESULT XMultiStorage::CreateStorage(const char* path, uint32_t flags, IXStorage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return AskInOrder(WantsWrite(flags) ? m_primary.Get() : nullptr, m_storages,
                      [&](IXStorage* storage) { return storage->CreateStorage(path, flags, out); });
}

HRESULT XMultiStorage::OpenStorage(const char* path, uint32_t flags, IXStorage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    return AskInOrder(WantsWrite(flags) ? m_primary.Get() : nullptr, m_storages,
                      [&](IXStorage* storage) { return storage->OpenStorage(path, flags, out); });
}

HRESULT XMultiStorage::CreateFile(const char* path, uint32_t option, IXStream** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    // Creating a file counts as a search too, so opens that a storage makes on the way stay
    // unreported.
    SearchDepthGuard depth;
    XString resolved;
    // Passing no storage output asks for the full target, so a mount's own storage is not
    // consulted for creation.
    const HRESULT resolution = m_mounts.Resolve(path, &resolved, nullptr, nullptr);
    // Only this failure is final. The others, no colon or an unknown mount, fall back to the path
    // as given; doing so here would bypass the refusal.
    if (resolution == E_XSTORAGE_OUTSIDEMOUNT)
        return resolution;
    // May point into resolved, which therefore has to outlive the walk below.
    const char* target = SUCCEEDED(resolution) ? static_cast<const char*>(resolved) : path;
    return AskInOrder(nullptr, m_storages,
                      [&](IXStorage* storage) { return storage->CreateFile(target, option, out); });
}

HRESULT XMultiStorage::EnumElements(IXStorageEnum** out)
{
    if (out != nullptr)
        *out = nullptr;
    return E_NOTIMPL;
}

HRESULT XMultiStorage::Reserved0()
{
    return E_NOTIMPL;
}

HRESULT XMultiStorage::Reserved1()
{
    return S_OK;
}

HRESULT XMultiStorage::Reserved2(const char*)
{
    return E_NOTIMPL;
}

// ---- LAF playback ---------------------------------------------------------------------------

HRESULT XMultiStorage::EnableLafFile(int32_t enable)
{
    // The counter runs against the argument: it starts at 1, one enable brings it to 0 and starts
    // playback, a disable stops it again. Disables nest: after two of them, two enables are needed
    // to resume.
    if (enable != 0)
        --m_lafCounter;
    else
        ++m_lafCounter;
    return S_OK;
}

HRESULT XMultiStorage::SetLafFile(const char* path)
{
    // Null drops the recording but leaves the counter as it is.
    if (path == nullptr)
    {
        m_laf.Reset();
        return S_OK;
    }
    // Past playback: the recorded file itself must come from the real storages.
    HuxPtr<IXStream> source;
    // A file that cannot be opened still answers S_OK and leaves the earlier recording in place.
    if (FAILED(OpenResolved(path, kXStorage_Read, source.Receive())) || !source)
        return S_OK;
    if (XLafStream* laf = XLafStream::Create(source))
        m_laf = laf;
    return S_OK;
}

// Each chunk is a 4-byte little-endian header followed by its data, and the header holds the
// absolute offset where the data ends, not its length. If the last window ended at 104, the header
// is read there; a value of 204 makes the new window run from 108 up to 204, and the next header
// is expected at 204.
bool XMultiStorage::PlayLafChunk(IXStream** out)
{
    IXStream* source = m_laf->GetSource();
    const uint32_t previousEnd = m_laf->GetWindowEnd();
    // Seek takes a signed 32-bit offset. This limit is the largest such value less the 4 header
    // bytes, so both the cast and the addition below stay in range.
    if (previousEnd > 0x7FFFFFFBu)
        return false;
    // A consumer that stopped mid-chunk left the source there: the next header is at the end.
    if (FAILED(source->Seek(static_cast<int32_t>(previousEnd), kXSeek_Start, nullptr)))
        return false;
    uint8_t header[4] = {};
    uint32_t got = 0;
    // A short read is the normal end of the recording.
    if (FAILED(source->Read(header, sizeof(header), &got)) || got != sizeof(header))
        return false;
    const uint32_t start = previousEnd + 4;
    const uint32_t end = HuxLoadLE32(header);
    // An end equal to the start is accepted as an empty chunk. The window moves only after this
    // check, so a failed call leaves the position as it was.
    if (end < start)
        return false;
    m_laf->SetWindow(start, end);
    // The reference is the caller's to release. Every chunk is served by this one object, so the
    // next playback open also moves the window under a stream handed out earlier; finish with one
    // before opening the next.
    m_laf->AddRef();
    *out = m_laf.Get();
    return true;
}

// ---- mounts ---------------------------------------------------------------------------------

HRESULT XMultiStorage::SetMount(const char* name, const char* target, IXStorage* storage)
{
    // Redefining a mount through this overload also clears a flag set earlier.
    return m_mounts.Set(name, target, storage, 0);
}

HRESULT XMultiStorage::SetMount(const char* name, const char* target, IXStorage* storage, uint8_t flag)
{
    return m_mounts.Set(name, target, storage, flag);
}

HRESULT XMultiStorage::RemoveMount(const char* name)
{
    return m_mounts.Remove(name);
}

HRESULT XMultiStorage::ResolvePath(const char* path, XString* out, IXStorage** outStorage)
{
    return m_mounts.Resolve(path, out, outStorage, nullptr);
}

HRESULT XMultiStorage::ResolvePath(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag)
{
    return m_mounts.Resolve(path, out, outStorage, outFlag);
}

HRESULT XMultiStorage::SetFileEventHandler(IXFileEventHandler* handler)
{
    // Holds the new handler until the swap and the old one after it, so the lock covers nothing
    // but the exchange of two pointers.
    HuxPtr<IXFileEventHandler> previous = handler;
    {
        std::lock_guard<std::mutex> guard(m_handlerLock);
        std::swap(previous, m_fileEventHandler);
    }
    // Released outside the lock: a last release may destroy a handler that removes itself from
    // the storage on its way out.
    return S_OK;
}

HRESULT XMultiStorage::SetArchiveSystem(IXStorage* archiveSystem)
{
    // Null is allowed and takes this step out of the search.
    m_archiveSystem = archiveSystem;
    return S_OK;
}

// ---- the storage list -----------------------------------------------------------------------

int XMultiStorage::FindStorage(IXStorage* storage) const
{
    // Storages are compared by address. Null never matches, since InsertStorage refuses it.
    for (size_t i = 0; i < m_storages.size(); ++i)
    {
        if (m_storages[i].Get() == storage)
            return static_cast<int>(i);
    }
    return -1;
}

HRESULT XMultiStorage::InsertStorage(IXStorage* storage, bool first)
{
    if (storage == nullptr)
        return E_INVALIDARG;
    // Keeping entries unique lets RemoveStorage stop after erasing one.
    if (FindStorage(storage) >= 0)
        return E_FAIL;
    const size_t count = m_storages.size();
    if (count == m_storages.capacity())
    {
        // Grows by half, but by at least one: capacities run 1, 2, 3, 4, 6, 9.
        const size_t grown = count + count / 2;
        m_storages.reserve(grown > count + 1 ? grown : count + 1);
    }
    // The front is asked first, so a storage added there hides files of the same path in those
    // behind it.
    if (first)
        m_storages.insert(m_storages.begin(), HuxPtr<IXStorage>(storage));
    else
        m_storages.emplace_back(storage);
    return S_OK;
}

HRESULT XMultiStorage::AddStorage(IXStorage* storage)
{
    return InsertStorage(storage, false);
}

HRESULT XMultiStorage::AddStorageFirst(IXStorage* storage)
{
    return InsertStorage(storage, true);
}

HRESULT XMultiStorage::SetPrimaryStorage(IXStorage* storage)
{
    if (storage == nullptr)
    {
        m_primary.Reset();
        return S_OK;
    }
    // Add the storage to the list first; an unlisted one is refused and the current primary stays.
    if (FindStorage(storage) < 0)
        return E_FAIL;
    m_primary = storage;
    return S_OK;
}

uint32_t XMultiStorage::GetStorageCount()
{
    return static_cast<uint32_t>(m_storages.size());
}

IXStorage* XMultiStorage::GetStorage(uint32_t index)
{
    // The pointer is borrowed; a caller that keeps it past a removal needs its own reference.
    return index < m_storages.size() ? m_storages[index].Get() : nullptr;
}

HRESULT XMultiStorage::RemoveStorage(IXStorage* storage)
{
    const int index = FindStorage(storage);
    if (index < 0)
        return E_FAIL;
    // Keep it alive until both references are gone: the list's and, maybe, the primary's.
    HuxPtr<IXStorage> keep = storage;
    m_storages.erase(m_storages.begin() + index);
    // Keeps the rule that the primary is also listed; otherwise writes would still go to a removed
    // storage.
    if (m_primary.Get() == storage)
        m_primary.Reset();
    return S_OK;
}
