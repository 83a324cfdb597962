// The dynamic-field descriptor interfaces: the common part (size, whether an object has the
// field) and one typed interface per value kind with SetValue, GetValue and the offset. A value
// lives in the object's private block at the descriptor's offset; setting it creates or grows
// the block, reading never does.
#pragma once

#include <cstdint>

#include "XBase/IXFieldDescriptor.h"

extern const IID IID_IXDxFieldDescriptor;
extern const IID IID_IXDxBoolDescriptor;
extern const IID IID_IXDxInt32Descriptor;
extern const IID IID_IXDxUint32Descriptor;
extern const IID IID_IXDxRefDescriptor;

class IXDxFieldDescriptor : public IXFieldDescriptor
{
public:
    // Bytes of one value: 1, 4 or 8.
    virtual uint32_t GetSize() = 0;
    // True when the object's block is missing or ends before offset + size.
    virtual bool IsUnset(Hux_IdObjectRootBase* object) = 0;
};

// The typed half, shared by the four value kinds.
template <class Value> class IXDxValueDescriptor : public IXDxFieldDescriptor
{
public:
    typedef Value ValueType;
    // Stores the value, giving the object its block first; E_OUTOFMEMORY when no block can be
    // made. A reference field takes a reference on the new object and releases the old one.
    virtual HRESULT SetValue(Hux_IdObjectRootBase* object, Value value) = 0;
    // The stored value (a reference field adds none), or 0 / null when unset.
    virtual Value GetValue(Hux_IdObjectRootBase* object) = 0;
    // Where the value sits in every object's block. Declared after the value operations, so
    // the slots before it keep the descriptors' fixed order.
    virtual uint16_t GetOffset() = 0;
};

class IXDxBoolDescriptor : public IXDxValueDescriptor<bool>
{
};
class IXDxInt32Descriptor : public IXDxValueDescriptor<int32_t>
{
};
class IXDxUint32Descriptor : public IXDxValueDescriptor<uint32_t>
{
};
class IXDxRefDescriptor : public IXDxValueDescriptor<IXUnknown*>
{
};
