// The payload base: what its definition configures, a deployment, the spread of chained
// payloads, readiness to return to the pool, a payload made by class id and stepped in the real
// world, and its 536-byte block through a save and a load into a world built afresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "PayloadTestKit.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Replay/ReplayMan.h"
#include "XApp/HuxAppCreate.h"

using PayloadTestKit::PayloadRound;
using PayloadTestKit::TestPayload;

namespace
{
// The kind every pool in these tests is made for. It shows up again in the saved block: as it
// stands in the first word, and shifted left by eight bits in the handle, so kind 1 in slot 0 has
// the handle 256.
constexpr uint32_t kKind = 1;

// Makes the pool and hands back slot 0 as it lies there, not yet deployed. The tests that deploy
// must call this before CreatePayload, even when they ignore the result. The default of two leaves
// a second slot, which the block test uses to compare snapshot sizes. The pointer is a plain one
// into the round's pool, so it is of no use once the round has gone.
TestPayload* Pool(PayloadRound& r, uint32_t number = 2)
{
    r.payloads().CreatePool(kKind, number, true, PayloadTestKit::CLSID_TestPayload);
    return r.Pooled(kKind, 0);
}

TEST(BasePayloadTest, TheDefinitionGivesChainedKindsCountsAndMagnetism)
{
    struct Row
    {
        const char* definition;
        uint32_t kinds;
        // What GetChainedKind(0) answers; 0 when the definition chains nothing, as in the two
        // magnetic rows.
        uint32_t first;
        uint32_t payloads;
        bool magnetic;
    };
    // Row one names both a single ChainedPayloadID and a list, and the single one wins: one kind,
    // 2, not the list's 19. Row two skips ChainedPayloadID3, so reading stops at the gap and the
    // fourth entry is lost: two kinds. Row three lists six and keeps five. Row four asks for 40
    // payloads and gets 32. The last two differ in strength alone: with a strength of 0 the
    // payload is not magnetic, although Magnetic is true and the lifespan is 2.
    const Row rows[] = {
        {"ChainedPayloadID = \"kPayload_Grenade\"; PayloadIDs = { ChainedPayloadID1 = \"kPayload_Mine\"; }", 1, 2, 0,
         false},
        {"PayloadIDs = { ChainedPayloadID1 = \"kPayload_Mine\"; ChainedPayloadID2 = \"kPayload_Sheep\"; "
         "ChainedPayloadID4 = \"kPayload_Grenade\"; }",
         2, 19, 0, false},
        {"PayloadIDs = { ChainedPayloadID1 = \"kPayload_Mine\"; ChainedPayloadID2 = \"kPayload_Mine\"; "
         "ChainedPayloadID3 = \"kPayload_Mine\"; ChainedPayloadID4 = \"kPayload_Mine\"; "
         "ChainedPayloadID5 = \"kPayload_Mine\"; ChainedPayloadID6 = \"kPayload_Mine\"; }",
         5, 19, 0, false},
        {"ChainedPayloadID = \"kPayload_Grenade\"; ChainedPayloads = 40;", 1, 2, 32, false},
        {"Magnetic = true; MagnetEffectedStrength = 0; MagnetEffectedLifespan = 2;", 0, 0, 0, false},
        {"Magnetic = true; MagnetEffectedStrength = 3; MagnetEffectedLifespan = 2;", 0, 0, 0, true},
    };
    for (const Row& row : rows)
    {
        // The definition goes in when the round is built, so a row cannot reuse the round of the
        // row before.
        PayloadRound r(row.definition);
        TestPayload* payload = Pool(r);
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->GetChainedKindCount(), row.kinds) << row.definition;
        EXPECT_EQ(payload->GetChainedKind(0), row.first) << row.definition;
        EXPECT_EQ(payload->GetChainedPayloadCount(), row.payloads) << row.definition;
        EXPECT_EQ(payload->IsMagnetic(), row.magnetic) << row.definition;
    }
}

