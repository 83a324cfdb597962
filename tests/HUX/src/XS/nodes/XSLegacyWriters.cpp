#include "HUX/src/XS/nodes/XSLegacyWriters.h"

#include <algorithm>
#include <cstring>

#include "HUX/src/XS/XSTestSupport.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/nodes/XNamedAttribute.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"

namespace XSTest
{
namespace
{
// The field records are static because their addresses are passed to Add and must stay valid after
// this function returns. The other registration functions do the same.
HRESULT RegisterNodeV2(HuxClass* record)
{
    using N = LegacyNodeV2;
    static const XFieldRecord kBounds = XSFBoundSphereDescriptor::Field("Bounds", &N::m_bounds, 0);
    static const XFieldRecord kBoundMode =
        XSFEnumDescriptor::Field("BoundMode", &N::m_boundMode, 2, {.subType = &g_SubType_UpdateMode});
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &N::m_name, 3);
    XSFBoundSphereDescriptor::Add(record, &kBounds);
    XSFEnumDescriptor::Add(record, &kBoundMode);
    XSFStringDescriptor::Add(record, &kName);
    return XContainerClass::CompleteRegistration(record);
}

// Just the group's own field is declared here. The interior node part comes in through the parent
// class that g_groupV1 names.
HRESULT RegisterGroupV1(HuxClass* record)
{
    static const XFieldRecord kCore = XSFCtrDescriptor::Field("Core", &LegacyGroupV1::m_core, 5);
    XSFCtrDescriptor::Add(record, &kCore);
    return XContainerClass::CompleteRegistration(record);
}

// Each version is its own instantiation with its own static records, so the member pointers for
// version 1 and version 2 never mix.
template <int Version> HRESULT RegisterShape(HuxClass* record)
{
    using S = LegacyShape<Version>;
    static const XFieldRecord kFlags = XSFUint32Descriptor::Field("Flags", &S::m_flags, 4);
    static const XFieldRecord kShader = XSFCtrDescriptor::Field("Shader", &S::m_shader, 5);
    static const XFieldRecord kGeometry = XSFCtrDescriptor::Field("Geometry", &S::m_geometry, 6);
    static const XFieldRecord kSortKey = XSFUint32Descriptor::Field("SortKey", &S::m_sortKey, 7);
    XSFUint32Descriptor::Add(record, &kFlags);
    XSFCtrDescriptor::Add(record, &kShader);
    XSFCtrDescriptor::Add(record, &kGeometry);
    // Both versions have the m_sortKey member and a record for it, but version 1 doesn't add the
    // record. A sort key set on a LegacyShape<1> is therefore not a registered field.
    if (Version >= 2)
        XSFUint32Descriptor::Add(record, &kSortKey);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterNamedAttributeV1(HuxClass* record)
{
    using A = LegacyNamedAttributeV1;
    // The old field is a signed integer called "ApiHandle"; today's class has an unsigned
    // "uApiHandle". The two are different fields to a reader.
    static const XFieldRecord kApiHandle = XSFInt32Descriptor::Field("ApiHandle", &A::m_apiHandle, 0);
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &A::m_name, 2);
    static const XFieldRecord kData = XSFCtrDescriptor::Field("Data", &A::m_data, 3);
    XSFInt32Descriptor::Add(record, &kApiHandle);
    XSFStringDescriptor::Add(record, &kName);
    XSFCtrDescriptor::Add(record, &kData);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterMatrixEntryV0(HuxClass* record)
{
    using E = LegacyMatrixEntryV0;
    // The mask is registered ahead of the matrix, so a reader has to get past its two bytes before
    // the matrix lines up.
    static const XFieldRecord kMask = XSFUint16Descriptor::Field("FrustumIntersectionMask", &E::m_mask, 0);
    static const XFieldRecord kMatrix = XSFMatrix4fDescriptor::Field("Matrix", &E::m_matrix, 1);
    XSFUint16Descriptor::Add(record, &kMask);
    XSFMatrix4fDescriptor::Add(record, &kMatrix);
    return XContainerClass::CompleteRegistration(record);
}

// The stand-ins' own class ids, in the order of kStandIns below.
const CLSID kStandInIds[] = {{0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 1}},
                             {0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 2}},
                             {0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 3}},
                             {0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 4}},
                             {0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 5}},
                             {0x7E57C719, 0x0001, 0x0001, {0x19, 0, 0, 0, 0, 0, 0, 6}}};

constexpr HuxClassDescriptor kNodeV2 = {"XNode", 0,      sizeof(LegacyNodeV2), &kStandInIds[0], nullptr, 0, 0,
                                        2,       nullptr};
