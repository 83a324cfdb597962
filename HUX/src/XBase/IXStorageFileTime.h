// IXStorageFileTime: the file times of a storage that keeps them, asked for through
// QueryInterface on the storage. The phone's storages keep none; a storage without this
// interface gives no time, which callers count as time 0 (older than any time stamp).
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"

extern const IID IID_IXStorageFileTime;

class IXStorageFileTime : public IXUnknown
{
public:
    // The last-write time of the file at path (mount prefixes resolved as for opening it);
    // 0 with the time, or a failure with *time untouched.
    virtual HRESULT GetFileTime(const char* path, uint64_t* time) = 0;
};
