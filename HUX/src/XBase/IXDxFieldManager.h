// IXDxFieldManager: the process-wide list of dynamic fields that subsystems attach to engine
// objects at run time. One instance, the object manager's singleton of CLSID_XDxFieldManager;
// fields are added by name and never removed. Descriptors it answers carry no reference for
// the caller: the manager's list holds them for its life.
#pragma once

#include <cstdint>

#include "XBase/IXDxFieldDescriptor.h"

extern const IID IID_IXDxFieldManager;

class IXDxFieldManager : public IXUnknown
{
public:
    // The first field whose name equals name without regard to case, or null.
    virtual IXDxFieldDescriptor* FindField(const char* name) = 0;
    // Answers E_NOTIMPL.
    virtual HRESULT Reserved() = 0;
    virtual uint32_t GetFieldCount() = 0;
    // Null at or past the count.
    virtual IXDxFieldDescriptor* GetField(uint32_t index) = 0;
    // A new field of that kind, or null when the name is taken (or no room is left).
    virtual IXDxBoolDescriptor* AddBoolField(const char* name) = 0;
    virtual IXDxInt32Descriptor* AddInt32Field(const char* name) = 0;
    virtual IXDxUint32Descriptor* AddUint32Field(const char* name) = 0;
    virtual IXDxRefDescriptor* AddRefField(const char* name) = 0;
    virtual HuxClass* GetClass() = 0;
};
