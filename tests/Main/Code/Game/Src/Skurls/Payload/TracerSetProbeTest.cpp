// The bullet tracers where a shot or a look pushes them: their variation never touches the
// simulation's generator yet stays within half the variation either way, and a shot whose end
// point is not a finite number takes no slot (it would never reach its end and never retire).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Payload/TracerSet.h"
#include "TracerSetKit.h"
#include "XApp/LogicalRandom.h"

namespace
{
using TracerSetKit::DrawRig;
using TracerSetKit::Drawn;
using TracerSetKit::Look;

TEST(TracerSetProbeTest, VariationComesFromTheUnsyncedStreamAndStaysWithinHalfEitherWay)
{
    DrawRig rig;
    TracerSet set;
    // Each variation is a full width, so a value may move by half of it either way: a speed of 10
    // with variation 4 lies between 8 and 12.
    HuxPtr<HuxScript::Datum> look =
        Look("TracerSpeed = 10; TracerSpeedVariation = 4; TracerLength = 5; TracerLengthVariation = 2; "
             "TracerThickness = 3; TracerThicknessVariation = 2; "
             "TracerColour = { x = 0.5; y = 0.5; z = 0.5; w = 1; } "
             "TracerColourVariation = { x = 0.4; y = 0.4; z = 0.4; w = 0; } "
             "BuckFire = true; BuckNo = 8; Spread = 20;");
    set.Load(look.Get());
    // The generator is shared by the whole program, so its state is kept here and put back once
    // the comparison is done.
    LogicalRandomState kept;
    std::memcpy(&kept, LogicalRandom::GetState(), sizeof(kept));
    LogicalRandom::Seed(1234);
    LogicalRandomState before;
    std::memcpy(&before, LogicalRandom::GetState(), sizeof(before));
    // Four shots of eight pellets make 32 tracers. Their flight of about 510 units is long enough
    // that they are still active after the ten updates, when the slots are read.
    for (int shot = 0; shot < 4; ++shot)
        set.AddTracer({0.0f, 0.0f}, {500.0f, 100.0f});
    for (int frame = 0; frame < 10; ++frame)
        set.Update();
    // Both the firing and the updates lie between the two states, so a draw from either would
    // show.
    EXPECT_EQ(std::memcmp(&before, LogicalRandom::GetState(), sizeof(before)), 0)
        << "the simulation's generator is not drawn from";
    LogicalRandom::SetState(kept);
    // Fatal on failure, because the loop below reads slots 0 to 31.
    ASSERT_EQ(set.GetActiveCount(), 32u);
    for (uint32_t i = 0; i < 32; ++i)
    {
        const TracerSet::Slot& slot = set.GetSlot(i);
        EXPECT_GE(slot.speed, 8.0f) << i;
        EXPECT_LE(slot.speed, 12.0f) << i;
        EXPECT_GE(slot.length, 4.0f) << i;
        EXPECT_LE(slot.length, 6.0f) << i;
    }
    // With no lines drawn, the loop below would pass without checking anything.
    ASSERT_FALSE(rig.drawn.lines.empty());
    for (const TracerSet::Line& line : rig.drawn.lines)
    {
        EXPECT_GE(line.thickness, 2.0f);
        EXPECT_LE(line.thickness, 4.0f);
        for (int c = 0; c < 3; ++c)
        {
            // 0.5 with a variation of 0.4 gives 0.3 to 0.7; the fourth component has a variation
            // of 0 and must stay exactly 1.
            EXPECT_GE(line.colour[c], 0.3f);
            EXPECT_LE(line.colour[c], 0.7f);
        }
        EXPECT_EQ(line.colour[3], 1.0f);
    }
}

TEST(TracerSetProbeTest, AShotWhoseEndIsNotAFiniteNumberTakesNoSlotAndDrawsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        XVector2f start, end;
    };
    // One bad coordinate is enough to refuse the shot. The last row has a finite end, so looking
    // only at the end passed in would miss it.
    const Case cases[] = {{"end x NaN", {0.0f, 0.0f}, {nan, 0.0f}},
                          {"end y infinite", {0.0f, 0.0f}, {10.0f, inf}},
                          {"start NaN", {nan, nan}, {10.0f, 0.0f}}};
    // The second look fires three pellets a shot, so the refusal has to hold for spread pellets as
    // well as for a single tracer.
    for (const char* keys : {"TracerSpeed = 2; TracerLength = 1;", "BuckFire = true; BuckNo = 3; Spread = 4; "
                                                                   "TracerSpeed = 2; TracerLength = 1;"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << " / " << keys);
            DrawRig rig;
            TracerSet set;
            HuxPtr<HuxScript::Datum> look = Look(keys);
            set.Load(look.Get());
            set.AddTracer(c.start, c.end);
            EXPECT_EQ(set.GetActiveCount(), 0u);
            // Lines reach the rig through the draw hook, so the set is updated once to give a
            // wrongly kept tracer the chance to draw.
            set.Update();
            EXPECT_TRUE(rig.drawn.lines.empty());
            // The set still takes the next shot.
            set.AddTracer({0.0f, 0.0f}, {10.0f, 0.0f});
            // Any count above zero will do, since the two looks fire different numbers of tracers.
            EXPECT_GT(set.GetActiveCount(), 0u);
        }
}
} // namespace
