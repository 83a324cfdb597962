// The input-action slot map: each listed name's slot at the index the table gives it now, filled
// anew whenever the table changed, whatever order and count it was filled again to.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Input/InputActions.h"

namespace
{
const char* const kNames[] = {"SkurlLeft", "SkurlRight", "SkurlJumpPrimary"};

void Fill(std::initializer_list<const char*> names)
{
    ClearInputActions();
    for (const char* name : names)
        RegisterInputAction(name);
}

struct InputSlotsMapTest : ::testing::Test
{
    ~InputSlotsMapTest() override { ClearInputActions(); }
    InputActionSlotMap map{kNames, 3};
};

TEST_F(InputSlotsMapTest, ATableFilledAgainInAnotherOrderToTheSameCountIsReadAfresh)
{
    Fill({"Pause", "SkurlLeft", "CameraUp", "SkurlRight", "SkurlJumpPrimary"});
    EXPECT_EQ(map.SlotOf(1), 0u);
    EXPECT_EQ(map.SlotOf(4), 2u);
    EXPECT_EQ(map.SlotOf(2), InputActionSlotMap::kNone);
    // The same five actions, another order: index 2 was a miss and is now the jump, index 4 a hit
    // on another name.
    Fill({"SkurlRight", "Pause", "SkurlJumpPrimary", "SkurlLeft", "CameraUp"});
    EXPECT_EQ(map.SlotOf(2), 2u) << "a miss of the old table is not trusted";
    EXPECT_EQ(map.SlotOf(0), 1u);
    EXPECT_EQ(map.SlotOf(3), 0u);
    EXPECT_EQ(map.SlotOf(4), InputActionSlotMap::kNone);
    EXPECT_EQ(map.SlotOf(1), InputActionSlotMap::kNone);
}

TEST_F(InputSlotsMapTest, AnActionRegisteredAfterTheFillIsFoundAndIndicesOutsideTheTableAreNone)
{
    Fill({"Pause", "SkurlLeft"});
    EXPECT_EQ(map.SlotOf(1), 0u);
    EXPECT_EQ(map.SlotOf(2), InputActionSlotMap::kNone);
    RegisterInputAction("SkurlJumpPrimary");
    EXPECT_EQ(map.SlotOf(2), 2u);
    for (int32_t outside : {-1, InputActionSlotMap::kSize, 1000})
        EXPECT_EQ(map.SlotOf(outside), InputActionSlotMap::kNone) << outside;
}

TEST(InputActionRevisionTest, EveryRegistrationAndClearChangesItAndARefusedOneDoesNot)
{
    ClearInputActions();
    const uint32_t empty = GetInputActionRevision();
    ASSERT_EQ(RegisterInputAction("Pause"), 0);
    const uint32_t one = GetInputActionRevision();
    EXPECT_NE(one, empty);
    EXPECT_EQ(RegisterInputAction("pause"), -1) << "the name is taken, ignoring case";
    EXPECT_EQ(GetInputActionRevision(), one);
    ClearInputActions();
    EXPECT_NE(GetInputActionRevision(), one);
    EXPECT_NE(GetInputActionRevision(), empty);
}
} // namespace
