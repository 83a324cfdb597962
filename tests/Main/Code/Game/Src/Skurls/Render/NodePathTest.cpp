/*
 * Looks up named nodes in a small scene tree and checks the record that comes back: its name, its
 * hash and the chain of matrices from the root down to the node. The world matrix is then computed
 * from that chain alone, so a lookup has to succeed before the product means anything. A failed
 * lookup must leave an earlier record intact, while Clear empties it. The tests share one
 * three-level scene in which a name occurs twice, making the search order visible.
 */
#include "Skurls/Render/NodePath.h"

#include <cstring>

#include <gtest/gtest.h>

#include "XMath/XMatrix43.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XMatrix.h"

namespace
{
// Offsets sit in the fourth row, so points are row vectors and the left factor of a product
// applies first.
XMatrix43f Translation(float x, float y, float z)
{
    XMatrix43f m = XMatrix::kIdentity;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// A quarter turn about z: x goes to y.
XMatrix43f QuarterTurn(float tx, float ty)
{
    // Each row is the image of an axis: the point (2, 0, 0) becomes (0, 2, 0) before tx and ty are
    // added.
    return {{{0.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {tx, ty, 0.0f}}};
}

HuxPtr<XGroup> Group(const char* name, const XMatrix43f& matrix)
{
    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    group->m_name = name;
    HuxPtr<XMatrix> core;
    core.Attach(XSNew<XMatrix>());
    core->SetMatrix(matrix);
    // The matrix hangs on the group as its core; the chain of a record ends in this object, not in
    // the group.
    group->m_core = static_cast<IXSerializable*>(core.Get());
    return group;
}

XContainer* AsNode(const HuxPtr<XGroup>& group)
{
    return group.Get();
}

bool SameBits(const XMatrix43f& a, const XMatrix43f& b)
{
    // Stricter than comparing floats: 0.0 and -0.0 count as different.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Root ("Root") > Arm > Hand, and a second "Hand" under Root after Arm.
struct Scene
{
    HuxPtr<XGroup> root = Group("Root", Translation(1.0f, 2.0f, 3.0f));
    HuxPtr<XGroup> arm = Group("Arm", QuarterTurn(0.0f, 5.0f));
    HuxPtr<XGroup> hand = Group("Hand", Translation(2.0f, 0.0f, 0.0f));
    HuxPtr<XGroup> otherHand = Group("Hand", Translation(-7.0f, 0.0f, 0.0f));
    Scene()
    {
        arm->AddChild(static_cast<IXSerializable*>(hand.Get()));
        // Arm must be added before the second Hand. In the other order the first match would be
        // the shallow one, with a chain of two instead of three.
        root->AddChild(static_cast<IXSerializable*>(arm.Get()));
        root->AddChild(static_cast<IXSerializable*>(otherHand.Get()));
    }
};
} // namespace

TEST(NodePath, ThreeDeepChainIsTheProductRootFirst)
{
    Scene scene;
    NodePathRecord record;
    ASSERT_EQ(NodePath::Find(record, AsNode(scene.root), "Hand"), S_OK);
    ASSERT_EQ(record.chain.size(), 3u);

    // local(hand) x local(arm) x local(root), the locator applied first.
    XMatrix43f armRoot;
    XMatrix43f expected;
    const auto local = [](const HuxPtr<XGroup>& group) {
        return static_cast<XMatrix*>(XContainer::FromSerializable(group->m_core.Get()))->GetMatrix();
    };
    XMatrix43::Multiply(armRoot, local(scene.arm), local(scene.root));
    XMatrix43::Multiply(expected, local(scene.hand), armRoot);
    XMatrix43f world;
    NodePath::ComputeWorldMatrix(record, world);
    EXPECT_TRUE(SameBits(world, expected));
    // The hand's origin: turned onto y by the arm, then the arm's and root's offsets.
    EXPECT_EQ(world.m[3][0], 1.0f);
    // The hand's (2, 0, 0) turns to (0, 2, 0), the arm's offset makes it (0, 7, 0), and the root's
    // (1, 2, 3) brings it to (1, 9, 3).
    EXPECT_EQ(world.m[3][1], 9.0f);
    EXPECT_EQ(world.m[3][2], 3.0f);
}

TEST(NodePath, ALocatorPresentTwiceIsTheFirstDepthFirst)
{
    Scene scene;
    NodePathRecord record;
    ASSERT_EQ(NodePath::Find(record, AsNode(scene.root), "Hand"), S_OK);
    ASSERT_EQ(record.chain.size(), 3u);
    EXPECT_EQ(static_cast<IXSerializable*>(record.chain.back().Get()), scene.hand->m_core.Get());
    EXPECT_STREQ(record.name, "Hand");
    EXPECT_EQ(record.hash, NodePath::HashName("Hand"));
    EXPECT_TRUE(NodePath::IsSameName(record, "Hand"));
}

TEST(NodePath, AMissingLocatorLeavesTheRecordAsItWas)
{
    Scene scene;
    NodePathRecord record;
    ASSERT_EQ(NodePath::Find(record, AsNode(scene.root), "Arm"), S_OK);
    const int32_t hash = record.hash;
    // The code is E_FAIL, cast because HRESULT is signed.
    EXPECT_EQ(NodePath::Find(record, AsNode(scene.root), "Tail"), static_cast<HRESULT>(0x80004005u));
    EXPECT_STREQ(record.name, "Arm");
    EXPECT_EQ(record.hash, hash);
    // Still Root and Arm: the failed walk left no partial chain behind.
    EXPECT_EQ(record.chain.size(), 2u);
    // A later lookup still works: the walk's process-wide state was put back.
    EXPECT_EQ(NodePath::Find(record, AsNode(scene.root), "Hand"), S_OK);
}

TEST(NodePath, NamesHashesAndClear)
{
    struct Case
    {
        const char* name;
        uint32_t hash;
    };
    // 5381, then h * 33 ^ byte in 32 bits.
    const Case cases[] = {{"", 5381u}, {"a", (5381u * 33u) ^ 'a'}, {"ab", (((5381u * 33u) ^ 'a') * 33u) ^ 'b'}};
    for (const Case& c : cases)
        EXPECT_EQ(uint32_t(NodePath::HashName(c.name)), c.hash) << c.name;

    NodePathRecord record;
    // A record that was never filled matches no null name, and its empty chain gives the identity.
    EXPECT_FALSE(NodePath::IsSameName(record, nullptr));
    XMatrix43f world;
    NodePath::ComputeWorldMatrix(record, world);
    EXPECT_TRUE(SameBits(world, XMatrix::kIdentity));

    Scene scene;
    ASSERT_EQ(NodePath::Find(record, AsNode(scene.root), "Hand"), S_OK);
    EXPECT_FALSE(NodePath::IsSameName(record, nullptr));
    NodePath::Clear(record);
    // A cleared hash is -1, distinct from the 5381 of an empty name.
    EXPECT_EQ(record.hash, -1);
    EXPECT_TRUE(record.chain.empty());
    EXPECT_STREQ(record.name, "");
    EXPECT_EQ(NodePath::Find(record, nullptr, "Hand"), static_cast<HRESULT>(0x80004005u));
}
