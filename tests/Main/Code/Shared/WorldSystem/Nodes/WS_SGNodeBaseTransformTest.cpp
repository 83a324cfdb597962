// The node's transform pass down the tree: final positions keep their fractions while the matrix
// is snapped (also far past any integer), a turned parent with an origin, flags handed down and
// cleared, inactive branches left dirty until they are active, and re-parenting that keeps the
// world position.
#include <gtest/gtest.h>

#include <string>

#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "XMath/XMatrix4.h"

using namespace NodeTest;

namespace
{
class NodeTransform : public WorldNodes
{
protected:
    WS_SGNodeBase* Node() { return Make<WS_SGNodeBase>(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH); }
    // The scene graph's update of a root node.
    static void Update(WS_SGNodeBase* root)
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        root->__ED_Update(0, true, identity, 0.0f);
    }
};

void ExpectMatrixTranslation(const WS_SGNodeBase* node, float x, float y, float z)
{
    const XMatrix4f& m = node->GetGlobalMatrix();
    EXPECT_EQ(Bits(m.m[3][0]), Bits(x)) << m.m[3][0];
    EXPECT_EQ(Bits(m.m[3][1]), Bits(y)) << m.m[3][1];
    EXPECT_EQ(Bits(m.m[3][2]), Bits(z)) << m.m[3][2];
}

void ExpectFinal(const WS_SGNodeBase* node, float x, float y, float z)
{
    const XVector3f f = node->GetFinalPos();
    EXPECT_EQ(Bits(f.x), Bits(x)) << f.x;
    EXPECT_EQ(Bits(f.y), Bits(y)) << f.y;
    EXPECT_EQ(Bits(f.z), Bits(z)) << f.z;
}
} // namespace

TEST_F(NodeTransform, TheFinalPositionKeepsFractionsAndTheMatrixIsCutTowardZero)
{
    struct Case
    {
        XVector3f translation;
        XVector3f snapped;
    };
    const Case cases[] = {
        {{10.7f, -3.2f, 0.0f}, {10.0f, -3.0f, 0.0f}},
        {{-0.5f, 2.999f, 7.0f}, {-0.0f, 2.0f, 7.0f}},
        // Past every integer type: the cut is done in floating point.
        {{1e30f, -3e38f, -1e20f}, {1e30f, -3e38f, -1e20f}},
    };
    for (const Case& c : cases)
    {
        WS_SGNodeBase* node = Node();
        node->SetTranslation(c.translation);
        Update(node);
        ExpectFinal(node, c.translation.x, c.translation.y, c.translation.z);
        ExpectMatrixTranslation(node, c.snapped.x, c.snapped.y, c.snapped.z);
    }
}

TEST_F(NodeTransform, AChildOfATurnedParentTurnsAboutTheParentsOrigin)
{
    WS_SGNodeBase* parent = Node();
    WS_SGNodeBase* child = Node();
    child->SetParent(parent, true);
    parent->SetTranslation(100.0f, 0.0f);
    parent->SetOrigin({10.0f, 0.0f, 0.0f});
    parent->SetAngle(90.0f);
    child->SetTranslation(5.0f, 0.0f);
    child->SetAngle(15.0f);
    Update(parent);

    // The origin (10, 0) is the pivot: it lands on the translation, and (0, 0) a quarter turn
    // round it, below; the child at (5, 0) lands half-way.
    EXPECT_FLOAT_EQ(parent->GetFinalPos().x, 100.0f);
    EXPECT_FLOAT_EQ(parent->GetFinalPos().y, -10.0f);
    ExpectMatrixTranslation(parent, 100.0f, -10.0f, 0.0f);
    EXPECT_FLOAT_EQ(child->GetFinalPos().x, 100.0f);
    EXPECT_FLOAT_EQ(child->GetFinalPos().y, -5.0f);
    ExpectMatrixTranslation(child, 100.0f, -5.0f, 0.0f);
    EXPECT_EQ(Bits(child->GetGlobalAngle()), Bits(105.0f));
    // The rotation rows: x goes to y.
    EXPECT_NEAR(parent->GetGlobalMatrix().m[0][1], 1.0f, 1e-6f);
    EXPECT_NEAR(parent->GetGlobalMatrix().m[1][0], -1.0f, 1e-6f);
}

