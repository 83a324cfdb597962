/*
 * Keeps the open wads in one list sorted by priority and answers path lookups and entry walks from
 * it; page textures are counted in their holders. An open by path runs through OpenStreamAt,
 * FindEntry and MakeStream, while a page load calls MakeStream on its node directly. m_wadLock
 * guards the list, shared for readers and exclusive for a joining wad; m_pageLock serialises the
 * callbacks, loads and counts. Wads leave the list only in the destructor, so the pointers
 * FindEntry hands out outlast its lock.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XWad/XWadSystem.h"

#include <algorithm>
#include <string>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxPtr.h"
#include "XWad/WadArchive.h"
#include "XWad/XWadModule.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadPath.h"
#include "XWad/XWadStorageEnum.h"
#include "XWad/XWadStream.h"

const CLSID CLSID_XWadSystem = {0x2B57EA55, 0x75AC, 0x4F76, {0x91, 0x9E, 0x5E, 0xBB, 0x4B, 0xB3, 0x65, 0xAD}};

namespace
{
constexpr HuxClassDescriptor kSystemDescriptor = {
    "XWadSystem", 0, sizeof(XWadSystem), &CLSID_XWadSystem, &g_XWadModule, 0, 0, 0, nullptr};
HuxSingletonClass g_systemRecord(&kSystemDescriptor, &g_systemRecord,
                                 &HuxSingletonFactory<XWadSystem>::Create);
const HuxClassRegistrar g_systemRegistrar(&g_systemRecord);

// Clears the caller's out pointer along with the answer, so no stale pointer is left to be used or
// released.
template <class T> HRESULT Refuse(T** out, HRESULT hr)
{
    if (out != nullptr)
        *out = nullptr;
    return hr;
}
} // namespace

XWadSystem::XWadSystem() = default;

// The explicit clear matters: m_wads is declared first and would otherwise be destroyed last,
// after the callbacks and m_pageLock that the texture release needs.
XWadSystem::~XWadSystem()
{
    // The wads go first: closing them releases page textures through the callbacks.
    m_wads.clear();
    HuxSingletonFactory<XWadSystem>::Forget(this);
}

XWadSystem* XWadSystem::GetInstance()
{
    return HuxSingletonFactory<XWadSystem>::GetInstance();
}

XWadSystem* XWadSystem::PeekInstance()
{
    return HuxSingletonFactory<XWadSystem>::PeekInstance();
}

HuxClass* XWadSystem::GetStaticClass()
{
    return &g_systemRecord;
}

HuxClass* XWadSystem::GetClass()
{
    return &g_systemRecord;
}

// ---- the storage -----------------------------------------------------------------------------

HRESULT XWadSystem::CreateStream(const char*, uint32_t, IXStream** out)
{
    return Refuse(out, E_NOTIMPL);
}

HRESULT XWadSystem::OpenStream(const char* path, uint32_t flags, IXStream** out)
{
    return OpenStreamAt(path, flags, out, kAnyPriority);
}

HRESULT XWadSystem::OpenStreamAt(const char* path, uint32_t, IXStream** out, int32_t priority)
{
    if (out == nullptr)
        return E_FAIL;
    *out = nullptr;
    WadArchive* wad = nullptr;
    XWadNode* node = nullptr;
    if (path == nullptr || !FindEntry(path, priority, &wad, &node))
        return E_FAIL;
    return MakeStream(wad, node, out);
}

HRESULT XWadSystem::MakeStream(WadArchive* wad, XWadNode* node, IXStream** out)
{
    XWadStream* stream = XWadStream::Create(this, wad, node);
    if (stream == nullptr)
        return E_FAIL;
    // Create gives no reference; this one belongs to the caller, who must release it.
    stream->AddRef();
    *out = stream;
    return S_OK;
}

HRESULT XWadSystem::CreateStorage(const char*, uint32_t, IXStorage** out)
{
    return Refuse(out, E_NOTIMPL);
}

HRESULT XWadSystem::OpenStorage(const char*, uint32_t, IXStorage** out)
{
    return Refuse(out, E_NOTIMPL);
}

HRESULT XWadSystem::EnumElements(IXStorageEnum** out)
{
    if (out == nullptr)
        return E_FAIL;
    XWadStorageEnum* walker = XWadStorageEnum::Create(this);
    if (walker == nullptr)
        return Refuse(out, E_FAIL);
    walker->AddRef();
    *out = walker;
    return S_OK;
}

HRESULT XWadSystem::Reserved0()
{
    return S_OK;
}

HRESULT XWadSystem::CreateFile(const char*, uint32_t, IXStream** out)
{
    // Answers S_OK with a null stream, so a caller has to test the pointer and not just the
    // result.
    return Refuse(out, S_OK);
}

HRESULT XWadSystem::EnableLafFile(int32_t)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::SetLafFile(const char*)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::Reserved1()
{
    return S_OK;
}

HRESULT XWadSystem::SetMount(const char*, const char*, IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::SetMount(const char*, const char*, IXStorage*, uint8_t)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::RemoveMount(const char*)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::ResolvePath(const char*, XString*, IXStorage** outStorage)
{
    return Refuse(outStorage, E_NOTIMPL);
}

HRESULT XWadSystem::ResolvePath(const char*, XString*, IXStorage** outStorage, uint8_t*)
{
    return Refuse(outStorage, E_NOTIMPL);
}

HRESULT XWadSystem::SetFileEventHandler(IXFileEventHandler*)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::SetArchiveSystem(IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XWadSystem::Reserved2(const char*)
{
    return E_NOTIMPL;
}

// ---- wads ------------------------------------------------------------------------------------

HRESULT XWadSystem::OpenWad(const char* path, int32_t priority, const char* mountPrefix)
{
    if (path == nullptr || path[0] == '\0')
        return E_FAIL;
    // Opened outside the list lock: the file is opened through the virtual file system, which
    // asks this very system first.
    auto wad = std::make_unique<WadArchive>(this);
    // On failure the wad is destroyed here and the list has not been touched.
    if (!wad->Open(path, priority, mountPrefix))
        return E_FAIL;
    std::unique_lock<std::shared_mutex> guard(m_wadLock);
    m_wads.push_back(std::move(wad));
    // Stable, so an earlier wad stays ahead of a later one of equal priority: adding a 5 to 5, 3
    // gives old 5, new 5, 3, and the old one is asked first.
    std::stable_sort(m_wads.begin(), m_wads.end(),
                     [](const std::unique_ptr<WadArchive>& a, const std::unique_ptr<WadArchive>& b)
                     { return a->GetPriority() > b->GetPriority(); });
    return S_OK;
}

bool XWadSystem::FindEntry(const char* path, int32_t priority, WadArchive** outWad, XWadNode** outNode)
{
    std::shared_lock<std::shared_mutex> guard(m_wadLock);
    for (const std::unique_ptr<WadArchive>& wad : m_wads)
    {
        if (priority != kAnyPriority && wad->GetPriority() != priority)
            continue;
        // A fresh copy for each wad, because removing one wad's prefix must not change what the
        // next wad sees.
        std::string text(path);
        if (const std::optional<std::string>& prefix = wad->GetMountPrefix())
        {
            // The prefix may stand anywhere in the path, and every occurrence is removed. The
            // comparison is case-sensitive.
            if (text.find(*prefix) == std::string::npos)
                continue;
            XWadPath::ReplaceAll(text, prefix->c_str(), "");
        }
        // Removing "ui" from "ui/icons/a.png" leaves "/icons/a.png", and this makes it
        // "icons/a.png". Only one slash is dropped, and a lone "/" stays.
        if (text.size() > 1 && text[0] == '/')
            text.erase(0, 1);
        if (XWadNode* node = wad->FindEntry(text.c_str()))
        {
            *outWad = wad.get();
            *outNode = node;
            // The outputs are written only on a hit; a wad without the entry lets the search go on
            // to lower priorities.
            return true;
        }
    }
    return false;
}

uint32_t XWadSystem::GetWadCount()
{
    std::shared_lock<std::shared_mutex> guard(m_wadLock);
    return static_cast<uint32_t>(m_wads.size());
}

uint32_t XWadSystem::EnumerateEntries(uint32_t& wadIndex, uint32_t& entryIndex, XStreamStat* records,
                                      uint32_t count)
{
    std::shared_lock<std::shared_mutex> guard(m_wadLock);
    uint32_t filled = 0;
    // With wads of 2 and 3 entries, starting at (0, 1) with count 3 yields (0, 1), (1, 0) and (1,
    // 1) and leaves the place at (1, 2). Empty wads are stepped over without using up the count.
    while (filled < count && wadIndex < m_wads.size())
    {
        const WadArchive& wad = *m_wads[wadIndex];
        if (entryIndex >= wad.GetEntryCount())
        {
            ++wadIndex;
            entryIndex = 0;
            continue;
        }
        const XWadNode* node = wad.GetEntry(entryIndex++);
        if (records != nullptr)
        {
            records[filled].size = node->GetStoredSize();
            // Borrowed from the node, so it stays valid only as long as the system does.
            records[filled].name = node->GetName().c_str();
            records[filled].type = kXStreamStatType_Stream;
        }
        ++filled;
    }
    return filled;
}

// ---- page textures ---------------------------------------------------------------------------

uint32_t XWadSystem::SetPageCallbacks(XWadPageLoader loader, XWadPageRelease release)
{
    // Both pointers change under the lock, so a load or release never sees half of a new pair.
    std::lock_guard<std::recursive_mutex> guard(m_pageLock);
    m_loader = loader;
    m_release = release;
    // Stored last with release order: a thread that sees the mark through AreCallbacksInstalled
    // also sees both pointers.
    m_callbacksInstalled.store(1, std::memory_order_release);
    return 1;
}

// Called with m_pageLock held. When there is no callback or it refuses, the slot is left to the
// caller.
bool XWadSystem::ReleaseTexture(void** texture)
{
    if (*texture == nullptr || m_release == nullptr || !m_release(texture))
        return false;
    *texture = nullptr;
    return true;
}

// A positive scale other than 1 takes the node's width and height; otherwise set 1 takes the full
// size, and set 0 keeps what the loader wrote. The numbers come from the page node even when the
// alternate image was loaded.
void XWadSystem::FixPageSize(XWadPageTexture* holder, uint8_t set)
{
    const XWadNode* page = holder->page;
    const float scale = page->GetScale();
    if (scale > 0.0f && scale != 1.0f)
    {
        holder->width = page->GetWidth();
        holder->height = page->GetHeight();
    }
    else if (set == 1)
    {
        holder->width = page->GetFullWidth();
        holder->height = page->GetFullHeight();
    }
}

bool XWadSystem::AcquirePageTexture(XWadPageTexture* holder)
{
    if (holder == nullptr || holder->valid == 0 || holder->page == nullptr)
        return false;
    // Held through the whole load, so two threads wanting the same page load it once and the
    // second only counts.
    std::lock_guard<std::recursive_mutex> guard(m_pageLock);
    // Read once, so that slot, image and size all follow the same set even if SetTextureSet runs
    // meanwhile.
    const uint8_t s = GetTextureSet();
    XWadPageTextureSet& set = holder->sets[s];
    if (set.count > 0)
    {
        ++set.count;
        return true;
    }
    if (m_loader == nullptr)
        return false;

    // The loader reads the image straight from the node: a lookup by path could land on a
    // namesake in another wad of the same priority, and file names keep their case in the
    // directory while lookups lower-case them.
    XWadNode* node = s == 1 && holder->alternate != nullptr ? holder->alternate : holder->page;
    HuxPtr<IXStream> stream;
    if (FAILED(MakeStream(node->GetWad(), node, stream.Receive())))
        return false;
    // The loader gets the address of this local, so a write through it cannot change holder.
    XWadPageTexture* named = holder;
    IXUnknown* object =
        m_loader(stream, &set.texture, &holder->width, &holder->height, holder->userData, 0, &named);
    const bool loaded = object != nullptr && set.texture != nullptr;
    if (loaded)
    {
        // Must follow the loader, whose width and height it may replace.
        FixPageSize(holder, s);
        set.count = 1;
    }
    else
    {
        // Half a load must not leave a texture that no count owns.
        ReleaseTexture(&set.texture);
        // Cleared even if the release was refused, so the next acquire starts from an empty slot.
        set.texture = nullptr;
    }
    // Released after success as well: only the texture is kept, not the loader's object.
    if (object != nullptr)
        object->Release();
    return loaded;
}

bool XWadSystem::ReleasePageTexture(XWadPageTexture* holder)
{
    if (holder == nullptr || holder->valid == 0)
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_pageLock);
    // The current set is used, not the one acquired from, so a user must release while the same
    // set is selected.
    XWadPageTextureSet& set = holder->sets[GetTextureSet()];
    if (set.count == 0)
        return false;
    // From 2 users to 1 the texture stays; from 1 to 0 it goes on to the release callback. The
    // check above keeps the unsigned count from wrapping below 0.
    if (--set.count != 0 || set.texture == nullptr)
        return true;
    return ReleaseTexture(&set.texture);
}

void** XWadSystem::GetPageTexture(XWadPageTexture* holder)
{
    if (holder == nullptr)
        return nullptr;
    // The address of the slot, not the texture itself; the slot holds null until a load fills it.
    return &holder->sets[GetTextureSet()].texture;
}

void XWadSystem::ResetPageTexture(XWadPageTexture* holder)
{
    if (holder == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_pageLock);
    XWadPageTextureSet& set = holder->sets[GetTextureSet()];
    set.count = 0;
    // An invalid holder has its count cleared but its texture left alone, unlike in
    // DropPageTextures, which does not look at valid.
    if (holder->valid != 0)
        ReleaseTexture(&set.texture);
}

void XWadSystem::DropPageTextures(XWadPageTexture* holder)
{
    if (holder == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_pageLock);
    // Both sets, whichever is current, since each may hold a texture of its own.
    for (XWadPageTextureSet& set : holder->sets)
    {
        set.count = 0;
        ReleaseTexture(&set.texture);
    }
}
