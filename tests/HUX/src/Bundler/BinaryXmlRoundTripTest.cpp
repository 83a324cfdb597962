#include <gtest/gtest.h>

#include <string>

#include "AllFieldsNode.h"
#include "HUX/src/XXml/XmlTestSupport.h"
#include "XBase/Huxmo.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"

namespace
{
std::string WriteBinary(IXSerializable* root)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    HuxPtr<IXObjectOutputStream> writer;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    writer->SetStream(stream);
    EXPECT_EQ(writer->WriteObject(root, nullptr), S_OK);
    return TextOf(stream);
}

HRESULT ReadBinary(const std::string& bytes, HuxPtr<IXSerializable>& root)
{
    HuxPtr<XMemoryStream> stream = StreamOf(bytes);
    HuxPtr<IXObjectInputStream> reader;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                     reader.ReceiveVoid()),
              S_OK);
    reader->SetStream(stream);
    return reader->ReadObject(root.Receive(), nullptr);
}

// A graph of three full nodes and a plain interior node: shared references, a reference array
// holding a null, a child list and a cycle through Ref.
HuxPtr<AllFieldsNode> MakeGraph()
{
    HuxPtr<AllFieldsNode> root;
    root.Attach(AllFieldsNode::Create());
    HuxPtr<AllFieldsNode> a;
    a.Attach(AllFieldsNode::Create());
    HuxPtr<AllFieldsNode> b;
    b.Attach(AllFieldsNode::Create());
    HuxPtr<IXSerializable> plain(
        static_cast<IXSerializable*>(XInteriorNode::GetStaticClass()->CreateInstance()));
    // The empty-bounds sentinels (the largest float, the smallest normal one) need more than the
    // six digits of the text form; a node with bounds set keeps the comparison exact.
    auto* interior = static_cast<XInteriorNode*>(XContainer::FromSerializable(plain));
    interior->m_bounds = {{0.0f, 0.0f, 0.0f}, 2.0f};
    interior->m_boundBox = {{-2.0f, -2.0f, -2.0f}, {2.0f, 2.0f, 2.0f}};
    root->Fill(1, a);
    a->Fill(2, root); // the cycle
    b->Fill(3, nullptr);
    root->AddChild(a);
    root->AddChild(plain);
    XContainer::AppendToArrayField(root, XFieldOffsetOf(&AllFieldsNode::m_others),
                                   static_cast<IXSerializable*>(b));
    XContainer::AppendToArrayField(root, XFieldOffsetOf(&AllFieldsNode::m_others),
                                   static_cast<IXSerializable*>(nullptr));
    XContainer::AppendToArrayField(root, XFieldOffsetOf(&AllFieldsNode::m_others),
                                   static_cast<IXSerializable*>(a));
    return root;
}

// Breaks the Ref cycle of a graph made like MakeGraph's so that it can go away.
void BreakCycle(IXSerializable* root)
{
    auto* node = static_cast<AllFieldsNode*>(XContainer::FromSerializable(root));
    static_cast<AllFieldsNode*>(XContainer::FromSerializable(node->m_ref.Get()))->m_ref.Reset();
}
} // namespace

TEST(BinaryXmlRoundTrip, ABinaryArchiveThroughXmlGivesTheSameGraph)
{
    HuxPtr<AllFieldsNode> original = MakeGraph();
    const std::string binary = WriteBinary(original);
    ASSERT_FALSE(binary.empty());

    // Binary -> objects -> XML -> objects -> binary again.
    HuxPtr<IXSerializable> fromBinary;
    ASSERT_EQ(ReadBinary(binary, fromBinary), S_OK);
    HRESULT written = E_FAIL;
    const std::string xml = WriteXml(fromBinary, &written);
    ASSERT_EQ(written, S_OK);
    HuxPtr<IXSerializable> fromXml;
    ASSERT_EQ(ReadXml(xml, fromXml), S_OK);
    ASSERT_NE(fromXml.Get(), nullptr);

    EXPECT_EQ(WriteBinary(fromXml), binary);
    EXPECT_EQ(WriteXml(fromXml), xml);

    // The shape survived: the cycle, the shared child and the null inside the reference array.
    auto* root = static_cast<AllFieldsNode*>(XContainer::FromSerializable(fromXml));
    auto* a = static_cast<AllFieldsNode*>(XContainer::FromSerializable(root->m_ref.Get()));
    EXPECT_EQ(a->m_ref.Get(), fromXml.Get());
    ASSERT_EQ(root->GetChildCount(), 2u);
    EXPECT_EQ(root->GetChild(0), root->m_ref.Get());
    ASSERT_EQ(root->m_others.GetCount(), 3u);
    EXPECT_EQ(root->m_others.GetElementsAs<IXSerializable*>()[1], nullptr);
    EXPECT_EQ(root->m_others.GetElementsAs<IXSerializable*>()[2], root->m_ref.Get());
    EXPECT_STREQ(root->GetName(), "node 1 & <friends>");
    EXPECT_EQ(root->m_u64, 18000000000000000001ull);

    BreakCycle(original);
    BreakCycle(fromBinary);
    BreakCycle(fromXml);
}
