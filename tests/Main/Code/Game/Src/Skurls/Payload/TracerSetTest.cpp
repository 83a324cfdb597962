// The bullet tracers: a full pool drops new streaks, buckshot without a count adds none and one
// with a huge count stops at the pool, and a streak longer than its range is drawn once from start
// to end and retired.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Payload/TracerSet.h"

namespace
{
struct Drawn
{
    std::vector<TracerSet::Line> lines;
    static void Take(void* context, const TracerSet::Line& line) { static_cast<Drawn*>(context)->lines.push_back(line); }
};

struct DrawRig
{
    DrawRig() { TracerSet::SetDrawHook(&Drawn::Take, &drawn); }
    ~DrawRig() { TracerSet::SetDrawHook(nullptr, nullptr); }
    Drawn drawn;
};

HuxPtr<HuxScript::Datum> Look(const std::string& keys)
{
    const std::string text = "Gadget = { " + keys + " }";
    return HuxScript::Datum::Load("look", text.data(), text.data() + text.size());
}

TEST(TracerSetTest, AFullPoolDropsTheNextTracerAndBuckshotWithoutACountAddsNone)
{
    struct Case
    {
        const char* keys;
        int added;
        uint32_t active;
    };
    for (const Case& c : {Case{"TracerSpeed = 1; TracerLength = 1;", 65, 64u},
                          Case{"BuckFire = true; BuckNo = 0; TracerSpeed = 1;", 3, 0u},
                          Case{"BuckFire = true; BuckNo = 5; Spread = 10; TracerSpeed = 1;", 2, 10u},
                          // A count far past the pool fills it and stops there.
                          Case{"BuckFire = true; BuckNo = 2000000000; Spread = 10; TracerSpeed = 1;", 1, 64u}})
    {
        TracerSet set;
        HuxPtr<HuxScript::Datum> look = Look(c.keys);
        set.Load(look.Get());
        for (int i = 0; i < c.added; ++i)
            set.AddTracer({0.0f, 0.0f}, {100.0f, 0.0f});
        EXPECT_EQ(set.GetActiveCount(), c.active) << c.keys;
    }
}

TEST(TracerSetTest, AStreakLongerThanItsRangeIsDrawnOnceFromStartToEnd)
{
    DrawRig rig;
    TracerSet set;
    HuxPtr<HuxScript::Datum> look = Look("TracerSpeed = 5; TracerLength = 500; TracerThickness = 2;");
    set.Load(look.Get());
    set.AddTracer({10.0f, 20.0f}, {40.0f, 60.0f});
    set.Update();
    set.Update();
    ASSERT_EQ(rig.drawn.lines.size(), 1u);
    const TracerSet::Line& line = rig.drawn.lines[0];
    EXPECT_EQ(line.from[0], 10.0f);
    EXPECT_EQ(line.from[1], 20.0f);
    EXPECT_FLOAT_EQ(line.to[0], 40.0f);
    EXPECT_FLOAT_EQ(line.to[1], 60.0f);
    EXPECT_EQ(line.from[2], TracerSet::kZ);
    EXPECT_EQ(line.thickness, 2.0f);
    EXPECT_EQ(set.GetActiveCount(), 0u);
}
} // namespace
