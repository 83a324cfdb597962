// The shipped donkey coming to rest on the land: no bounce limit, no fuse and no detonation at
// rest in its definition, and a body at rest meets nothing, so nothing else would end it. Dropped
// on the fixture's floor, on the ledge's corner with most of it over the air and across the
// floor's left edge, it bounces, each bounce a blast that cuts the land, and once it lies still it
// ends in its own blast and lets the turn go; in a turn of the game's own turn logic the next turn
// then begins.
#include <gtest/gtest.h>

#include <vector>

#include "../Physics/FixtureLand.h"
#include "MissileTestKit.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Payload/DonkeyPayload.h"

using MissileTestKit::MissileRound;

namespace
{
// The shipped blasts' reach into the land: the donkey's own and the one at each bounce.
constexpr uint16_t kDonkeyGouge = 60;
constexpr uint16_t kBounceGouge = 30;
// Twenty seconds: a donkey still lying there by then holds the turn for ever, and so does a blast
// still busy.
constexpr int kFrameLimit = 1200;

TEST(DonkeyRestTest, ADonkeyThatComesToRestEndsInItsBlastAndLetsTheTurnGo)
{
    struct Row
    {
        const char* where;
        float x;
        float top;
    };
    // The donkey's box is 252 pixels wide: on the ledge's corner 37 of them lie on the land, across
    // the floor's left edge 26.
    const Row rows[] = {{"the floor", MissileTestKit::kFloorX, MissileTestKit::kFloorTop},
                        {"the ledge's corner", 410.0f, FixtureLand::kLedgeTop},
                        {"the floor's left edge", -1100.0f, MissileTestKit::kFloorTop}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.where);
        MissileRound r({}, false, false, {"Donkey"});
        r.round.explosions->carve = true;
        ASSERT_FALSE(r.round.activities->IsAnyActive());
        DonkeyPayload* donkey = r.Launch<DonkeyPayload>(
            MissileRound::Describe(kPayload_Donkey, {row.x, row.top - 40.0f}, {0.0f, 2.0f}));
        ASSERT_NE(donkey, nullptr);
        EXPECT_EQ(donkey->GetSimulationIndex(), -1) << "a donkey of the real world";
        EXPECT_TRUE(donkey->IsActivityBusy()) << "it holds the turn while it bounces";
        EXPECT_TRUE(r.round.activities->IsAnyActive());
        int frames = 0;
        while (frames < kFrameLimit && MissileTestKit::IsAlive(donkey))
            r.round.Frame(), ++frames;
        const XVector2f at = donkey->GetPosition();
        ASSERT_FALSE(MissileTestKit::IsAlive(donkey))
            << "it lies at (" << at.x << ", " << at.y << "), rest state "
            << donkey->GetPhysicsBlock().restState << ", holding the turn";
        EXPECT_LT(at.y, row.top + 1.0f) << "it came to rest on the land, not below it";
        // Its blasts settle, and then nothing holds the turn.
        int settling = 0;
        while (settling < kFrameLimit && r.round.activities->IsAnyActive())
            r.round.Frame(), ++settling;
        EXPECT_FALSE(r.round.activities->IsAnyActive()) << "the turn may go on";

        // Its bounces and its end cut the land: the real world's blasts reach the destruction.
        const std::vector<SeenLandCuts::Seen>& seen = r.round.explosions->seen;
        ASSERT_GE(seen.size(), 2u) << "at least one bounce and the end";
        for (size_t i = 0; i + 1 < seen.size(); ++i)
            EXPECT_EQ(seen[i].cut.radius, kBounceGouge) << "bounce " << i;
        const LandCut& end = seen.back().cut;
        EXPECT_EQ(end.radius, kDonkeyGouge) << "its own blast, where it lay";
        EXPECT_EQ(end.x, int16_t(at.x));
    }
}

// In a turn of the game's own turn logic: a donkey dropped early in the first turn lies still long
// before the turn's 45 seconds run out, and the next turn begins once they have.
TEST(DonkeyRestTest, TheTurnADonkeyCameToRestInGoesOnToTheNext)
{
    constexpr int kLaunch = 140;
    // The turn's 45 seconds from its start at frame 122, with room for its end and the next start.
    constexpr int kNextTurnBy = 122 + 45 * 60 + 1200;
    MissileRound r({}, false, false, {"Donkey"});
    r.round.Open();
    int frame = 0;
    for (; frame < kLaunch; ++frame)
        r.round.Frame();
    const int32_t turns = r.round.round->GetTurnCount();
    DonkeyPayload* donkey = r.Launch<DonkeyPayload>(MissileRound::Describe(
        kPayload_Donkey, {MissileTestKit::kFloorX, MissileTestKit::kFloorTop - 40.0f}, {0.0f, 2.0f}));
    ASSERT_NE(donkey, nullptr);
    while (frame < kNextTurnBy && r.round.round->GetTurnCount() == turns)
        r.round.Frame(), ++frame;
    EXPECT_GT(r.round.round->GetTurnCount(), turns)
        << "the donkey " << (MissileTestKit::IsAlive(donkey) ? "still lies there" : "is gone") << " at frame "
        << frame;
    EXPECT_FALSE(MissileTestKit::IsAlive(donkey));
}
} // namespace

namespace
{
// Still for a moment in mid-air, as at the top of its flight, and the physics step has put it to
// sleep: with nothing beneath it wakes and falls on instead of going off in the air.
TEST(DonkeyRestTest, StillInMidAirItFallsOnUnexploded)
{
    MissileRound r({}, false, false, {"Donkey"});
    DonkeyPayload* donkey =
        r.Launch<DonkeyPayload>(MissileRound::Describe(kPayload_Donkey, MissileTestKit::kSky, {0.0f, 0.0f}));
    ASSERT_NE(donkey, nullptr);
    r.Frames(2);
    PhysicsEntity::Block& body = donkey->PhysicsBlock();
    body.velocity[0] = 0.0f;
    body.velocity[1] = 0.0f;
    body.restState = 1;
    body.restCountdown = 5;
    body.hasMoved = 0;
    const float y = donkey->GetPosition().y;
    const int before = r.explosions();
    r.Frames(10);
    EXPECT_TRUE(MissileTestKit::IsAlive(donkey));
    EXPECT_EQ(r.explosions(), before) << "no blast in the air";
    EXPECT_GT(donkey->GetPosition().y, y) << "it falls on";
}
} // namespace
