// Field tables: RegisterFields makes each row's descriptor kind with the row's default, numbers
// on from the ancestors' fields, and refuses a table that does not before adding anything.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/XCtr/TestContainers.h"
#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"

using namespace HuxTest;

namespace
{
// TestBaseNode declares fields 0 to 14; a table under it starts at 15.
class TableNode : public TestBaseNode
{
public:
    uint32_t m_total = 0;
    XVector3f m_home = {};
    XString m_title;
    HuxArrayRef<HuxArray> m_samples; // Float32
};

// A subclass whose member a copied row could name in its parent's table.
class WiderTableNode : public TableNode
{
public:
    // Declared in the subclass, so a row naming it fits a WiderTableNode but points past the
    // storage of a plain TableNode. The RowOfASubclass case is built on that.
    uint32_t m_extra = 0;
};

const XVector3f kHome = {1.0f, 2.0f, 3.0f};

// Passed to the record's constructor as its registration callback. The first test calls only
// HuxClass::Initialise and then finds these five rows as descriptors.
HRESULT RegisterTableFields(HuxClass* record)
{
    using T = TableNode;
    // Static like the table below, so both outlive the call: the test reads the defaults after
    // this callback has returned.
    static const XString kUntitled("untitled");
    // Indexes must run on from TestBaseNode without a gap, here 15 to 19. A row's position in the
    // table is its own-field index, so "Home" is own field 1 and field 16 of the whole class.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Total", &T::m_total, 15, {.defaultValue = XFieldDefault(7u)}),
        XSFVector3fDescriptor::Field("Home", &T::m_home, 16).Default(kHome),
        XSFStringDescriptor::Field("Title", &T::m_title, 17).Default(kUntitled),
        XMFFloat32Descriptor::Field("Samples", &T::m_samples, 18),
        XSFUint16Descriptor::Obsolete("Dropped", 19),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

const CLSID CLSID_TableNode = {0x7E57C700, 0x0065, 0x0001, {9, 0, 0, 0, 0, 0, 0, 1}};
constexpr HuxClassDescriptor kTableDescriptor = {
    "TableNode", 0, sizeof(TableNode), &CLSID_TableNode, nullptr, 0, 0, 0, nullptr};

TEST(XContainerFieldTable, MakesEachRowsDescriptorKindWithItsDefault)
{
    // The factory builds a plain XContainer, which does no harm because the test makes no instance
    // and looks at descriptors alone.
    XContainerClass record(&kTableDescriptor, TestBaseNode::GetStaticClass(), &XContainerFactory<XContainer>,
                           &RegisterTableFields);
    ASSERT_EQ(HuxClass::Initialise(&record), S_OK);
    ASSERT_EQ(record.GetOwnFieldCount(), 5u);
    // 15 inherited fields plus the 5 rows.
    ASSERT_EQ(record.GetAllFieldCount(), 20u);

    // GetOwnField hands back a base pointer, so the cast is what proves which descriptor kind the
    // row made.
    auto* total = dynamic_cast<XSFUint32Descriptor*>(record.GetOwnField(0));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetDefault(), 7u);
    auto* home = dynamic_cast<XSFVector3fDescriptor*>(record.GetOwnField(1));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(std::memcmp(&home->GetDefault(), &kHome, sizeof(kHome)), 0);
    auto* title = dynamic_cast<XSFStringDescriptor*>(record.GetOwnField(2));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetDefault(), "untitled");
    EXPECT_NE(dynamic_cast<XMFFloat32Descriptor*>(record.GetOwnField(3)), nullptr);
    // Compared for equality rather than tested bit by bit, so a stray extra flag fails too.
    EXPECT_EQ(record.GetOwnField(3)->GetFlags(), kXField_Declared | kXField_MultiValue);
    auto* dropped = dynamic_cast<XSFUint16Descriptor*>(record.GetOwnField(4));
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetFlags(), kXField_Declared | kXField_Obsolete);
    // An obsolete row names no member, which leaves its offset at 0.
    EXPECT_EQ(dropped->GetRecord()->offset, 0u);
    EXPECT_EQ(record.GetAllField(15), record.GetOwnField(0));
}

