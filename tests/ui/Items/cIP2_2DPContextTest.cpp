// The data context of a given type that an item answers.
#include <gtest/gtest.h>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
class Flow : public cIP2_RFlowBase
{
public:
    uint32_t GetContextID() const override { return (9001u << 16) | 3u; }
};
} // namespace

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
