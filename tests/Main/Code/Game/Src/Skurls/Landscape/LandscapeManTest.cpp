// The landscape manager's answers about the land: the cavern decision at initialise, the point,
// ray, ground and headroom queries in world coordinates, the landscape-coordinate walks, and its
// 12 bytes in snapshots.
#include <limits>
#include <vector>

#include "LandscapeManKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "XMath/XMathFunctions.h"

using namespace LandscapeManKit;

namespace
{
class LandscapeManTest : public Round
{
};

// The distance the map reports from a start at a pixel centre to a pixel dx, dy from it.
float Hit(float dx, float dy)
{
    // The start counts from the centre of its pixel and the target from its low corner. From (2,
    // 0) to the pixel at x 10 that is 7.5 across and 0.5 down, so about 7.517.
    return XMath::Sqrt(dx * dx + dy * dy);
}
} // namespace

// Each case draws at most one patch of land, makes a new manager and compares its answer with the
// expected one. A new manager is needed because the decision is taken only at initialise.
TEST_F(LandscapeManTest, TheCavernIsDecidedByTheWorldFileOrByThreeRaysFromTheTop)
{
    // Inside this test the enum's name hides the fixture's Land(), so managers are made through
    // the harness directly.
    enum Land
    {
        kNone,
        kUnderTop,  // ray A: the row just below the top, right of the left edge
        kLeftSide,  // ray B: down the left edge
        kRightSide, // ray C: down the right edge
    };
    struct Case
    {
        bool overridden;
        bool fileCavern;
        Land land;
        bool expected;
    };
    for (const Case& c : {
             Case{true, false, kUnderTop, false}, // the file's word stands over hitting rays
             Case{true, true, kNone, true},
             Case{false, false, kNone, false},
             Case{false, false, kUnderTop, true},
             Case{false, false, kLeftSide, true},
             Case{false, false, kRightSide, true},
             Case{false, true, kNone, true}, // the file said cavern
         })
    {
        // Land left from the case before would be hit by this case's rays.
        Map().Reset();
        // The top bound is 500, so row 499 is the one just below it, and x 900 is met only by a
        // ray that crosses nearly the whole width.
        if (c.land == kUnderTop)
            Fill(900, 499, 900, 499);
        else if (c.land == kLeftSide)
            Fill(-999, -300, -998, -300);
        else if (c.land == kRightSide)
            Fill(998, 0, 999, 0);
        WS_WorldInfo& info = WS_System::GetInstance()->GetWorldInfo();
        info.SetCavern(c.fileCavern, c.overridden);
        HuxPtr<LandscapeMan> made = harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->IsCavern(), c.expected) << int(c.land) << c.overridden << c.fileCavern;
        EXPECT_EQ(info.IsCavern(), c.expected) << "written back";
        // The decision has to agree in three places: the manager's answer, the world info and the
        // block that is saved in snapshots.
        EXPECT_EQ(made->GetBlock().cavern, c.expected ? 1 : 0);
    }
}

TEST_F(LandscapeManTest, InitialiseCopiesTheMatchsLandSwitchToTheWorld)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetLandIndestructible(true);
    MatchSpec::EndEdit();
    // The manager is first made here, after the edit has ended, because the switch is copied at
    // initialise.
    Land();
    EXPECT_TRUE(WS_System::GetInstance()->IsLandIndestructible());
    // TearDown does not put this switch back, so the test does.
    WS_System::GetInstance()->SetLandIndestructible(false);
}

TEST_F(LandscapeManTest, GroundAndHeadroomOnTheFixtureLand)
{
    // A floor with its top at y -50, a cave roof from 0 up to 20 over its middle.
    Fill(-200, -100, 200, -50);
    // The roof covers only x -50 to 50, so the queries at x 100 and 150 have open sky over the
    // floor.
    Fill(-50, 0, 50, 20);
    LandscapeMan* land = Land();
    struct Case
    {
        const char* what;
        XVector2f point;
        float range;
        float ground;
    };
    for (const Case& c : {
             // The pixel's centre (100.5, 0.5) is 0.5 across and 50.5 above the corner of the
             // floor's top pixel, so the answer is about -50.503. A start inside land gives the
             // surface row itself, exactly -50. A range of 0 still reaches the floor 50 below, so
             // it does not mean a length of nothing.
             Case{"free start drops to the floor", {100.0f, 0.0f}, 0.0f, 0.0f - Hit(0.5f, 50.5f)},
             Case{"solid start rises to the surface", {100.0f, -80.0f}, 0.0f, -50.0f},
             Case{"nothing below: the bottom", {500.0f, 0.0f}, 0.0f, -500.0f},
             Case{"out of range: the bottom", {100.0f, 0.0f}, 20.0f, -500.0f},
         })
        EXPECT_EQ(Bits(land->GetGroundHeight(c.point, c.range)), Bits(c.ground)) << c.what;

    const float underRoof = land->GetHeadroom({0.0f, -10.0f}, 100.0f);
    const float ground = land->GetGroundHeight({0.0f, -10.0f}, 100.0f);
    // The ground is about -50.503; adding 1 and rounding down gives -50, and the centre of that
    // row is -49.5. The roof's lowest row is 0, so the height is 49.5; its sign is lost when Hit
    // squares it.
    EXPECT_EQ(Bits(underRoof), Bits(Hit(0.5f, std::floor(ground + 1.0f) + 0.5f))) << "up to the roof at 0";
    EXPECT_EQ(land->GetHeadroom({0.0f, -10.0f}, 10.0f), -1.0f) << "roof beyond the length";
    EXPECT_EQ(land->GetHeadroom({0.0f, -10.0f}, 0.0f), -1.0f) << "headroom 0";
    EXPECT_EQ(land->GetHeadroom({150.0f, -10.0f}, 100.0f), -1.0f) << "open sky above";
    // The water at -40 now covers the floor at -50, so the roof that gave headroom before no
    // longer counts.
    BaseTurnStats::SetWaterLevel(false, -40.0f);
    EXPECT_EQ(land->GetHeadroom({0.0f, -10.0f}, 100.0f), -1.0f) << "ground under water";
}

