// The land trace gives, bit for bit, the answers of the plain walk that tests every stepped point
// through IsLandAt: over a scattered land that reaches the map's edges and word boundaries, for
// starts inside, outside and on the bounds, many directions, step lengths and maxima; with and
// without the masks service, with bounds inside, equal to and larger than the map, and with
// collidable engine objects, which the land's point test counts as solid.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "../Physics/FixtureLand.h"
#include "LandscapeManKit.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Main/Code/Shared/WorldSystem/Collision/CollidableObjectKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XMath/XMathFunctions.h"

using namespace LandscapeManKit;

namespace
{
// More steps than any case here takes; a walk that needs them has hung.
constexpr uint32_t kStepLimit = 1u << 22;

// The trace as first written: every stepped point inside the bounds asks IsLandAt.
float PlainTrace(const LandscapeMan& land, const XVector2f& start, const XVector2f& step, float maximumSquared)
{
    const WS_Rect b = WS_System::GetInstance()->GetWorldBounds();
    const bool walks = std::isfinite(step.x) && std::isfinite(step.y) && (step.x != 0.0f || step.y != 0.0f) &&
                       std::isfinite(maximumSquared);
    XVector2f at = start;
    for (uint32_t n = 0; n < kStepLimit; ++n)
    {
        const float ex = at.x - start.x;
        const float ey = at.y - start.y;
        const float dSquared = ex * ex + ey * ey;
        if (dSquared > maximumSquared)
            return -1.0f;
        const bool inside = at.x >= b.left && at.x <= b.right && -at.y >= b.bottom && -at.y <= b.top;
        if (inside && land.IsLandAt(TruncateToInt(at.x), TruncateToInt(at.y)))
            return XMath::Sqrt(dSquared);
        const XVector2f next{at.x + step.x, at.y + step.y};
        if (!walks || (next.x == at.x && next.y == at.y))
            return -1.0f;
        at = next;
    }
    ADD_FAILURE() << "the plain walk did not end";
    return -2.0f;
}

// A small generator of its own, so the land is the same on every run.
struct Lcg
{
    uint32_t state;
    int32_t Next(int32_t low, int32_t high)
    {
        state = state * 1664525u + 1013904223u;
        return low + int32_t((state >> 8) % uint32_t(high - low + 1));
    }
};

// Scattered blocks over the whole map, single pixels on its four edges and on both sides of
// word and byte boundaries, and pixels on the edges of the bounds the cases use.
void ScatterLand()
{
    Lcg lcg{12345u};
    for (int i = 0; i < 1500; ++i)
    {
        const int32_t x = lcg.Next(-4096, 4095);
        const int32_t y = lcg.Next(-2048, 2047);
        Fill(x, y, std::min(x + lcg.Next(0, 30), 4095), std::min(y + lcg.Next(0, 30), 2047));
    }
    for (int32_t i = -2048; i < 2048; i += 97)
    {
        Fill(-4096, i, -4096, i);
        Fill(4095, i + 13, 4095, i + 13);
    }
    for (int32_t i = -4096; i < 4096; i += 131)
    {
        Fill(i, -2048, i, -2048);
        Fill(i + 7, 2047, i + 7, 2047);
    }
    for (const int32_t x : {-33, -32, -31, -1, 0, 31, 32, 63, 64, 7, 8})
        Fill(x, 40, x, 40);
    Fill(-1000, 0, -1000, 0);
    Fill(1000, 0, 1000, 0);
    Fill(0, 500, 0, 500);
    Fill(0, -500, 0, -500);
    Fill(-301, 10, -300, 10);
    Fill(299, -100, 299, -100);
}

struct Counts
{
    uint32_t hits = 0;
    uint32_t misses = 0;
};

// Every start, direction, step length and maximum, traced both ways and compared by bits.
void CompareWalks(const LandscapeMan& land, const char* what, Counts* counts)
{
    const std::vector<XVector2f> starts = {
        {0.5f, -0.5f},      {-999.25f, 499.75f}, {1000.0f, -500.0f}, {-1200.0f, 30.0f}, {1500.0f, -700.0f},
        {12.75f, 600.0f},   {-4100.0f, 0.0f},    {4095.5f, 2047.5f}, {-3000.3f, -1800.6f}, {2500.0f, 1500.0f},
        {-300.5f, -200.25f}, {33.0f, 39.5f},
    };
    // Landscape directions (y down), unit or near it, with the axes and both diagonals.
    std::vector<XVector2f> directions = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}};
    for (int i = 0; i < 12; ++i)
    {
        const float angle = 0.2617994f * float(i) + 0.1f;
        directions.push_back({XMath::Cos(angle), XMath::Sin(angle)});
    }
    for (const XVector2f& start : starts)
        for (const XVector2f& direction : directions)
            for (const float length : {1.0f, 0.37f, 2.5f, 7.0f})
                for (const float range : {0.0f, 40.0f, 2500.0f})
                {
                    const XVector2f step{direction.x * length, direction.y * length};
                    const float maximum = range * range;
                    const float expected = PlainTrace(land, start, step, maximum);
                    const float got = land.TraceLand(start, step, maximum);
                    ASSERT_EQ(Bits(got), Bits(expected))
                        << what << ": start (" << start.x << ", " << start.y << ") step (" << step.x << ", " << step.y
                        << ") range " << range << ": " << got << " against " << expected;
                    (expected >= 0.0f ? counts->hits : counts->misses) += 1;
                }
}

