// A zip file as a read-only storage: the central directory is read once into a flat table of
// fixed-size entry records, OpenStream answers an XZipStream for an entry name (backslashes
// read as slashes, ASCII case ignored) and EnumElements walks the table. Made by the zip
// manager; lives while the file system's storage list or any entry stream holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"

class HuxClass;
class XZipManager;

extern const CLSID CLSID_XZipArchive;

struct XZipEntry
{
    char name[116];      // NUL-terminated, backslashes turned into slashes
    uint32_t dataOffset; // absolute file position of the entry's data
    uint32_t compressedSize;
    uint32_t uncompressedSize;
    uint16_t method; // 0 stored, 8 deflated
};

class XZipArchive final : public HuxObject<IXStorage, HUX::OnHeap>
{
public:
    // An empty, unloaded archive linked into its class record and the manager's list; the
    // caller adds the first reference. Null when out of memory.
    static XZipArchive* Create();

    // Reads the directory from stream once (keeping a reference to it). E_FAIL, and the
    // stream dropped, when no end record lies in the last 65,557 bytes or the directory does
    // not fit the file; entries whose names do not fit a record, or whose method is neither
    // stored nor deflated, are left out.
    HRESULT Load(IXStream* stream);

    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override;
    // Reads only: any write or append flag answers E_NOTIMPL; E_FAIL when no entry matches.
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
    HRESULT SetFileEventHandler(IXFileEventHandler* handler) override;
    HRESULT SetArchiveSystem(IXStorage* archiveSystem) override;
    HRESULT Reserved2(const char* text) override;

    virtual HuxClass* GetClass();
    virtual HRESULT ArchiveReserved();
    // The first entry whose name equals name ignoring ASCII case, in directory order; or null.
    const XZipEntry* FindEntry(const char* name) const;
    const XZipEntry* FirstEntry() const;
    // The entry after entry, or null after the last.
    const XZipEntry* NextEntry(const XZipEntry* entry) const;

    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    bool IsLoaded() const { return m_loaded; }

    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XZipArchive)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

private:
    XZipArchive();
    ~XZipArchive() override;
    friend IXUnknown* XZipArchiveFactory();

    // Load's work once the stream is held; any failure leaves the table empty.
    HRESULT ReadDirectory(uint32_t fileSize);
    HRESULT FindEndRecordIn(uint32_t fileSize, uint32_t* endOffset, uint8_t* record);
    HRESULT ReadAt(uint32_t offset, void* buffer, uint32_t count);
    void DropStream();

    HuxPtr<IXStream> m_file; // shared by every entry stream
    HuxPtr<XZipManager> m_manager;
    bool m_loaded = false;
    bool m_hasTable = false;
    std::vector<XZipEntry> m_entries;
};
