// The single-value descriptors of structured maths values (vectors, coordinates, colours,
// matrices, bounds, quaternions). A value is n float components in memory order (four bytes
// for Color4ub); setting from floats replaces the components whose mask bit is set and keeps
// the others from the getter. They print through the type's ToString and read no text.
#pragma once

#include <cstring>

#include "XMath/XMathTypeInfo.h"
#include "XMath/XMathTypes.h"
#include "XCtr/XSFDescriptor.h"

template <class T, class Self>
class XSFStructDescriptor : public XSFTypedDescriptor<T, XSFByReference<T>, Self>
{
public:
    static constexpr uint32_t kComponents = sizeof(T) / sizeof(float);
    static_assert(sizeof(T) == kComponents * sizeof(float), "structured values are float components");

    using XSFTypedDescriptor<T, XSFByReference<T>, Self>::XSFTypedDescriptor;

    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override
    {
        constexpr uint32_t all = kComponents >= 32 ? 0xFFFFFFFFu : (1u << kComponents) - 1;
        float components[kComponents] = {};
        if ((mask & all) != all)
        {
            const T current = this->GetValue(container);
            std::memcpy(components, &current, sizeof(T));
        }
        for (uint32_t i = 0; i < kComponents; ++i)
            if ((mask & (1u << i)) != 0)
                components[i] = values[i];
        T value;
        std::memcpy(&value, components, sizeof(T));
        this->SetValue(container, value);
        return S_OK;
    }

    // Structured values have no text form to read: answers 0, field unchanged.
    HRESULT FromString(const char*, XContainer*) override { return S_OK; }
};

#define XSF_STRUCT_DESCRIPTOR(Name)                                                                          \
    class XSF##Name##Descriptor final : public XSFStructDescriptor<X##Name, XSF##Name##Descriptor>           \
    {                                                                                                        \
    public:                                                                                                  \
        using XSFStructDescriptor::XSFStructDescriptor;                                                      \
        static XBase::TypeInfo* Type() { return &XMath::g_X##Name##TypeInfo; }                               \
    };

XSF_STRUCT_DESCRIPTOR(Vector2f)
XSF_STRUCT_DESCRIPTOR(Vector3f)
XSF_STRUCT_DESCRIPTOR(Vector4f)
XSF_STRUCT_DESCRIPTOR(Coord2f)
XSF_STRUCT_DESCRIPTOR(Coord3f)
XSF_STRUCT_DESCRIPTOR(Coord4f)
XSF_STRUCT_DESCRIPTOR(Color3f)
XSF_STRUCT_DESCRIPTOR(Color4f)
XSF_STRUCT_DESCRIPTOR(Matrix3f)
XSF_STRUCT_DESCRIPTOR(Matrix4f)
XSF_STRUCT_DESCRIPTOR(Matrix43f)
XSF_STRUCT_DESCRIPTOR(BoundSphere)
XSF_STRUCT_DESCRIPTOR(BoundBox)
XSF_STRUCT_DESCRIPTOR(Quat)

#undef XSF_STRUCT_DESCRIPTOR

// Four byte channels: each given float becomes an integer toward zero, of which the low 8 bits
// are kept.
class XSFColor4ubDescriptor final
    : public XSFTypedDescriptor<XColor4ub, XSFByReference<XColor4ub>, XSFColor4ubDescriptor>
{
public:
    using XSFTypedDescriptor::XSFTypedDescriptor;
    static XBase::TypeInfo* Type() { return &XMath::g_XColor4ubTypeInfo; }
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override;
    HRESULT FromString(const char*, XContainer*) override { return S_OK; }
};
