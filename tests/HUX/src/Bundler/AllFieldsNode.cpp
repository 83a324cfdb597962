/*
 * Describes AllFieldsNode to the class system and fills its instances with values that are hard to
 * carry through an archive. Static objects set up the class: a constant descriptor, a record that
 * ties it to the base class, the factory and the field table, and a registrar for that record.
 * Create makes nodes through the record, and Fill derives the contents from a seed, so equal seeds
 * give equal plain values and different seeds tell the nodes of a graph apart.
 */
#include "AllFieldsNode.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"

namespace
{
// The list ends with a null entry, which has to stay last when a mode is added.
const char* const kModes[] = {"kModeOff", "kModeOn", "kModeAuto", nullptr};
const XSubTypeRecord kModeType = {"Mode", 0, kModes};
const CLSID kAllFieldsId = {0x5A11F1E1, 0xD500, 0x4E0D, {0x9A, 0x0B, 0x1C, 0x2D, 0x3E, 0x4F, 0x50, 0x61}};
using A = AllFieldsNode;
// Field numbers continue from the base class's count, so they do not collide with the inherited
// ones. They run without a gap from kFirst + 0 to kFirst + 23.
constexpr uint8_t kFirst = XInteriorNode::kFieldCount;

HRESULT RegisterAllFields(HuxClass* record)
{
    // Each entry pairs a member with the descriptor for its kind; the descriptor has to match the
    // member's real type, and for an array the type of its elements.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Flag", &A::m_flag, kFirst + 0),
        XSFUint8Descriptor::Field("U8", &A::m_u8, kFirst + 1),
        XSFInt8Descriptor::Field("I8", &A::m_i8, kFirst + 2),
        XSFUint16Descriptor::Field("U16", &A::m_u16, kFirst + 3),
        XSFUint32Descriptor::Field("U32", &A::m_u32, kFirst + 4),
        XSFFourCCDescriptor::Field("Code", &A::m_code, kFirst + 5),
        XSFInt32Descriptor::Field("I32", &A::m_i32, kFirst + 6),
        XSFUint64Descriptor::Field("U64", &A::m_u64, kFirst + 7),
        XSFFloat32Descriptor::Field("F32", &A::m_f32, kFirst + 8),
        XSFEnumDescriptor::Field("Mode", &A::m_mode, kFirst + 9, {.subType = &kModeType}),
        XSFBitfield64Descriptor::Field("Bits", &A::m_bits, kFirst + 10),
        XSFPointerDescriptor::Field("Cookie", &A::m_cookie, kFirst + 11),
        XSFCtrDescriptor::Field("Ref", &A::m_ref, kFirst + 12),
        XSFStringDescriptor::Field("Text", &A::m_text, kFirst + 13),
        XSFVector3fDescriptor::Field("Position", &A::m_position, kFirst + 14),
        XSFColor4ubDescriptor::Field("Tint", &A::m_tint, kFirst + 15),
        XSFMatrix4fDescriptor::Field("Transform", &A::m_transform, kFirst + 16),
        XSFQuatDescriptor::Field("Spin", &A::m_spin, kFirst + 17),
        XMFFloat32Descriptor::Field("Weights", &A::m_weights, kFirst + 18),
        XMFUint8Descriptor::Field("Bytes", &A::m_bytes, kFirst + 19),
        XMFInt32Descriptor::Field("Counts", &A::m_counts, kFirst + 20),
        XMFStringDescriptor::Field("Names", &A::m_names, kFirst + 21),
        XMFVector3fDescriptor::Field("Points", &A::m_points, kFirst + 22),
        XMFCtrDescriptor::Field("Others", &A::m_others, kFirst + 23),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kDescriptor = {
    "AllFieldsNode", 0, sizeof(AllFieldsNode), &kAllFieldsId, nullptr, 0, 0, 1, nullptr};
// Defined after the descriptor and before the registrar: objects in one source file are
// initialised from top to bottom, so the record is ready when the registrar receives it.
XContainerClass g_record(&kDescriptor, XInteriorNode::GetStaticClass(), &XContainerFactory<AllFieldsNode>,
                         &RegisterAllFields);
const HuxClassRegistrar g_registrar(&g_record);

// The array itself does not know E; only its size is passed on. E therefore has to be the element
// type named by the field's descriptor in kFields, such as float for m_weights.
template <class E> E* Resized(HuxArrayRef<HuxArray>& field, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
}
} // namespace

XContainerClass* AllFieldsNode::GetStaticClass()
{
    return &g_record;
}

AllFieldsNode* AllFieldsNode::Create()
{
    auto* node = static_cast<AllFieldsNode*>(
        XContainer::FromSerializable(static_cast<IXSerializable*>(g_record.CreateInstance())));
    // This is the caller's reference; MakeGraph takes it over with Attach.
    node->AddRef();
    return node;
}

// Seeds from 0 to 247 keep the narrow scalars from wrapping; the tightest is m_i8, where -120 +
// 247 is 127. The method leaves m_cookie and m_others alone; MakeGraph appends to the latter
// itself.
void AllFieldsNode::Fill(int seed, IXSerializable* reference)
{
    // Values a six-digit text form carries exactly, so text and binary archives agree.
    const float s = static_cast<float>(seed);
    // The ampersand and angle brackets are markup characters in XML, so the name survives only if
    // the writer escapes them and the reader undoes it.
    m_name.Format("node %d & <friends>", seed);
    m_bounds = {{1.0f, 2.0f, 3.0f}, 4.5f + s};
    m_boundBox = {{-1.0f, -2.0f, -3.0f}, {1.0f, 2.0f, 3.0f + s}};
    m_boundMode = 0;
    m_flag = true;
    m_u8 = static_cast<uint8_t>(250 - seed);
    m_i8 = static_cast<int8_t>(-120 + seed);
    m_u16 = static_cast<uint16_t>(65000 + seed);
    // Above the largest signed 32-bit value, so handling it as signed would show. m_u64 does the
    // same for 64 bits, and with seed 1 it is the 18000000000000000001 the round-trip test
    // expects.
    m_u32 = 4000000000u + static_cast<uint32_t>(seed);
    m_code = 0x52544E43u;
    m_i32 = -2000000000 + seed;
    m_u64 = 18000000000000000000ull + static_cast<uint64_t>(seed);
    m_f32 = -0.375f + s;
    m_mode = 2;
    // Sets the highest and the lowest bit, so a loss at either end of the 64 bits is noticed.
    m_bits = 0x8000000000000001ull;
    // The pointer is counted: two nodes filled with each other keep one another alive until one
    // m_ref is reset, as BreakCycle does.
    m_ref = reference;
    // Mixes a tab, both kinds of quote and "]]>", which may not appear unescaped in XML text.
    m_text.Format("text\twith 'quotes' \"and\" ]]> %d", seed);
    m_position = {0.5f, -1.25f, 100.0f + s};
    m_tint = {1, 2, 3, static_cast<uint8_t>(seed)};
    // Walks the matrix as 16 floats in steps of a quarter; with seed 1 they run from 1.0 to 4.75.
    float* t = &m_transform.m[0][0];
    for (int i = 0; i < 16; ++i)
        t[i] = static_cast<float>(i) * 0.25f + s;
    m_spin = {0.0f, 0.5f, -0.5f, 1.0f};
    float* weights = Resized<float>(m_weights, 3);
    weights[0] = 1.5f;
    weights[1] = -2.0f;
    weights[2] = s;
    uint8_t* bytes = Resized<uint8_t>(m_bytes, 90);
    // The cast wraps on purpose of range: with seed 1, index 85 gives 256 and is stored as 0, so
    // the bytes cover high and low values.
    for (int i = 0; i < 90; ++i)
        bytes[i] = static_cast<uint8_t>(i * 3 + seed);
    int32_t* counts = Resized<int32_t>(m_counts, 2);
    counts[0] = -7;
    counts[1] = seed;
    // Calls Resize directly because Resized accepts only a HuxArrayRef<HuxArray>, and this field
    // refers to a HuxStringArray.
    XString* names = static_cast<XString*>(HuxArray::Resize(m_names.GetField(), 3, sizeof(XString), 0));
    names[0] = "alpha";
    names[1] = "";
    names[2] = "gamma";
    XVector3f* points = Resized<XVector3f>(m_points, 2);
    points[0] = {1.0f, 2.0f, 3.0f};
    points[1] = {-4.0f, 5.5f, s};
}
