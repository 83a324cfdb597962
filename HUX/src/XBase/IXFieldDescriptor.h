// IXFieldDescriptor: a field that lives outside an object's declared layout, read and written
// through the object's id-carrying policy part. The dynamic-field descriptors are its one kind;
// callers get them from the dynamic-field manager, which keeps the only lasting references.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"

namespace XBase
{
class TypeInfo;
}

extern const IID IID_IXFieldDescriptor;

class IXFieldDescriptor : public IXUnknown
{
public:
    // The name's characters.
    virtual const char* GetName() = 0;
    // The field's index in its manager's list.
    virtual uint16_t GetId() = 0;
    // The type info of one value (Boolean, Int32, Uint32 or Interface).
    virtual XBase::TypeInfo* GetTypeInfo() = 0;
    // The source's value into the destination (a reference field takes its own reference).
    virtual HRESULT CopyValue(Hux_IdObjectRootBase* destination, Hux_IdObjectRootBase* source) = 0;
    // Whether the two objects hold the same value (an unset field reads as 0 or null).
    virtual bool ValuesEqual(Hux_IdObjectRootBase* a, Hux_IdObjectRootBase* b) = 0;
};