TEST_F(LandscapeManTest, PointsRaysAndThickness)
{
    Fill(0, 0, 0, 0);
    Fill(10, 0, 19, 0);
    Fill(0, 30, 0, 39);
    Fill(0, 50, 0, 54);
    LandscapeMan* land = Land();
    EXPECT_TRUE(land->IsPointInLand({0.9f, 0.9f}));
    EXPECT_TRUE(land->IsPointInLand({-0.5f, 0.5f})) << "truncated toward zero";
    EXPECT_FALSE(land->IsPointInLand({-1.0f, 0.0f}));
    EXPECT_EQ(Bits(land->DistanceToLand({2.0f, 0.0f}, {1.0f, 0.0f}, 0.0f)), Bits(Hit(7.5f, 0.5f)))
        << "a length of 0 casts 10000";
    // The land is about 7.517 away, beyond a length of 5.
    EXPECT_EQ(land->DistanceToLand({2.0f, 0.0f}, {1.0f, 0.0f}, 5.0f), -1.0f);
    // Pixels 12 to 19 are solid, so the first free one is 8 further on; no half-pixel offset
    // enters here.
    EXPECT_EQ(land->DistanceToFree({12.0f, 0.0f}, {1.0f, 0.0f}, 100.0f), 8.0f);

    XVector2f end{100.0f, 0.0f};
    EXPECT_TRUE(land->RayCast({2.0f, 0.0f}, &end));
    // The target is overwritten with the start plus the distance along the ray, about 9.517. The
    // half pixel in y adds to the distance but does not bend the ray, so y stays 0.
    EXPECT_EQ(Bits(end.x), Bits(2.0f + Hit(7.5f, 0.5f)));
    EXPECT_EQ(Bits(end.y), Bits(0.0f));
    XVector2f miss{-100.0f, 0.0f};
    EXPECT_FALSE(land->RayCast({-2.0f, 0.0f}, &miss));
    EXPECT_EQ(miss.x, -100.0f) << "untouched";

    // Column x 0 from y 1 up: air to 30, land 30..39, air, land 50..54.
    float top = 0.0f;
    const float thick = land->GetLandThicknessAbove({0.0f, 1.0f}, &top, -1.0f);
    // The blocks are 10 and 5 pixels thick, so neither alone could pass 14: the land beyond the
    // air gap counts too.
    EXPECT_GT(thick, 14.0f);
    EXPECT_GT(top, 54.0f);
    EXPECT_LT(top, 57.0f);
    EXPECT_EQ(land->GetLandThicknessAbove({0.0f, 1.0f}, &top, 10.0f), 0.0f) << "no land within 10";
    // With no land found, the top is the start's own height.
    EXPECT_EQ(top, 1.0f);
    EXPECT_EQ(land->GetLandThicknessAbove({0.0f, 1.0f}, &top, std::numeric_limits<float>::max()), thick)
        << "a length far past the world ends at the same answer";
}