class LandscapeManTraceTest : public Round
{
protected:
    void TearDown() override
    {
        Map().SetCollidableObjects(WS_System::GetInstance()->GetRunTimeSceneGraph());
        Round::TearDown();
    }
    // Each bounds the cases take: inside the map, fractional, the map's own and wider than it.
    void CompareOverBounds(const char* what, Counts* counts)
    {
        for (const WS_Rect& bounds : {WS_Rect{-1000.0f, 500.0f, 1000.0f, -500.0f},
                                      WS_Rect{-300.5f, 200.25f, 299.75f, -100.5f},
                                      WS_Rect{-4096.0f, 2048.0f, 4096.0f, -2048.0f},
                                      WS_Rect{-5000.0f, 3000.0f, 5000.0f, -3000.0f}})
        {
            SetWorld(bounds, 100.0f);
            CompareWalks(*Land(), what, counts);
            if (HasFatalFailure())
                return;
        }
    }
    // A collidable engine object from (left, top) to (right, bottom), world coordinates.
    WS_RSGNodeHUXObject* Object(float left, float top, float right, float bottom)
    {
        return CollidableObjectKit::Add(*runtime, left, top, right, bottom);
    }

    std::unique_ptr<WS_RunTimeSceneGraph> runtime;
};
} // namespace

TEST_F(LandscapeManTraceTest, TheTraceAnswersAsThePlainWalkOverTheWorldsMap)
{
    ASSERT_EQ(CollisionMasks::GetInstance(), nullptr) << "before the masks are built";
    ScatterLand();
    Counts counts;
    CompareOverBounds("no masks", &counts);
    EXPECT_GT(counts.hits, 1000u) << "the cases meet land often";
    EXPECT_GT(counts.misses, 1000u) << "and miss it often";
}

TEST_F(LandscapeManTraceTest, TheTraceAnswersAsThePlainWalkThroughTheLandMask)
{
    FixtureLand::Scene scene;
    const CollisionMask* mask = scene.masks->GetMask(kMaskId_Land);
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->GetKind(), kCollisionMask_Landscape);
    ScatterLand();
    Counts counts;
    CompareOverBounds("land mask", &counts);
    EXPECT_GT(counts.hits, 1000u);
}

TEST_F(LandscapeManTraceTest, CollidableObjectsAreLandToTheTrace)
{
    // The node types are numbered by the type registry.
    ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
    runtime = std::make_unique<WS_RunTimeSceneGraph>();
    Map().SetCollidableObjects(runtime.get());
    ScatterLand();
    // In open air right of the middle, over scattered land to the left, and a destroyed one
    // that no point test sees.
    Object(200.0f, 20.0f, 260.0f, -20.0f);
    Object(-700.0f, 300.0f, -400.0f, 100.0f);
    Object(-100.0f, -300.0f, 100.0f, -340.0f)->SetDestroyed(true);
    ASSERT_EQ(runtime->GetCollidableCount(), 3u);
    LandscapeMan* land = Land();
    // Straight right along landscape y 0 from x 0: the object's left edge at world x 200.
    EXPECT_EQ(land->TraceLand({0.0f, 0.0f}, {1.0f, 0.0f}, 1e6f), 200.0f);
    EXPECT_EQ(land->TraceLand({0.0f, 320.0f}, {0.0f, -1.0f}, 1e6f), PlainTrace(*land, {0.0f, 320.0f}, {0.0f, -1.0f}, 1e6f))
        << "the destroyed object is not land";
    Counts counts;
    CompareOverBounds("collidable objects", &counts);
    for (const XVector2f& start : {XVector2f{0.0f, 0.0f}, XVector2f{-550.0f, -350.0f}})
        for (const XVector2f& step : {XVector2f{1.0f, 0.0f}, XVector2f{-0.8f, 0.6f}, XVector2f{0.0f, 1.0f}})
            EXPECT_EQ(Bits(land->TraceLand(start, step, 4e6f)), Bits(PlainTrace(*land, start, step, 4e6f)));
}

TEST_F(LandscapeManTraceTest, AWalkThatLeavesTheWorldEndsAsTheLongWalkWould)
{
    Fill(-1000, 0, -1000, 0);
    LandscapeMan* land = Land();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        XVector2f start, step;
        float maximum;
    };
    for (const Case& c : {
             Case{"right out of the world, a maximum far past it", {0.0f, 0.0f}, {1.0f, 0.0f}, 1e12f},
             Case{"left onto the land at the edge", {0.0f, 0.0f}, {-1.0f, 0.0f}, 1e12f},
             Case{"starting past the edge and stepping back in", {1200.0f, 0.0f}, {-1.0f, 0.0f}, 1e12f},
             Case{"past the bottom, stepping down", {0.0f, 600.0f}, {0.0f, 1.0f}, 1e12f},
             Case{"past the top, stepping sideways", {0.0f, -600.0f}, {1.0f, 0.0f}, 1e8f},
             Case{"an infinite start stepping toward the world", {inf, 0.0f}, {-1.0f, 0.0f}, 1e8f},
             Case{"on land with no step", {-1000.0f, 0.0f}, {0.0f, 0.0f}, 0.0f},
         })
        EXPECT_EQ(Bits(land->TraceLand(c.start, c.step, c.maximum)),
                  Bits(PlainTrace(*land, c.start, c.step, c.maximum)))
            << c.what;
    // A NaN start never passed the maximum nor stopped moving: it met nothing.
    EXPECT_EQ(land->TraceLand({nan, 0.0f}, {1.0f, 0.0f}, 1e6f), -1.0f);
    EXPECT_EQ(land->TraceLand({0.0f, nan}, {0.0f, 1.0f}, 1e6f), -1.0f);
}
