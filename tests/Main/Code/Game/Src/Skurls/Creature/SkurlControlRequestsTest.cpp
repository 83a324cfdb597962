// The creature serving its gadget's requests: every request at once in the record's order, the
// move requests (8 with 10 places, 8 tries, 9 tests the ground first, 9 alone does nothing),
// and the gadget flags and modes it applies.
#include <gtest/gtest.h>

#include "SkurlTestKit.h"

using namespace SkurlTestKit;

namespace
{
constexpr float kAirX = -800.0f;
constexpr float kAirY = -200.0f;

struct SkurlRequestsTest : public ::testing::Test
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    ControlState& c() { return s->GetControlState(); }
    // Only the turn's creature runs the control step that applies the record.
    SkurlRequestsTest() { s->SetIsCurrent(true); }
};
} // namespace

TEST_F(SkurlRequestsTest, EveryRequestAtOnceIsServedInTheRecordsOrder)
{
    ControlState& cs = c();
    cs.facing = 0;
    cs.newVelocity[0] = 1.0f, cs.newVelocity[1] = 2.0f;
    cs.impulseA[0] = 0.5f, cs.impulseA[1] = 0.25f;
    cs.impulseB[0] = 0.125f, cs.impulseB[1] = 1.0f; // world orientation: up
    cs.windFactor = 0.3f;
    cs.airDrag = 0.9f;
    cs.angleDegrees = 45.0f;
    cs.poseValue = 0.7f;
    cs.newAimValue = 0.25f;
    cs.activityInterest = 9;
    cs.probePosition[0] = kAirX, cs.probePosition[1] = kAirY;
    for (uint32_t bit :
         {0u, 2u, 3u, 5u, 6u, 7u, 15u, 16u, 17u, 19u, 20u, 21u, 22u, 23u, 24u, 25u, 26u, 27u, 28u})
        cs.SetRequest(bit, true);
    s->ServeControlRequests();
    // The velocity is set before the impulses add to it.
    EXPECT_EQ(Bits(s->GetVelocity().x), Bits(1.0f + 0.5f + 0.125f));
    EXPECT_EQ(Bits(s->GetVelocity().y), Bits(2.0f + 0.25f - 1.0f));
    EXPECT_FALSE(s->IsFacingRight());
    EXPECT_EQ(Bits(s->GetWindFactor()), Bits(0.3f));
    EXPECT_EQ(Bits(s->GetAirDrag()), Bits(0.9f));
    EXPECT_EQ(Bits(s->GetSkurlBlock().ropeAngleFactor), Bits(0.75f));
    EXPECT_EQ(Bits(s->GetPower()), Bits(0.7f));
    EXPECT_EQ(Bits(s->GetSkurlBlock().aimValue), Bits(0.25f));
    EXPECT_EQ(s->GetActivityInterest(), 9);
    EXPECT_TRUE(cs.TestStatus(10)) << "nothing in the air at the probe";
    EXPECT_TRUE(cs.TestStatus(0)) << "the forced ground probe finds the floor";
    // One-shot bits are cleared as they are served; 19 to 22 are read and stay.
    EXPECT_EQ(cs.requests, (1u << 19) | (1u << 20) | (1u << 21) | (1u << 22));
}

TEST_F(SkurlRequestsTest, WithoutTheirBitsTheFrameValuesFallBack)
{
    c().windFactor = 0.3f;
    c().airDrag = 0.5f;
    s->ServeControlRequests();
    EXPECT_EQ(s->GetWindFactor(), 0.0f);
    EXPECT_EQ(Bits(s->GetAirDrag()), Bits(0.998f)) << "SkurlAirDrag";
}