struct RefusedTable
{
    // Also becomes the test's name suffix, so it must be made of letters and digits, without
    // spaces.
    const char* what;
    std::vector<uint8_t> indexes;
    // Position in indexes, not a field number; -1 leaves the rows as they are.
    int rowWithoutKind = -1;
    int rowOfASubclass = -1; // names WiderTableNode's member, past TableNode's bytes
};

class XContainerFieldTableRefusal : public testing::TestWithParam<RefusedTable>
{
};

TEST_P(XContainerFieldTableRefusal, AddsNothing)
{
    const RefusedTable& table = GetParam();
    // RegisterFields is called directly below, so the parent has to be initialised by hand first:
    // numbering continues from its fields.
    ASSERT_EQ(HuxClass::Initialise(TestBaseNode::GetStaticClass()), S_OK);
    // No callback, since the test builds the rows itself.
    XContainerClass record(&kTableDescriptor, TestBaseNode::GetStaticClass(), &XContainerFactory<XContainer>,
                           nullptr);
    std::vector<XFieldEntry> rows;
    for (uint8_t index : table.indexes)
        rows.push_back(XSFUint32Descriptor::Field("Total", &TableNode::m_total, index));
    if (table.rowWithoutKind >= 0)
        rows[static_cast<size_t>(table.rowWithoutKind)].make = nullptr;
    if (table.rowOfASubclass >= 0)
    {
        const size_t at = static_cast<size_t>(table.rowOfASubclass);
        // Replaces the whole row but keeps its index, so the numbering stays valid and the member
        // is the one thing wrong with it.
        rows[at] = XSFUint32Descriptor::Field("Extra", &WiderTableNode::m_extra, table.indexes[at]);
    }

    EXPECT_EQ(XContainerClass::RegisterFields(&record, rows.data(), static_cast<uint32_t>(rows.size())),
              E_INVALIDARG);
    // In most cases row 0 is good and row 1 is bad: "Gap" has a valid 15, then 17 where 16 is due.
    // A count of 0 shows the good row was not added either.
    EXPECT_EQ(record.GetOwnFieldCount(), 0u);
    EXPECT_EQ(record.GetAllFieldCount(), 0u);
    EXPECT_EQ(XContainerClass::FindRegisteredById(CLSID_TableNode), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, XContainerFieldTableRefusal,
                         testing::Values(RefusedTable{"Gap", {15, 17}}, RefusedTable{"OutOfOrder", {16, 15}},
                                         RefusedTable{"NumberedFromZero", {0, 1}},
                                         RefusedTable{"RowWithoutKind", {15, 16}, 1},
                                         RefusedTable{"RowOfASubclass", {15, 16}, -1, 1}),
                         [](const testing::TestParamInfo<RefusedTable>& info) { return info.param.what; });
} // namespace

namespace
{
// A class whose first base is laid out ahead of its container part (polymorphic, so it is the
// primary base): a member of that base has a negative offset from the container part, which no
// 16-bit record can hold.
struct AheadOfTheContainer
{
    virtual ~AheadOfTheContainer() = default;
    uint64_t m_before = 0;
};

class ContainerBehind : public AheadOfTheContainer, public TestBaseNode
{
};
} // namespace

TEST(XFieldOffsetOfDeathTest, AMemberAheadOfTheContainerPartStopsEveryBuild)
{
    // The member belongs to the first base, so the declared type matters: it converts the pointer
    // to one of ContainerBehind, and the offset is then worked out against that class.
    uint64_t ContainerBehind::*ahead = &ContainerBehind::m_before;
    // The statement runs in a child process, and the text is matched against what that process
    // prints to stderr before it dies.
    EXPECT_DEATH(XFieldOffsetOf(ahead), "does not fit 16 bits");
}
