// The 2D UI's keys take the values of the actions bound to them, for the owning user only, and
// follow a key bound again to another action.
#include <gtest/gtest.h>

#include "ui/Items/cIP2_2DInput.h"

namespace
{
class cIP2_2DInputTest : public ::testing::Test
{
protected:
    void SetUp() override { cIP2_2DInput::Reset(); }
    void TearDown() override { cIP2_2DInput::Reset(); }
};

TEST_F(cIP2_2DInputTest, AKeyFollowsTheActionItIsBoundToNow)
{
    cIP2_2DInput::MapKeyToAction(3, 40, cIP2_2DInput::kFlag_Button);
    cIP2_2DInput::MapKeyToAction(4, 300, cIP2_2DInput::kFlag_Button);
    cIP2_2DInput::SetActionValue(2, 40, 1.0f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 3), 1.0f);
    EXPECT_TRUE(cIP2_2DInput::IsInputChanged());
    cIP2_2DInput::SetActionValue(2, 300, 0.5f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 4), 0.5f) << "an action past the mask still reaches its key";

    // Key 3 bound again: the old action no longer reaches it, the new one does.
    cIP2_2DInput::MapKeyToAction(3, 41, cIP2_2DInput::kFlag_Button);
    cIP2_2DInput::SetActionValue(2, 40, 0.0f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 3), 1.0f);
    cIP2_2DInput::SetActionValue(2, 41, 0.25f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 3), 0.25f);
    // An unbound action still makes its user the current one.
    cIP2_2DInput::SetActionValue(5, 99, 1.0f);
    EXPECT_EQ(cIP2_2DInput::GetCurrentInputUser(), 5);

    cIP2_2DInput::SetOwningUser(7);
    cIP2_2DInput::SetActionValue(2, 41, 1.0f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 3), 0.25f) << "only the owning user is heard";
    cIP2_2DInput::Reset();
    cIP2_2DInput::SetActionValue(2, 41, 1.0f);
    EXPECT_EQ(cIP2_2DInput::GetKeyValue(2, 3), 0.0f) << "a reset table binds nothing";
}
} // namespace
