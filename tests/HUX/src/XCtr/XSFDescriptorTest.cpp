// Single-value fields: setting from animation floats, parsing text, comparing strings, and
// consuming values without a container.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "HUX/src/XCtr/TestContainers.h"
#include "HUX/src/XCtr/TestStreams.h"
#include "XCtr/XSFDescriptor.h"

using namespace HuxTest;

namespace
{
// Covers inherited fields too, because some of those tested here, such as Count, belong to the
// base class.
XFieldDescriptor* FieldNamed(const char* name)
{
    XContainerClass* record = TestDerivedNode::GetStaticClass();
    HuxClass::Initialise(record);
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        if (std::strcmp(record->GetAllField(i)->GetName(), name) == 0)
            return record->GetAllField(i);
    return nullptr;
}

// FromString is called through the single-value type. The cast is unchecked, so the name must be
// that of a single-value field.
XSFDescriptor* SingleNamed(const char* name)
{
    return static_cast<XSFDescriptor*>(FieldNamed(name));
}

// The field's value widened to 64 bits, for one table over every scalar field.
int64_t ValueOf(TestDerivedNode* node, const std::string& field)
{
    if (field == "Flag")
        return node->m_flag;
    if (field == "Small")
        return node->m_small;
    if (field == "Signed")
        return node->m_signed;
    if (field == "Medium")
        return node->m_medium;
    if (field == "Count")
        return node->m_count;
    if (field == "Code")
        return node->m_code;
    if (field == "Offset")
        return node->m_offset;
    if (field == "Big")
        return static_cast<int64_t>(node->m_big);
    if (field == "Mode")
        return node->m_mode;
    // A value no row expects, so a misspelt field name fails the comparison instead of passing by
    // chance.
    return -12345;
}
} // namespace

