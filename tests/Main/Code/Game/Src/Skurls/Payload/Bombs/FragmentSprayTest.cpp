// How a fragmenting bomb bursts and what its fragments go off on: a fixed spread leaves at even
// steps across the spray angle, a bomb set off by its fuse with a negative base direction sprays
// to the left, no fragments are made when the row asks for none; and, as (payload, struck group)
// to (explodes, bounces), the contacts that set each member off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../MissileTestKit.h"
#include "XMath/XMathFunctions.h"

using MissileTestKit::kBlast;
using MissileTestKit::kLevelFlight;
using MissileTestKit::kSky;
using MissileTestKit::MissileRound;

namespace
{
constexpr float kDegrees = 57.2957795f;

std::string Bomb(const std::string& spread)
{
    return std::string(kLevelFlight) + kBlast + "ChainedPayloadID = \"kPayload_ClusterFragment\"; FuseTimeSecs = 0.1; " +
           "ChainedPower = 100; " + spread;
}

// The live fragments' launch headings in degrees (0 up, 90 right), sorted.
std::vector<float> Headings(MissileRound& r)
{
    std::vector<float> headings;
    for (uint32_t slot = 0; slot < r.payloads().GetPoolSize(kPayload_ClusterFragment); ++slot)
    {
        MissilePayload* fragment = r.Pooled(kPayload_ClusterFragment, slot);
        if (!MissileTestKit::IsAlive(fragment))
            continue;
        const XVector2f v = fragment->GetVelocity();
        headings.push_back(XMath::Atan2(v.x, -v.y) * kDegrees);
    }
    std::sort(headings.begin(), headings.end());
    return headings;
}

// The bomb bursts by its fuse in free air; its fragments fly level at the power's speed.
std::vector<float> Burst(const std::string& spread, int* explosions = nullptr)
{
    MissileRound r({{"ClusterBomb", Bomb(spread)}, {"ClusterFragment", std::string(kLevelFlight) + kBlast}});
    r.round.Open();
    MissilePayload* bomb = r.Launch(MissileRound::Describe(kPayload_ClusterBomb, kSky, {0.0f, 0.0f}));
    EXPECT_NE(bomb, nullptr);
    EXPECT_LT(r.FramesUntilGone(bomb, 60), 60) << "the fuse set it off";
    if (explosions != nullptr)
        *explosions = r.explosions();
    return Headings(r);
}

TEST(FragmentSprayTest, AFixedSpreadOfFourLeavesAtMinusOneMinusAThirdAThirdAndOneTimesTheSprayAngle)
{
    const std::vector<float> headings = Burst("ChainedPayloads = 4; ChainedSprayAngle = 30; ChainedDirection = 0; "
                                              "FixedSpread = true; ");
    ASSERT_EQ(headings.size(), 4u);
    const float expected[] = {-30.0f, -10.0f, 10.0f, 30.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(headings[i], expected[i], 1e-3f) << i;
}

TEST(FragmentSprayTest, ABombSetOffByItsFuseWithANegativeDirectionSpraysToTheLeft)
{
    const std::vector<float> headings = Burst("ChainedPayloads = 2; ChainedSprayAngle = 0; ChainedDirection = -1; "
                                              "FixedSpread = true; ");
    ASSERT_EQ(headings.size(), 2u);
    for (const float heading : headings)
        EXPECT_NEAR(heading, -90.0f, 1e-3f) << "270 degrees: to the left";
}

TEST(FragmentSprayTest, NoChainedPayloadsGivesAnExplosionWithoutFragments)
{
    int explosions = 0;
    const std::vector<float> headings = Burst("ChainedPayloads = 0; ChainedSprayAngle = 30; ", &explosions);
    EXPECT_EQ(explosions, 1);
    EXPECT_TRUE(headings.empty());
}

struct Contact
{
    const char* row;
    uint32_t kind;
    int32_t group;
    bool explodes;
    bool bounces;
};

const Contact kContacts[] = {
    {"Mortar", kPayload_Mortar, kGroup_Crate, true, false},
    {"BananaBomb", kPayload_BananaBomb, kGroup_Crate, false, true},
    {"StaticMortarFragment", kPayload_StaticMortarFragment, kGroup_SentryGun, false, false},
    {"MortarFragment", kPayload_MortarFragment, kGroup_SentryGun, true, false},
    {"ClusterFragment", kPayload_ClusterFragment, kGroup_SkurlRoping, false, false},
    {"BananaFragment", kPayload_BananaFragment, kGroup_SkurlRoping, true, false},
    {"ClusterBomb", kPayload_ClusterBomb, kGroup_SkurlRoping, false, true},
};

TEST(FragmentSprayTest, EachMemberExplodesBouncesOrPassesAsItsGroupsSay)
{
    for (const Contact& contact : kContacts)
    {
        SCOPED_TRACE(std::string(contact.row) + " on group " + std::to_string(contact.group));
        // Chaining nothing, so only the payload itself can explode.
        MissileRound r({{contact.row, std::string(kLevelFlight) + kBlast + "BounceLevel_X = 0.5; BounceLevel_Y = 0.5; "
                                                                           "ChainedPayloads = 0; "}});
        const XVector2f at = {kSky.x + 40.0f, kSky.y};
        HuxPtr<PhysicsTestKit::TestCrate> body = r.Body(contact.group, at);
        r.round.Open();
        MissilePayload* payload = r.Launch(MissileRound::Describe(contact.kind, kSky, {3.0f, 0.0f}));
        ASSERT_NE(payload, nullptr);
        r.Frames(40);
        EXPECT_EQ(r.explosions(), contact.explodes ? 1 : 0);
        EXPECT_EQ(MissileTestKit::IsAlive(payload), !contact.explodes);
        if (contact.explodes)
            continue;
        // A bounce takes speed off the missile; flying through leaves its level flight as it was.
        const XVector2f v = payload->GetVelocity();
        EXPECT_EQ(v.x == 3.0f && v.y == 0.0f, !contact.bounces) << v.x << ", " << v.y;
        if (!contact.bounces)
        {
            EXPECT_GT(payload->GetPosition().x, at.x + 40.0f) << "it flew on through the body";
        }
    }
}
} // namespace
