// A folder of the platform's file system as a storage: opens files below its base path as
// XIOSStream objects over the C library's buffered files, and sub-folders as further
// XIOSStorage objects. The platform default storage (XDefaultIOSStorage) is one with an empty
// base path; the virtual file system's mounts and archives sit on top of these.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/IXStorage.h"
#include "XBase/XString.h"

// Told the path of every file a stream of the storage opens or closes.
typedef void (*XIOSFileCallback)(const char* path);

class XIOSStorage : public HuxObject<IXStorage, HUX::OnHeap>
{
public:
    // A folder storage over basePath (null or "" for paths used as given); null when out of
    // memory. The caller adds the first reference.
    static XIOSStorage* Create(const char* basePath);

    // Opens base path + path (a rooted path alone with kXStorage_Write) in mode "rb", "wb" or "ab"
    // ("w+b" / "a+b" when reading too); E_STREAM_OPENFAILED when the file cannot be opened.
    HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) override;
    // CreateStream with kXStorage_OpenMark cleared.
    HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) override;
    HRESULT CreateStorage(const char* path, uint32_t flags, IXStorage** out) override;
    // A sub-folder storage (name alone as its base with mode 2); always answers 0.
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

    // The storage itself.
    virtual XIOSStorage* GetSelf();
    virtual const char* GetSeparator();
    // Copied into every stream opened afterwards. Answers 0.
    virtual HRESULT SetCallbacks(XIOSFileCallback onOpen, XIOSFileCallback onClose);

    const XString& GetBasePath() const { return m_basePath; }

    // base + name as a file or folder path: a "/" after a non-empty base that does not end in
    // '/', ':' or '\'; name alone when fullPath; then backslashes become '/' and a backslash
    // straight after another is dropped.
    static XString JoinPath(const char* base, const char* name, bool fullPath);

    HUX_BEGIN_INTERFACE_TABLE(XIOSStorage)
    HUX_INTERFACE_ENTRY(IXStorage)
    HUX_END_INTERFACE_TABLE()

protected:
    explicit XIOSStorage(const char* basePath) : m_basePath(basePath) {}
    ~XIOSStorage() override = default;

private:
    XString m_basePath; // ends with "/" for a sub-folder
    XIOSFileCallback m_onOpen = nullptr;
    XIOSFileCallback m_onClose = nullptr;
};
