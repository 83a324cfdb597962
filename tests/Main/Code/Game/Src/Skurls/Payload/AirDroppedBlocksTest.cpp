// The blocks of the carpet bomb (36 bytes), the bunker buster (344) and the holy hand grenade (1),
// each in front of the missile's: the fields at their offsets in a saved part, the class name for
// every offset of the own block, " %08x " in front of the missile's text, and a part saved in play
// loaded into a world built afresh saves the same bytes and checksum.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MissileTestKit.h"

using MissileTestKit::MissileRound;
using PayloadTestKit::At;
using PayloadTestKit::Save;

namespace
{
constexpr const char* kFlight = "Mass = 1; LaunchForce = 1; GravityResponse = 0; WindResponse = 0; AirFriction = 1; ";
constexpr const char* kBounceBlast = "BounceExplosion = { LandGougeRadius = 12; ShockRangeMin = 4; ShockRangeMax = 8; } ";

struct Row
{
    const char* row;
    uint32_t kind;
    const char* name;
    uint32_t own;
    // Checks the own block's fields in the saved part against the payload.
    std::function<void(MissilePayload*, const std::vector<uint8_t>&)> fields;
};

MissileRound::Definitions Definitions()
{
    return {{"CarpetBomb", std::string(kFlight) + kBounceBlast +
                               "BounceCount = 3; BouncePowerX = 4; BouncePowerY = 5; RandomiseBounce = true; "
                               "DegradeVelocityOnBounce = true; TrailSound = \"Fall\";"},
            {"BunkerBuster", std::string(kFlight) + kBounceBlast +
                                 "BoreSpeed = 0.5; BoreDist = 77; DigPFX = \"\"; BurrowSound = \"Dig\"; "
                                 "DigParticleOffset = { x = 3; y = -2; }"},
            {"HolyHandGrenade", std::string(kFlight) + "ActivateAnim = \"\"; FanfareSound = \"Hallelujah\";"}};
}

const Row kRows[] = {
    {"CarpetBomb", kPayload_CarpetBomb, "CarpetBombPayload", 36,
     [](MissilePayload* payload, const std::vector<uint8_t>& saved) {
         const auto& b = static_cast<CarpetBombPayload*>(payload)->GetCarpetBlock();
         EXPECT_EQ(At<float>(saved, 16), b.bounceOffset[0]);
         EXPECT_EQ(At<float>(saved, 20), b.bounceOffset[1]);
         EXPECT_EQ(At<uint32_t>(saved, 24), 4u) << "the bounce count plus one";
         EXPECT_EQ(At<uint8_t>(saved, 28), b.bounced);
         EXPECT_EQ(At<int32_t>(saved, 32), 3) << "kicked as from the ground";
         EXPECT_GE(At<float>(saved, 16), -0.5f);
         EXPECT_LE(At<float>(saved, 20), -0.5f);
     }},
    {"BunkerBuster", kPayload_BunkerBuster, "BunkerBusterPayload", 344,
     [](MissilePayload*, const std::vector<uint8_t>& saved) {
         EXPECT_EQ(At<float>(saved, 4), 77.0f) << "the bore distance";
         EXPECT_EQ(At<float>(saved, 12), 0.5f) << "the bore speed";
         EXPECT_EQ(At<float>(saved, 16), 3.0f);
         EXPECT_EQ(At<float>(saved, 20), -2.0f);
         EXPECT_EQ(At<uint32_t>(saved, 284), 0u) << "reserved";
         EXPECT_EQ(At<uint32_t>(saved, 288), 0u) << "reserved";
         EXPECT_EQ(At<int32_t>(saved, 308), -1) << "no dig effect";
         EXPECT_EQ(At<float>(saved, 312), 12.0f) << "the gouge radius";
         EXPECT_EQ(At<float>(saved, 316), 144.0f);
         EXPECT_EQ(At<float>(saved, 320), 16.0f) << "the shock range minimum squared";
         EXPECT_EQ(At<uint8_t>(saved, 332), 0u) << "the fire sound played";
     }},
    {"HolyHandGrenade", kPayload_HolyHandGrenade, "HolyHandGrenadePayload", 1,
     [](MissilePayload*, const std::vector<uint8_t>& saved) { EXPECT_EQ(At<uint8_t>(saved, 0), 0u); }},
};

TEST(AirDroppedBlocksTest, EachBlockLiesInFrontOfTheMissilesAndLoadsIntoAWorldBuiltAfresh)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> saved;
        uint32_t checksum = 0;
        std::string missileText;
        {
            MissileRound r(Definitions());
            const uint32_t missileSize = r.Pooled(kPayload_Grenade)->GetSnapshotSize(0);
            MissilePayload* payload = r.Launch(MissileRound::Describe(row.kind, MissileTestKit::kSky, {0.5f, 0.0f}));
            ASSERT_NE(payload, nullptr);
            r.Frames(3);
            saved = Save(*payload);
            ASSERT_EQ(saved.size(), missileSize + row.own);
            row.fields(payload, saved);
            EXPECT_STREQ(payload->GetSnapshotFieldName(0), row.name);
            EXPECT_STREQ(payload->GetSnapshotFieldName(row.own - 1), row.name);
            const std::string text(payload->DescribeSnapshot());
            ASSERT_GE(text.size(), 10u) << text;
            EXPECT_EQ(text[0], ' ');
            for (size_t c = 1; c < 9; ++c)
                EXPECT_TRUE(isxdigit(static_cast<unsigned char>(text[c]))) << text;
            EXPECT_EQ(text[9], ' ');
            checksum = payload->GetSnapshotChecksum();
        }
        MissileRound fresh(Definitions());
        MissilePayload* loaded = fresh.Pooled(row.kind);
        ASSERT_EQ(loaded->LoadSnapshot(saved.data()), saved.size());
        EXPECT_EQ(Save(*loaded), saved);
        EXPECT_EQ(loaded->GetSnapshotChecksum(), checksum);
    }
}
} // namespace
