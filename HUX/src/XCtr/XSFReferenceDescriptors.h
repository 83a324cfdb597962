// The single-value descriptors of references: plain pointers, which travel as a 32-bit zero
// placeholder and read back as null, and counted container references, which travel as nested
// objects of the archive. Neither takes a value from floats or from text.
#pragma once

#include "XBase/ContainerTypeInfo.h"
#include "XBase/PointerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

class XSFPointerDescriptor final : public XSFTypedDescriptor<void*, XSFByValue<void*>, XSFPointerDescriptor>
{
public:
    using XSFTypedDescriptor::XSFTypedDescriptor;
    static XBase::TypeInfo* Type() { return &XBase::g_PointerTypeInfo; }
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
};

class XSFCtrDescriptor final
    : public XSFTypedDescriptor<IXSerializable*, XSFContainerReference, XSFCtrDescriptor>
{
public:
    using XSFTypedDescriptor::XSFTypedDescriptor;
    static XBase::TypeInfo* Type() { return &XCtr::g_ContainerTypeInfo; }
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
    // WriteObject of what the getter answers.
    HRESULT Write(IXObjectOutputStream* stream, XContainer* container) override;
};
