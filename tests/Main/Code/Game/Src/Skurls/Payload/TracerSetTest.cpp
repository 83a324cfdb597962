// The bullet tracers: a full pool drops new streaks, buckshot without a count adds none and one
// with a huge count stops at the pool, a streak longer than its range is drawn once from start
// to end and retired, a still streak stays until its head reaches the end, the buckshot fan is
// mirrored for shots to the left, a simulation shows nothing, and without a hook every streak is
// a line of the render manager's on the game's middle geometry pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Payload/TracerSet.h"
#include "TracerSetKit.h"
#include "XRender/XMetalRenderManager.h"

namespace
{
using TracerSetKit::DrawRig;
using TracerSetKit::Drawn;
using TracerSetKit::Look;

// Each row of the table runs on its own set: added is the number of AddTracer calls, active the
// number of live slots expected afterwards.
TEST(TracerSetTest, AFullPoolDropsTheNextTracerAndBuckshotWithoutACountAddsNone)
{
    struct Case
    {
        const char* keys;
        int added;
        uint32_t active;
    };
    // A plain tracer takes one slot and a buckshot call takes BuckNo of them. 65 plain calls
    // therefore leave 64 live, the last one being dropped, 3 calls of 0 pellets leave none, and 2
    // calls of 5 pellets leave 10.
    for (const Case& c : {Case{"TracerSpeed = 1; TracerLength = 1;", 65, 64u},
                          Case{"BuckFire = true; BuckNo = 0; TracerSpeed = 1;", 3, 0u},
                          Case{"BuckFire = true; BuckNo = 5; Spread = 10; TracerSpeed = 1;", 2, 10u},
                          // A count far past the pool fills it and stops there.
                          Case{"BuckFire = true; BuckNo = 2000000000; Spread = 10; TracerSpeed = 1;", 1, 64u}})
    {
        TracerSet set;
        HuxPtr<HuxScript::Datum> look = Look(c.keys);
        set.Load(look.Get());
        // No Update runs between the calls, so no streak can retire and the count shows only what
        // adding did.
        for (int i = 0; i < c.added; ++i)
            set.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
        EXPECT_EQ(set.GetActiveCount(), c.active) << c.keys;
    }
}

TEST(TracerSetTest, AStreakLongerThanItsRangeIsDrawnOnceFromStartToEnd)
{
    DrawRig rig;
    TracerSet set;
    // The range from (10, 20) to (40, 60) is 50 (a 30-40-50 triangle), so a length of 500 has to
    // be cut down to the end point.
    HuxPtr<HuxScript::Datum> look = Look("TracerSpeed = 5; TracerLength = 500; TracerThickness = 2;");
    set.Load(look.Get());
    set.AddTracer({10.0f, 20.0f}, {40.0f, 60.0f});
    set.Update();
    // The second update must add no line: the first one has already drawn the streak and given its
    // slot back.
    set.Update();
    ASSERT_EQ(rig.drawn.lines.size(), 1u);
    const TracerSet::Line& line = rig.drawn.lines[0];
    EXPECT_EQ(line.from[0], 10.0f);
    EXPECT_EQ(line.from[1], 20.0f);
    // The end is compared with float rounding allowed, while the start must come back exactly as
    // it was passed in.
    EXPECT_FLOAT_EQ(line.to[0], 40.0f);
    EXPECT_FLOAT_EQ(line.to[1], 60.0f);
    EXPECT_EQ(line.from[2], TracerSet::kZ);
    EXPECT_EQ(line.thickness, 2.0f);
    EXPECT_EQ(set.GetActiveCount(), 0u);
}

TEST(TracerSetTest, AStillStreakIsDrawnFromTheStartUntilItsHeadReachesTheEnd)
{
    struct Case
    {
        const char* keys;
        size_t drawn;     // lines in five updates
        uint32_t active;  // live after them
        float headX;      // of the last line
    };
    // With a range of 100, a length of 30 keeps the head at 30 for ever, so all five updates draw
    // it. A length of 100 puts the head on the end at once: one line, then retired. A length of 0
    // still draws a line, from the start to the start.
    const Case cases[] = {{"TracerSpeed = 0; TracerLength = 30;", 5, 1u, 30.0f},
                          {"TracerSpeed = 0; TracerLength = 100;", 1, 0u, 100.0f},
                          {"TracerSpeed = 0; TracerLength = 0;", 5, 1u, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        DrawRig rig;
        TracerSet set;
        HuxPtr<HuxScript::Datum> look = Look(c.keys);
        set.Load(look.Get());
        set.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
        for (int i = 0; i < 5; ++i)
            set.Update();
        // This has to stop the test on a mismatch, because lines.back() below needs at least one
        // line.
        ASSERT_EQ(rig.drawn.lines.size(), c.drawn);
        for (const TracerSet::Line& line : rig.drawn.lines)
            EXPECT_EQ(line.from[0], 0.0f) << "the tail never leaves the start";
        EXPECT_EQ(rig.drawn.lines.back().to[0], c.headX);
        EXPECT_EQ(set.GetActiveCount(), c.active);
        // With speed 0 and the head short of the end, further updates would not retire the streak,
        // so Clear is what frees it. In the second case the set is already empty and Clear must
        // leave it so.
        set.Clear();
        EXPECT_EQ(set.GetActiveCount(), 0u) << "until the set is cleared";
    }
}

TEST(TracerSetTest, ASimulationAddsAndDrawsNothing)
{
    DrawRig rig;
    TracerSet set;
    HuxPtr<HuxScript::Datum> look = Look("TracerSpeed = 1; TracerLength = 10;");
    set.Load(look.Get());
    {
        // The scope object marks a simulation until the closing brace, so the brace decides which
        // calls count as simulated.
        SimulationScope simulated;
        set.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
    }
    // Counted after the scope has ended, which shows that the tracer was refused and not merely
    // hidden during the simulation.
    EXPECT_EQ(set.GetActiveCount(), 0u);
    // A real streak is needed for the second half, so that the simulated update has something it
    // could wrongly draw or advance.
    set.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
    {
        SimulationScope simulated;
        set.Update();
    }
    EXPECT_TRUE(rig.drawn.lines.empty());
    EXPECT_EQ(set.GetSlot(0).updates, 0) << "not advanced either";
    // The first real update draws the streak, so the simulated one neither used it up nor
    // disturbed it.
    set.Update();
    EXPECT_EQ(rig.drawn.lines.size(), 1u);
}

TEST(TracerSetTest, TheBuckshotFanRunsAcrossTheShotAndIsMirroredForShotsToTheLeft)
{
    // Spread 20 over 4 pellets gives steps of 5 from minus half the spread. The fan therefore ends
    // at 5 and has no pellet at 10, which makes it uneven about the aim and lets the test tell a
    // mirrored fan from a rotated one.
    HuxPtr<HuxScript::Datum> look = Look("BuckFire = true; BuckNo = 4; Spread = 20; TracerSpeed = 1;");
    TracerSet right;
    TracerSet left;
    right.Load(look.Get());
    left.Load(look.Get());
    right.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
    left.AddTracer({0.0f, 0.0f}, {-100.0f, 0.0f});
    ASSERT_EQ(right.GetActiveCount(), 4u);
    ASSERT_EQ(left.GetActiveCount(), 4u);
    // Offsets -10, -5, 0 and 5 across the shot, on the same side whichever way it goes.
    const float offsets[4] = {-10.0f, -5.0f, 0.0f, 5.0f};
    for (uint32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const TracerSet::Slot& r = right.GetSlot(i);
        const TracerSet::Slot& l = left.GetSlot(i);
        // The direction is a unit vector towards the fanned point: for offset -10 the length is
        // about 100.5, giving roughly (0.995, -0.0995).
        const float length = std::sqrt(100.0f * 100.0f + offsets[i] * offsets[i]);
        EXPECT_FLOAT_EQ(r.direction.x, 100.0f / length);
        EXPECT_FLOAT_EQ(r.direction.y, offsets[i] / length);
        EXPECT_EQ(l.direction.x, -r.direction.x) << "mirrored";
        EXPECT_EQ(l.direction.y, r.direction.y);
        // The path to the outermost fanned point is about 100.5 long, but the range stays 100, so
        // that pellet ends slightly short of it.
        EXPECT_EQ(r.range, 100.0f) << "the unfanned range";
        EXPECT_EQ(l.range, 100.0f);
    }
}

// A render manager that keeps the lines drawn on it.
class LineRecorder : public XMetalRenderManager
{
public:
    struct Drawn
    {
        std::string layer;
        float from[3], to[3], colour[4], width;
    };
    void DrawDebugLine(const char* layer, const float* from, const float* to, const float* colour,
                       float width) override
    {
        // A null layer is stored as an empty string, since building a std::string from a null
        // pointer is undefined. The coordinates and colour are copied because the caller's arrays
        // need not outlive the call.
        Drawn d{layer != nullptr ? layer : "", {}, {}, {}, width};
        std::copy(from, from + 3, d.from);
        std::copy(to, to + 3, d.to);
        std::copy(colour, colour + 4, d.colour);
        lines.push_back(d);
    }
    std::vector<Drawn> lines;
};

TEST(TracerSetTest, WithoutAHookEachStreakIsALineOfTheRenderManagersOnTheMiddleGeometryPassAtDepth20)
{
    // The checks below rely on the recorder becoming the global manager when it is built, so no
    // other one may be registered at this point.
    ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr) << "a manager of another test is still alive";
    HuxPtr<LineRecorder> renderer(new LineRecorder);
    ASSERT_EQ(XMetalRenderManager::GetInstance(), renderer.Get());
    TracerSet set;
    HuxPtr<HuxScript::Datum> look =
        Look("TracerSpeed = 10; TracerLength = 25; TracerThickness = 3; TracerColour = { x = 1; y = 0.5; z = 0.25; w = 1; }");
    set.Load(look.Get());
    set.AddTracer({10.0f, 20.0f}, {10.0f, 120.0f});
    // The first update draws y 20 to 45 and then moves the tail on by the speed of 10, so the
    // second draws 30 to 55.
    set.Update();
    set.Update();
    ASSERT_EQ(renderer->lines.size(), 2u);
    const LineRecorder::Drawn& second = renderer->lines[1];
    EXPECT_EQ(second.layer, "FWDP_Transparent:WS_RenderGeometry_GameMID");
    EXPECT_EQ(second.from[1], 30.0f) << "the tail a speed on";
    EXPECT_EQ(second.to[1], 55.0f) << "the head a length ahead";
    EXPECT_EQ(second.from[2], 20.0f);
    EXPECT_EQ(second.to[2], 20.0f);
    EXPECT_EQ(second.width, 3.0f);
    EXPECT_EQ(second.colour[1], 0.5f);
    // Dropping the only reference destroys the recorder, and the global instance must go back to
    // null with it.
    renderer.Reset();
    EXPECT_EQ(XMetalRenderManager::GetInstance(), nullptr);
    // The streak is still live here, its tail at 40 of a path that ends at 120, so this update has
    // a line to draw and no manager to draw it on. It must get through without one.
    set.Update();
}
} // namespace
