// The single-value descriptors of plain scalars: truth values, integers of every width,
// four-character codes, floats and 64-bit bit sets. They differ in their type info and in how
// an animation float becomes a value: integers round (float + 0.5 toward zero, then cut to the
// width), four-character codes truncate, truth values are true from 0.5, bit sets ignore it.
#pragma once

#include "XBase/BooleanTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XCtr/XSFDescriptor.h"

#define XSF_SCALAR_DESCRIPTOR(Name, T, TypeObject)                                                           \
    class XSF##Name##Descriptor final : public XSFTypedDescriptor<T, XSFByValue<T>, XSF##Name##Descriptor>   \
    {                                                                                                        \
    public:                                                                                                  \
        using XSFTypedDescriptor::XSFTypedDescriptor;                                                        \
        static XBase::TypeInfo* Type() { return &TypeObject; }                                               \
        HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;           \
    };

XSF_SCALAR_DESCRIPTOR(Bool, bool, XBase::g_BooleanTypeInfo)
XSF_SCALAR_DESCRIPTOR(Uint8, uint8_t, XBase::g_Uint8TypeInfo)
XSF_SCALAR_DESCRIPTOR(Int8, int8_t, XBase::g_Int8TypeInfo)
XSF_SCALAR_DESCRIPTOR(Uint16, uint16_t, XBase::g_Uint16TypeInfo)
XSF_SCALAR_DESCRIPTOR(Uint32, uint32_t, XBase::g_Uint32TypeInfo)
XSF_SCALAR_DESCRIPTOR(FourCC, uint32_t, XBase::g_XFourCCTypeInfo)
XSF_SCALAR_DESCRIPTOR(Int32, int32_t, XBase::g_Int32TypeInfo)
XSF_SCALAR_DESCRIPTOR(Uint64, uint64_t, XBase::g_Uint64TypeInfo)
XSF_SCALAR_DESCRIPTOR(Float32, float, XBase::g_Float32TypeInfo)
XSF_SCALAR_DESCRIPTOR(Bitfield64, uint64_t, XBase::g_Bitfield64TypeInfo)

#undef XSF_SCALAR_DESCRIPTOR
