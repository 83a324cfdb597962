// Turns the class names and class ids found in archives into class records. The object
// manager answers it; readers hold a counted reference to the resolver they were given.
#pragma once

#include "XBase/IXUnknown.h"

extern const IID IID_IXTypeResolver;

class IXTypeResolver : public IXUnknown
{
public:
    // The record whose descriptor carries this name (case-sensitive), or null.
    virtual HuxClass* ResolveClassByName(const char* name) = 0;
    // The creatable record registered under this class id, or null.
    virtual HuxClass* ResolveClassById(const CLSID* classId) = 0;
};
