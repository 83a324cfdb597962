/*
 * Turns a base folder and a name into one path and opens it as a stream or as a further storage.
 * Streams take a single route: OpenStream clears a flag and calls CreateStream, which picks a C
 * library mode, joins the path and hands both to XIOSStream::Open with this storage as the owner.
 * OpenStorage only works on strings and never looks at the disk, so a missing folder shows up when
 * a stream below it is opened. Mounting, path resolving and event handlers are answered with
 * E_NOTIMPL.
 */
#include "ios/XIOSStorage.h"

#include <cstring>
#include <new>
#include <string>

#include "XBase/HuxPtr.h"
#include "ios/XIOSStream.h"

namespace
{
bool EndsWithSeparator(const char* text, size_t length)
{
    // Without this test an empty text would make length - 1 wrap round and read far outside it.
    if (length == 0)
        return false;
    const char last = text[length - 1];
    return last == '/' || last == ':' || last == '\\';
}

// The C library mode for the flags; null when they ask for neither reading nor writing.
const char* ModeFor(uint32_t flags)
{
    const bool read = (flags & kXStorage_Read) != 0;
    const bool append = (flags & kXStorage_Append) != 0;
    const bool write = (flags & kXStorage_Write) != 0;
    // Append is tested before write, so asking for both keeps the file's contents; "wb" and "w+b"
    // empty an existing file.
    if (append)
        return read ? "a+b" : "ab";
    if (write)
        return read ? "w+b" : "wb";
    return read ? "rb" : nullptr;
}
} // namespace

XIOSStorage* XIOSStorage::Create(const char* basePath)
{
    return new (std::nothrow) XIOSStorage(basePath);
}

XString XIOSStorage::JoinPath(const char* base, const char* name, bool fullPath)
{
    if (base == nullptr)
        base = "";
    if (name == nullptr)
        name = "";
    std::string joined;
    if (!fullPath)
    {
        const size_t baseLength = std::strlen(base);
        joined.assign(base, baseLength);
        if (baseLength != 0 && !EndsWithSeparator(base, baseLength))
            joined += '/';
    }
    joined += name;

    std::string result;
    result.reserve(joined.size());
    bool afterBackslash = false;
    for (const char c : joined)
    {
        // A run of backslashes gives one slash, but forward slashes are copied as they are:
        // "ui\\\\a.xml" becomes "ui/a.xml", while "ui//a.xml" keeps both.
        if (c == '\\')
        {
            if (!afterBackslash)
                result += '/';
            afterBackslash = true;
            continue;
        }
        afterBackslash = false;
        result += c;
    }
    return XString(result.c_str());
}

HRESULT XIOSStorage::CreateStream(const char* path, uint32_t flags, IXStream** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    const char* mode = ModeFor(flags);
    if (mode == nullptr)
        return E_STREAM_OPENFAILED;
    // A write names a full path when it is rooted; a relative one, as a mount hands it over,
    // belongs below this folder like any read.
    const bool rooted = path != nullptr && (path[0] == '/' || path[0] == '\\');
    // Only the write flag lets a rooted path stand alone; with read or append by itself, "/a.txt"
    // is still placed below the base. A null path joins as an empty name.
    const XString fullPath = JoinPath(m_basePath, path, (flags & kXStorage_Write) != 0 && rooted);
    return XIOSStream::Open(this, fullPath, mode, m_onOpen, m_onClose, out);
}

HRESULT XIOSStorage::OpenStream(const char* path, uint32_t flags, IXStream** out)
{
    return CreateStream(path, flags & ~kXStorage_OpenMark, out);
}

HRESULT XIOSStorage::CreateStorage(const char*, uint32_t, IXStorage** out)
{
    // Success comes with a null storage, so a caller has to test the pointer and not just the
    // result.
    if (out != nullptr)
        *out = nullptr;
    return S_OK;
}

HRESULT XIOSStorage::OpenStorage(const char* path, uint32_t flags, IXStorage** out)
{
    if (out == nullptr)
        return E_POINTER;
    XString base = JoinPath(m_basePath, path, flags == kXStorage_Write);
    // The closing slash marks the base as a folder: "/app/" with "ui" gives "/app/ui/".
    if (!EndsWithSeparator(base, base.GetLength()))
        base += "/";
    // The new storage starts with null callbacks; those set on this one are not passed down. When
    // memory runs out the answer is still S_OK, with *out null.
    XIOSStorage* storage = Create(base);
    if (storage != nullptr)
        storage->AddRef();
    *out = storage;
    return S_OK;
}

HRESULT XIOSStorage::EnumElements(IXStorageEnum** out)
{
    if (out != nullptr)
        *out = nullptr;
    return S_OK;
}

HRESULT XIOSStorage::Reserved0()
{
    return S_OK;
}

HRESULT XIOSStorage::CreateFile(const char*, uint32_t, IXStream** out)
{
    // Designer-mode creation has no meaning on the device: nothing is created.
    if (out != nullptr)
        *out = nullptr;
    return S_OK;
}

HRESULT XIOSStorage::EnableLafFile(int32_t)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::SetLafFile(const char*)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::Reserved1()
{
    return S_OK;
}

HRESULT XIOSStorage::SetMount(const char*, const char*, IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::SetMount(const char*, const char*, IXStorage*, uint8_t)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::RemoveMount(const char*)
{
    return E_NOTIMPL;
}

// Neither overload writes to its out parameters, so they hold whatever the caller put there.
HRESULT XIOSStorage::ResolvePath(const char*, XString*, IXStorage**)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::ResolvePath(const char*, XString*, IXStorage**, uint8_t*)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::SetFileEventHandler(IXFileEventHandler*)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::SetArchiveSystem(IXStorage*)
{
    return E_NOTIMPL;
}

HRESULT XIOSStorage::Reserved2(const char*)
{
    return E_NOTIMPL;
}

XIOSStorage* XIOSStorage::GetSelf()
{
    // No reference is added for the caller.
    return this;
}

const char* XIOSStorage::GetSeparator()
{
    return "/";
}

HRESULT XIOSStorage::SetCallbacks(XIOSFileCallback onOpen, XIOSFileCallback onClose)
{
    // Either may be null, which turns that notice off. A stream that is already open keeps the
    // close callback it was given.
    m_onOpen = onOpen;
    m_onClose = onClose;
    return S_OK;
}
