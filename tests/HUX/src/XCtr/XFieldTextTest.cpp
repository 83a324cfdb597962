// The print forms of every field kind, as one table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "HUX/src/XBase/TextSink.h"
#include "HUX/src/XCtr/TestContainers.h"
#include "XBase/XTextStream.h"
#include "XCtr/XMFDescriptor.h"

using namespace HuxTest;

namespace
{
// Searches inherited fields as well as own ones, after Initialise has filled the record. An
// unknown name gives null, which Printed would dereference, so the names in the table must match
// exactly, case included.
XFieldDescriptor* FieldNamed(const char* name)
{
    XContainerClass* record = TestDerivedNode::GetStaticClass();
    HuxClass::Initialise(record);
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
        if (std::strcmp(record->GetAllField(i)->GetName(), name) == 0)
            return record->GetAllField(i);
    return nullptr;
}

// The node may be null; the last checks of the test use that to get the forms printed without a
// container.
std::string Printed(const char* field, TestDerivedNode* node)
{
    TextSink sink;
    XTextStream text(&sink);
    FieldNamed(field)->WriteText(text, node);
    return sink.text;
}

// Keeps the low 32 bits of the address, padded to eight hex digits, so on a 64-bit build the upper
// half is cut off in the expected text too.
std::string AddressText(const void* pointer)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "0x%08x",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(pointer)));
    return buffer;
}
} // namespace

TEST(XFieldText, EveryKindPrintsItsForm)
{
    XContainer* child = TakeNew<XContainer>(XContainer::GetStaticClass());
    TestDerivedNode* node = TestDerivedNode::Create();

    struct Case
    {
        const char* field;
        std::function<void(TestDerivedNode*)> set;
        std::string expected;
    };
    // Several values sit at the edge of their type: 4000000000 would turn negative if printed as
    // signed 32-bit, and 2 to the power 40 needs the full 64-bit path. Mode 3 has no enumerator,
    // so its number is shown. The Child row casts to IXSerializable because that base's address is
    // the one printed, and it can differ from the XContainer address.
    const Case cases[] = {
        {"Flag", [](TestDerivedNode* n) { n->m_flag = true; }, "true"},
        {"Small", [](TestDerivedNode* n) { n->m_small = 200; }, "200"},
        {"Signed", [](TestDerivedNode* n) { n->m_signed = -5; }, "-5"},
        {"Medium", [](TestDerivedNode* n) { n->m_medium = 65535; }, "65535"},
        {"Count", [](TestDerivedNode* n) { n->m_count = 4000000000u; }, "4000000000"},
        {"Code", [](TestDerivedNode* n) { n->m_code = 7; }, "7"},
        {"Offset", [](TestDerivedNode* n) { n->m_offset = -77; }, "-77"},
        {"Big", [](TestDerivedNode* n) { n->m_big = uint64_t(1) << 40; }, "1099511627776"},
        {"Radius", [](TestDerivedNode* n) { n->m_radius = 1.5f; }, "1.500000"},
        {"Mode", [](TestDerivedNode* n) { n->m_mode = 1; }, "B"},
        {"Mode", [](TestDerivedNode* n) { n->m_mode = 3; }, "Invalid (3)"},
        {"Bits", [](TestDerivedNode* n) { n->m_bits = 5; }, "5"},
        {"Cookie", [](TestDerivedNode* n) { n->m_cookie = nullptr; }, "0x00000000"},
        {"Child", [&](TestDerivedNode* n) { n->m_child = child; },
         AddressText(static_cast<IXSerializable*>(child))},
        {"Label", [](TestDerivedNode* n) { n->m_label = "hero"; }, "hero"},
        {"Position",
         [](TestDerivedNode* n) {
             n->m_position = {1, 2, 3};
         },
         "(x = 1.000000, y = 2.000000, z = 3.000000)"},
        {"Weights",
         [](TestDerivedNode* n)
         {
             // Three elements of four bytes; the returned pointer is the element storage, filled
             // directly.
             auto* w = static_cast<float*>(HuxArray::Resize(n->m_weights.GetField(), 3, 4, 0));
             w[0] = 1, w[1] = 2, w[2] = 3;
         },
         "Float32[3] { 1.000000, 2.000000, 3.000000 }"},
        {"Names", [](TestDerivedNode*) {}, "String[0] {  }"},
    };
    // All rows share one node, so a field keeps its value until a later row sets it again, as the
    // second Mode row does.
    for (const Case& c : cases)
    {
        c.set(node);
        EXPECT_EQ(Printed(c.field, node), c.expected) << c.field;
    }

    // Without a container: a placeholder, the enumeration's default, an empty array form.
    EXPECT_EQ(Printed("Count", nullptr), "N/A (temporarily disabled)");
    EXPECT_EQ(Printed("Position", nullptr), "N/A (temporarily disabled)");
    EXPECT_EQ(Printed("Mode", nullptr), "C");
    // One space between the braces here, but two for the empty Names array of a real node: the two
    // cases print differently.
    EXPECT_EQ(Printed("Weights", nullptr), "Float32[0] { }");

    // The node still refers to the child from the Child row; releasing it drops that reference,
    // and the next line drops the creator's.
    node->Release();
    child->Release();
}
