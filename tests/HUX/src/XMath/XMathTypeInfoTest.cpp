/*
 * Checks the descriptions of the math value types against a table written out by hand, and checks
 * how values are read and printed through them. A RecordingInputStream fills each value with 1, 2,
 * 3 and so on, and ToString prints it, so a wrong offset or member type shows up as a wrong number
 * in the text. Further tests cover ids, member records shared between types, offsets into the
 * storage structs, and whether an array is read in one call or element by element.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "RecordingInputStream.h"
#include "XBase/ValueTypeFieldInfo.h"
#include "XBase/XString.h"
#include "XMath/XMathModule.h"
#include "XMath/XMathTypeInfo.h"
#include "XMath/XMathTypes.h"

namespace
{
// One expected row. Because the nth member read receives n, the text pins down the order, name and
// type of the members together.
struct TypeCase
{
    const char* name;
    uint16_t size;
    // This is the alignment the descriptor states, which need not divide the size: Color3ub has
    // size 3 and alignment 4.
    uint8_t alignment;
    // Counts single scalars, not rows or vectors, so Matrix43f has 12 and BoundBox has 6.
    uint32_t members;
    // The text of a value whose members were read as 1, 2, 3... (flags as true).
    const char* text;
};

// The order is part of what is tested, as row i is compared with entry i of GetValueTypeInfos. A
// new type has to go in at the same position in both.
const TypeCase kTypes[] = {
    {"Color1f", 4, 4, 1, "(r = 1.000000)"},
    {"Color2f", 8, 4, 2, "(r = 1.000000, g = 2.000000)"},
    {"Color3f", 12, 4, 3, "(r = 1.000000, g = 2.000000, b = 3.000000)"},
    {"Color4f", 16, 4, 4, "(r = 1.000000, g = 2.000000, b = 3.000000, a = 4.000000)"},
    {"Color1ub", 1, 1, 1, "(r = 1)"},
    {"Color2ub", 2, 2, 2, "(r = 1, g = 2)"},
    {"Color3ub", 3, 4, 3, "(r = 1, g = 2, b = 3)"},
    {"Color4ub", 4, 4, 4, "(r = 1, g = 2, b = 3, a = 4)"},
    {"Color4444", 2, 4, 1, "(color = 1)"},
    {"Color1555", 2, 4, 1, "(color = 1)"},
    {"Coord1f", 4, 4, 1, "(x = 1.000000)"},
    {"Coord2f", 8, 4, 2, "(x = 1.000000, y = 2.000000)"},
    {"Coord3f", 12, 4, 3, "(x = 1.000000, y = 2.000000, z = 3.000000)"},
    {"Coord4f", 16, 4, 4, "(x = 1.000000, y = 2.000000, z = 3.000000, w = 4.000000)"},
    {"Coord1s", 2, 2, 1, "(x = 1)"},
    {"Coord2s", 4, 2, 2, "(x = 1, y = 2)"},
    {"Coord3s", 6, 2, 3, "(x = 1, y = 2, z = 3)"},
    {"Coord4s", 8, 2, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Coord1b", 1, 2, 1, "(x = 1)"},
    {"Coord2b", 2, 2, 2, "(x = 1, y = 2)"},
    {"Coord3b", 3, 2, 3, "(x = 1, y = 2, z = 3)"},
    {"Coord4b", 4, 2, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Normal2f", 8, 4, 2, "(x = 1.000000, y = 2.000000)"},
    {"Normal3f", 12, 4, 3, "(x = 1.000000, y = 2.000000, z = 3.000000)"},
    {"Normal4f", 16, 4, 4, "(x = 1.000000, y = 2.000000, z = 3.000000, w = 4.000000)"},
    {"Normal2s", 4, 2, 2, "(x = 1, y = 2)"},
    {"Normal3s", 6, 2, 3, "(x = 1, y = 2, z = 3)"},
    {"Normal4s", 8, 2, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Normal2b", 2, 2, 2, "(x = 1, y = 2)"},
    {"Normal3b", 3, 2, 3, "(x = 1, y = 2, z = 3)"},
    {"Normal4b", 4, 2, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Vector2f", 8, 4, 2, "(x = 1.000000, y = 2.000000)"},
    {"Vector3f", 12, 4, 3, "(x = 1.000000, y = 2.000000, z = 3.000000)"},
    {"Vector4f", 16, 4, 4, "(x = 1.000000, y = 2.000000, z = 3.000000, w = 4.000000)"},
    {"Vector2s", 4, 4, 2, "(x = 1, y = 2)"},
    {"Vector3s", 6, 4, 3, "(x = 1, y = 2, z = 3)"},
    {"Vector4s", 8, 4, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Vector2b", 2, 4, 2, "(x = 1, y = 2)"},
    {"Vector3b", 3, 4, 3, "(x = 1, y = 2, z = 3)"},
    {"Vector4b", 4, 4, 4, "(x = 1, y = 2, z = 3, w = 4)"},
    {"Matrix3f", 36, 4, 9,
     "(m11 = 1.000000, m12 = 2.000000, m13 = 3.000000, m21 = 4.000000, m22 = 5.000000, "
     "m23 = 6.000000, m31 = 7.000000, m32 = 8.000000, m33 = 9.000000)"},
    {"Matrix43f", 48, 4, 12,
     "(m11 = 1.000000, m12 = 2.000000, m13 = 3.000000, m21 = 4.000000, m22 = 5.000000, "
     "m23 = 6.000000, m31 = 7.000000, m32 = 8.000000, m33 = 9.000000, m41 = 10.000000, "
     "m42 = 11.000000, m43 = 12.000000)"},
    {"Matrix4f", 64, 4, 16,
     "(m11 = 1.000000, m12 = 2.000000, m13 = 3.000000, m14 = 4.000000, m21 = 5.000000, "
     "m22 = 6.000000, m23 = 7.000000, m24 = 8.000000, m31 = 9.000000, m32 = 10.000000, "
     "m33 = 11.000000, m34 = 12.000000, m41 = 13.000000, m42 = 14.000000, m43 = 15.000000, "
     "m44 = 16.000000)"},
    {"BoundSphere", 16, 4, 4, "(x = 1.000000, y = 2.000000, z = 3.000000, Radius = 4.000000)"},
    {"BoundBox", 24, 4, 6,
     "(min_x = 1.000000, min_y = 2.000000, min_z = 3.000000, max_x = 4.000000, "
     "max_y = 5.000000, max_z = 6.000000)"},
    {"Frustum", 28, 4, 7,
     "(Left = 1.000000, Right = 2.000000, Top = 3.000000, Bottom = 4.000000, "
     "Front = 5.000000, Back = 6.000000, Parallel = true)"},
    {"Ray", 28, 4, 7,
     "(Pos_x = 1.000000, Pos_y = 2.000000, Pos_z = 3.000000, Dir_x = 4.000000, "
     "Dir_y = 5.000000, Dir_z = 6.000000, Infinite = true)"},
    {"Quat", 16, 4, 4, "(x = 1.000000, y = 2.000000, z = 3.000000, w = 4.000000)"},
};
// The tests index this table up to kValueTypeCount with no bounds check, so a forgotten row has to
// stop the build instead of causing a read past the end.
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == XMath::kValueTypeCount);

// Puts one space between calls and none before the first, so a single call compares equal to its
// bare text and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& calls)
{
    std::string all;
    for (const std::string& c : calls)
        all += (all.empty() ? "" : " ") + c;
    return all;
}
} // namespace

TEST(XMathTypeInfo, EveryTypeHasItsNameSizeAlignmentMembersAndTextInTableOrder)
{
    XBase::ValueTypeInfo* const* infos = XMath::GetValueTypeInfos();
    for (uint32_t i = 0; i < XMath::kValueTypeCount; ++i)
    {
        const TypeCase& expected = kTypes[i];
        // All types go through the same lines, so the trace is what names the failing type in the
        // output.
        SCOPED_TRACE(expected.name);
        XBase::ValueTypeInfo* info = infos[i];
        const HuxClassDescriptor* d = info->GetDescriptor();
        EXPECT_STREQ(d->name, expected.name);
        EXPECT_STREQ(info->GetName(), expected.name);
        EXPECT_EQ(d->typeCode, 0xE793);
        EXPECT_EQ(d->GetCategory(), kHuxTypeCategoryValue);
        EXPECT_EQ(d->size, expected.size);
        EXPECT_EQ(d->alignment, expected.alignment);
        EXPECT_EQ(d->memberCount, expected.members);
        EXPECT_EQ(d->version, 0);
        EXPECT_EQ(info->GetFieldCount(), expected.members);
        EXPECT_EQ(info->GetClass(), nullptr);
        EXPECT_NE(d->classId, nullptr);
        EXPECT_EQ(d->module, &g_XMathModule);

        // Read one value from a stream that hands out 1, 2, 3..., then print it.
        unsigned char value[64] = {};
        // The 64-byte buffer is exactly the size of Matrix4f, the largest row in the table; a
        // larger type would need a larger buffer. A new stream for each type restarts the numbers
        // at 1.
        RecordingInputStream stream(1);
        // Accepts any success code, not just S_OK. It is an ASSERT because printing a value that
        // was not read would only add a misleading second failure.
        ASSERT_GE(info->ReadValues(&stream, value, "v", 1, nullptr), 0);
        XString text;
        ASSERT_EQ(info->ToString(text, value, nullptr), S_OK);
        EXPECT_STREQ(static_cast<const char*>(text), expected.text);
    }
}

TEST(XMathTypeInfo, TypeIdsAreConsecutiveInTableOrder)
{
    XBase::ValueTypeInfo* const* infos = XMath::GetValueTypeInfos();
    // Comparing with the first id plus i, rather than with the previous id, fixes each type's
    // exact distance from the start of the table.
    for (uint32_t i = 1; i < XMath::kValueTypeCount; ++i)
        EXPECT_EQ(infos[i]->GetTypeId(), infos[0]->GetTypeId() + i) << infos[i]->GetName();
    // Color1f is row 0 and Quat is row 47, the last of 48, so this ties the named globals to the
    // two ends of the table.
    EXPECT_EQ(XMath::g_XQuatTypeInfo.GetTypeId(), XMath::g_XColor1fTypeInfo.GetTypeId() + 47);
    EXPECT_GE(XMath::g_XColor1fTypeInfo.GetTypeId(), XBase::kTypeId_FirstCounted);
}

TEST(XMathTypeInfo, ClassIdsAreDistinct)
{
    XBase::ValueTypeInfo* const* infos = XMath::GetValueTypeInfos();
    // The raw bytes of each id become a string of explicit length, so a zero byte inside an id
    // does not cut it short. Duplicates collapse in the set: two types sharing one id would leave
    // 47 entries instead of 48.
    std::set<std::string> ids;
    for (uint32_t i = 0; i < XMath::kValueTypeCount; ++i)
        ids.insert(
            std::string(reinterpret_cast<const char*>(infos[i]->GetDescriptor()->classId), sizeof(CLSID)));
    EXPECT_EQ(ids.size(), XMath::kValueTypeCount);
}

// Compares addresses, not content. A shorter type uses the leading records of a longer one and is
// limited by its own member count, so changing a shared record changes every type that points to
// it.
TEST(XMathTypeInfo, FamiliesShareTheirMemberRecords)
{
    const ValueTypeMember* v2 = XMath::g_XVector2fTypeInfo.GetDescriptor()->members;
    const ValueTypeMember* v4 = XMath::g_XVector4fTypeInfo.GetDescriptor()->members;
    EXPECT_EQ(v2, v4);
    EXPECT_EQ(XMath::g_XCoord3fTypeInfo.GetDescriptor()->members, v4);
    EXPECT_EQ(XMath::g_XNormal2fTypeInfo.GetDescriptor()->members, v4);
    // Both matrices have three floats per row, so m21 lies 12 bytes in for each and the first nine
    // records fit both. Matrix4f has four per row, which puts its m21 at 16.
    EXPECT_EQ(XMath::g_XMatrix3fTypeInfo.GetDescriptor()->members,
              XMath::g_XMatrix43fTypeInfo.GetDescriptor()->members);
    // The two packed colours have a table each, with the same content.
    const ValueTypeMember* c4444 = XMath::g_XColor4444TypeInfo.GetDescriptor()->members;
    const ValueTypeMember* c1555 = XMath::g_XColor1555TypeInfo.GetDescriptor()->members;
    EXPECT_NE(c4444, c1555);
    // Each packed colour has a single member, so comparing the first record covers the whole
    // table.
    EXPECT_STREQ(c4444->name, c1555->name);
    EXPECT_EQ(c4444->type, c1555->type);

    // Field infos point at those records, in member order.
    uint32_t count = 0;
    XBase::FieldInfo** fields = XMath::g_XVector2fTypeInfo.GetFields(&count);
    // Both checks stop the test on failure, because fields[1] is read next.
    ASSERT_EQ(count, 2u);
    ASSERT_NE(fields, nullptr);
    // The cast is unchecked and relies on the fields of a value type being ValueTypeFieldInfo
    // objects. The expected record comes from v4 because Vector2f shares that array, where index 1
    // is y.
    EXPECT_EQ(static_cast<XBase::ValueTypeFieldInfo*>(fields[1])->GetMember(), &v4[1]);
}

TEST(XMathTypeInfo, MemberOffsetsMatchTheStorageTypes)
{
    const ValueTypeMember* ray = XMath::g_XRayTypeInfo.GetDescriptor()->members;
    // Three position floats come before the direction, so record 3 is Dir_x; after all six floats,
    // record 6 is the flag.
    EXPECT_EQ(ray[3].GetOffset(), offsetof(XRay, dir));
    EXPECT_EQ(ray[6].GetOffset(), offsetof(XRay, infinite));
    const ValueTypeMember* m4 = XMath::g_XMatrix4fTypeInfo.GetDescriptor()->members;
    EXPECT_STREQ(m4[6].name, "m23");
    // Names count from one and indices from zero, so m23 is row 1, column 2: element 1 * 4 + 2 =
    // 6, at 24 bytes into the array.
    EXPECT_EQ(m4[6].GetOffset(), offsetof(XMatrix4f, m) + sizeof(float) * (1 * 4 + 2));
    const ValueTypeMember* box = XMath::g_XBoundBoxTypeInfo.GetDescriptor()->members;
    // Record 3 is max_x, the first one after the three min members.
    EXPECT_EQ(box[3].GetOffset(), offsetof(XBoundBox, max));
}

// The values are set directly instead of being read from a stream, so these cases test printing
// alone, including zeros, negatives and a false flag that the counting stream never produces.
TEST(XMathTypeInfo, PrintsTheDocumentedExamples)
{
    struct Case
    {
        XBase::ValueTypeInfo* info;
        const void* value;
        const char* text;
    };
    const XColor4ub orange = {255, 128, 0, 255};
    const XRay ray = {{0, 1, 0}, {0, 0, 1}, false, {}};
    const XVector3f v3f = {1, 2, 3};
    // The -1 shows that byte vectors print as signed numbers, whereas the 255 in the colour above
    // shows that colour bytes print as unsigned.
    const XVector3b v3b = {-1, 0, 7};
    // A packed colour prints as one unsigned number, 65535, and is not split into channels.
    const XColor1555 packed = {0xFFFF};
    const Case cases[] = {
        {&XMath::g_XColor4ubTypeInfo, &orange, "(r = 255, g = 128, b = 0, a = 255)"},
        {&XMath::g_XRayTypeInfo, &ray,
         "(Pos_x = 0.000000, Pos_y = 1.000000, Pos_z = 0.000000, Dir_x = 0.000000, Dir_y = 0.000000, "
         "Dir_z = 1.000000, Infinite = false)"},
        {&XMath::g_XVector3fTypeInfo, &v3f, "(x = 1.000000, y = 2.000000, z = 3.000000)"},
        {&XMath::g_XVector3bTypeInfo, &v3b, "(x = -1, y = 0, z = 7)"},
        {&XMath::g_XColor1555TypeInfo, &packed, "(color = 65535)"},
    };
    for (const Case& c : cases)
    {
        XString text;
        EXPECT_EQ(c.info->ToString(text, c.value, nullptr), S_OK);
        EXPECT_STREQ(static_cast<const char*>(text), c.text);
    }
}

TEST(XMathTypeInfo, NoValueCanBeReadFromText)
{
    XBase::ValueTypeInfo* const* infos = XMath::GetValueTypeInfos();
    for (uint32_t i = 0; i < XMath::kValueTypeCount; ++i)
    {
        unsigned char value[64];
        // The fill makes any write by the failing call visible, wherever in the buffer it lands.
        std::memset(value, 0xAB, sizeof value);
        // The text is exactly what Coord1f prints for 1, so even a type's own output is refused.
        EXPECT_EQ(infos[i]->FromString(value, "(x = 1.000000)", nullptr), E_NOTIMPL) << infos[i]->GetName();
        for (unsigned char b : value)
            ASSERT_EQ(b, 0xAB);
    }
}

TEST(XMathTypeInfo, PackedUniformTypesReadWholeArraysInOneCall)
{
    XVector3f values[10] = {};
    RecordingInputStream stream(0);
    EXPECT_EQ(XMath::g_XVector3fTypeInfo.ReadValues(&stream, values, "v", 10, nullptr), S_OK);
    // Ten vectors of three floats make one read of 30, logged under the first member's name rather
    // than the "v" passed in, with no Begin or End around it.
    EXPECT_EQ(Joined(stream.calls), "Float32s(30, x)");
    // The last component of the last vector is the 30th float, so the whole array was filled
    // without gaps.
    EXPECT_EQ(values[9].z, 30.0f);

    XColor4ub colours[2] = {};
    RecordingInputStream bytes(0);
    XMath::g_XColor4ubTypeInfo.ReadValues(&bytes, colours, "c", 2, nullptr);
    EXPECT_EQ(Joined(bytes.calls), "Uint8s(8, r)");
    // Two colours of four bytes make eight, so the final alpha receives 8.
    EXPECT_EQ(colours[1].a, 8);
}

TEST(XMathTypeInfo, FrustumAndRayAlwaysReadElementByElement)
{
    // Mixed member types: never one call of 70 floats, even where the stream would allow it.
    XFrustum frusta[10] = {};
    RecordingInputStream stream(0);
    EXPECT_EQ(XMath::g_XFrustumTypeInfo.ReadValues(&stream, frusta, "f", 10, nullptr), S_OK);
    // Each frustum takes nine calls: Begin, six floats, one flag and End. This has to hold before
    // the entries below are indexed.
    ASSERT_EQ(stream.calls.size(), 10u * 9u);
    EXPECT_EQ(stream.calls[0], "Begin(1, f)");
    // Begin and End carry the name given by the caller, while the reads between them carry the
    // member names.
    EXPECT_EQ(stream.calls[1], "Float32s(1, Left)");
    EXPECT_EQ(stream.calls[7], "Bools(1, Parallel)");
    EXPECT_EQ(stream.calls[8], "End(1, f)");
    // Values step by 28 bytes: the last frustum got floats 64..69 and its flag.
    EXPECT_EQ(frusta[9].left, 64.0f);
    // The flag uses up a number as well, so each frustum takes seven: the last one starts at 9 * 7
    // + 1 = 64, its sixth float gets 69, and the flag gets 70, which reads as true.
    EXPECT_EQ(frusta[9].back, 69.0f);
    EXPECT_TRUE(frusta[9].parallel);

    XRay rays[2] = {};
    RecordingInputStream rayStream(0);
    XMath::g_XRayTypeInfo.ReadValues(&rayStream, rays, "r", 2, nullptr);
    EXPECT_EQ(rayStream.calls.size(), 2u * 9u);
    // The first ray takes 1 to 7, flag included, so the second starts at 8 and its sixth float,
    // dir.z, gets 13.
    EXPECT_EQ(rays[1].dir.z, 13.0f);
}
