// The process-wide default storage every file open goes through, and the file idle hook that
// long loaders call between steps. The platform layer installs the factory of its default
// storage at start-up; the application start later replaces the default with the virtual
// file system (XMultiStorage) over that platform storage.
#pragma once

#include <cstdint>

#include "XBase/IXStorage.h"

typedef IXStorage* (*XPlatformStorageFactory)();
typedef void (*XFileIdleHook)(uint32_t, uint32_t);

// The default storage, borrowed (callers that keep it add a reference). When none is set it
// takes the platform default storage from the installed factory and keeps one reference to
// it; null when no factory is installed either.
IXStorage* GetDefaultStorage();
// The global takes a reference to storage and drops the one it held; null clears it.
void SetDefaultStorage(IXStorage* storage);

// The factory answers the platform's default storage with one reference for the caller.
void SetPlatformStorageFactory(XPlatformStorageFactory factory);
XPlatformStorageFactory GetPlatformStorageFactory();

void SetFileIdleHook(XFileIdleHook hook);
XFileIdleHook GetFileIdleHook();
// Calls the hook with two zero arguments when one is set.
void CallFileIdleHook();