TEST_F(SkurlRequestsTest, MovesPlaceTryAndTestTheGroundFirst)
{
    const XVector2f home = s->GetPosition();
    struct Row
    {
        const char* what;
        std::initializer_list<uint32_t> bits;
        XVector2f target;
        XVector2f expected;
        int status5, status11; // -1: not written
        uint32_t left;         // request bits still set after serving
    };
    const XVector2f inLand = {FixtureLand::kFloorX, 130.0f};
    const XVector2f onFloor = {FixtureLand::kFloorX + 40.0f, 84.0f};
    const XVector2f highUp = {kAirX, kAirY};
    const Row rows[] = {
        {"8 + 10 places even inside the land", {8, 10}, inLand, inLand, -1, -1, 0},
        {"8 alone is refused by the land", {8}, inLand, home, -1, 0, 0},
        {"8 alone moves to a free point", {8}, onFloor, onFloor, -1, 1, 0},
        {"9 with 8 refuses a point without ground 20 below", {8, 9}, highUp, home, 1, -1, 0},
        {"9 with 8 lets a point over ground go", {8, 9}, onFloor, onFloor, 0, 1, 0},
        {"9 alone does nothing", {9}, onFloor, home, -1, -1, 1u << 9},
        {"9 with 8 and 10 is not a ground test", {8, 9, 10}, highUp, highUp, -1, -1, 1u << 9},
    };
    for (const Row& row : rows)
    {
        s->SetPositionXY(home.x, home.y);
        ControlState& cs = c();
        cs.position[0] = home.x, cs.position[1] = home.y;
        cs.requests = 0;
        cs.status = 0xFFFFFFFFu;
        cs.targetPosition[0] = row.target.x, cs.targetPosition[1] = row.target.y;
        for (uint32_t bit : row.bits)
            cs.SetRequest(bit, true);
        s->ServeControlRequests();
        EXPECT_EQ(Bits(s->GetPosition().x), Bits(row.expected.x)) << row.what;
        EXPECT_EQ(Bits(s->GetPosition().y), Bits(row.expected.y)) << row.what;
        // -1: untouched (the status was all ones).
        EXPECT_EQ(cs.TestStatus(5), row.status5 != 0) << row.what;
        EXPECT_EQ(cs.TestStatus(11), row.status11 != 0) << row.what;
        EXPECT_EQ(cs.requests, row.left) << row.what;
    }
}

TEST_F(SkurlRequestsTest, GadgetFlagSevenClearMeansNoGravityForAsLongAsItStaysClear)
{
    c().SetGadgetFlag(7, false);
    // The control step sets the scale after this frame's physics step: from the next one on.
    w.Frame();
    s->SetPositionXY(kAirX, kAirY);
    s->SetVelocityXY(0.0f, 0.0f);
    s->StorePreviousState();
    w.Frames(30);
    EXPECT_EQ(s->GetGravityScale(), 0.0f);
    EXPECT_EQ(Bits(s->GetPosition().y), Bits(kAirY)) << "no fall without gravity";
    c().SetGadgetFlag(7, true);
    w.Frames(10);
    EXPECT_EQ(s->GetGravityScale(), 1.0f);
    EXPECT_GT(s->GetPosition().y, kAirY) << "falling once gravity is back";
}

TEST_F(SkurlRequestsTest, ModesAndGadgetFlagsTheCreatureReads)
{
    ControlState& cs = c();
    cs.SetMode(7, false);
    s->ApplyControlModes();
    EXPECT_EQ(s->GetPhysicsBlock().bounce, 0.0f);
    cs.SetMode(7, true);
    s->ApplyControlModes();
    EXPECT_EQ(Bits(s->GetPhysicsBlock().bounce), Bits(0.6f));
    cs.SetGadgetFlag(5, true);
    s->SkurlBlock().power = 0.5f;
    s->ApplyControlModes();
    EXPECT_FALSE(cs.TestGadgetFlag(5)) << "one-shot";
    EXPECT_EQ(s->GetPower(), 0.0f);
    EXPECT_NE(s->GetSkurlBlock().flagsA & Skurl::kA_EquipChanged, 0);
    // On a rope without keeping the fall damage: disarmed.
    s->ArmFallDamage();
    cs.SetGadgetFlag(0, true);
    s->ApplyControlModes();
    EXPECT_EQ(s->GetFallDamageLevel(), 0);
    s->ArmFallDamage();
    cs.SetGadgetFlag(2, true);
    s->ApplyControlModes();
    EXPECT_EQ(s->GetFallDamageLevel(), 50);
}
