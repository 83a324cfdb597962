/*
 * Registers five container classes that tests can create, fill and serialise, and holds the two
 * call records that the header's setters and getter write to. For each class a register function
 * owns a static field table, a constant descriptor gives name, size, class id and version, and a
 * global XContainerClass joins these with a parent class and an instance factory. GetStaticClass
 * returns that global, and Create makes an object through it. The versioned classes describe one
 * record at versions 3, 5 and 6, so their field tables have to be kept in step with each other.
 */
#include "HUX/src/XCtr/TestContainers.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"

namespace HuxTest
{
// The nullptr closes the list and has to stay last when a mode is added.
const char* const g_TestMode_Items[] = {"kModeA", "kModeB", "kModeC", nullptr};
const XSubTypeRecord g_SubType_TestMode = {"TestMode", 0, g_TestMode_Items};

// One log shared by all nodes. Nothing here empties it, so a test has to clear it before the calls
// it wants to compare. The function-local static is built on first use, whatever the
// initialisation order of the files.
std::vector<std::string>& SetterLog()
{
    static std::vector<std::string> log;
    return log;
}

// Returned by reference, so that the const getter can count and a test can set it back to 0.
int& PositionGetterCalls()
{
    static int calls = 0;
    return calls;
}

namespace
{
// The five ids differ in their last byte alone; a new class needs a value not used here.
const CLSID CLSID_TestBaseNode = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 0, 1}};
const CLSID CLSID_TestDerivedNode = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 0, 2}};
const CLSID CLSID_TestVersionedNode = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 0, 3}};
const CLSID CLSID_TestVersionedNodeV3 = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 0, 4}};
const CLSID CLSID_TestVersionedNodeV5 = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 0, 5}};

// Needs a constructor call, so it stands ahead of the class records: objects of one file are
// initialised in order of definition, and the Label row reads it when the fields are registered.
const XString kUnnamed("unnamed");

