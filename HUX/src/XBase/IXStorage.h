// The storage interfaces: a storage opens streams by path (a folder of the platform, a zip
// archive, the wad system, or the virtual file system that joins them under mount names).
// IXMultiStorage adds the ordered storage list of the virtual file system; IXStorageEnum walks
// a storage's elements; IXFileEventHandler hears of files that no storage could open.
#pragma once

#include <cstdint>

#include "XBase/IXStream.h"
#include "XBase/IXUnknown.h"

class XString;
class IXStorageEnum;
class IXFileEventHandler;

// Flags of CreateStream, OpenStream, CreateStorage and OpenStorage. Files are always binary.
constexpr uint32_t kXStorage_Read = 0x01;
constexpr uint32_t kXStorage_Write = 0x02;    // truncates
constexpr uint32_t kXStorage_OpenMark = 0x04; // stripped by the platform storage's OpenStream
constexpr uint32_t kXStorage_Append = 0x08;
constexpr uint32_t kXStorage_Silent = 0x10;       // no missing-file report
constexpr uint32_t kXStorage_MountFlagged = 0x20; // added for listed storages under a flagged mount

// A mounted path whose ".." segments would climb above its mount's root.
constexpr HRESULT E_XSTORAGE_OUTSIDEMOUNT = static_cast<HRESULT>(0x80070005u);

extern const IID IID_IXStorage;
extern const IID IID_IXMultiStorage;
extern const IID IID_IXStorageEnum;

// Paths are NUL-terminated 8-bit strings. Operations a storage does not offer answer
// E_NOTIMPL (or 0 where the storage's own table says so) and clear their out-pointer.
class IXStorage : public IXUnknown
{
public:
    virtual HRESULT CreateStream(const char* path, uint32_t flags, IXStream** out) = 0;
    virtual HRESULT OpenStream(const char* path, uint32_t flags, IXStream** out) = 0;
    virtual HRESULT CreateStorage(const char* path, uint32_t flags, IXStorage** out) = 0;
    virtual HRESULT OpenStorage(const char* path, uint32_t flags, IXStorage** out) = 0;
    virtual HRESULT EnumElements(IXStorageEnum** out) = 0;
    virtual HRESULT Reserved0() = 0;
    // Designer-mode creation of a file; nothing in the game creates files this way.
    virtual HRESULT CreateFile(const char* path, uint32_t option, IXStream** out) = 0;
    // Nonzero lowers the playback counter, zero raises it; playback runs while it is 0.
    virtual HRESULT EnableLafFile(int32_t enable) = 0;
    // A recorded sequence of file contents to answer read opens with; null drops it.
    virtual HRESULT SetLafFile(const char* path) = 0;
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT SetMount(const char* name, const char* target, IXStorage* storage) = 0;
    virtual HRESULT SetMount(const char* name, const char* target, IXStorage* storage, uint8_t flag) = 0;
    virtual HRESULT RemoveMount(const char* name) = 0;
    // The mount-free path behind "name:rest", and the storage the mount is bound to (borrowed).
    virtual HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage) = 0;
    virtual HRESULT ResolvePath(const char* path, XString* out, IXStorage** outStorage, uint8_t* outFlag) = 0;
    virtual HRESULT SetFileEventHandler(IXFileEventHandler* handler) = 0;
    virtual HRESULT SetArchiveSystem(IXStorage* archiveSystem) = 0;
    virtual HRESULT Reserved2(const char* text) = 0;
};

class IXMultiStorage : public IXStorage
{
public:
    // E_FAIL when the storage is listed already.
    virtual HRESULT AddStorage(IXStorage* storage) = 0;
    virtual HRESULT AddStorageFirst(IXStorage* storage) = 0;
    // The storage write opens go to first; it must be listed. Null clears it.
    virtual HRESULT SetPrimaryStorage(IXStorage* storage) = 0;
    virtual uint32_t GetStorageCount() = 0;
    // Borrowed; null for an index at or past the count.
    virtual IXStorage* GetStorage(uint32_t index) = 0;
    virtual HRESULT RemoveStorage(IXStorage* storage) = 0;
};

class IXStorageEnum : public IXUnknown
{
public:
    // Fills up to count records and sets fetched (which may be null).
    virtual HRESULT Next(XStreamStat* records, uint32_t count, uint32_t* fetched) = 0;
    virtual HRESULT Skip(uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
};

class IXFileEventHandler : public IXTypedObject
{
public:
    // A non-silent open that nothing could serve, with the path as its caller gave it.
    // Answers whether the path mattered (was reported).
    virtual bool OnFileNotFound(const char* path) = 0;
};
