// A named action a handler keeps: found when first needed, found again when the table has
// started over and holds the name elsewhere, -1 while it does not hold it.
#include <gtest/gtest.h>

#include "Skurls/Input/InputActions.h"

namespace
{
TEST(NamedInputActionTest, TheIndexFollowsTheTableWhenItStartsOver)
{
    ClearInputActions();
    NamedInputAction fuseNext("FuseNext");
    EXPECT_EQ(fuseNext.Index(), -1) << "not in the table yet";
    RegisterInputAction("SkurlUp");
    const int32_t first = RegisterInputAction("FuseNext");
    EXPECT_EQ(fuseNext.Index(), first);

    ClearInputActions();
    RegisterInputAction("Other");
    RegisterInputAction("Another");
    RegisterInputAction("FuseNext");
    EXPECT_EQ(fuseNext.Index(), 2) << "the old index now names another action";
    ClearInputActions();
    RegisterInputAction("FuseNext");
    EXPECT_EQ(fuseNext.Index(), 0) << "the old index is past the table";
    ClearInputActions();
    EXPECT_EQ(fuseNext.Index(), -1);
}
} // namespace
