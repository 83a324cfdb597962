/*
 * Defines container classes with older field layouts under the names and class ids of today's
 * classes, at version 1 or 2. Each one is put together from a descriptor, a parent class, a
 * factory for the legacy type and a register function that adds its fields. An object created from
 * such a class therefore carries the older version and field list wherever its class record is
 * consulted. The GetStaticClass definitions at the end are the way to these class objects from
 * outside.
 */
#include "HUX/src/XS/XSShadingLegacyWriters.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/shaders/XMultiTexFont.h"
#include "XS/shaders/XSlProg.h"
#include "XS/skinning/XSkin.h"

namespace XSTest
{
namespace
{
// The field records are static because Add receives their addresses, which have to stay valid
// after this function returns. The other register functions follow the same pattern: build the
// records, add each through its own descriptor type, then complete the registration and return its
// result.
HRESULT RegisterShaderV1(HuxClass* record)
{
    using S = LegacyShaderV1;
    static const XFieldRecord kFlags = XSFUint32Descriptor::Field("Flags", &S::m_flags, 0);
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &S::m_name, 1);
    XSFUint32Descriptor::Add(record, &kFlags);
    XSFStringDescriptor::Add(record, &kName);
    return XContainerClass::CompleteRegistration(record);
}

// The five sets are all single container references, so they share one array and one loop.
HRESULT RegisterGeoSetV1(HuxClass* record)
{
    using G = LegacyGeoSetV1;
    static const XFieldRecord kFlags = XSFUint32Descriptor::Field("Flags", &G::m_flags, 2);
    static const XFieldRecord kCount = XSFUint32Descriptor::Field("PrimitiveCount", &G::m_primitiveCount, 3);
    static const XFieldRecord kSets[] = {
        XSFCtrDescriptor::Field("CoordSet", &G::m_coordSet, 4),
        XSFCtrDescriptor::Field("NormalSet", &G::m_normalSet, 5),
        XSFCtrDescriptor::Field("ColorSet", &G::m_colorSet, 8),
        XSFCtrDescriptor::Field("TexCoordSet", &G::m_texCoordSet, 9),
        XSFCtrDescriptor::Field("WeightSet", &G::m_weightSet, 10),
    };
    XSFUint32Descriptor::Add(record, &kFlags);
    XSFUint32Descriptor::Add(record, &kCount);
    // The loop variable must be a reference: &set is then the address of the static array element.
    // With a copy, Add would get the address of a local that is gone after each pass.
    for (const XFieldRecord& set : kSets)
        XSFCtrDescriptor::Add(record, &set);
    return XContainerClass::CompleteRegistration(record);
}

// Mixes two kinds of container field: VertexData and Attributes are arrays (XMFCtrDescriptor),
// while IndexSet is a single reference (XSFCtrDescriptor). Field and Add must use the same
// descriptor type for a field.
HRESULT RegisterSlGeoSetV1(HuxClass* record)
{
    using G = LegacySlGeoSetV1;
    static const XFieldRecord kFlags = XSFUint32Descriptor::Field("Flags", &G::m_flags, 2);
    static const XFieldRecord kCount = XSFUint32Descriptor::Field("PrimitiveCount", &G::m_primitiveCount, 3);
    static const XFieldRecord kVertexData = XMFCtrDescriptor::Field("VertexData", &G::m_vertexData, 4);
    static const XFieldRecord kIndexSet = XSFCtrDescriptor::Field("IndexSet", &G::m_indexSet, 5);
    static const XFieldRecord kAttributes = XMFCtrDescriptor::Field("Attributes", &G::m_attributes, 6);
    XSFUint32Descriptor::Add(record, &kFlags);
    XSFUint32Descriptor::Add(record, &kCount);
    XMFCtrDescriptor::Add(record, &kVertexData);
    XSFCtrDescriptor::Add(record, &kIndexSet);
    XMFCtrDescriptor::Add(record, &kAttributes);
    return XContainerClass::CompleteRegistration(record);
}

// Registers just the skeleton; other fields come from the parent class, XInteriorNode.
HRESULT RegisterSkinV1(HuxClass* record)
{
    static const XFieldRecord kSkeleton = XSFCtrDescriptor::Field("Skeleton", &LegacySkinV1::m_skeleton, 5);
    XSFCtrDescriptor::Add(record, &kSkeleton);
    return XContainerClass::CompleteRegistration(record);
}

// AsciiMap is an ordinary field in this layout, next to CharacterMap and of the same element type,
// so an object can be given real values for both.
HRESULT RegisterMultiTexFontV1(HuxClass* record)
{
    using F = LegacyMultiTexFontV1;
    static const XFieldRecord kAttributes = XMFCtrDescriptor::Field("Attributes", &F::m_attributes, 3);
    static const XFieldRecord kFontPages = XMFCtrDescriptor::Field("FontPages", &F::m_fontPages, 4);
    static const XFieldRecord kAsciiMap = XMFUint16Descriptor::Field("AsciiMap", &F::m_asciiMap, 5);
    static const XFieldRecord kCharacterMap =
        XMFUint16Descriptor::Field("CharacterMap", &F::m_characterMap, 6);
    static const XFieldRecord kDesignScale =
        XSFVector2fDescriptor::Field("DesignScale", &F::m_designScale, 7);
    static const XFieldRecord kAscent = XSFFloat32Descriptor::Field("Ascent", &F::m_ascent, 8);
    static const XFieldRecord kDescent = XSFFloat32Descriptor::Field("Descent", &F::m_descent, 9);
    static const XFieldRecord kKerning = XMFUint16Descriptor::Field("Kerning", &F::m_kerning, 10);
    XMFCtrDescriptor::Add(record, &kAttributes);
    XMFCtrDescriptor::Add(record, &kFontPages);
    XMFUint16Descriptor::Add(record, &kAsciiMap);
    XMFUint16Descriptor::Add(record, &kCharacterMap);
    XSFVector2fDescriptor::Add(record, &kDesignScale);
    XSFFloat32Descriptor::Add(record, &kAscent);
    XSFFloat32Descriptor::Add(record, &kDescent);
    XMFUint16Descriptor::Add(record, &kKerning);
    return XContainerClass::CompleteRegistration(record);
}

// Serves both program versions. Each instantiation has its own static records, because the member
// pointers belong to different types, LegacySlProg<1> and LegacySlProg<2>.
template <int Version> HRESULT RegisterSlProg(HuxClass* record)
{
    using P = LegacySlProg<Version>;
    static const XFieldRecord kShaderProg = XSFStringDescriptor::Field("ShaderProg", &P::m_shaderProg, 0);
    static const XFieldRecord kDirty = XSFBoolDescriptor::Field("Dirty", &P::m_dirty, 1);
    static const XFieldRecord kApiHandle = XSFUint32Descriptor::Field("ApiHandle", &P::m_apiHandle, 2);
    static const XFieldRecord kCgProfile = XSFUint32Descriptor::Field("CgProfile", &P::m_cgProfile, 4);
    XSFStringDescriptor::Add(record, &kShaderProg);
    // Version 1 registers four fields: ShaderProg, Dirty, ApiHandle and CgProfile. Version 2
    // registers three, without Dirty. The record is built in both cases, so the member has to
    // exist in both types.
    if (Version < 2)
        XSFBoolDescriptor::Add(record, &kDirty);
    XSFUint32Descriptor::Add(record, &kApiHandle);
    XSFUint32Descriptor::Add(record, &kCgProfile);
    return XContainerClass::CompleteRegistration(record);
}

// Fills in what differs between the classes and leaves the remaining entries zero or null. The
// size is passed as uint16_t, so a legacy type has to stay below 65536 bytes.
constexpr HuxClassDescriptor Describe(const char* name, uint16_t size, const CLSID* id, uint8_t version)
{
    return {name, 0, size, id, nullptr, 0, 0, version, nullptr};
}

// The name and class id are those of the real class, but the size is that of the legacy type,
// which is what the factory creates. Mixing the two sizes would describe an object of the wrong
// length.
constexpr HuxClassDescriptor kShaderV1 = Describe("XShader", sizeof(LegacyShaderV1), &CLSID_XShader, 1);
constexpr HuxClassDescriptor kGeoSetV1 = Describe("XGeoSet", sizeof(LegacyGeoSetV1), &CLSID_XGeoSet, 1);
constexpr HuxClassDescriptor kSlGeoSetV1 =
    Describe("XSlGeoSet", sizeof(LegacySlGeoSetV1), &CLSID_XSlGeoSet, 1);
constexpr HuxClassDescriptor kSkinV1 = Describe("XSkin", sizeof(LegacySkinV1), &CLSID_XSkin, 1);
constexpr HuxClassDescriptor kMultiTexFontV1 =
    Describe("XMultiTexFont", sizeof(LegacyMultiTexFontV1), &CLSID_XMultiTexFont, 1);
// The two program descriptors share name and class id and differ in version and in the type they
// measure.
constexpr HuxClassDescriptor kSlProgV1 = Describe("XSlProg", sizeof(LegacySlProg<1>), &CLSID_XSlProg, 1);
constexpr HuxClassDescriptor kSlProgV2 = Describe("XSlProg", sizeof(LegacySlProg<2>), &CLSID_XSlProg, 2);

// These class objects are set up during static initialisation, so the parents' GetStaticClass()
// runs at that time. The descriptors are constexpr and thus ready before it.
XContainerClass g_shaderV1(&kShaderV1, XContainer::GetStaticClass(), &XContainerFactory<LegacyShaderV1>,
                           &RegisterShaderV1);
// Both geometry classes hang directly under today's XGeometry, so the fields they inherit are
// today's and only their own part is old.
XContainerClass g_geoSetV1(&kGeoSetV1, XGeometry::GetStaticClass(), &XContainerFactory<LegacyGeoSetV1>,
                           &RegisterGeoSetV1);
XContainerClass g_slGeoSetV1(&kSlGeoSetV1, XGeometry::GetStaticClass(), &XContainerFactory<LegacySlGeoSetV1>,
                             &RegisterSlGeoSetV1);
XContainerClass g_skinV1(&kSkinV1, XInteriorNode::GetStaticClass(), &XContainerFactory<LegacySkinV1>,
                         &RegisterSkinV1);
// The parent is today's XShader, not LegacyShaderV1: the font's own fields are version 1 while its
// shader part follows the current class.
XContainerClass g_multiTexFontV1(&kMultiTexFontV1, XShader::GetStaticClass(),
                                 &XContainerFactory<LegacyMultiTexFontV1>, &RegisterMultiTexFontV1);
XContainerClass g_slProgV1(&kSlProgV1, XContainer::GetStaticClass(), &XContainerFactory<LegacySlProg<1>>,
                           &RegisterSlProg<1>);
XContainerClass g_slProgV2(&kSlProgV2, XContainer::GetStaticClass(), &XContainerFactory<LegacySlProg<2>>,
                           &RegisterSlProg<2>);
} // namespace

// Defined here because the class object has internal linkage and cannot be named from another
// source file. Only its address is returned, so the call also works before the object has been
// constructed.
XContainerClass* LegacyShaderV1::GetStaticClass()
{
    return &g_shaderV1;
}
XContainerClass* LegacyGeoSetV1::GetStaticClass()
{
    return &g_geoSetV1;
}
XContainerClass* LegacySlGeoSetV1::GetStaticClass()
{
    return &g_slGeoSetV1;
}
XContainerClass* LegacySkinV1::GetStaticClass()
{
    return &g_skinV1;
}
XContainerClass* LegacyMultiTexFontV1::GetStaticClass()
{
    return &g_multiTexFontV1;
}
// Each program version needs its own specialisation, since the class object cannot be derived from
// the number. A further version would also need a descriptor and a class object of its own.
template <> XContainerClass* LegacySlProg<1>::GetStaticClass()
{
    return &g_slProgV1;
}
template <> XContainerClass* LegacySlProg<2>::GetStaticClass()
{
    return &g_slProgV2;
}
} // namespace XSTest
