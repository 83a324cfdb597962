// The one operation the validating object streams add: the mapping table, a null-terminated
// array of pointers to class ids that writer and reader agree on. Both sides must be given the
// same table before an archive is written or read; the table is held by pointer, so its owner
// keeps it alive while the stream uses it.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXValidationMap;

class IXValidationMap : public IXUnknown
{
public:
    virtual HRESULT SetMappingTable(const CLSID* const* table) = 0;
};
