// The data context of a given type that an item answers, and the context it hands to another.
#include <gtest/gtest.h>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// Answers a fixed context of type 9001, a type the item itself does not hold.
class Flow : public cIP2_RFlowBase
{
public:
    uint32_t GetContextID() const override { return (9001u << 16) | 3u; }
};
} // namespace

// The type asked for is compared with the upper half of each context. Type 9002 matches the item's
// value, 9001 falls through to the flow scene, and 9003 matches neither and gives 0.
TEST(cIP2_2DPContextTest, TheItemsOwnContextComesFirstThenItsFlowScenesOfTheType)
{
    Flow flow;
    cIP2_2DScene scene;
    scene.SetFlowScene(&flow);
    cIP2_2DP item;
    scene.AddItem(&item);
    item.SetValue((9002u << 16) | 7u);

    struct Case
    {
        uint16_t type;
        uint32_t context;
    };
    const Case cases[] = {
        {9002, (9002u << 16) | 7u}, // the item's own
        {9001, (9001u << 16) | 3u}, // the flow scene's
        {9003, 0u},                 // nobody's
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(item.GetNDSContext(c.type), c.context);
    }
}

// One push writes the sender's context to three places in the target and marks it sent and stale.
// The bystander shows that no other item is touched.
TEST(cIP2_2DPContextTest, APushedContextBecomesTheTargetsBoundAndSentValueAndDirtiesItsData)
{
    cIP2_2DScene scene;
    cIP2_2DP item, target, bystander;
    item.SetID((7001u << 16) | 1u);
    target.SetID((7001u << 16) | 2u);
    bystander.SetID((7001u << 16) | 3u);
    scene.AddItem(&item);
    scene.AddItem(&target);
    scene.AddItem(&bystander);
    item.SetNDSGlobalContext((12001u << 16) | 4u);
    for (cIP2_2DP* other : {&target, &bystander})
        other->ClearDirty(~0u);
    // Adding and setting up the items may have marked the scene, so it is cleared to let the
    // failed pushes prove that they mark nothing.
    scene.SetDirty(false);

    item.PushNDSContext(0);
    // Index 9 is a well-formed ID that no item here has, while the 0 before it names nothing at
    // all.
    item.PushNDSContext((7001u << 16) | 9u);
    EXPECT_FALSE(scene.IsDirty()) << "no item has those IDs";

    item.PushNDSContext(target.GetFullID());
    EXPECT_EQ(target.GetNDSGlobalContext(), (12001u << 16) | 4u);
    EXPECT_EQ(target.GetBinding().m_ID, (12001u << 16) | 4u);
    EXPECT_EQ(target.GetBinding().m_SentToID, (12001u << 16) | 4u);
    EXPECT_TRUE(target.IsDataSent());
    EXPECT_NE(target.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_TRUE(scene.IsDirty());
    EXPECT_EQ(bystander.GetDirty(), 0u);
    EXPECT_FALSE(bystander.IsDataSent());
    for (cIP2_2DP* each : {&item, &target, &bystander})
        scene.RemoveItem(each);
}