TEST(BasePayloadTest, AFixedSpreadOfOnePayloadLaunchesItAlongTheBaseDirection)
{
    struct Row
    {
        // How many payloads share the spread; k below is the index of the one being asked about,
        // from 0 to payloads - 1.
        uint32_t payloads;
        uint32_t k;
        float vx;
        float vy;
    };
    // Base direction 90 (right), spray 90 degrees, power 1 pixel a frame.
    const Row rows[] = {{1, 0, 1.0f, 0.0f}, {3, 0, 0.0f, -1.0f}, {3, 1, 1.0f, 0.0f}, {3, 2, 0.0f, 1.0f}};
    // With three payloads the spray reaches 90 degrees to either side of the base: k 0 flies at 0
    // degrees (up, since y grows downwards), k 1 at 90 (right) and k 2 at 180 (down), a step of
    // 180 / (3 - 1) = 90. A single payload has no such step, because the divisor would be 0; it
    // must take the base direction itself.
    for (const Row& row : rows)
    {
        PayloadRound r("ChainedPayloadID = \"kPayload_Grenade\"; FixedSpread = true; ChainedDirection = 90; "
                       "ChainedSprayAngle = 90; ChainedPower = 100; ChainedPayloads = " +
                       std::to_string(row.payloads) + ";");
        TestPayload* payload = Pool(r);
        // Filled by the call below: the start position in the first two floats, the velocity in
        // the last two.
        float block[4] = {};
        payload->GetClusterFragmentVelocity(block, {50.0f, 60.0f}, row.k);
        // A division by zero would surface here as an infinity or NaN, and the assertion stops the
        // test with the row named before the comparisons below run.
        for (const float v : block)
            ASSERT_TRUE(std::isfinite(v)) << row.payloads << " payloads, k " << row.k;
        EXPECT_NEAR(block[2], row.vx, 1e-6f) << row.payloads << " payloads, k " << row.k;
        EXPECT_NEAR(block[3], row.vy, 1e-6f) << row.payloads << " payloads, k " << row.k;
        // The start is pushed out from the given point along the flight, by 8 pixels sideways and
        // 20 vertically. From (50, 60) the single payload starts at (58, 60), and k 0 of three
        // starts at (50, 40).
        EXPECT_NEAR(block[0], 50.0f + 8.0f * row.vx, 1e-5f);
        EXPECT_NEAR(block[1], 60.0f + 20.0f * row.vy, 1e-5f);
    }
}

TEST(BasePayloadTest, APayloadWithoutAMeshIsReadyToPause)
{
    {
        // A chained name that is no kind leaves the payload plain: no mesh, nothing spawned.
        PayloadRound r("ChainedPayloadID = \"NoSuchPayload\"; ChainedPayloads = 3;");
        TestPayload* payload = Pool(r);
        ASSERT_EQ(payload->GetMesh(), nullptr);
        EXPECT_EQ(payload->IsReadyToPause(0.0f), 1);
        EXPECT_EQ(payload->GetChainedPayloadCount(), 0u);
        // The count is taken just before the spawn, so the check asks whether the call added
        // anything and does not depend on what the round had listed already. ChainedPayloads = 3
        // must have no effect without a valid kind.
        const uint32_t listed = r.payloads().GetListedPayloadCount();
        payload->SpawnChainedPayloads({10.0f, 10.0f}, -1, 0.0f);
        EXPECT_EQ(r.payloads().GetListedPayloadCount(), listed);
    }
    // The block above has ended the first round before this one is built. This round keeps the
    // kit's default definition, which does give the payload a mesh.
    PayloadRound r;
    TestPayload* payload = Pool(r);
    ASSERT_NE(payload->GetMesh(), nullptr) << "outside a simulation a payload has its mesh";
    // With a mesh the payload passes the question on, so the expected answer is the mesh's own for
    // the same argument and not a fixed value.
    EXPECT_EQ(payload->IsReadyToPause(0.0f), payload->GetMesh()->IsReadyToPause(0.0f));
}

TEST(BasePayloadTest, TheInterestDecidesTheActivityRecordOfADeployment)
{
    struct Row
    {
        const char* interest;
        bool record;
        bool busy;
    };
    // Having a record and being busy are separate: "None" gives no record, "Offscreen" gives one
    // that is not busy, and "High" gives one that is.
    const Row rows[] = {{"", false, false}, {"None", false, false}, {"Offscreen", true, false}, {"High", true, true}};
    for (const Row& row : rows)
    {
        PayloadRound r(std::string("PayloadInterest = \"") + row.interest + "\";");
        Pool(r);
        BasePayload* payload = r.payloads().CreatePayload(PayloadRound::Describe(kKind));
        ASSERT_NE(payload, nullptr);
        EXPECT_EQ(payload->HasActivity(), row.record) << row.interest;
        // The record is tested first, so IsActivityBusy is asked only of a payload that has one; a
        // row without a record therefore expects busy to be false.
        EXPECT_EQ(payload->HasActivity() && payload->IsActivityBusy(), row.busy) << row.interest;
    }
}

