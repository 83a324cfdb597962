// The virtual file system: the process default storage after start-up. It maps mount names to
// folders or storages, searches an ordered list of storages (platform folders, zip archives),
// gives write opens to a primary storage first, asks the archive system (the wad system)
// before the list, reports files nothing could open, and can replay a LAF file of recorded
// contents in place of real opens. Created by the application start; lives to the end.
// Mounts and storages change on the main thread only; files may be opened, and so reported
// missing, from any thread, and the handler may be replaced or removed meanwhile.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/XLafStream.h"
#include "XBase/XMountTable.h"

class HuxClass;

extern const CLSID CLSID_XMultiStorage;

class XMultiStorage final : public HuxObject<IXMultiStorage, HUX::OnHeap>
{
public:
    // An empty file system (no storages, no mounts) made through its class record; null when
    // out of memory. The caller adds the first reference.
    static XMultiStorage* Create();
    static HuxClass* GetStaticClass();

    // Pass-through to the primary (for writes) and the listed storages; no mounts, no report.
    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override;
    // Resolves the mount and searches; reports a failure unless the flags hold kXStorage_Silent.
    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override;
    HRESULT CreateStorage(const char* path, uint32_t flags, IXStorage** out) override;
    HRESULT OpenStorage(const char* path, uint32_t flags, IXStorage** out) override;
    HRESULT EnumElements(IXStorageEnum** out) override;
    HRESULT Reserved0() override;
    HRESULT CreateFile(const char* path, uint32_t option, IXStream** out) override;
    HRESULT EnableLafFile(int32_t enable) override;
    HRESULT SetLafFile(const char* path) override;
    HRESULT Reserved1() override;
    HRESULT SetMount(const char* name, const char* target, IXStorage* storage) override;
    HRESULT SetMount(const char* name, const char* target, IXStorage* storage, uint8_t flag) override;
    HRESULT RemoveMount(const char* name) override;
    HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage) override;
    HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag) override;
    // The old handler is released after the lock; a report under way keeps it until it is over.
    HRESULT SetFileEventHandler(IXFileEventHandler* handler) override;
    HRESULT SetArchiveSystem(IXStorage* archiveSystem) override;
    HRESULT Reserved2(const char* text) override;

    HRESULT AddStorage(IXStorage* storage) override;
    HRESULT AddStorageFirst(IXStorage* storage) override;
    HRESULT SetPrimaryStorage(IXStorage* storage) override;
    uint32_t GetStorageCount() override;
    IXStorage* GetStorage(uint32_t index) override;
    HRESULT RemoveStorage(IXStorage* storage) override;
    virtual HuxClass* GetClass();

    const XMountTable& GetMounts() const { return m_mounts; }
    int32_t GetLafCounter() const { return m_lafCounter; }

    HUX_BEGIN_INTERFACE_TABLE(XMultiStorage)
    HUX_INTERFACE_ENTRY(IXMultiStorage)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

private:
    XMultiStorage() = default;
    friend IXUnknown* XMultiStorageFactory();
    ~XMultiStorage() override;

    // The resolved path through the primary (writes), the archive system (lower-cased) and
    // the list, in that order; the first stream wins, else the last failure.
    HRESULT Search(const char* resolved, uint32_t flags, uint8_t mountFlag, IXStream** out);
    // OpenStream without LAF playback.
    HRESULT OpenResolved(const char* path, uint32_t flags, IXStream** out);
    // Moves the LAF window to the next chunk and hands it out; false when no chunk follows.
    bool PlayLafChunk(IXStream** out);
    // Tells the handler of the moment, holding a reference taken under the handler lock so
    // that a replacement on another thread cannot free it mid-report; the lock is not held
    // while the handler runs (it may replace or remove itself).
    void ReportMissing(const char* path, uint32_t flags, bool outermost);
    int FindStorage(IXStorage* storage) const;
    HRESULT InsertStorage(IXStorage* storage, bool first);

    std::vector<HuxPtr<IXStorage>> m_storages; // searched in order
    HuxPtr<IXStorage> m_primary;               // always also listed
    int32_t m_lafCounter = 1;                  // playback runs while it is 0
    HuxPtr<XLafStream> m_laf;
    XMountTable m_mounts;
    HuxPtr<IXFileEventHandler> m_fileEventHandler; // read and written under m_handlerLock
    std::mutex m_handlerLock;
    HuxPtr<IXStorage> m_archiveSystem;
};
