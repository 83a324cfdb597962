// The run-time handle of one declared container field: it binds the field's static record to
// what the generic machinery does with a field (copy, compare, set from floats, print, write,
// read, give the value's address). Made by the class's field registration and owned by its
// class record; descriptors hold no per-container state.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XCtr/XFieldRecord.h"

class IXObjectOutputStream;
class IXObjectInputStream;
class XTextStream;
class XContainer;

class XFieldDescriptor
{
public:
    explicit XFieldDescriptor(const XFieldRecord* record) : m_pRecord(record) {}
    virtual ~XFieldDescriptor() = default;
    XFieldDescriptor(const XFieldDescriptor&) = delete;
    XFieldDescriptor& operator=(const XFieldDescriptor&) = delete;

    virtual HRESULT Copy(XContainer* destination, XContainer* source) = 0;
    // True when the field holds the same value in both.
    virtual bool Equals(XContainer* a, XContainer* b) = 0;
    // Bit i of mask: component i is given in values[i] (scalars take values[0]).
    virtual HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) = 0;
    // The container may be null.
    virtual HRESULT WriteText(XTextStream& text, XContainer* container) = 0;
    virtual HRESULT Write(IXObjectOutputStream* stream, XContainer* container) = 0;
    // A null container consumes the value.
    virtual HRESULT Read(IXObjectInputStream* stream, XContainer* container) = 0;
    // The container's address plus the record's offset.
    virtual const void* GetValueAddress(const XContainer* container) const;
    virtual void* GetValueAddress(XContainer* container);

    const XFieldRecord* GetRecord() const { return m_pRecord; }
    const char* GetName() const { return m_pRecord->name; }
    uint8_t GetFlags() const { return m_pRecord->flags; }
    uint8_t GetFieldIndex() const { return m_pRecord->fieldIndex; }
    XBase::TypeInfo* GetTypeInfo() const { return m_pRecord->typeInfo; }
    const char* const* GetItems() const { return m_pRecord->GetItems(); }
    // Size of one value, from the type's descriptor.
    uint32_t GetValueSize() const;
    bool IsPrimitive() const;

protected:
    const XFieldRecord* m_pRecord;
};

// Prints one value the way a single-value field does: the type's own text for primitive types,
// its ToString for structured ones.
void XWriteValueText(XTextStream& text, XBase::TypeInfo* type, const void* value, const char* const* items);
