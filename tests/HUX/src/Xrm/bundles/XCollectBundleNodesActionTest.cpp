// The collect-bundle-nodes action over a bundler project tree: the nodes of one bundle active
// for one SKU, parents before children, each walk starting afresh; a project whose folder holds
// an ancestor ends the walk with a failure, each node collected once.
#include <gtest/gtest.h>

#include "Bundler/XBundleCustomResource.h"
#include "Bundler/XBundleNode.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSNew.h"
#include "Xrm/bundles/XCollectBundleNodesAction.h"

namespace
{
template <class T> HuxPtr<T> Node(const char* name, int32_t bundle, std::vector<uint8_t> active)
{
    HuxPtr<T> node;
    node.Attach(XSNew<T>());
    node->m_name = name;
    node->m_bundleIndex = bundle;
    XrmTest::SetBytes(node->m_activeFlag, active);
    return node;
}

std::vector<std::string> NamesOf(const std::vector<XBundleNode*>& nodes)
{
    std::vector<std::string> names;
    for (XBundleNode* node : nodes)
        names.emplace_back(node->m_name);
    return names;
}

class CollectBundleNodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCollectBundleNodesAction,
                                                         &IID_IXCollectBundleNodesAction,
                                                         action.ReceiveVoid()),
                  S_OK);
        // Project: a folder of bundle 2 (inactive) holding a matching resource; a matching root.
        root = Node<XBundleNode>("Root", 1, {1, 1});
        auto folder = Node<XBundleNode>("Folder", 2, {0, 0});
        auto inner = Node<XBundleCustomResource>("Inner", 1, {0, 1});
        auto other = Node<XBundleCustomResource>("Other", 1, {1});
        folder->AddChild(inner.Get());
        root->AddChild(folder.Get());
        root->AddChild(other.Get());
    }

    HuxPtr<IXCollectBundleNodesAction> action;
    HuxPtr<XBundleNode> root;
};

TEST_F(CollectBundleNodes, CollectsTheActiveNodesOfOneBundleDepthFirst)
{
    action->SetBundleIndex(1);
    action->SetSkuIndex(1);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(NamesOf(action->GetCollectedNodes()), (std::vector<std::string>{"Root", "Inner"}));
    // SKU 0: "Other" holds one flag only, "Inner" is inactive there.
    action->SetSkuIndex(0);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(NamesOf(action->GetCollectedNodes()), (std::vector<std::string>{"Root", "Other"}));
    EXPECT_EQ(action->GetBundleIndex(), 1u);
}

TEST_F(CollectBundleNodes, TheDefaultSkuCollectsNothing)
{
    action->SetBundleIndex(1);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_TRUE(action->GetCollectedNodes().empty());
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
}
TEST_F(CollectBundleNodes, AFolderHoldingItsAncestorEndsTheWalkWithAFailure)
{
    // Root -> Folder -> {Inner, Root}, then Other: the walk stops at the cycle.
    XBundleNode* folder = static_cast<XBundleNode*>(XContainer::FromSerializable(root->GetChild(0)));
    folder->AddChild(root.Get());
    action->SetBundleIndex(1);
    action->SetSkuIndex(1);
    EXPECT_EQ(action->Apply(root), E_ACTION_CYCLE);
    EXPECT_EQ(NamesOf(action->GetCollectedNodes()), (std::vector<std::string>{"Root", "Inner"}));
    folder->m_children = HuxArrayRef<HuxContainerArray>();
}
} // namespace
