// Bodies stored at older class versions: a field added at version 4 ("Schema") is read only
// from bodies of version 4 on and keeps its constructed value otherwise; a field made obsolete
// at version 6 is consumed and dropped from older bodies and not looked for in newer ones. In a
// hierarchy each field goes by the stored version of the class that declares it.
#include <gtest/gtest.h>

#include "HUX/src/XCtr/TestContainers.h"
#include "HUX/src/XCtr/TestStreams.h"
#include "XCtr/XSFScalarDescriptors.h"

using namespace HuxTest;

namespace
{
// Two levels with a field added at a different version in each: the parent (version 3) added
// "Added" at version 2, the child (version 7) added "ChildAdded" at version 5.
class TestLayeredParent : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    uint32_t m_kept = 0;
    uint16_t m_added = 77;

protected:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestLayeredParent() = default;
};

class TestLayeredChild : public TestLayeredParent
{
public:
    static XContainerClass* GetStaticClass();
    int32_t m_childKept = 0;
    uint16_t m_childAdded = 88;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    TestLayeredChild() = default;
};

const XFieldSetting kFromVersion2[] = {{"2", "FromVersion"}, {nullptr, nullptr}};
const XFieldSetting kFromVersion5[] = {{"5", "FromVersion"}, {nullptr, nullptr}};
const XFieldAttribute kSchema2[] = {{"Schema", kFromVersion2}, {nullptr, nullptr}};
const XFieldAttribute kSchema5[] = {{"Schema", kFromVersion5}, {nullptr, nullptr}};