TEST_F(LandscapeManTest, LandscapeWalksStepAndTrace)
{
    // World (10, -5) is landscape (10, 5).
    Fill(10, -5, 10, -5);
    LandscapeMan* land = Land();
    EXPECT_TRUE(land->IsLandAt(10, 5));
    // Landscape y -5 is world y 5, where nothing was drawn.
    EXPECT_FALSE(land->IsLandAt(10, -5));
    int32_t x = -1, y = -1;
    EXPECT_EQ(land->StepToLand(20, &x, &y, 0.0f, 5.0f, 1.0f, 0.0f), 10);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(land->StepToLand(9, &x, &y, 0.0f, 5.0f, 1.0f, 0.0f), -1) << "count + 1 points: 0..9";
    EXPECT_EQ(land->StepToLand(10, nullptr, nullptr, 0.0f, 5.0f, 1.0f, 0.0f), 10);
    // A count of -1 tests no point at all, although this start is on the land.
    EXPECT_EQ(land->StepToLand(-1, &x, &y, 10.0f, 5.0f, 0.0f, 0.0f), -1);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        XVector2f start, step;
        float maximum;
        float expected;
    };
    for (const Case& c : {
             // The maximum is a squared distance: land 10 away needs 100, so 400 finds it and 99
             // does not. The start is tested before the step is looked at, so a start on land
             // answers 0 even with a zero step or an infinite maximum.
             Case{"met", {0.0f, 5.0f}, {1.0f, 0.0f}, 400.0f, 10.0f},
             Case{"beyond the maximum", {0.0f, 5.0f}, {1.0f, 0.0f}, 99.0f, -1.0f},
             Case{"start on land", {10.0f, 5.0f}, {0.0f, 0.0f}, 0.0f, 0.0f},
             Case{"zero step", {0.0f, 5.0f}, {0.0f, 0.0f}, 400.0f, -1.0f},
             Case{"NaN step", {0.0f, 5.0f}, {nan, 0.0f}, 400.0f, -1.0f},
             Case{"infinite step", {0.0f, 5.0f}, {inf, 0.0f}, 400.0f, -1.0f},
             Case{"NaN maximum", {0.0f, 5.0f}, {1.0f, 0.0f}, nan, -1.0f},
             Case{"infinite maximum, start on land", {10.0f, 5.0f}, {1.0f, 0.0f}, inf, 0.0f},
             Case{"a step too small to move", {1e30f, 5.0f}, {1.0f, 0.0f}, 1e30f, -1.0f},
         })
        EXPECT_EQ(land->TraceLand(c.start, c.step, c.maximum), c.expected) << c.what;
    // The pixel at x 10 is still in the map, but the right bound is now 5.
    SetWorld({-1000.0f, 500.0f, 5.0f, -500.0f}, 100.0f);
    EXPECT_EQ(land->TraceLand({0.0f, 5.0f}, {1.0f, 0.0f}, 400.0f), -1.0f) << "land outside the bounds is skipped";
}

TEST_F(LandscapeManTest, BoundsDrowningLineAndTheManagersSlots)
{
    LandscapeMan* land = Land();
    float bounds[4];
    land->GetWorldBounds(bounds);
    EXPECT_EQ(bounds[0], -1000.0f);
    EXPECT_EQ(bounds[1], 500.0f);
    EXPECT_EQ(bounds[2], 1000.0f);
    EXPECT_EQ(bounds[3], -500.0f);
    // The line lies the floor depth of 100 below the bottom bound of -500; the true form gives the
    // same line in landscape coordinates, where y runs down.
    EXPECT_EQ(LandscapeMan::GetDrowningLine(false), -600.0f);
    EXPECT_EQ(LandscapeMan::GetDrowningLine(true), 600.0f);
    EXPECT_EQ(land->GetRunState(), 3);
    EXPECT_EQ(Bits(land->Update(0.0f)), Bits(1.0f / 60.0f));
    EXPECT_EQ(land->RenderUpdate(0.0f), 0.0f);
    EXPECT_EQ(LandscapeMan::Get(), land);
}

TEST_F(LandscapeManTest, TheSnapshotCarriesTwelveBytesWithTheCavernByte)
{
    Fill(900, 499, 900, 499);
    // SetUp fixed the cavern flag, which would keep the rays from being cast, so the flag is
    // released before the manager is made.
    WS_System::GetInstance()->GetWorldInfo().SetCavern(false, false);
    LandscapeMan* land = Land();
    ASSERT_TRUE(land->IsCavern());
    // The first manager wrote its cavern back to the world info and the land is still there, so
    // the flag is fixed at false to get a manager that differs.
    WS_System::GetInstance()->GetWorldInfo().SetCavern(false, true);
    HuxPtr<LandscapeMan> plain = harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    ASSERT_FALSE(plain->IsCavern());
    const uint32_t size = land->GetSnapshotSize(0);
    EXPECT_EQ(size, plain->GetSnapshotSize(0));
    // The filler is not zero, so each zero expected below must have been written by the save.
    std::vector<uint8_t> bytes(size, 0xAB);
    ASSERT_EQ(land->SaveSnapshot(bytes.data()), size);
    const uint8_t own[12] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), own, 12), 0);
    EXPECT_NE(land->GetSnapshotChecksum(), plain->GetSnapshotChecksum());
    // The loaded cavern byte replaces what the second manager decided at initialise, and its
    // checksum then matches the first one's.
    EXPECT_EQ(plain->LoadSnapshot(bytes.data()), size);
    EXPECT_TRUE(plain->IsCavern());
    EXPECT_EQ(land->GetSnapshotChecksum(), plain->GetSnapshotChecksum());
    EXPECT_STREQ(land->GetSnapshotFieldName(8), "LandscapeMan");
}
