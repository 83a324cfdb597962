/*
 * Converts the first animation float to each scalar type and passes it to the field's setter; the
 * mask is not consulted.
 */
#include "XCtr/XSFScalarDescriptors.h"

#include "XCtr/XFloatConvert.h"

HRESULT XSFBoolDescriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    // NaN fails the comparison and so stores false.
    SetValue(container, values[0] >= 0.5f);
    return S_OK;
}

// The signed rounding the narrow integer fields share; the setter's parameter cuts the width.
#define XSF_ROUNDED_FROM_FLOATS(Name, T)                                                                     \
    HRESULT XSF##Name##Descriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)       \
    {                                                                                                        \
        SetValue(container, static_cast<T>(XFloatToInt32(values[0] + 0.5f)));                                \
        return S_OK;                                                                                         \
    }
XSF_ROUNDED_FROM_FLOATS(Uint8, uint8_t)
XSF_ROUNDED_FROM_FLOATS(Int8, int8_t)
XSF_ROUNDED_FROM_FLOATS(Uint16, uint16_t)
XSF_ROUNDED_FROM_FLOATS(Int32, int32_t)
#undef XSF_ROUNDED_FROM_FLOATS

HRESULT XSFUint32Descriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    // Values such as 3,000,000,000 exceed the signed range, hence the unsigned conversion.
    SetValue(container, XFloatToUint32(values[0] + 0.5f));
    return S_OK;
}

HRESULT XSFFourCCDescriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    SetValue(container, XFloatToUint32(values[0]));
    return S_OK;
}

HRESULT XSFUint64Descriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    // A float holds 24 significant bits, so 16,777,217 arrives as 16,777,216.
    SetValue(container, XFloatToUint64(values[0] + 0.5f));
    return S_OK;
}

HRESULT XSFFloat32Descriptor::SetFromFloats(XContainer* container, uint32_t, const float* values)
{
    SetValue(container, values[0]);
    return S_OK;
}

// Reports success with the field unchanged.
HRESULT XSFBitfield64Descriptor::SetFromFloats(XContainer*, uint32_t, const float*)
{
    return S_OK;
}
