// Probes of the walking animals past their main paths: the slide of an animal stuck at a wall
// into the free pixels below before it turns back, a pooled sheep or skunk deployed again after
// its button set it off, and a walking key missing from an animal's row.
#include <gtest/gtest.h>

#include <string>

#include "../../Physics/FixtureLand.h"
#include "AnimalTestKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Payload/Animals/SkunkPayload.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace AnimalTestKit;
using MissileTestKit::IsAlive;
using MissileTestKit::MissileRound;

namespace
{
const XVector2f kOnFloor = {-800.0f, 90.0f};

// A pocket past the fixture's pillar: the animal rests at x 1250 on a two-pixel sill at its
// left edge, a tall wall just left of it; to its right an overhang whose underside meets the top
// of its body one step on, and below that a dip two pixels deeper than the sill. Released facing
// the wall it turns at once (no previous frame to be stuck in) and stands still; facing the
// overhang the next frame it is stuck where it stood.
void DrawPocket()
{
    FixtureLand::Fill(1200, 102, 1400, 120);
    FixtureLand::Fill(1200, 100, 1244, 101);
    FixtureLand::Clear(1245, 91, 1300, 101);
    FixtureLand::Clear(1245, 80, 1257, 90);
    FixtureLand::Fill(1258, 80, 1300, 90);
    FixtureLand::Fill(1220, 60, 1242, 99);
}

TEST(AnimalProbeTest, AnAnimalStuckAtAWallSlidesIntoTheFreePixelsBelowWithinItsCliffHeightBeforeTurning)
{
    const XVector2f rest = {1250.0f, 93.999f};
    struct Case
    {
        int32_t cliffHeight;
        bool slides;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{4, true}})
    {
        SCOPED_TRACE(testing::Message() << "cliff height " << c.cliffHeight);
        WalkKeys keys;
        keys.walkHeight = 0;
        keys.cliffHeight = c.cliffHeight;
        MissileRound r({{"Sheep", WalkDefinition(keys)}});
        DrawPocket();
        SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, rest, -1.0f));
        ASSERT_NE(sheep, nullptr);
        r.Frames(1);
        ASSERT_EQ(sheep->GetMeshFacing(), 1u) << "turned from the wall, towards the overhang";
        ASSERT_EQ(sheep->GetLandscapePosition().x, rest.x);
        r.Frames(1);
        EXPECT_EQ(sheep->GetMeshFacing(), c.slides ? 1u : 0u) << (c.slides ? "no turn" : "turned back");
        // The move taken lands in the next frame's step.
        r.Frames(1);
        if (c.slides)
        {
            EXPECT_EQ(sheep->GetLandscapePosition().x, rest.x + 2.0f) << "one step on";
            EXPECT_GT(sheep->GetLandscapePosition().y, rest.y + 0.5f) << "below the overhang";
        }
        else
        {
            EXPECT_EQ(sheep->GetLandscapePosition().x, rest.x);
            EXPECT_EQ(sheep->GetLandscapePosition().y, rest.y);
        }
    }
}

// The creature that places an animal is updated before the payloads in the frame, so a pooled
// animal deployed by its gadget is updated in that same frame, before the next end of an input
// frame. A press that set the same pooled animal off in an earlier life must not set it off
// again there.
TEST(AnimalProbeTest, APooledAnimalSetOffByItsButtonIsNotSetOffAgainByThatPressWhenDeployedAnew)
{
    struct Case
    {
        const char* row;
        uint32_t kind;
        // Presses that set it off: the skunk's first only starts its trail.
        int presses;
    };
    for (const Case& c : {Case{"Sheep", kPayload_Sheep, 1}, Case{"Skunk", kPayload_Skunk, 2}})
    {
        SCOPED_TRACE(c.row);
        WalkKeys keys;
        keys.walkSpeed = 0;
        MissileRound r({{c.row, WalkDefinition(keys, "PoisonTriggerFuseTimeSecs = 5;")}});
        if (c.kind == kPayload_Skunk)
            r.payloads().CreatePool(kPayload_Skunk, 1, true, CLSID_SkunkPayload);
        Buttons buttons(r.round);
        AnimalPayload* first = r.Launch<AnimalPayload>(Release(c.kind, kOnFloor, 1.0f));
        ASSERT_NE(first, nullptr);
        r.Frames(3);
        for (int i = 0; i < c.presses; ++i)
        {
            buttons.Press("SkurlFireWeapon");
            r.Frames(1);
        }
        ASSERT_FALSE(IsAlive(first)) << "its button set it off";
        const int explosions = r.explosions();
        AnimalPayload* again = nullptr;
        for (int i = 0; i < 4 && again != first; ++i)
            again = r.Launch<AnimalPayload>(Release(c.kind, kOnFloor, 1.0f));
        ASSERT_EQ(again, first) << "the pool gave the same animal again";
        // Its update in the frame its gadget placed it.
        again->Update(TaskMan::GetInstance()->GetGameTime());
        EXPECT_TRUE(IsAlive(again)) << "no press of its own yet";
        r.Frames(3);
        EXPECT_TRUE(IsAlive(again));
        EXPECT_EQ(r.explosions(), explosions);
    }
}

// The walking keys have no coded default: a row without one is reported, key by key.
TEST(AnimalProbeTest, AWalkingKeyMissingFromTheRowIsReportedByItsReader)
{
    for (const char* key : {"CliffHeight", "JumpClearAngle", "RoofProximityDist", "JumpBlock2", "FireOnRelease"})
    {
        SCOPED_TRACE(key);
        std::string text = WalkDefinition(WalkKeys());
        const size_t at = text.find(std::string(key) + " = ");
        ASSERT_NE(at, std::string::npos);
        // The key's name spoiled in place, its value kept.
        text[at] = 'X';
        ErrorLogCapture log;
        MissileRound r({{"Sheep", text}});
        SheepPayload* sheep = r.Launch<SheepPayload>(Release(kPayload_Sheep, kOnFloor, 1.0f));
        ASSERT_NE(sheep, nullptr);
        EXPECT_NE(log.Errors().find(std::string("the datum '") + key + "' is undefined"), std::string::npos)
            << log.Errors();
    }
}
} // namespace
