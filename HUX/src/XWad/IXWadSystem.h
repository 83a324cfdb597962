// The wad system's interface: a read-only storage over every open wad, extended by the
// operation that opens one more. The virtual file system consults it as its archive system;
// its one implementation, XWadSystem, is a singleton reached by CLSID_XWadSystem through the
// object manager. The interface has no published id.
#pragma once

#include <cstdint>

#include "XBase/IXStorage.h"

extern const CLSID CLSID_XWadSystem;

class IXWadSystem : public IXStorage
{
public:
    // Opens the wad at path (through the default storage) with its priority and mount prefix
    // (may be null). 0, or E_FAIL for an empty path or a wad that cannot be opened.
    virtual HRESULT OpenWad(const char* path, int32_t priority, const char* mountPrefix) = 0;
};
