// The creature on the fixture land: walking by the walk table (left, right, both, forbidden),
// over the slope, against the wall, off the ledge and through a second creature; the three
// jumps, the second press and the aftertouch.
#include <gtest/gtest.h>

#include <cmath>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
// Offsets from the start of a step cycle at full walk scale, indexed by the fraction of the phase
// times 15. They are distances from the cycle's start, not per-frame increments, so the last two
// entries, 9.19 then 9.0, move the creature slightly back.
constexpr float kTable[15] = {0.0f,   0.529f, 2.079f, 3.46f,  4.539f, 6.188f, 6.289f, 6.619f,
                              7.091f, 7.632f, 8.199f, 8.672f, 9.043f, 9.19f,  9.0f};

// The walking tests call this before every frame they want walked. Nothing here releases a
// direction: a test lets go by no longer calling it.
void Hold(Skurl* s, Skurl::Direction direction, float scale = 1.0f)
{
    s->SetHeld(direction, true);
    s->SetWalkScale(scale);
}

// Frames until the creature's state is the one given (at most limit); the frames run.
int FramesUntil(CreatureWorld& w, Skurl* s, int32_t state, int limit = 600)
{
    // The state is read after each frame, so a state the creature is already in counts only if it
    // still holds one frame later. The result is 1 or more on success and -1 when the limit runs
    // out, which lets callers test for a value above 0.
    for (int i = 1; i <= limit; ++i)
    {
        w.Frame();
        if (s->GetState() == state)
            return i;
    }
    return -1;
}

// Ground under the creature's mask, none in it.
void ExpectStandingOnLand(Skurl* s, const char* what)
{
    const XVector2f at = s->GetPosition();
    EXPECT_FALSE(s->IsPositionBlocked(at)) << what;
    // Landscape y grows downwards, so y + 1 is one pixel lower. Free here and blocked there means
    // the feet rest on the ground, neither sunk in nor hovering.
    EXPECT_TRUE(s->IsPositionBlocked({at.x, at.y + 1.0f})) << what;
}
} // namespace

TEST(SkurlMovementTest, WalkingFollowsTheWalkTableFrameByFrame)
{
    // Each direction gets a world of its own, so the second walk starts from the same conditions
    // as the first.
    for (int d : {1, -1})
    {
        CreatureWorld w;
        HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        const XVector2f home = s->GetPosition();
        float phase = 0.0f;
        float start = home.x;
        int32_t lastWhole = -1;
        bool walking = false;
        float x = home.x;
        for (int i = 0; i < 120; ++i)
        {
            Hold(s.Get(), d > 0 ? Skurl::kRight : Skurl::kLeft, 0.75f);
            w.Frame();
            // The first held frame only starts the walk: the expected x stays at home, and the
            // table applies from the second frame on.
            if (walking)
            {
                // The entry is taken before the phase advances. For example, phase 0.36 gives
                // entry 5, so x is start + 6.188 * 0.75 = start + 4.641 when walking right.
                const int32_t entry = int32_t((phase - std::floor(phase)) * 15.0f);
                x = start + kTable[entry] * float(d) * 0.75f;
                phase += 0.06f;
                // When the phase passes a whole number, the next cycle counts from where this one
                // ended. A phase step of 0.06 is narrower than one entry (1/15), so no entry is
                // skipped and each full cycle ends on 9.0, or 6.75 at this scale. The initial -1
                // makes the first pass rebase too, harmlessly, since entry 0 is no offset.
                if (int32_t(std::floor(phase)) != lastWhole)
                {
                    start = x;
                    lastWhole = int32_t(std::floor(phase));
                }
            }
            walking = true;
            ASSERT_NEAR(s->GetPosition().x, x, 1e-3f) << "d " << d << " frame " << i;
            ASSERT_EQ(Bits(s->GetPosition().y), Bits(home.y)) << "d " << d << " frame " << i;
        }
        EXPECT_EQ(s->GetState(), kSkurlState_Walking);
        EXPECT_EQ(s->IsFacingRight(), d > 0);
        // The 119 walking frames complete seven cycles of 6.75, about 47 pixels, so 40 leaves some
        // room.
        EXPECT_GT(std::fabs(s->GetPosition().x - home.x), 40.0f);
        // Letting go stands the creature up.
        w.Frame();
        w.Frame();
        EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    }
}