TEST(BasePayloadTest, APayloadMadeByClassIdIsSteppedByTheRealWorld)
{
    PayloadRound r;
    Pool(r);
    PayloadSpawnDesc description = PayloadRound::Describe(kKind, {300.0f, -400.0f}, {2.0f, 0.0f});
    description.OwnerTeam = 1;
    description.OwnerSkurlId = 110;
    description.LaunchTime = 0.0f;
    BasePayload* payload = r.payloads().CreatePayload(description);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->GetLifeState(), DestructibleEntity::kLife_Alive);
    EXPECT_EQ(payload->GetFlags() & kTaskFlag_Paused, 0) << "resumed";
    // The test keeps its own timer and advances it with AdvanceTimer once a frame. Ten separate
    // float additions can round differently from one multiplication by ten, and the flight time is
    // compared for exact equality below.
    float flight = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
    {
        r.round.Frame();
        AdvanceTimer(flight);
    }
    EXPECT_GT(payload->GetPosition().x, 300.0f) << "moved by its velocity";
    // y grows downwards, so a fall from -400 gives a greater value.
    EXPECT_GT(payload->GetPosition().y, -400.0f) << "and fallen";
    EXPECT_EQ(payload->GetFlightTime(), flight);
    EXPECT_GT(payload->GetCurrentTime(), 0.0f);
    // From here on the payload is looked up by its handle, and the manager must give the same
    // position and team as the object itself.
    XVector2f at;
    ASSERT_TRUE(r.payloads().GetPayloadWorldPosition(payload->GetHandle(), &at));
    EXPECT_EQ(at.x, payload->GetWorldPosition().x);
    EXPECT_EQ(r.payloads().GetPayloadTeam(payload->GetHandle()), 1);
}

TEST(BasePayloadTest, TheBlockOf536BytesRoundTripsIntoAWorldBuiltAfresh)
{
    // These three outlive the first round: the payload they are taken from goes with its world at
    // the end of the block, so they hold copies, not references.
    std::vector<uint8_t> saved;
    BasePayload::Block block{};
    XVector2f position;
    {
        PayloadRound r;
        Pool(r);
        // The owner, team, vehicle, shot, deployment and launcher numbers all differ, so two
        // fields that changed places in the block would fail the offset checks below.
        PayloadSpawnDesc description = PayloadRound::Describe(kKind, {300.0f, -400.0f}, {1.0f, 0.0f});
        description.OwnerTeam = 2;
        description.OwnerSkurlId = 120;
        description.OwnerVehicle = 5;
        description.LaunchTime = 1.5f;
        description.Facing = 0;
        description.ShotIndex = 3;
        description.DeploymentId = 42;
        description.LauncherPhysicsIndex = 77;
        description.Untracked = 1;
        BasePayload* payload = r.payloads().CreatePayload(description);
        ASSERT_NE(payload, nullptr);
        r.round.Frame();
        saved.resize(payload->GetSnapshotSize(0));
        // Slot 1 was not deployed, so this shows that the size does not depend on a deployment.
        // The load into a fresh pooled payload relies on that.
        ASSERT_EQ(saved.size(), r.Pooled(kKind, 1)->GetSnapshotSize(0));
        ASSERT_GE(saved.size(), 2036u);
        ASSERT_EQ(payload->SaveSnapshot(saved.data()), saved.size());
        // Reads four bytes of the snapshot as an integer; the lambda after it does the same for a
        // float. memcpy avoids the alignment and aliasing rules that a pointer cast into a byte
        // buffer would break.
        auto word = [&](size_t offset) {
            int32_t value = 0;
            std::memcpy(&value, saved.data() + offset, 4);
            return value;
        };
        auto real = [&](size_t offset) {
            float value = 0;
            std::memcpy(&value, saved.data() + offset, 4);
            return value;
        };
        EXPECT_EQ(word(0), int32_t(kKind));
        EXPECT_EQ(word(4), 120);
        EXPECT_EQ(word(8), 2);
        EXPECT_EQ(word(12), 5);
        // The handle, kind << 8 | slot: 256 here, which also tells that the deployment took slot
        // 0.
        EXPECT_EQ(word(16), int32_t(kKind << 8));
        EXPECT_EQ(real(20), 1.5f);
        EXPECT_EQ(real(24), payload->GetFlightTime());
        EXPECT_EQ(word(36), 0);
        EXPECT_EQ(word(40), 3);
        EXPECT_EQ(word(44), 42);
        EXPECT_EQ(saved[48], 1);
        EXPECT_EQ(word(256), -1) << "no trail";
        EXPECT_EQ(real(516), BasePayload::kNoContact);
        EXPECT_EQ(word(532), 77);
        block = payload->GetPayloadBlock();
        position = payload->GetPosition();
    }
    PayloadRound fresh;
    // Loaded straight into a pooled payload that was not launched in this world, so what it holds
    // afterwards came from the snapshot and not from a deployment.
    TestPayload* payload = Pool(fresh);
    ASSERT_EQ(payload->GetSnapshotSize(0), saved.size());
    EXPECT_EQ(payload->LoadSnapshot(saved.data()), saved.size());
    // A bytewise comparison, so gaps between the fields must survive the trip as well as the
    // fields.
    EXPECT_EQ(std::memcmp(&payload->GetPayloadBlock(), &block, sizeof(block)), 0);
    EXPECT_EQ(payload->GetPosition().x, position.x);
    EXPECT_EQ(payload->GetPosition().y, position.y);
    std::vector<uint8_t> again(saved.size());
    payload->SaveSnapshot(again.data());
    // Only the payload's own 536 bytes are compared again, not the data saved behind them.
    EXPECT_EQ(std::memcmp(again.data(), saved.data(), 536), 0);
}
// A payload never deployed saves its random samples with nothing of the stack in their gaps:
// the allocation's fill or zeros, the same bytes on every machine and in every run.
TEST(BasePayloadTest, APooledPayloadsSamplesKeepTheFillInTheirGaps)
{
    PayloadRound r;
    // There is no CreatePayload here: the samples must be as construction left them.
    TestPayload* payload = Pool(r);
    std::vector<uint8_t> saved(payload->GetSnapshotSize(0));
    ASSERT_EQ(payload->SaveSnapshot(saved.data()), saved.size());
    for (uint32_t i = 0; i < BasePayload::kRandomSamples; ++i)
    {
        // A sample takes 8 bytes, with its held flag in the first and a gap in the next three.
        // Sample 2 starts 16 bytes into the array, so its flag is byte 16 and its gap bytes 17 to
        // 19.
        const size_t sample = offsetof(BasePayload::Block, samples) + 8 * i;
        EXPECT_EQ(saved[sample], 0) << "not held, sample " << i;
        for (size_t gap = 1; gap < 4; ++gap)
            EXPECT_TRUE(saved[sample + gap] == 0xCD || saved[sample + gap] == 0)
                << "sample " << i << ", gap byte " << gap << ": " << int(saved[sample + gap]);
    }
}
} // namespace

