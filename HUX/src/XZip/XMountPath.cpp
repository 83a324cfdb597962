/*
 * Turns a path into a storage, through the zip manager or the platform storage as its suffix
 * decides, and puts that storage at the front of the file system's list. The first step that fails
 * ends the mount with its own code, so the list is touched only once a storage is in hand.
 */
#include "XZip/XMountPath.h"

#include <cstring>

#include "XBase/HuxPtr.h"
#include "XZip/XZipManager.h"

namespace
{
bool EndsWithZip(const char* path)
{
    const size_t length = std::strlen(path);
    // A path under four characters has no room for the suffix, and stepping back from its end
    // would leave the string.
    if (length < 4)
        return false;
    const char* tail = path + length - 4;
    const char* zip = ".zip";
    for (int i = 0; i < 4; ++i)
    {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != zip[i])
            return false;
    }
    return true;
}
} // namespace

HRESULT XMountPath(IXMultiStorage* fileSystem, IXStorage* platformStorage, const char* path)
{
    if (fileSystem == nullptr || path == nullptr)
        return E_INVALIDARG;
    HuxPtr<IXStorage> storage;
    if (EndsWithZip(path))
    {
        XZipManager* manager = XZipManager::GetInstance();
        if (manager == nullptr)
            return E_OUTOFMEMORY;
        // An archive that could not be opened is a failed mount, not a silent success.
        const HRESULT hr = manager->OpenArchive(path, storage.Receive());
        if (FAILED(hr))
            return hr;
    }
    else
    {
        if (platformStorage == nullptr)
            return E_INVALIDARG;
        const HRESULT hr = platformStorage->OpenStorage(path, kXStorage_Read, storage.Receive());
        if (FAILED(hr))
            return hr;
    }
    // A success code that came without a storage still counts as a failed mount.
    if (!storage)
        return E_FAIL;
    return fileSystem->AddStorageFirst(storage);
}
