// The focus candidates' order: a strict weak order, so a sort of many equal keys is sound and
// gives one order however the candidates came.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ui/Items/IP2_FocusOrder.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr int kCandidates = 199;
} // namespace

TEST(IP2_FocusOrderTest, ManyCandidatesOfOneHeightSortSoundlyToOneOrder)
{
    cIP2_2DScene active, background;
    std::vector<cIP2_2DP> items(kCandidates);
    std::vector<const cIP2_2DP*> order;
    for (int i = 0; i < kCandidates; ++i)
    {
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
        EXPECT_FALSE(before(first[i + 1], first[i])) << i;
    }
    // The active scene's items come first, then the other scene's, each by index.
    const auto firstOther = std::find_if(first.begin(), first.end(),
                                         [&active](const cIP2_2DP* p) { return p != nullptr && p->GetScene() != &active; });
    EXPECT_EQ(firstOther - first.begin(), kCandidates - (kCandidates + 2) / 3);
    EXPECT_EQ(first[0], &items[1]);
}
