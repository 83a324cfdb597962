// The named multi-value descriptors, one per element type the engine's containers store. They
// differ only in the element type info their Field builder puts into the record; every
// operation is XMFDescriptor's.
#pragma once

#include <new>

#include "XBase/BooleanTypeInfo.h"
#include "XBase/ContainerTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/PointerTypeInfo.h"
#include "XBase/StringTypeInfo.h"
#include "XMath/XMathTypeInfo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XMFDescriptor.h"

// The descriptor of a field-table row; multi-value fields have no default.
template <class D> XFieldDescriptor* XMFMake(const XFieldEntry* entry)
{
    // The row is passed as the record, since XFieldEntry derives from XFieldRecord, and the
    // descriptor keeps that pointer, so the row must outlive it. The nothrow form answers null
    // when memory runs out, as XFieldMakeFunc requires. Unlike XSFTypedDescriptor::Make, this does
    // not look at the row's valueDefault.
    return new (std::nothrow) D(entry);
}

// XMF_DESCRIPTOR(Uint8, ...) defines XMFUint8Descriptor. The address of XMFMake for that class
// goes into each row, and this is what ties a row to its descriptor class. The base builder is
// called as XMFDescriptor::Field because the class's own Field hides the inherited one. Comments
// inside the macro must keep the block form: the backslashes join the lines, so a line comment
// would swallow the rest of the class.
#define XMF_DESCRIPTOR(Name, TypeObject)                                                                     \
    class XMF##Name##Descriptor final : public XMFDescriptor                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using XMFDescriptor::XMFDescriptor;                                                                  \
        static XBase::TypeInfo* Type() { return &TypeObject; }                                               \
        /* A row for an array member of this element type. */                                                \
        template <class C, class M>                                                                          \
        static XFieldEntry Field(const char* name, M C::*member, uint8_t index,                              \
                                 const XFieldOptions& options = {})                                          \
        {                                                                                                    \
            return XMakeFieldEntry(&XMFMake<XMF##Name##Descriptor>,                                          \
                                   XMFDescriptor::Field(name, member, index, Type(), options));              \
        }                                                                                                    \
        /* A row for an array the class no longer has, of the elements older archives stored. */             \
        static XFieldEntry Obsolete(const char* name, uint8_t index, const XFieldOptions& options = {})      \
        {                                                                                                    \
            return XMakeFieldEntry(&XMFMake<XMF##Name##Descriptor>,                                          \
                                   XMFDescriptor::ObsoleteRecord(name, index, Type(), options));             \
        }                                                                                                    \
    };

// A new element type takes one line here, with its type info declared by one of the headers above.
// Its type id then picks the array manager and the stored minimum in XMFDescriptor, where an id
// without a case of its own is treated as a plain value, and a value size of 1 selects the raw
// byte path. Field checks that the member is an array pointer, not what the array holds, so a
// table row must name the class that matches the elements.
XMF_DESCRIPTOR(Bool, XBase::g_BooleanTypeInfo)
XMF_DESCRIPTOR(Uint8, XBase::g_Uint8TypeInfo)
XMF_DESCRIPTOR(Int8, XBase::g_Int8TypeInfo)
XMF_DESCRIPTOR(Uint16, XBase::g_Uint16TypeInfo)
XMF_DESCRIPTOR(Int16, XBase::g_Int16TypeInfo)
XMF_DESCRIPTOR(Uint32, XBase::g_Uint32TypeInfo)
XMF_DESCRIPTOR(Int32, XBase::g_Int32TypeInfo)
XMF_DESCRIPTOR(Float32, XBase::g_Float32TypeInfo)
XMF_DESCRIPTOR(Pointer, XBase::g_PointerTypeInfo)
XMF_DESCRIPTOR(Ctr, XCtr::g_ContainerTypeInfo)
XMF_DESCRIPTOR(String, XBase::g_StringTypeInfo)
XMF_DESCRIPTOR(Vector2f, XMath::g_XVector2fTypeInfo)
XMF_DESCRIPTOR(Vector3f, XMath::g_XVector3fTypeInfo)
XMF_DESCRIPTOR(Coord2f, XMath::g_XCoord2fTypeInfo)
XMF_DESCRIPTOR(Coord3f, XMath::g_XCoord3fTypeInfo)
XMF_DESCRIPTOR(Coord4f, XMath::g_XCoord4fTypeInfo)
XMF_DESCRIPTOR(Coord2s, XMath::g_XCoord2sTypeInfo)
XMF_DESCRIPTOR(Coord3s, XMath::g_XCoord3sTypeInfo)
XMF_DESCRIPTOR(Coord4s, XMath::g_XCoord4sTypeInfo)
XMF_DESCRIPTOR(Normal3b, XMath::g_XNormal3bTypeInfo)
XMF_DESCRIPTOR(Normal3s, XMath::g_XNormal3sTypeInfo)
XMF_DESCRIPTOR(Normal3f, XMath::g_XNormal3fTypeInfo)
XMF_DESCRIPTOR(Normal4b, XMath::g_XNormal4bTypeInfo)
XMF_DESCRIPTOR(Normal4f, XMath::g_XNormal4fTypeInfo)
XMF_DESCRIPTOR(Color4444, XMath::g_XColor4444TypeInfo)
XMF_DESCRIPTOR(Color4f, XMath::g_XColor4fTypeInfo)
XMF_DESCRIPTOR(Color4ub, XMath::g_XColor4ubTypeInfo)
XMF_DESCRIPTOR(Matrix4f, XMath::g_XMatrix4fTypeInfo)

#undef XMF_DESCRIPTOR