// The table is a static local because the rows must be built once and stay valid after the call.
// Rows that name a getter and a setter (Count, Radius, Label) are the ones whose writes can show
// up in SetterLog.
HRESULT RegisterBaseFields(HuxClass* record)
{
    using B = TestBaseNode;
    // Indexes run from 0 to 14 here and TestDerivedNode goes on at 15, so a field added to this
    // table means renumbering there. Mode's default of 2 repeats the initial value of m_mode;
    // change both together.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Flag", &B::m_flag, 0),
        XSFUint8Descriptor::Field("Small", &B::m_small, 1),
        XSFInt8Descriptor::Field("Signed", &B::m_signed, 2),
        XSFUint16Descriptor::Field("Medium", &B::m_medium, 3),
        XSFUint32Descriptor::Field("Count", &B::m_count, 4, &B::GetCount, &B::SetCount),
        XSFFourCCDescriptor::Field("Code", &B::m_code, 5),
        XSFInt32Descriptor::Field("Offset", &B::m_offset, 6),
        XSFUint64Descriptor::Field("Big", &B::m_big, 7),
        XSFFloat32Descriptor::Field("Radius", &B::m_radius, 8, &B::GetRadius, &B::SetRadius),
        XSFEnumDescriptor::Field("Mode", &B::m_mode, 9,
                                 {.subType = &g_SubType_TestMode, .defaultValue = XFieldDefault(2u)}),
        XSFBitfield64Descriptor::Field("Bits", &B::m_bits, 10),
        XSFPointerDescriptor::Field("Cookie", &B::m_cookie, 11),
        XSFCtrDescriptor::Field("Child", &B::m_child, 12),
        XSFStringDescriptor::Field("Label", &B::m_label, 13, &B::GetLabel, &B::SetLabel).Default(kUnnamed),
        XSFUint32Descriptor::Field("Scratch", &B::m_scratch, 14, {.flags = kXField_NotSerialised}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Continues the numbering of the base class with 15 to 23, which keeps each index unique along the
// class chain. The XSF rows describe one value held in the node, the XMF rows an array held
// through a HuxArrayRef.
HRESULT RegisterDerivedFields(HuxClass* record)
{
    using D = TestDerivedNode;
    static const XFieldEntry kFields[] = {
        XSFVector3fDescriptor::Field("Position", &D::m_position, 15, &D::GetPosition, &D::SetPosition),
        XSFColor4ubDescriptor::Field("Tint", &D::m_tint, 16),
        XSFMatrix4fDescriptor::Field("Transform", &D::m_transform, 17),
        XSFQuatDescriptor::Field("Spin", &D::m_spin, 18),
        XMFFloat32Descriptor::Field("Weights", &D::m_weights, 19),
        XMFUint8Descriptor::Field("Bytes", &D::m_bytes, 20),
        XMFStringDescriptor::Field("Names", &D::m_names, 21),
        XMFCtrDescriptor::Field("Children", &D::m_children, 22),
        XMFVector3fDescriptor::Field("Points", &D::m_points, 23),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Each setting is a value followed by its name, with the version written as text. A pair of null
// pointers ends both the setting lists and the attribute lists.
const XFieldSetting kFromVersion4[] = {{"4", "FromVersion"}, {nullptr, nullptr}};
const XFieldSetting kFromVersion6[] = {{"6", "FromVersion"}, {nullptr, nullptr}};
const XFieldAttribute kSchema4[] = {{"Schema", kFromVersion4}, {nullptr, nullptr}};
const XFieldAttribute kObsolete6[] = {{"Obsolete", kFromVersion6}, {nullptr, nullptr}};

// The current layout, version 6. Extra counts from version 4 and Legacy is obsolete from 6, so a
// version 3 body has Count, Legacy and Tail, and a version 5 body has all four, as the two twins
// below register them.
HRESULT RegisterVersionedFields(HuxClass* record)
{
    using V = TestVersionedNode;
    // The members start at 77 (Extra) and -1 (Legacy), so a test can tell a field that reading
    // left alone from one that was read as 0.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Count", &V::m_count, 0),
        XSFFloat32Descriptor::Field("Legacy", &V::m_legacy, 1,
                                    {.flags = kXField_Obsolete, .attributes = kObsolete6}),
        XSFUint16Descriptor::Field("Extra", &V::m_extra, 2, {.attributes = kSchema4}),
        XSFInt32Descriptor::Field("Tail", &V::m_tail, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// The body version 3 wrote: no Extra yet (field indexes are not stored in bodies).
HRESULT RegisterV3Fields(HuxClass* record)
{
    using V = TestVersionedNodeV3;
    // Tail has index 2 here and 3 in the newer classes. What must agree with them is the order of
    // the rows and the type of each value.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Count", &V::m_count, 0),
        XSFFloat32Descriptor::Field("Legacy", &V::m_legacy, 1),
        XSFInt32Descriptor::Field("Tail", &V::m_tail, 2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// No row has a version attribute, so all four fields belong to the layout unconditionally.
HRESULT RegisterV5Fields(HuxClass* record)
{
    using V = TestVersionedNodeV5;
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Count", &V::m_count, 0),
        XSFFloat32Descriptor::Field("Legacy", &V::m_legacy, 1),
        XSFUint16Descriptor::Field("Extra", &V::m_extra, 2),
        XSFInt32Descriptor::Field("Tail", &V::m_tail, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// The number before the closing nullptr is the class version: 0 for this class and the derived
// one, 6, 3 and 5 for the versioned ones. The size must be that of the class the matching factory
// creates.
constexpr HuxClassDescriptor kBase = {
    "TestBaseNode", 0, sizeof(TestBaseNode), &CLSID_TestBaseNode, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kDerived = {
    "TestDerivedNode", 0, sizeof(TestDerivedNode), &CLSID_TestDerivedNode, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kVersioned = {
    "TestVersionedNode", 0, sizeof(TestVersionedNode), &CLSID_TestVersionedNode, nullptr, 0, 0, 6, nullptr};
constexpr HuxClassDescriptor kV3 = {"TestVersionedNodeV3",
                                    0,
                                    sizeof(TestVersionedNodeV3),
                                    &CLSID_TestVersionedNodeV3,
                                    nullptr,
                                    0,
                                    0,
                                    3,
                                    nullptr};
constexpr HuxClassDescriptor kV5 = {"TestVersionedNodeV5",
                                    0,
                                    sizeof(TestVersionedNodeV5),
                                    &CLSID_TestVersionedNodeV5,
                                    nullptr,
                                    0,
                                    0,
                                    5,
                                    nullptr};

// These constructors run before main, g_base ahead of g_derived, which names it as its parent.
XContainerClass g_base(&kBase, XContainer::GetStaticClass(), &XContainerFactory<TestBaseNode>,
                       &RegisterBaseFields);
XContainerClass g_derived(&kDerived, &g_base, &XContainerFactory<TestDerivedNode>, &RegisterDerivedFields);
XContainerClass g_versioned(&kVersioned, XContainer::GetStaticClass(), &XContainerFactory<TestVersionedNode>,
                            &RegisterVersionedFields);
XContainerClass g_v3(&kV3, XContainer::GetStaticClass(), &XContainerFactory<TestVersionedNodeV3>,
                     &RegisterV3Fields);
XContainerClass g_v5(&kV5, XContainer::GetStaticClass(), &XContainerFactory<TestVersionedNodeV5>,
                     &RegisterV5Fields);
} // namespace

XContainerClass* TestBaseNode::GetStaticClass()
{
    return &g_base;
}
TestBaseNode* TestBaseNode::Create()
{
    // TakeNew casts to the type given here without a check, so the type and the record must belong
    // together. The result is null when no instance could be made; otherwise the caller owns one
    // reference.
    return TakeNew<TestBaseNode>(&g_base);
}
XContainerClass* TestDerivedNode::GetStaticClass()
{
    return &g_derived;
}
TestDerivedNode* TestDerivedNode::Create()
{
    return TakeNew<TestDerivedNode>(&g_derived);
}
// An ArchiveInputStream reports version 6 for this record unless its versions map has an entry for
// it. To read a body of the V3 twin as this class, map this record to 3.
XContainerClass* TestVersionedNode::GetStaticClass()
{
    return &g_versioned;
}
TestVersionedNode* TestVersionedNode::Create()
{
    return TakeNew<TestVersionedNode>(&g_versioned);
}
XContainerClass* TestVersionedNodeV3::GetStaticClass()
{
    return &g_v3;
}
TestVersionedNodeV3* TestVersionedNodeV3::Create()
{
    return TakeNew<TestVersionedNodeV3>(&g_v3);
}
XContainerClass* TestVersionedNodeV5::GetStaticClass()
{
    return &g_v5;
}
TestVersionedNodeV5* TestVersionedNodeV5::Create()
{
    return TakeNew<TestVersionedNodeV5>(&g_v5);
}
} // namespace HuxTest