TEST(SkurlMovementTest, LeftAndRightTogetherMoveNothing)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    const XVector2f home = s->GetPosition();
    for (int i = 0; i < 60; ++i)
    {
        Hold(s.Get(), Skurl::kLeft);
        Hold(s.Get(), Skurl::kRight);
        w.Frame();
    }
    EXPECT_EQ(Bits(s->GetPosition().x), Bits(home.x));
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    // The facing matters as well as the position: a left press that won would have turned the
    // creature, even without a step.
    EXPECT_TRUE(s->IsFacingRight());
}

TEST(SkurlMovementTest, ACreatureThatMayNotMoveOnlyTurns)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    Describe(4, false);
    const XVector2f home = s->GetPosition();
    for (int i = 0; i < 60; ++i)
    {
        Hold(s.Get(), Skurl::kLeft);
        w.Frame();
    }
    EXPECT_EQ(Bits(s->GetPosition().x), Bits(home.x));
    EXPECT_FALSE(s->IsFacingRight());
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    // A permitted jump enters the pre-jump state within the call itself, so the refusal can be
    // checked without running a frame.
    s->OnJumpSecondary();
    EXPECT_EQ(s->GetState(), kSkurlState_Standing) << "nor jump";
}

TEST(SkurlMovementTest, WalkingUpTheSlopeKeepsTheFeetOnIt)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kSlopeX - 60.0f, 100.0f});
    const XVector2f home = s->GetPosition();
    for (int i = 0; i < 240; ++i)
    {
        Hold(s.Get(), Skurl::kRight);
        w.Frame();
        ASSERT_NE(s->GetState(), kSkurlState_Falling) << i;
    }
    const XVector2f at = s->GetPosition();
    // Without real progress the ratio below would pass for a creature that never moved. The rise
    // is measured from home, so the starting point must already lie on the slope: 100 along needs
    // 48 to 52 up.
    EXPECT_GT(at.x - home.x, 80.0f);
    // One pixel up for every two along.
    EXPECT_NEAR(home.y - at.y, (at.x - home.x) / 2.0f, 2.0f);
    ExpectStandingOnLand(s.Get(), "on the slope");
}

TEST(SkurlMovementTest, TheWallStopsTheWalk)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kWallX - 40.0f, 100.0f});
    // Unhindered, 300 frames would cover about 17 cycles of 9 pixels, far more than the 40 to the
    // wall, so only the wall can explain the stop.
    for (int i = 0; i < 300; ++i)
    {
        Hold(s.Get(), Skurl::kRight);
        w.Frame();
    }
    const XVector2f at = s->GetPosition();
    EXPECT_LT(at.x, FixtureLand::kWallX - 10.0f);
    EXPECT_TRUE(s->IsPositionBlocked({at.x + 1.0f, at.y})) << "against the wall";
    ExpectStandingOnLand(s.Get(), "at the wall");
}

TEST(SkurlMovementTest, WalkingOffTheLedgeFallsAndLands)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kLedgeX + 30.0f, FixtureLand::kLedgeTop});
    bool fell = false;
    // The walk stops at the first falling frame, so the key is no longer pressed during the fall
    // measured below.
    for (int i = 0; i < 200 && !fell; ++i)
    {
        Hold(s.Get(), Skurl::kRight);
        w.Frame();
        fell = s->GetState() == kSkurlState_Falling;
    }
    ASSERT_TRUE(fell);
    EXPECT_GT(s->GetPosition().x, 600.0f - 12.0f);
    // Nothing beneath the ledge: the fall goes on.
    const float y = s->GetPosition().y;
    w.Frames(20);
    EXPECT_GT(s->GetPosition().y, y + 5.0f);
}

TEST(SkurlMovementTest, AFallEndsInALandingAndThenStanding)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetPositionXY(FixtureLand::kFloorX, 40.0f);
    s->StorePreviousState();
    std::vector<int32_t> seen;
    for (int i = 0; i < 200; ++i)
    {
        w.Frame();
        // Only changes are recorded, so the list holds the order of the states and not their
        // durations. It opens with standing because the first frame after the lift still ends in
        // that state.
        if (seen.empty() || seen.back() != s->GetState())
            seen.push_back(s->GetState());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{kSkurlState_Standing, kSkurlState_Falling, kSkurlState_Landing,
                                          kSkurlState_Standing}));
    ExpectStandingOnLand(s.Get(), "after the fall");
    EXPECT_EQ(s->GetFallDamageLevel(), 0) << "a slow fall arms nothing";
}

