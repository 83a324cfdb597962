/*
 * Checks the describer of small structs, ValueTypeInfo, with two test types: one of three floats
 * and one that mixes a float with a bool. Their descriptors and member tables are written by hand
 * and drive everything tested: field lists, layout flags, streaming and text. The layout flags
 * decide how an array is read, so the stream tests compare the logged calls as well as the values.
 * The last test installs a conversion function in the shared type converter and takes it out again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "XBase/BooleanTypeInfo.h"
#include "XBase/Float32TypeInfo.h"
#include "XBase/StringTypeInfo.h"
#include "XBase/ValueTypeFieldInfo.h"
#include "XBase/ValueTypeInfo.h"
#include "XBase/XString.h"
#include "XBase/XTypeConverter.h"

using namespace XBase;
using HuxTest::RecordingObjectInputStream;
using HuxTest::RecordingObjectOutputStream;

namespace
{
// The member table and descriptor below repeat this layout as plain numbers, offsets 0, 4 and 8
// and size 12. Changing a member here means changing them too.
struct Vec3
{
    float x, y, z;
};
// A value whose members are of two types, with a gap after the flag.
struct Ray
{
    float length;
    // Lies at offset 4. The three bytes after it are padding that brings the size to 8.
    bool hit;
};

// Each entry gives a name, a byte offset and the describer of that member. Streaming and ToString
// follow the order of this table.
const ValueTypeMember kVecMembers[] = {
    {"x", HuxMemberOffset(0), &g_Float32TypeInfo},
    {"y", HuxMemberOffset(4), &g_Float32TypeInfo},
    {"z", HuxMemberOffset(8), &g_Float32TypeInfo},
};
const ValueTypeMember kRayMembers[] = {
    {"length", HuxMemberOffset(0), &g_Float32TypeInfo},
    {"hit", HuxMemberOffset(4), &g_BooleanTypeInfo},
};
constexpr HuxClassDescriptor kVecDescriptor = {"TestVec3", 0xE793, 12, nullptr,    nullptr,
                                               4,          3,      0,  kVecMembers};
constexpr HuxClassDescriptor kRayDescriptor = {"TestRay", 0xE793, 8, nullptr, nullptr, 4, 2, 0, kRayMembers};

// Built on the first call and shared by the tests after that. It takes a type id when it is built,
// so its number depends on which test runs first; no test compares it with a fixed value.
ValueTypeInfo& VecType()
{
    static ValueTypeInfo type(&kVecDescriptor);
    return type;
}
ValueTypeInfo& RayType()
{
    static ValueTypeInfo type(&kRayDescriptor);
    return type;
}

// Builds the expected call log for count elements: the begin call, one memberOp call per member,
// then op. op is passed as complete text because the two streams log the end differently,
// "EndElement()" for output and "EndElement(pos)" for input. Two elements with x, y and z give 2 *
// 5 = 10 entries.
std::vector<std::string> ElementCalls(const char* op, const char* name,
                                      const std::vector<const char*>& members, const char* memberOp,
                                      int count)
{
    std::vector<std::string> calls;
    for (int i = 0; i < count; ++i)
    {
        calls.push_back(std::string("BeginElement(") + name + ")");
        for (const char* m : members)
            calls.push_back(std::string(memberOp) + "(" + m + ",1)");
        calls.push_back(op);
    }
    return calls;
}
} // namespace

TEST(ValueTypeInfo, TakesCountedTypeIdsInConstructionOrder)
{
    // Read just before the two objects are built, so types registered earlier by other tests do
    // not matter. Another type built in between would shift both ids.
    const uint16_t last = TypeInfo::GetLastTypeId();
    EXPECT_GE(last, kTypeId_FirstCounted);
    ValueTypeInfo first(&kVecDescriptor);
    ValueTypeInfo second(&kRayDescriptor);
    EXPECT_EQ(first.GetTypeId(), last + 1);
    EXPECT_EQ(second.GetTypeId(), last + 2);
    EXPECT_STREQ(first.GetName(), "TestVec3");
    EXPECT_EQ(first.GetDescriptor()->GetCategory(), kHuxTypeCategoryValue);
    EXPECT_EQ(first.GetClass(), nullptr);
    // The null destination shows that the refusal comes before any access to the value.
    EXPECT_EQ(first.FromString(nullptr, "1 2 3", nullptr), E_NOTIMPL);
}

TEST(ValueTypeInfo, FieldsAreOnePerMemberAndCached)
{
    uint32_t count = 0;
    FieldInfo** fields = VecType().GetFields(&count);
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(VecType().GetFieldCount(), 3u);
    for (uint32_t i = 0; i < count; ++i)
    {
        auto* field = static_cast<ValueTypeFieldInfo*>(fields[i]);
        // A field points at the caller's table entry and not at a copy, so the member table has to
        // outlive the type.
        EXPECT_EQ(field->GetMember(), &kVecMembers[i]);
        EXPECT_EQ(field->GetClass(), nullptr);
    }
    // The count may be null, and a second call returns the same array instead of building a new
    // one.
    EXPECT_EQ(VecType().GetFields(nullptr), fields);
}

TEST(ValueTypeInfo, LayoutFlags)
{
    const uint8_t all =
        ValueTypeInfo::kFlag_Packed | ValueTypeInfo::kFlag_Uniform | ValueTypeInfo::kFlag_Computed;
    // The three padding bytes at the end do not clear the packed flag; the members end at byte 5
    // of 8.
    EXPECT_EQ(VecType().GetLayoutFlags(), all);
    // Members of two types are not uniform; the bool sits right after the float, so packed.
    EXPECT_EQ(RayType().GetLayoutFlags(), ValueTypeInfo::kFlag_Packed | ValueTypeInfo::kFlag_Computed);
}

// Writing does not use the single-call path even for a packed type of equal members. The element
// calls are made for every value, so a stream that needs them gets the full structure.
TEST(ValueTypeInfo, WritesOneElementPerValue)
{
    const Vec3 values[2] = {{1, 2, 3}, {4, 5, 6}};
    RecordingObjectOutputStream out;
    ASSERT_EQ(VecType().WriteValues(&out, values, "pos", 2, nullptr), S_OK);
    EXPECT_EQ(out.calls, ElementCalls("EndElement()", "pos", {"x", "y", "z"}, "WriteFloat32s", 2));
}

TEST(ValueTypeInfo, PackedUniformArraysReadInOneCall)
{
    Vec3 values[10];
    for (int i = 0; i < 10; ++i)
        values[i] = {float(i), float(i) + 0.5f, -float(i)};
    RecordingObjectOutputStream out;
    VecType().WriteValues(&out, values, "pos", 10, nullptr);

    RecordingObjectInputStream binary(out);
    Vec3 back[10] = {};
    ASSERT_EQ(VecType().ReadValues(&binary, back, "pos", 10, nullptr), S_OK);
    // Ten values of three floats are read as one run of 30, under the name of the first member.
    // This needs both flags: no gaps, and one type throughout.
    EXPECT_EQ(binary.calls, std::vector<std::string>{"ReadFloat32s(x,30)"});
    EXPECT_EQ(back[9].y, 9.5f);

    RecordingObjectInputStream xml(out);
    // Such a stream needs to see every element, so the same type and data must now take the long
    // path and give the same values.
    xml.requiresElements = 1;
    Vec3 again[10] = {};
    ASSERT_EQ(VecType().ReadValues(&xml, again, "pos", 10, nullptr), S_OK);
    EXPECT_EQ(xml.calls, ElementCalls("EndElement(pos)", "pos", {"x", "y", "z"}, "ReadFloat32s", 10));
    EXPECT_EQ(again[7].z, -7.0f);
}

TEST(ValueTypeInfo, MixedMembersReadElementByElement)
{
    const Ray values[2] = {{1.5f, true}, {2.5f, false}};
    RecordingObjectOutputStream out;
    RayType().WriteValues(&out, values, "ray", 2, nullptr);
    RecordingObjectInputStream in(out);
    Ray back[2] = {};
    ASSERT_EQ(RayType().ReadValues(&in, back, "ray", 2, nullptr), S_OK);
    // Two elements with a begin call, two member calls and an end call each. Reading the values as
    // one run is not possible when the members differ in type.
    EXPECT_EQ(in.calls.size(), 8u);
    EXPECT_EQ(back[0].length, 1.5f);
    EXPECT_TRUE(back[0].hit);
    EXPECT_FALSE(back[1].hit);
}

TEST(ValueTypeInfo, NullValuesSkipEveryMember)
{
    RecordingObjectInputStream in;
    in.bytes.assign(24, 0);
    ASSERT_EQ(VecType().ReadValues(&in, nullptr, "pos", 2, nullptr), S_OK);
    EXPECT_EQ(in.position, 24u);
    // Rewinds to skip the same 24 bytes (2 values of 3 floats) again, this time element by
    // element.
    in.position = 0;
    in.requiresElements = 1;
    ASSERT_EQ(VecType().ReadValues(&in, nullptr, "pos", 2, nullptr), S_OK);
    EXPECT_EQ(in.position, 24u);
}

TEST(ValueTypeInfo, ToStringListsMembers)
{
    const Vec3 value = {1, 2, 3};
    XString text;
    ASSERT_EQ(VecType().ToString(text, &value, nullptr), S_OK);
    EXPECT_STREQ(text, "(x = 1.000000, y = 2.000000, z = 3.000000)");
}

namespace
{
// Conversion function for the pair Vec3 to XString. The pointers carry no type, so it must be
// registered for exactly that pair; the casts are not checked.
HRESULT VecToString(const void* source, TypeInfo*, void* destination, TypeInfo*, uint32_t)
{
    const auto* v = static_cast<const Vec3*>(source);
    static_cast<XString*>(destination)->Format("<%g %g %g>", v->x, v->y, v->z);
    return S_OK;
}
} // namespace

TEST(ValueTypeInfo, ToStringUsesTheConverterWhenItKnowsThePair)
{
    XTypeConverter* converter = XTypeConverter::GetInstance();
    // ToString looks for the converter through this holder, which is why it is started before any
    // function is registered.
    ASSERT_EQ(ValueTypeInfo::StartTypeConverterHolder(), S_OK);
    ASSERT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), static_cast<IXTypeConverter*>(converter));

    const Vec3 value = {1, 2, 3};
    XString text;
    VecType().ToString(text, &value, nullptr);
    EXPECT_STREQ(text, "(x = 1.000000, y = 2.000000, z = 3.000000)"); // no function for the pair yet

    converter->Register(&VecType(), &g_StringTypeInfo, &VecToString);
    ASSERT_EQ(VecType().ToString(text, &value, nullptr), S_OK);
    EXPECT_STREQ(text, "<1 2 3>");

    // Registering null takes the function out again. The converter and VecType are shared with the
    // other tests, which expect the member list as text.
    converter->Register(&VecType(), &g_StringTypeInfo, nullptr);
    ValueTypeInfo::StopTypeConverterHolder();
    EXPECT_EQ(ValueTypeInfo::TypeConverterHolder().Get(), nullptr);
}