TEST_F(NodeTransform, FlagsAreHandedDownAndTheTransformBitsClearedAfterThePass)
{
    WS_SGNodeBase* parent = Node();
    WS_SGNodeBase* child = Node();
    child->SetParent(parent, true);
    Update(parent);
    EXPECT_EQ(parent->GetFlags(), kWSDirty_Draw | kWSDirty_RenderState) << "0x10 and 0x20 stay";
    EXPECT_EQ(child->GetFlags(), kWSDirty_Draw | kWSDirty_RenderState);

    // A move above reaches the child, which rebuilds its matrix from the parent's snapped one.
    World().ClearChanged();
    parent->SetTranslation(40.5f, 0.0f);
    Update(parent);
    ExpectFinal(child, 40.0f, 0.0f, 0.0f);
    EXPECT_EQ(child->GetFlags() & 0x4f, 0u);
    EXPECT_TRUE(World().IsChanged());
}

TEST_F(NodeTransform, AnInactiveBranchKeepsItsDirtyBitsUntilItIsActiveAgain)
{
    WS_SGNodeBase* root = Node();
    WS_SGNodeBase* middle = Node();
    WS_SGNodeBase* leaf = Node();
    middle->SetParent(root, true);
    leaf->SetParent(middle, true);
    // The first pass spends every node's update-once bit.
    Update(root);

    middle->SetActive(false);
    EXPECT_FALSE(leaf->IsParentActive());
    Update(root);
    leaf->SetTranslation(8.0f, 9.0f);
    Update(root);
    EXPECT_FALSE(leaf->IsParentActive());
    EXPECT_EQ(leaf->GetFlags() & kWSDirty_Position, kWSDirty_Position) << "kept for later";
    ExpectFinal(leaf, 0.0f, 0.0f, 0.0f);

    middle->SetActive(true);
    Update(root);
    EXPECT_TRUE(leaf->IsParentActive());
    ExpectFinal(leaf, 8.0f, 9.0f, 0.0f);
    EXPECT_EQ(leaf->GetFlags() & kWSDirty_Position, 0u);
}

TEST_F(NodeTransform, SetActiveSetsTheChildrenToItAndTheGrandchildrenToTheirParents)
{
    WS_SGNodeBase* root = Node();
    WS_SGNodeBase* child = Node();
    WS_SGNodeBase* grandchild = Node();
    child->SetParent(root, true);
    grandchild->SetParent(child, true);
    child->SetActive(false);
    root->SetActive(false);
    EXPECT_FALSE(child->IsParentActive());
    EXPECT_FALSE(grandchild->IsParentActive()) << "its parent is inactive";
    child->SetActive(true);
    EXPECT_TRUE(grandchild->IsParentActive());
    EXPECT_EQ(root->GetFlags() & kWSDirty_All, kWSDirty_All);
}

TEST_F(NodeTransform, ReParentingWithoutKeepingTheLocalTransformReExpressesItUnderTheNewParent)
{
    const std::string id = std::to_string(g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH * 65536 + 50);
    WS_SGNodeBase* parent = Read<WS_SGNodeBase>(
        g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH,
        R"({"WSIDBase": {"m_ID": )" + id +
            R"(}, "WS_SGNodeBase": {"m_Translation": {"x": 100, "y": 50}, "m_Scale": {"x": 2, "y": 2, "z": 1}}})");
    Update(parent);

    WS_SGNodeBase* node = Node();
    node->SetTranslation(XVector3f{10.0f, 20.0f, 3.0f});
    Update(node);
    node->SetParent(parent, false);
    // (position - parent's final position) / parent's accumulated scale, per axis.
    const XVector3f t = node->GetTranslation();
    EXPECT_EQ(Bits(t.x), Bits(-45.0f));
    EXPECT_EQ(Bits(t.y), Bits(-15.0f));
    EXPECT_EQ(Bits(t.z), Bits(3.0f));
    EXPECT_EQ(Bits(node->GetScale().x), Bits(0.5f));
    EXPECT_EQ(Bits(node->GetScale().z), Bits(1.0f));
    EXPECT_EQ(node->GetParentID(), *parent->GetID());

    // Back to a root: the old parent's snapped translation plus the local one.
    node->SetParent(nullptr, false);
    EXPECT_EQ(Bits(node->GetTranslation().x), Bits(55.0f));
    EXPECT_EQ(Bits(node->GetTranslation().y), Bits(35.0f));
    EXPECT_EQ(node->GetParentID().GetFull(), 0u);
    EXPECT_EQ(parent->GetChildList(), nullptr);
}
