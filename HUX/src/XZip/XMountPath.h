// The application's mount of a folder or a zip file as a storage at the front of the virtual
// file system's list, so that what it holds wins over the platform storage's loose files.
// A path ending in ".zip" (any case) becomes an archive through the zip manager; any other
// path a folder storage of the platform storage.
#pragma once

#include "XBase/IXStorage.h"

// The failure of the archive or folder open, or of the list insertion; 0 once mounted.
HRESULT XMountPath(IXMultiStorage* fileSystem, IXStorage* platformStorage, const char* path);
