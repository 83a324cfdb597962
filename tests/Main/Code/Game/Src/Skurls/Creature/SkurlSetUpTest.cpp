// The creature as its manager makes it: by class id, initialised by the tree (its group, mask
// and poser child), set up on the land (facing, water drag, identity, rope block), its tracked
// values and snapshot layout, and what its logic step plays and its job decides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../Sound/SoundRecord.h"
#include "SkurlTestKit.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/TaskTree/TrackedKeys.h"

using namespace SkurlTestKit;

// Makes creatures in a fresh world for each test and checks the state they start with, then what
// they do when put in the air, left still or blasted. Some tests run whole frames, while the blast
// test calls the entity step directly. Positions are in landscape pixels with y down, and world
// positions have y up, so the sign of y flips between the two. Floats compared through Bits must
// match exactly, not just closely.
TEST(SkurlSetUpTest, InitialisedByTheTreeAndSetUpOnTheLand)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(5, {FixtureLand::kFloorX, 100.0f});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetCollisionGroup(), kGroup_Skurl);
    EXPECT_EQ(s->GetPhysicsBlock().maskId, 4u);
    EXPECT_NE(s->GetPhysicsBlock().flagsA & PhysicsEntity::kA_InGroup, 0) << "in its group";
    ASSERT_NE(s->GetPoser(), nullptr);
    EXPECT_EQ(s->GetFirstChild(), static_cast<TaskObject*>(s->GetPoser()))
        << "the poser is the creature's child";
    EXPECT_EQ(s->GetChildCount(), 1u);
    EXPECT_EQ(s->GetSkurlIndex(), 5);
    EXPECT_EQ(s->GetTeamIndex(), 1);
    // The creature index runs over the whole match, the member index within one team: 0 to 3 are
    // team 0's here, so creature 5 is member 5 - 4 = 1 of team 1.
    EXPECT_EQ(s->GetTeamMemberIndex(), 1);
    EXPECT_EQ(s->GetState(), kSkurlState_Standing);
    EXPECT_EQ(s->GetCollideWithGroups(), Skurl::kCreatureCollideMask);
    EXPECT_TRUE(s->IsCollidable());
    EXPECT_TRUE(s->CanClimb());
    EXPECT_TRUE(s->HasActivity());
    // Asked for inside the floor, put down on it (its feet 15 pixels below its hot spot).
    const XVector2f at = s->GetPosition();
    EXPECT_EQ(Bits(at.y), Bits(84.0f));
    EXPECT_EQ(Bits(s->GetWorldPosition().y), Bits(-84.0f));
    const float mixed = (at.x + at.y) / 256.0f;
    // The drag varies with the place, from 0.75 up to just under 0.80. If x + y were 320, mixed
    // would be 1.25, its fraction 0.25 and the drag 0.7625. Taking the floor keeps the fraction
    // positive for a negative sum: -64 gives -0.25, then 0.75, then 0.7875.
    EXPECT_EQ(Bits(s->GetPhysicsBlock().waterDrag), Bits(0.75f + (mixed - std::floor(mixed)) / 20.0f));
    EXPECT_EQ(Bits(s->GetPhysicsBlock().friction), Bits(0.96f));
    EXPECT_EQ(Bits(s->GetPhysicsBlock().bounce), Bits(0.6f));
    // The rope block: zeroed, the physics is handed the creature's own store and joint record.
    EXPECT_EQ(s->GetRopeSegments(), &s->SkurlBlock().rope.store);
    EXPECT_EQ(s->GetRopeGeometry(), &s->SkurlBlock().rope.geometry);
    const auto* rope = reinterpret_cast<const unsigned char*>(&s->SkurlBlock().rope);
    for (size_t i = 0; i < sizeof(Skurl::RopeBlock); ++i)
        ASSERT_EQ(rope[i], 0u) << i;
}

TEST(SkurlSetUpTest, FacingFromTheMatchDescription)
{
    CreatureWorld w;
    struct Row
    {
        uint32_t facing;
        float x;
        bool right;
    };
    const Row rows[] = {{1, FixtureLand::kFloorX, true},
                        {0, FixtureLand::kFloorX, false},
                        {2, FixtureLand::kFloorX, true},
                        {7, FixtureLand::kWallX + 60.0f, false}};
    int32_t id = 0;
    for (const Row& row : rows)
    {
        MatchSpec::BeginEdit();
        // Written before the creature is made, since the facing is taken at its set-up. The same
        // id goes to Creature below and moves on after that.
        MatchSpec::SetSkurlFacing(0, uint32_t(id), row.facing);
        MatchSpec::EndEdit();
        HuxPtr<Skurl> s = w.Creature(id++, {row.x, 100.0f});
        EXPECT_EQ(s->IsFacingRight(), row.right) << row.facing << " at " << row.x;
    }
}

