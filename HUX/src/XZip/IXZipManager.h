// The zip manager's interface: opens zip files (or streams the caller opened) as read-only
// storages. Its one implementation, XZipManager, is a singleton reached by CLSID_XZipManager
// through the object manager; the interface has no published id.
#pragma once

#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"
#include "XBase/IXUnknown.h"

extern const CLSID CLSID_XZipManager;

class IXZipManager : public IXUnknown
{
public:
    // Opens path through the default storage and loads its directory; *out gets the archive
    // (one reference) or null with the failure.
    virtual HRESULT OpenArchive(const char* path, IXStorage** out) = 0;
    // The same over a stream the caller opened; the archive keeps its own reference.
    virtual HRESULT OpenArchiveFromStream(IXStream* stream, IXStorage** out) = 0;
    virtual HRESULT Reserved0() = 0;
};
