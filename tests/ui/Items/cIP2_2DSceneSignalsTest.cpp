/*
 * Pins down how the scene keeps integer signals by name: a set stores a value, a consuming read
 * zeroes it but leaves the entry counted, and null is not a name. Each test builds its own scene,
 * so no signal carries over into the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "ui/Items/cIP2_2DScene.h"

TEST(cIP2_2DSceneSignalsTest, AConsumingReadAnswersTheValueOnceAndKeepsTheEntry)
{
    cIP2_2DScene scene;
    scene.SetSignal("LoadingDone", 1);
    EXPECT_EQ(scene.GetSignal("LoadingDone", true), 1);
    EXPECT_EQ(scene.GetSignal("LoadingDone", true), 0);
    EXPECT_EQ(scene.GetSignalCount(), 1u) << "the entry stays";

    scene.SetSignal("Search_Cancelled", 7);
    // The take consumes as well: the 7 gives true, and the zero it leaves behind gives false.
    EXPECT_TRUE(scene.TakeSignal("Search_Cancelled"));
    EXPECT_FALSE(scene.TakeSignal("Search_Cancelled"));
}

TEST(cIP2_2DSceneSignalsTest, APlainReadLeavesTheValueAndASetReplacesItUnderTheFirstName)
{
    cIP2_2DScene scene;
    scene.SetSignal("Browse_Cancelled", -4);
    EXPECT_EQ(scene.GetSignal("Browse_Cancelled", false), -4);
    EXPECT_EQ(scene.GetSignal("Browse_Cancelled", false), -4);
    scene.SetSignal("Browse_Cancelled", 9);
    EXPECT_EQ(scene.GetSignal("Browse_Cancelled", false), 9);
    EXPECT_STREQ(scene.GetSignalName("Browse_Cancelled"), "Browse_Cancelled");
}

TEST(cIP2_2DSceneSignalsTest, AZeroOnANewNameMakesAnEntryThatReadsZero)
{
    cIP2_2DScene scene;
    scene.SetSignal("Fresh", 0);
    EXPECT_EQ(scene.GetSignalCount(), 1u);
    EXPECT_EQ(scene.GetSignal("Fresh", false), 0);
    EXPECT_EQ(scene.GetSignal("Unknown", true), 0);
    EXPECT_EQ(scene.GetSignalCount(), 1u) << "reading an unknown name makes nothing";
}

TEST(cIP2_2DSceneSignalsTest, TheEmptyNameIsAKeyAndNullIsNone)
{
    // With no characters to mix in, the hash comes back as its starting value.
    EXPECT_EQ(cIP2_2DScene::HashSignalName(""), 5381u);
    // h = h * 33 xor c, in 64 bits: wraps rather than saturates.
    EXPECT_EQ(cIP2_2DScene::HashSignalName("a"), (5381u * 33u) ^ 'a');
    // Where char is signed, 0xff is -1 and would flip all the upper bits in the xor, hence the
    // cast. Each round adds about five bits, so forty rounds run well past 64.
    uint64_t expected = 5381;
    for (char c : std::string(40, '\xff'))
        expected = (expected * 33u) ^ static_cast<unsigned char>(c);
    EXPECT_EQ(cIP2_2DScene::HashSignalName(std::string(40, '\xff').c_str()), expected)
        << "bytes read unsigned";

    cIP2_2DScene scene;
    scene.SetSignal("", 3);
    EXPECT_EQ(scene.GetSignal("", false), 3);
    scene.SetSignal(nullptr, 5);
    // The zero and the count of 1 show that the null set neither added an entry nor fell into the
    // empty name's.
    EXPECT_EQ(scene.GetSignal(nullptr, false), 0);
    EXPECT_EQ(scene.GetSignalCount(), 1u);
    scene.ClearSignals();
    EXPECT_EQ(scene.GetSignalCount(), 0u);
    EXPECT_EQ(scene.GetSignal("", false), 0);
}