TEST(SkurlSetUpTest, TrackedValuesAndTheSnapshotLayout)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    // Starts at 5, 5 so that a query which wrote nothing could not pass for a zero offset.
    TrackedVector2 offset = {5.0f, 5.0f, 0};
    s->GetTrackedValue(kTrackKey_Off2, &offset);
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_EQ(offset.answered, 2);
    const TrackedVector2 moveTo = {-700.0f, -50.0f, 0};
    s->SetTrackedValue(kTrackKey_Pos2, &moveTo);
    EXPECT_EQ(Bits(s->GetPosition().x), Bits(-700.0f));
    EXPECT_EQ(Bits(s->GetPosition().y), Bits(50.0f)) << "world y up, landscape y down";
    // The creature's block, then the body's 1,456 and the damage base's 44, then the task part.
    const uint32_t own = uint32_t(sizeof(Skurl::Block));
    EXPECT_EQ(s->GetSnapshotSize(0), own + s->PhysicsEntity::GetSnapshotSize(0));
    EXPECT_STREQ(s->GetSnapshotFieldName(0), "Skurl");
    EXPECT_STREQ(s->GetSnapshotFieldName(own - 1), "Skurl");
    // Past the creature's block, the body's part and the damage base's part, the names must be the
    // base entity's, counted from its own 0.
    EXPECT_STREQ(s->GetSnapshotFieldName(own + 1456 + 44), s->BaseEntity::GetSnapshotFieldName(0));
    // Every byte saved is the block's: two saves of the same state agree byte for byte.
    std::vector<uint8_t> a(s->GetSnapshotSize(0)), b(a.size());
    EXPECT_EQ(s->SaveSnapshot(a.data()), a.size());
    EXPECT_EQ(s->SaveSnapshot(b.data()), b.size());
    EXPECT_EQ(a, b);
    s->SkurlBlock().walkPhase = 3.0f;
    EXPECT_EQ(s->LoadSnapshot(a.data()), a.size());
    EXPECT_EQ(s->GetSkurlBlock().walkPhase, 0.0f);
}

TEST(SkurlSetUpTest, ALandingPlaysTheImpactWithItsVolume)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    SoundKit::SoundRecord sounds;
    // With y down, 20 is 64 pixels above the resting height of 84, which gives the creature a fall
    // to land from.
    s->SetPositionXY(FixtureLand::kFloorX, 20.0f);
    s->StorePreviousState();
    float speed = 0.0f;
    for (int i = 0; i < 120 && sounds.Named("Skurls/Weapons/SkurlImpact").empty(); ++i)
    {
        const XVector2f v = s->GetVelocity();
        // The squared speed, read before each frame, so after the loop it holds the value from
        // just before the impact. At a speed of 10 that is 100, and the volume expected below is
        // 100 / 400 = 0.25.
        speed = v.x * v.x + v.y * v.y;
        w.Frame();
    }
    const std::vector<SoundKit::PlayedSound> impacts = sounds.Named("Skurls/Weapons/SkurlImpact");
    ASSERT_EQ(impacts.size(), 1u);
    EXPECT_GT(impacts[0].volume, 0.0f);
    EXPECT_LE(impacts[0].volume, 1.0f);
    EXPECT_NEAR(impacts[0].volume, speed / 400.0f, 0.05f);
}

TEST(SkurlSetUpTest, TheCurrentCreatureStillForTwentyFiveFramesAims)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> other = w.Creature(1, {FixtureLand::kFloorX + 60.0f, 100.0f});
    // Both creatures get the same weapon value, so being current is what sets them apart.
    for (Skurl* c : {s.Get(), other.Get()})
        c->SkurlBlock().legacyWeapon = 1;
    s->SetIsCurrent(true);
    w.Frames(5);
    // A move restarts the count.
    s->SetVelocityXY(0.5f, 0.0f);
    // Counted from the move, after five frames already spent still. Without a restart those five
    // would count, and aiming could begin after about 20 frames, below the 25 required.
    int frames = 0;
    while (s->GetState() != kSkurlState_Aiming && frames < 100)
    {
        w.Frame();
        ++frames;
    }
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 40);
    EXPECT_EQ(s->GetSkurlBlock().stillFrames >= 25, true);
    EXPECT_EQ(other->GetState(), kSkurlState_Standing) << "only the current creature";
}

TEST(SkurlSetUpTest, BlastedFarFromItsStartRaisesTheThrownSpeech)
{
    CreatureWorld w;
    HuxPtr<Skurl> s = w.Creature(0, {FixtureLand::kFloorX, 100.0f});
    s->SetState(kSkurlState_Blasted);
    // The start point is moved instead of the creature, and its y matches the creature's, so the
    // distance lies along x alone. 999 must not raise the flag and 1001 must, which puts the limit
    // between them.
    s->SkurlBlock().blastStartPosition[0] = FixtureLand::kFloorX + 999.0f;
    s->SkurlBlock().blastStartPosition[1] = s->GetPosition().y;
    s->SetVelocityXY(0.0f, -3.0f);
    s->RunEntityStep(0.0f);
    EXPECT_EQ(s->GetSkurlBlock().speech[1] & Skurl::kSpeechB_ThrownFar, 0);
    s->SkurlBlock().blastStartPosition[0] = FixtureLand::kFloorX + 1001.0f;
    s->RunEntityStep(0.0f);
    EXPECT_NE(s->GetSkurlBlock().speech[1] & Skurl::kSpeechB_ThrownFar, 0);
}
