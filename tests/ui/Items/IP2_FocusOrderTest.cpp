// The focus candidates' order: a strict weak order, so a sort of many equal keys is sound and
// gives one order however the candidates came.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include "ui/Items/IP2_FocusOrder.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// Checks two ways of ordering focus candidates. The first test sorts items of one height, and a
// null, from two different shuffles with IP2_FocusCandidateBefore and expects one consistent
// result. The second builds lists of IP2_FocusKey and expects IP2_SortFocusKeys to agree, place by
// place, with std::sort over IP2_FocusKeyBefore. The random generators have fixed seeds, so a
// failing order can be produced again.
constexpr int kCandidates = 199;
} // namespace

TEST(IP2_FocusOrderTest, ManyCandidatesOfOneHeightSortSoundlyToOneOrder)
{
    cIP2_2DScene active, background;
    std::vector<cIP2_2DP> items(kCandidates);
    std::vector<const cIP2_2DP*> order;
    for (int i = 0; i < kCandidates; ++i)
    {
        // The low 16 bits hold the item's index, here i + 1, so no two items tie and the order is
        // fully determined.
        items[i].SetID((7001u << 16) | uint32_t(i + 1));
        (i % 3 == 0 ? background : active).AddItem(&items[i]);
        order.push_back(&items[i]);
    }
    order.push_back(nullptr);
    const auto before = [&active](const cIP2_2DP* a, const cIP2_2DP* b)
    { return IP2_FocusCandidateBefore(a, b, &active); };

    std::vector<std::vector<const cIP2_2DP*>> sorted;
    for (unsigned seed : {1u, 2u})
    {
        std::vector<const cIP2_2DP*> copy = order;
        std::shuffle(copy.begin(), copy.end(), std::mt19937(seed));
        std::sort(copy.begin(), copy.end(), before);
        sorted.push_back(copy);
    }
    EXPECT_EQ(sorted[0], sorted[1]) << "the same candidates, the same order";
    const std::vector<const cIP2_2DP*>& first = sorted[0];
    EXPECT_EQ(first.back(), nullptr) << "a null entry goes last";
    for (size_t i = 0; i + 1 < first.size(); ++i)
    {
        EXPECT_FALSE(before(first[i], first[i])) << "nothing comes before itself";
        // A later neighbour must not compare before an earlier one, which would show an
        // inconsistent comparison.
        EXPECT_FALSE(before(first[i + 1], first[i])) << i;
    }
    // The active scene's items come first, then the other scene's, each by index.
    const auto firstOther = std::find_if(first.begin(), first.end(),
                                         [&active](const cIP2_2DP* p) { return p != nullptr && p->GetScene() != &active; });
    // Every third item, starting with item 0, is in the background scene: (199 + 2) / 3 = 67 of
    // them, so the first one stands at place 132.
    EXPECT_EQ(firstOther - first.begin(), kCandidates - (kCandidates + 2) / 3);
    // Item 0 belongs to the background scene, so item 1 has the lowest index in the active one.
    EXPECT_EQ(first[0], &items[1]);
}

TEST(IP2_FocusOrderTest, TheSortOfPackedKeysGivesTheComparisonsOrder)
{
    std::vector<cIP2_2DP> items(300);
    std::vector<cIP2_2DScene> scenes(70);
    // These values are awkward for a key packed from a float's bits: the two zeros are equal but
    // differ in bits, NaN compares false with everything, and 1e-40 is denormal.
    const float heights[] = {0.0f, -0.0f, 1.5f, -1.5f, 100.0f, -100.0f, 1e30f, -1e30f, INFINITY, -INFINITY, std::nanf(""),
                             1e-40f, -1e-40f};
    struct Case
    {
        const char* what;
        size_t count;
        size_t sceneCount;
        bool sharedIndices; // several items of one scene with one index (lent items): the addresses decide
    };
    const Case cases[] = {
        {"199 keys, two scenes", 199, 2, false},
        {"keys alike but for their items", 199, 2, true},
        {"more scenes than the packing holds", 199, 70, false},
        {"more keys than the packing holds", 300, 3, false},
        {"one key", 1, 1, false},
        {"none", 0, 1, false},
    };
    std::mt19937 random(7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<IP2_FocusKey> keys(c.count);
        for (size_t i = 0; i < c.count; ++i)
        {
            IP2_FocusKey& key = keys[i];
            // This leaves the key as constructed, at places 5, 42, 79 and so on: six null entries
            // among 199 keys.
            if (i % 37 == 5)
                continue; // a null entry
            key.item = &items[i];
            key.scene = &scenes[random() % c.sceneCount];
            key.y = heights[random() % std::size(heights)];
            // With shared indices, two scenes, 13 heights and 3 indices give at most 78
            // combinations for 193 items, so some keys must differ by item alone.
            key.index = c.sharedIndices ? uint32_t(random() % 3) : uint32_t(random() % 0x10000u);
            // The flag is derived from the scene, so keys of one scene cannot disagree about being
            // active.
            key.active = key.scene == &scenes[0];
        }
        std::shuffle(keys.begin(), keys.end(), random);
        std::vector<IP2_FocusKey> expected = keys;
        std::sort(expected.begin(), expected.end(), [](const IP2_FocusKey& a, const IP2_FocusKey& b) { return IP2_FocusKeyBefore(a, b); });
        std::vector<IP2_FocusKey> sorted;
        std::vector<uint64_t> scratch;
        IP2_SortFocusKeys(keys, &sorted, &scratch);
        ASSERT_EQ(sorted.size(), expected.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            EXPECT_TRUE(IP2_SameFocusKey(sorted[i], expected[i])) << "place " << i;
    }
}