HRESULT RegisterLayeredParentFields(HuxClass* record)
{
    using P = TestLayeredParent;
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Kept", &P::m_kept, 0),
        XSFUint16Descriptor::Field("Added", &P::m_added, 1, {.attributes = kSchema2}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

HRESULT RegisterLayeredChildFields(HuxClass* record)
{
    using C = TestLayeredChild;
    static const XFieldEntry kFields[] = {
        XSFInt32Descriptor::Field("ChildKept", &C::m_childKept, 2),
        XSFUint16Descriptor::Field("ChildAdded", &C::m_childAdded, 3, {.attributes = kSchema5}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

const CLSID CLSID_TestLayeredParent = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 1, 1}};
const CLSID CLSID_TestLayeredChild = {0x7E57C700, 0x0001, 0x0001, {9, 0, 0, 0, 0, 0, 1, 2}};
constexpr HuxClassDescriptor kLayeredParent = {
    "TestLayeredParent", 0, sizeof(TestLayeredParent), &CLSID_TestLayeredParent, nullptr, 0, 0, 3, nullptr};
constexpr HuxClassDescriptor kLayeredChild = {
    "TestLayeredChild", 0, sizeof(TestLayeredChild), &CLSID_TestLayeredChild, nullptr, 0, 0, 7, nullptr};
XContainerClass g_layeredParent(&kLayeredParent, XContainer::GetStaticClass(),
                                &XContainerFactory<TestLayeredParent>, &RegisterLayeredParentFields);
XContainerClass g_layeredChild(&kLayeredChild, &g_layeredParent, &XContainerFactory<TestLayeredChild>,
                               &RegisterLayeredChildFields);

XContainerClass* TestLayeredParent::GetStaticClass()
{
    return &g_layeredParent;
}
XContainerClass* TestLayeredChild::GetStaticClass()
{
    return &g_layeredChild;
}

struct VersionCase
{
    uint8_t storedVersion;
    bool extraStored;
};

void WriteAtVersion(uint8_t version, RecordingObjectOutputStream& out)
{
    if (version < 4)
    {
        TestVersionedNodeV3* old = TestVersionedNodeV3::Create();
        old->m_count = 11, old->m_legacy = 3.5f, old->m_tail = -9;
        old->Write(&out);
        old->Release();
    }
    else if (version < 6)
    {
        TestVersionedNodeV5* old = TestVersionedNodeV5::Create();
        old->m_count = 11, old->m_legacy = 3.5f, old->m_extra = 500, old->m_tail = -9;
        old->Write(&out);
        old->Release();
    }
    else
    {
        TestVersionedNode* current = TestVersionedNode::Create();
        current->m_count = 11, current->m_legacy = 3.5f, current->m_extra = 500, current->m_tail = -9;
        current->Write(&out);
        current->Release();
    }
}
} // namespace

TEST(XContainerVersion, OlderBodiesSkipAndDefaultByFromVersion)
{
    const VersionCase cases[] = {{0, false}, {3, false}, {4, true}, {5, true}, {6, true}, {9, true}};
    for (const VersionCase& c : cases)
    {
        RecordingObjectOutputStream out;
        WriteAtVersion(c.storedVersion, out);
        ArchiveInputStream in(out);
        in.versions[TestVersionedNode::GetStaticClass()] = c.storedVersion;

        TestVersionedNode* node = TestVersionedNode::Create();
        ASSERT_EQ(node->Read(&in), S_OK);
        EXPECT_EQ(node->m_count, 11u) << int(c.storedVersion);
        EXPECT_EQ(node->m_tail, -9) << int(c.storedVersion); // proves the obsolete value was consumed
        EXPECT_EQ(node->m_extra, c.extraStored ? 500 : 77) << int(c.storedVersion);
        EXPECT_EQ(node->m_legacy, -1.0f) << int(c.storedVersion); // never read into the field
        EXPECT_EQ(in.position, in.bytes.size()) << int(c.storedVersion);
        node->Release();
    }
}

TEST(XContainerVersion, ObsoleteFieldsAreNeverWritten)
{
    TestVersionedNode* node = TestVersionedNode::Create();
    RecordingObjectOutputStream out;
    node->Write(&out);
    for (const std::string& call : out.calls)
        EXPECT_EQ(call.find("Legacy"), std::string::npos) << call;
    node->Release();
}

// The body of a child as an archive holding the parent at one version and the child at another
// wrote it: the child's fields first, each added field only when its class's version had it,
// and the next object's data behind it, which the body must leave alone.
TEST(XContainerVersion, EachFieldGoesByTheStoredVersionOfItsDeclaringClass)
{
    struct Case
    {
        uint8_t parentVersion;
        uint8_t childVersion;
    } cases[] = {{1, 4}, {2, 4}, {1, 5}, {3, 7}, {2, 9}, {0, 0}, {3, 1}, {2, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "parent " << int(c.parentVersion) << ", child " << int(c.childVersion));
        const bool parentAdded = c.parentVersion >= 2;
        const bool childAdded = c.childVersion >= 5;
        RecordingObjectOutputStream out;
        out.WriteTag("CTNR", 4, "Tag");
        out.WriteUint8(0, "InternalFlags", 1);
        out.WriteUint8(0, "UserFlags", 1);
        out.WriteUint8(0, "DxFieldCount", 1);
        out.WriteInt32(-5, "ChildKept", 0);
        if (childAdded)
            out.WriteUint16(500, "ChildAdded", 0);
        out.WriteUint32(11, "Kept", 0);
        if (parentAdded)
            out.WriteUint16(600, "Added", 0);
        out.WriteUint32(0xFEEDF00Du, "NextObject", 0);

        ArchiveInputStream in(out);
        in.versions[TestLayeredParent::GetStaticClass()] = c.parentVersion;
        in.versions[TestLayeredChild::GetStaticClass()] = c.childVersion;
        TestLayeredChild* child = TakeNew<TestLayeredChild>(TestLayeredChild::GetStaticClass());
        ASSERT_NE(child, nullptr);
        ASSERT_EQ(child->Read(&in), S_OK);
        EXPECT_EQ(child->m_childKept, -5);
        EXPECT_EQ(child->m_childAdded, childAdded ? 500 : 88);
        EXPECT_EQ(child->m_kept, 11u);
        EXPECT_EQ(child->m_added, parentAdded ? 600 : 77);
        EXPECT_EQ(in.position, in.bytes.size() - 4);
        child->Release();
    }
}