// A payload whose flights count for the replay tells the turn's recording, when it explodes and
// dies as a missile does, how many whole seconds it flew; one that does not, tells nothing.
TEST(BasePayloadTest, AnExplosionGivesTheTurnsRecordingTheFlightsWholeSeconds)
{
    struct Row
    {
        const char* definition;
        int frames;
        // The number of travel events expected in the segment, 0 or 1.
        int32_t events;
        uint32_t seconds;
    };
    // 215 frames give 3, the part of a second left over being dropped. 20 frames give 0 but still
    // one event, so a flight shorter than a second is recorded rather than skipped.
    const Row rows[] = {{"TravelTimeReplay = true;", 215, 1, 3},
                        {"TravelTimeReplay = true;", 20, 1, 0},
                        {"TravelTimeReplay = false;", 215, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.definition) + " " + std::to_string(row.frames));
        PayloadRound r(row.definition);
        Pool(r);
        // An existing recorder is reused and one is made only if there is none. Being declared
        // after the round, the pointer is released before the round is destroyed.
        HuxPtr<ReplayMan> replays(ReplayMan::GetInstance());
        if (!replays)
            replays = HuxCreateObjectOf<ReplayMan>();
        ASSERT_TRUE(replays);
        // The segment is opened before the launch, so it is recording for the whole flight and the
        // explosion.
        ASSERT_EQ(replays->StartSegment(0, false), S_OK);
        BasePayload* payload =
            r.payloads().CreatePayload(PayloadRound::Describe(kKind, {300.0f, -400.0f}, {2.0f, 0.0f}));
        ASSERT_NE(payload, nullptr);
        for (int frame = 0; frame < row.frames; ++frame)
            r.round.Frame();
        payload->Explode(payload->GetPosition());
        payload->Kill();
        // Three more frames let the death run its course before the events are read.
        for (int frame = 0; frame < 3; ++frame)
            r.round.Frame();
        int32_t travels = 0;
        for (const ReplayEvent& event : replays->GetSegment()->events)
        {
            // The segment may hold other kinds of event; only travels are counted.
            if (event.type != kReplayEvent_Travel)
                continue;
            ++travels;
            EXPECT_EQ(event.value, row.seconds);
            EXPECT_EQ(event.index, 0u);
        }
        // The row without an event rests on this count alone, because the checks inside the loop
        // do not run for it.
        EXPECT_EQ(travels, row.events);
        // Closed here so that the next row can start a segment of its own.
        replays->EndSegment();
    }
}
