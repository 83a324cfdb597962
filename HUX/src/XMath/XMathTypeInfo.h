// The type infos of the 48 maths value types: one static object each, of its own class
// (XMath::XColor1fTypeInfo ... XMath::XQuatTypeInfo), describing the value as a list of named
// members so field descriptors, object streams and text forms can handle it member by member.
// They are built in the order below by this module's initialiser, so their type ids are
// consecutive in that order. Maths values cannot be read from text (FromString is refused).
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/ValueTypeInfo.h"

// The type code of every maths value type: category 2, value type.
constexpr uint16_t kXMathValueTypeCode = 0xE793;

// Declares the class, its static object and its class id.
#define XMATH_DECLARE_VALUE_TYPE_INFO(Name)                                                                  \
    extern const CLSID CLSID_X##Name;                                                                        \
    namespace XMath                                                                                          \
    {                                                                                                        \
    class X##Name##TypeInfo final : public XBase::ValueTypeInfo                                              \
    {                                                                                                        \
    public:                                                                                                  \
        X##Name##TypeInfo();                                                                                 \
        ~X##Name##TypeInfo() override;                                                                       \
    };                                                                                                       \
    extern X##Name##TypeInfo g_X##Name##TypeInfo;                                                            \
    }

XMATH_DECLARE_VALUE_TYPE_INFO(Color1f)
XMATH_DECLARE_VALUE_TYPE_INFO(Color2f)
XMATH_DECLARE_VALUE_TYPE_INFO(Color3f)
XMATH_DECLARE_VALUE_TYPE_INFO(Color4f)
XMATH_DECLARE_VALUE_TYPE_INFO(Color1ub)
XMATH_DECLARE_VALUE_TYPE_INFO(Color2ub)
XMATH_DECLARE_VALUE_TYPE_INFO(Color3ub)
XMATH_DECLARE_VALUE_TYPE_INFO(Color4ub)
XMATH_DECLARE_VALUE_TYPE_INFO(Color4444)
XMATH_DECLARE_VALUE_TYPE_INFO(Color1555)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord1f)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord2f)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord3f)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord4f)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord1s)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord2s)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord3s)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord4s)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord1b)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord2b)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord3b)
XMATH_DECLARE_VALUE_TYPE_INFO(Coord4b)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal2f)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal3f)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal4f)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal2s)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal3s)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal4s)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal2b)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal3b)
XMATH_DECLARE_VALUE_TYPE_INFO(Normal4b)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector2f)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector3f)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector4f)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector2s)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector3s)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector4s)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector2b)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector3b)
XMATH_DECLARE_VALUE_TYPE_INFO(Vector4b)
XMATH_DECLARE_VALUE_TYPE_INFO(Matrix3f)
XMATH_DECLARE_VALUE_TYPE_INFO(Matrix43f)
XMATH_DECLARE_VALUE_TYPE_INFO(Matrix4f)
XMATH_DECLARE_VALUE_TYPE_INFO(BoundSphere)
XMATH_DECLARE_VALUE_TYPE_INFO(BoundBox)
XMATH_DECLARE_VALUE_TYPE_INFO(Frustum)
XMATH_DECLARE_VALUE_TYPE_INFO(Ray)
XMATH_DECLARE_VALUE_TYPE_INFO(Quat)

namespace XMath
{
constexpr uint32_t kValueTypeCount = 48;
// The 48 type infos in construction order (Color1f first, Quat last).
XBase::ValueTypeInfo* const* GetValueTypeInfos();
} // namespace XMath
