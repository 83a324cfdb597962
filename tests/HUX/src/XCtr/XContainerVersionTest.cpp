// Bodies stored at older class versions: a field added at version 4 ("Schema") is read only
// from bodies of version 4 on and keeps its constructed value otherwise; a field made obsolete
// at version 6 is consumed and dropped from older bodies and not looked for in newer ones.
#include <gtest/gtest.h>

#include "HUX/src/XCtr/TestContainers.h"
#include "HUX/src/XCtr/TestStreams.h"

using namespace HuxTest;

namespace
{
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