constexpr HuxClassDescriptor kGroupV1 = {
    "XGroup", 0, sizeof(LegacyGroupV1), &kStandInIds[1], nullptr, 0, 0, 1, nullptr};
constexpr HuxClassDescriptor kShapeV1 = {
    "XShape", 0, sizeof(LegacyShape<1>), &kStandInIds[2], nullptr, 0, 0, 1, nullptr};
constexpr HuxClassDescriptor kShapeV2 = {
    "XShape", 0, sizeof(LegacyShape<2>), &kStandInIds[3], nullptr, 0, 0, 2, nullptr};
constexpr HuxClassDescriptor kNamedAttributeV1 = {
    "XNamedAttribute", 0, sizeof(LegacyNamedAttributeV1), &kStandInIds[4], nullptr, 0, 0, 1, nullptr};
constexpr HuxClassDescriptor kMatrixEntryV0 = {
    "XMatrixEntry", 0, sizeof(LegacyMatrixEntryV0), &kStandInIds[5], nullptr, 0, 0, 0, nullptr};

XContainerClass g_nodeV2(&kNodeV2, XContainer::GetStaticClass(), &XContainerFactory<LegacyNodeV2>,
                         &RegisterNodeV2);
XContainerClass g_groupV1(&kGroupV1, XInteriorNode::GetStaticClass(), &XContainerFactory<LegacyGroupV1>,
                          &RegisterGroupV1);
XContainerClass g_shapeV1(&kShapeV1, XNode::GetStaticClass(), &XContainerFactory<LegacyShape<1>>,
                          &RegisterShape<1>);
XContainerClass g_shapeV2(&kShapeV2, XNode::GetStaticClass(), &XContainerFactory<LegacyShape<2>>,
                          &RegisterShape<2>);
XContainerClass g_namedAttributeV1(&kNamedAttributeV1, XContainer::GetStaticClass(),
                                   &XContainerFactory<LegacyNamedAttributeV1>, &RegisterNamedAttributeV1);
XContainerClass g_matrixEntryV0(&kMatrixEntryV0, XContainer::GetStaticClass(),
                                &XContainerFactory<LegacyMatrixEntryV0>, &RegisterMatrixEntryV0);
struct StandIn
{
    HuxClass* record;
    const CLSID* realId;
};
const StandIn kStandIns[] = {{&g_nodeV2, &CLSID_XNode},
                             {&g_groupV1, &CLSID_XGroup},
                             {&g_shapeV1, &CLSID_XShape},
                             {&g_shapeV2, &CLSID_XShape},
                             {&g_namedAttributeV1, &CLSID_XNamedAttribute},
                             {&g_matrixEntryV0, &CLSID_XMatrixEntry}};
} // namespace

std::vector<uint8_t> WriteOlderArchive(IXSerializable* standIn)
{
    std::vector<uint8_t> bytes = WriteArchive(standIn);
    for (const StandIn& entry : kStandIns)
    {
        if (entry.record != standIn->GetClass())
            continue;
        // The ids are compared as the 16 bytes they occupy in memory, so this relies on the
        // archive holding them in that same form.
        const auto* from = reinterpret_cast<const uint8_t*>(entry.record->GetClassId());
        const auto* to = reinterpret_cast<const uint8_t*>(entry.realId);
        // Every occurrence is replaced in place. Both ids are 16 bytes long, so no offset in the
        // archive moves. The copy returns the position after the new id, and the search goes on
        // from there: an id found at byte 40 fills 40 to 55 and the next search starts at 56.
        for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), from, from + 16)) != bytes.end();)
            at = std::copy(to, to + 16, at);
    }
    return bytes;
}

XContainerClass* LegacyNodeV2::GetStaticClass()
{
    return &g_nodeV2;
}
XContainerClass* LegacyGroupV1::GetStaticClass()
{
    return &g_groupV1;
}
// The specialisations tie each version to its own class object. The header declares them, so other
// files link to these definitions.
template <> XContainerClass* LegacyShape<1>::GetStaticClass()
{
    return &g_shapeV1;
}
template <> XContainerClass* LegacyShape<2>::GetStaticClass()
{
    return &g_shapeV2;
}
XContainerClass* LegacyNamedAttributeV1::GetStaticClass()
{
    return &g_namedAttributeV1;
}
XContainerClass* LegacyMatrixEntryV0::GetStaticClass()
{
    return &g_matrixEntryV0;
}
} // namespace XSTest