TEST(XSFDescriptor, SetFromFloatsRoundsTruncatesOrThresholds)
{
    struct Case
    {
        const char* field;
        float value;
        int64_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Small, Medium, Offset, Count and Big act as if a half were added and the fraction cut: 2.5
    // gives 3, while -0.7 becomes -0.2 and then 0. Code and Mode just cut, so 2.9 gives 2. Out of
    // range, Small wraps (300 - 256 = 44), Offset stops at INT32_MAX and Count stops at 0. NaN
    // gives 0, and Flag turns true from 0.5 on.
    const Case cases[] = {
        {"Small", 2.5f, 3},
        {"Small", 300.0f, 44},
        {"Signed", -2.6f, -2},
        {"Medium", 65535.4f, 65535},
        {"Offset", -0.7f, 0},
        {"Offset", 2.5f, 3},
        {"Offset", 1e20f, INT32_MAX},
        {"Offset", nan, 0},
        {"Count", -3.0f, 0},
        {"Count", 4.5f, 5},
        {"Code", 2.9f, 2},
        {"Big", 1.5f, 2},
        {"Mode", 2.9f, 2},
        {"Flag", 0.49f, 0},
        {"Flag", 0.5f, 1},
    };
    for (const Case& c : cases)
    {
        TestDerivedNode* node = TestDerivedNode::Create();
        // Mask 1 selects the first component, the one a scalar has.
        EXPECT_EQ(FieldNamed(c.field)->SetFromFloats(node, 1, &c.value), S_OK);
        EXPECT_EQ(ValueOf(node, c.field), c.expected) << c.field << " from " << c.value;
        node->Release();
    }
}

TEST(XSFDescriptor, StructuredValuesTakeTheMaskedComponents)
{
    TestDerivedNode* node = TestDerivedNode::Create();
    node->m_position = {1, 2, 3};
    const float values[] = {9, 8, 7, 6};
    // The counter is not tied to a node, so calls made earlier would otherwise be counted here.
    PositionGetterCalls() = 0;
    // Mask 2 is bit 1, so y alone is set. Its value comes from the same position in the array,
    // values[1] = 8, not from the first float. The other two components have to be fetched first,
    // which costs one getter call.
    FieldNamed("Position")->SetFromFloats(node, 2, values);
    EXPECT_EQ(node->m_position.x, 1.0f);
    EXPECT_EQ(node->m_position.y, 8.0f);
    EXPECT_EQ(node->m_position.z, 3.0f);
    EXPECT_EQ(PositionGetterCalls(), 1);

    // Mask 7 covers x, y and z; the fourth float is ignored.
    FieldNamed("Position")->SetFromFloats(node, 7, values);
    EXPECT_EQ(node->m_position.x, 9.0f);
    EXPECT_EQ(node->m_position.z, 7.0f);
    EXPECT_EQ(PositionGetterCalls(), 1); // all components given: the getter is not asked

    node->m_tint = {1, 2, 3, 4};
    // Channels are cut to whole numbers and then to 8 bits: 258.9 becomes 258 and then 2. Mask 3
    // covers r and g, so b keeps its 3.
    const float channels[] = {258.9f, -1.0f, 0, 0};
    FieldNamed("Tint")->SetFromFloats(node, 3, channels);
    EXPECT_EQ(node->m_tint.r, 2);   // 258 keeps its low 8 bits
    EXPECT_EQ(node->m_tint.g, 255); // -1 likewise
    EXPECT_EQ(node->m_tint.b, 3);
    node->Release();
}

TEST(XSFDescriptor, FromStringSetsOrLeavesTheField)
{
    struct Case
    {
        const char* field;
        const char* text;
        HRESULT expected;
        int64_t value;
    };
    // The value column also holds for failures, where it is what the node was constructed with:
    // Mode stays 2 after "7". An enumerator is found by its short or its prefixed name or by
    // number, and 258 wraps to 2 in the 8-bit Small.
    const Case cases[] = {
        {"Flag", "TRUE", S_OK, 1},   {"Flag", "yes", E_FAIL, 0}, {"Count", "42", S_OK, 42},
        {"Mode", "kModeB", S_OK, 1}, {"Mode", "C", S_OK, 2},     {"Mode", "0", S_OK, 0},
        {"Mode", "7", E_FAIL, 2},    {"Small", "258", S_OK, 2},
    };
    for (const Case& c : cases)
    {
        TestDerivedNode* node = TestDerivedNode::Create();
        EXPECT_EQ(SingleNamed(c.field)->FromString(c.text, node), c.expected) << c.field << " " << c.text;
        EXPECT_EQ(ValueOf(node, c.field), c.value) << c.field << " " << c.text;
        node->Release();
    }

    TestDerivedNode* node = TestDerivedNode::Create();
    EXPECT_EQ(SingleNamed("Label")->FromString("named", node), S_OK);
    EXPECT_STREQ(node->m_label, "named");
    // Null text is accepted for a string field and replaces "named".
    EXPECT_EQ(SingleNamed("Label")->FromString(nullptr, node), S_OK);
    EXPECT_STREQ(node->m_label, "");
    node->m_position = {1, 2, 3};
    // S_OK does not mean the value was taken here: the text leaves x at 1.
    EXPECT_EQ(SingleNamed("Position")->FromString("(x = 5)", node), S_OK);
    EXPECT_EQ(node->m_position.x, 1.0f);
    // A reference cannot be made from an address in text, so this fails and the field stays null.
    EXPECT_TRUE(FAILED(SingleNamed("Child")->FromString("0x1234", node)));
    EXPECT_EQ(node->m_child.Get(), nullptr);
    node->Release();
}

TEST(XSFDescriptor, StringsCompareByText)
{
    TestDerivedNode* a = TestDerivedNode::Create();
    TestDerivedNode* b = TestDerivedNode::Create();
    a->SetLabel(XString("same"));
    b->SetLabel(XString("same"));
    // Makes sure the two labels sit in different buffers; otherwise a plain pointer comparison
    // would pass the next check as well.
    EXPECT_NE(static_cast<const char*>(a->m_label), static_cast<const char*>(b->m_label));
    EXPECT_TRUE(FieldNamed("Label")->Equals(a, b));
    b->SetLabel("other");
    EXPECT_FALSE(FieldNamed("Label")->Equals(a, b));
    a->Release();
    b->Release();
}

TEST(XSFDescriptor, CtrFieldsHoldAReferenceAndCopyShares)
{
    XContainer* child = TakeNew<XContainer>(XContainer::GetStaticClass());
    TestDerivedNode* a = TestDerivedNode::Create();
    TestDerivedNode* b = TestDerivedNode::Create();
    a->m_child = child;
    FieldNamed("Child")->Copy(b, a);
    EXPECT_EQ(b->m_child.Get(), static_cast<IXSerializable*>(child));
    // One reference from TakeNew, one held by a and one by b through the copy.
    EXPECT_EQ(child->GetRefCount(), 3u);
    EXPECT_TRUE(FieldNamed("Child")->Equals(a, b));
    a->Release();
    b->Release();
    // Destroying both nodes gives back their references and leaves the creator's.
    EXPECT_EQ(child->GetRefCount(), 1u);
    child->Release();
}

TEST(XSFDescriptor, ReadWithoutAContainerConsumesTheValue)
{
    TestDerivedNode* node = TestDerivedNode::Create();
    node->m_medium = 0xBEEF;
    node->m_offset = 17;
    RecordingObjectOutputStream out;
    FieldNamed("Medium")->Write(&out, node);
    FieldNamed("Offset")->Write(&out, node);
    ArchiveInputStream in(out);
    // With no container the value has nowhere to go, but its two bytes must still be consumed, or
    // the Offset read below would start in the middle of the stream.
    EXPECT_EQ(FieldNamed("Medium")->Read(&in, nullptr), S_OK);
    EXPECT_EQ(in.position, 2u);
    TestDerivedNode* target = TestDerivedNode::Create();
    EXPECT_EQ(FieldNamed("Offset")->Read(&in, target), S_OK);
    EXPECT_EQ(target->m_offset, 17);
    // The target still has its constructed value, so 0xBEEF was dropped and not stored somewhere
    // by the first read.
    EXPECT_EQ(target->m_medium, 0);
    node->Release();
    target->Release();
}