TEST(SkurlMovementTest, CreaturesWalkThroughCreatures)
{
    CreatureWorld w;
    HuxPtr<Skurl> walker = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> other = w.Creature(1, {FixtureLand::kFloorX + 25.0f, 100.0f});
    const XVector2f otherHome = other->GetPosition();
    for (int i = 0; i < 200; ++i)
    {
        Hold(walker.Get(), Skurl::kRight);
        w.Frame();
    }
    // Past it (a one-pixel lift where the round outlines part, a short drop after it).
    EXPECT_GT(walker->GetPosition().x, otherHome.x + 25.0f);
    ExpectStandingOnLand(walker.Get(), "beyond the other creature");
    EXPECT_EQ(Bits(other->GetPosition().x), Bits(otherHome.x));
    EXPECT_EQ(Bits(other->GetPosition().y), Bits(otherHome.y));
}

TEST(SkurlMovementTest, EachJumpTakesOffWithItsImpulse)
{
    struct Row
    {
        const char* what;
        bool secondary;
        bool pressAgain;
        // A second press costs no extra time: the frame run before it is counted, and the total is
        // 15 with or without it.
        int takeOffFrames; // frames from the command to take-off
        float vx, vy;
        int32_t kind;
    };
    const Row rows[] = {
        {"forward", false, false, 15, 2.5f, -3.5f, 1},
        {"straight up", false, true, 15, 0.0f, -6.0f, 0},
        {"backflip", true, false, 1, -1.2f, -6.0f, 2},
    };
    for (const Row& row : rows)
    {
        CreatureWorld w;
        HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        w.Frame();
        row.secondary ? s->OnJumpSecondary() : s->OnJumpPrimary();
        EXPECT_EQ(s->GetState(), kSkurlState_PreJump) << row.what << ": at once";
        if (row.pressAgain)
        {
            w.Frame();
            s->OnJumpPrimary();
        }
        int frames = row.pressAgain ? 1 : 0;
        // The bound turns a jump that never takes off into a failed frame count instead of a hang.
        // Stopping at the first jumping frame also allows the exact velocity comparison, before
        // gravity and drag alter the impulse.
        while (s->GetEffectiveState() != kSkurlState_Jumping && frames < 100)
        {
            w.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, row.takeOffFrames) << row.what;
        EXPECT_EQ(s->GetSkurlBlock().jumpKind, row.kind) << row.what;
        EXPECT_EQ(Bits(s->GetVelocity().x), Bits(row.vx)) << row.what;
        EXPECT_EQ(Bits(s->GetVelocity().y), Bits(row.vy)) << row.what;
        // Up and back down.
        EXPECT_EQ(FramesUntil(w, s.Get(), kSkurlState_Standing) > 0, true) << row.what;
        ExpectStandingOnLand(s.Get(), row.what);
    }
}

TEST(SkurlMovementTest, AftertouchPushesAlongAndTurnsAStraightJumpIntoABackflip)
{
    // The same jump with and without aftertouch; the difference is the aftertouch alone.
    float vx[2] = {0.0f, 0.0f};
    int32_t kinds[2] = {0, 0};
    // Pass 0 is the baseline without the key and pass 1 presses it, each in a fresh world.
    for (int touch = 0; touch < 2; ++touch)
    {
        CreatureWorld w;
        HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
        w.Frame();
        s->OnJumpPrimary();
        w.Frame();
        s->OnJumpPrimary(); // straight up
        for (int i = 0; i < 100 && s->GetEffectiveState() != kSkurlState_Jumping; ++i)
            w.Frame();
        ASSERT_EQ(s->GetEffectiveState(), kSkurlState_Jumping);
        // The input step makes the aftertouch from the right key's value, facing right.
        for (int i = 0; i < 10; ++i)
        {
            if (touch != 0)
                s->SetInputValue(Skurl::kInput_Right, 1.0f);
            w.Frame();
        }
        vx[touch] = s->GetVelocity().x;
        kinds[touch] = s->GetSkurlBlock().jumpKind;
    }
    // The baseline also proves that the second press made a straight jump, so the backflip in the
    // other pass comes from the aftertouch.
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[1], 2) << "the first aftertouch turns it";
    // Step -1.2 / 60 along the facing, force -0.5: +0.01 a frame, less the air drag.
    EXPECT_NEAR(vx[1] - vx[0], 10 * 0.01f, 0.002f);
    // A straight jump takes off with no sideways speed, and turning it changes the kind without
    // giving it the backflip's own -1.2, so the creature drifts forwards.
    EXPECT_GT(vx[1], 0.0f);
}
