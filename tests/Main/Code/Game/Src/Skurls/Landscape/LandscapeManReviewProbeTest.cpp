// Second reads of the placement search: the spacing radius lowered pass by pass by the thing's
// width, and a box too low to be blocked.
#include "LandscapeManKit.h"

using namespace LandscapeManKit;

namespace
{
constexpr uint32_t kSeed = 7;

class LandscapeManReviewProbeTest : public Round
{
protected:
    // The floor most tests stand on: land up to y -100 across the world.
    static void Floor() { Fill(-1000, -500, 1000, -100); }
    bool Find(PlacementRequest& request)
    {
        LogicalRandom::Seed(kSeed);
        XVector2f found{};
        uint8_t open = 0;
        return Land()->FindPlacement(request, &found, &open, "Test", nullptr);
    }
};
} // namespace

TEST_F(LandscapeManReviewProbeTest, EachFailedPassLowersTheSpacingByTheWidthDownToTheSmallest)
{
    // No land: every candidate fails at the surface after its two draws, one candidate a pass.
    struct Row
    {
        float width;
        float spacing;
        float smallest;
        uint32_t passes;
    };
    for (const Row& row : {
             Row{20.0f, 50.0f, 5.0f, 4},  // 50, 30, 10, 5
             Row{0.5f, 3.0f, 0.0f, 4},    // under a pixel wide: by 1, 3, 2, 1, 0
             Row{10.0f, 5.0f, 5.0f, 1},   // already the smallest
             Row{10.0f, 3.0f, 7.0f, 1},   // below the smallest
             Row{10.0f, -1.0f, -1.0f, 1}, // the defaults
         })
    {
        PlacementRequest request;
        request.Size[0] = row.width;
        request.SpacingRadius = row.spacing;
        request.MinSpacingRadius = row.smallest;
        request.TriesPerRadius = 0;
        EXPECT_FALSE(Find(request));
        EXPECT_TRUE(DrewExactly(kSeed, 2 * row.passes))
            << row.width << " " << row.spacing << " " << row.smallest;
    }
}

TEST_F(LandscapeManReviewProbeTest, ABoxLessThanAPixelHighNeverSettles)
{
    Floor();
    PlacementRequest request;
    request.Size[1] = 0.5f;
    EXPECT_FALSE(Find(request));
    EXPECT_TRUE(DrewExactly(kSeed, 202));
    request.Size[1] = 1.0f;
    EXPECT_TRUE(Find(request));
}
