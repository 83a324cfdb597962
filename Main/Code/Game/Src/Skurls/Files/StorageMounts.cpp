/*
 * Defines named mounts on the storage, directly or through a resolved path; failures are only
 * logged, so callers get no result to test.
 */
#include "Skurls/Files/StorageMounts.h"

#include "Skurls/App/SkurlsModule.h"
#include "XBase/IXStorage.h"
#include "XBase/XString.h"

void MountFolder(IXMultiStorage* storage, const char* name, const char* folder)
{
    if (FAILED(storage->SetMount(name, folder, nullptr)))
        GameLogError("mount \"%s\" could not be defined at %s", name, folder);
}

void MountResolvedPath(IXMultiStorage* storage, const char* name, const char* path)
{
    XString resolved;
    if (FAILED(storage->ResolvePath(path, &resolved, nullptr)))
    {
        GameLogError("mount \"%s\": \"%s\" does not resolve", name, path);
        // Leaves before the mount, since resolved holds no usable folder.
        return;
    }
    MountFolder(storage, name, resolved);
}
