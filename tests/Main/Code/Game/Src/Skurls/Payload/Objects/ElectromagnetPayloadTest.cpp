// Electromagnets from the data set's row in the real turn round: the force law over its ring of
// ranges (through the physics' own query), the sideways push above a repelling magnet, a field
// with no force at its outer ring, switching off after its turns, what bumps it, the pull on a
// magnetic mine through the physics step until the mine's charge is spent, its 36-byte block and the
// rings the render walk draws on the debug pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ObjectsTestKit.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XRender/XMetalRenderManager.h"

using namespace ObjectsTestKit;

namespace
{
// The shipped field: out to 300 at 0.02, capped at 0.5, attraction let go inside 20, a sideways
// band of 30.
constexpr float kMaxRange = 300.0f;
// With these numbers the law is 0.02 * 300 * 300 / r², or 1800 / r². It gives 0.18 at a distance
// of 100 and reaches the cap of 0.5 at 60, so every distance below 60 is capped.
constexpr float kAtMax = 0.02f;
constexpr float kCap = 0.5f;
// The tolerance is both the half width of the sideways band and the factor on the force at its
// middle. A capped force of 0.5 therefore pushes sideways with 0.5 * 30 = 15, and at 30 to the
// side nothing is left of it.
constexpr float kTolerance = 30.0f;

const XVector2f kMagnetAt = {kLowerFloorX, float(kLowerTop) - 12.0f};

PayloadSpawnDesc Magnet(bool attract, bool permanent = false)
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_Electromagnet, kMagnetAt);
    description.MagnetAttract = attract ? 1 : 0;
    description.MagnetPermanent = permanent ? 1 : 0;
    return description;
}

// The force the physics' query answers for a body this far (world units) from the magnet.
XVector2f ForceAt(ElectromagnetPayload* magnet, XVector2f offset)
{
    // Offsets are laid from the magnet's previous position, the one the expected forces are
    // measured from. World y grows upwards here, unlike landscape y, so a positive offset lies
    // above the magnet. The force starts at zero, so a query that writes nothing reads as no
    // force.
    const XVector2f m = magnet->GetPreviousWorldPosition();
    XVector2f force = {0.0f, 0.0f};
    magnet->GetMagnetForce({m.x + offset.x, m.y + offset.y}, &force);
    return force;
}

TEST(ElectromagnetPayloadTest, TheForceFollowsTheInverseSquareInsideItsRingOfRanges)
{
    struct Row
    {
        const char* what;
        bool attract;
        XVector2f offset;
        XVector2f force;
    };
    // A quarter unit inside the ring the law gives 1800 / 89850, about 0.02003, while at exactly
    // 300 the force is already zero. The two rows pin down on which side the edge falls.
    const float justInside = kMaxRange - 0.25f;
    const float atJustInside = kAtMax * kMaxRange * kMaxRange / (justInside * justInside);
    const float above = 100.0f;
    const float atAbove = kAtMax * kMaxRange * kMaxRange / (above * above);
    // At 30 the law gives 2 and the cap cuts it to 0.5. At 10 an attracting magnet lets go, while
    // a repelling one still pushes with the cap, and sideways with 15. The forces in the last two
    // rows are never compared, because the loop checks those rows in its own way.
    const Row rows[] = {
        {"at the outer ring", true, {kMaxRange, 0.0f}, {0.0f, 0.0f}},
        {"just inside it, pulled back", true, {justInside, 0.0f}, {-atJustInside, 0.0f}},
        {"near, capped", true, {30.0f, 0.0f}, {-kCap, 0.0f}},
        {"inside the inner ring, let go", true, {10.0f, 0.0f}, {0.0f, 0.0f}},
        {"inside the inner ring of a repelling one, still pushed", false, {0.0f, -10.0f}, {kCap * kTolerance, -kCap}},
        {"straight above a repelling one: up and sideways", false, {0.0f, above}, {atAbove * kTolerance, atAbove}},
        {"above it to the left: sideways to the left", false, {-10.0f, above},
         {0.0f, 0.0f}},
        {"at the band's edge: no sideways push of its own", false, {kTolerance, above}, {0.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r;
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(row.attract));
        ASSERT_NE(magnet, nullptr);
        r.Frames(20);
        const XVector2f f = ForceAt(magnet, row.offset);
        const std::string what = row.what;
        // The row's text picks the check, so changing these words in the table would send the row
        // to the plain comparison at the end. Here only the directions are tested: left, and still
        // up.
        if (what.find("to the left") != std::string::npos)
        {
            EXPECT_LT(f.x, 0.0f);
            EXPECT_GT(f.y, 0.0f);
            continue;
        }
        if (what.find("band's edge") != std::string::npos)
        {
            // Only the push straight away from the magnet is left.
            const float r2 = kTolerance * kTolerance + above * above;
            // With the target 30 to the side and 100 up, r² is 10900 and the law gives about
            // 0.165. Split along the direction that makes about 0.047 sideways and 0.158 upwards.
            const float law = kAtMax * kMaxRange * kMaxRange / r2;
            EXPECT_FLOAT_EQ(f.x, law * kTolerance / std::sqrt(r2));
            EXPECT_FLOAT_EQ(f.y, law * above / std::sqrt(r2));
            continue;
        }
        EXPECT_FLOAT_EQ(f.x, row.force.x);
        EXPECT_FLOAT_EQ(f.y, row.force.y);
    }
}

TEST(ElectromagnetPayloadTest, OnTheMagnetItselfTheForceIsFiniteAndAFieldWithNoOuterForceHasNone)
{
    struct Row
    {
        const char* atMax;
        bool attract;
        XVector2f force;
    };
    const Row rows[] = {
        // Repelling, at its very centre: the inner limit undivided, and the sideways push.
        {"0.02", false, {kCap * kTolerance, 0.0f}},
        // No force at the outer ring is no field, even where the square would divide 0 by 0.
        {"0.0", false, {0.0f, 0.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.atMax);
        ObjectRound r({{"Electromagnet", {{"ForceAtMaxRange", row.atMax}}}});
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(row.attract));
        ASSERT_NE(magnet, nullptr);
        r.Frames(5);
        const XVector2f f = ForceAt(magnet, {0.0f, 0.0f});
        // At zero distance both the square law and the direction would divide by zero, so the test
        // first asks for finite numbers. The exact values can then be compared without a
        // tolerance, since 0.5 * 30 is exactly 15.
        EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
        EXPECT_EQ(f.x, row.force.x);
        EXPECT_EQ(f.y, row.force.y);
    }
}

TEST(ElectromagnetPayloadTest, AMagnetSwitchesOffWhenItsTurnsHaveRunAndAPermanentOneNever)
{
    for (const bool permanent : {false, true})
    {
        SCOPED_TRACE(permanent ? "permanent" : "for two turns");
        ObjectRound r({{"Electromagnet", {{"TurnLifeSpan", "2"}}}});
        BaseRoundStats* round = r.round.round.Get();
        ASSERT_NE(round, nullptr);
        // The count is moved on before the magnet is placed, so the expiry is tested as a sum with
        // the current turn and not just as the bare life span.
        round->IncrementTurnCount();
        const uint32_t placedIn = uint32_t(round->GetTurnCount());
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(true, permanent));
        ASSERT_NE(magnet, nullptr);
        EXPECT_EQ(magnet->GetMagnetBlock().expiryTurn,
                  permanent ? ElectromagnetPayload::kNeverExpires : placedIn + 2);
        r.Frames(5);
        std::vector<bool> on;
        // The magnet expires when the count reaches placedIn + 2. After the first new turn the
        // count is one short and the magnet is on, after the second it is equal and the magnet
        // goes off, and later turns must not switch it on again.
        for (int turn = 1; turn <= 4; ++turn)
        {
            round->IncrementTurnCount();
            // The payloads are told of the turn after the count has moved, so they compare their
            // expiry with the new number.
            r.payloads().OnNextTurn();
            on.push_back(magnet->IsOn());
        }
        if (permanent)
            EXPECT_EQ(on, std::vector<bool>({true, true, true, true}));
        else
            EXPECT_EQ(on, std::vector<bool>({true, false, false, false}));
        // At 60 units a working magnet pulls with the full cap, so a zero here can only come from
        // its being off.
        EXPECT_EQ(ForceAt(magnet, {60.0f, 0.0f}).x == 0.0f, !permanent) << "an off magnet pulls nothing";
        EXPECT_TRUE(IsAlive(magnet)) << "it stays on the land";
    }
}

TEST(ElectromagnetPayloadTest, ALifeSpanPastTheLastTurnCountKeepsTheMagnetOnRatherThanWrappingRound)
{
    struct Row
    {
        const char* span;
        uint32_t expiry;
    };
    // The turn count is 3 when the magnet is placed; a sum past the counter's end is never.
    const Row rows[] = {{"4294967292", 4294967295u}, {"4294967293", 4294967295u}, {"4294967295", 4294967295u},
                        {"4294967291", 4294967294u}};
    // With a count of 3, a span of 4294967291 gives 4294967294, the last real expiry. One more
    // gives 4294967295, the value for never, and anything above would wrap in 32 bits. The largest
    // span would wrap to 2, a turn already past, and switch the magnet off at the next turn.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "life span " << row.span);
        ObjectRound r({{"Electromagnet", {{"TurnLifeSpan", row.span}}}});
        BaseRoundStats* round = r.round.round.Get();
        ASSERT_NE(round, nullptr);
        while (round->GetTurnCount() < 3)
            round->IncrementTurnCount();
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(true));
        ASSERT_NE(magnet, nullptr);
        EXPECT_EQ(magnet->GetMagnetBlock().expiryTurn, row.expiry);
        round->IncrementTurnCount();
        r.payloads().OnNextTurn();
        EXPECT_TRUE(magnet->IsOn()) << "still on at the next turn";
    }
}

TEST(ElectromagnetPayloadTest, CreaturesAndBodiesItPullsDoNotBumpIt)
{
    ObjectRound r;
    ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(true));
    ASSERT_NE(magnet, nullptr);
    // Having no other body at all must also be answered with no bump.
    EXPECT_FALSE(magnet->OnHitBy(nullptr, 4, true));
    // The loop depends on the creature groups having consecutive numbers from kGroup_Skurl to
    // kGroup_SkurlInVehicle. A creature group placed outside that range would go untested.
    for (int32_t group = kGroup_Skurl; group <= kGroup_SkurlInVehicle; ++group)
    {
        HuxPtr<PhysicsTestKit::TestCrate> creature = r.Body(group, {kLowerFloorX, 0.0f}, false);
        EXPECT_FALSE(magnet->OnHitBy(creature.Get(), 4, true)) << group;
    }
    HuxPtr<PhysicsTestKit::TestCrate> shell = r.Body(kGroup_Missile, {kLowerFloorX, 0.0f}, false);
    EXPECT_TRUE(magnet->OnHitBy(shell.Get(), 4, true));
    // The same shell bumped the magnet a line earlier, so the magnetised mark alone turns the
    // answer to false.
    shell->PhysicsBlock().magnetised = 1;
    EXPECT_FALSE(magnet->OnHitBy(shell.Get(), 4, true)) << "magnetised this step";
}

TEST(ElectromagnetPayloadTest, AMagneticMineByAPermanentMagnetHoldsTheTurnOnlyUntilItsChargeIsSpent)
{
    // A weak pull, so the mine hardly moves while the magnet works on its charge.
    ObjectRound r({{"Mine", {{"MagnetEffectedStrength", "0.0001"}}}});
    // The magnet is permanent so that it cannot expire during the long wait below. Letting go must
    // then come from the mine's charge. The mine lies 40 units away, well inside the field.
    ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(false, true));
    ASSERT_NE(magnet, nullptr);
    Hold(magnet);
    PayloadSpawnDesc placed = ObjectRound::Describe(kPayload_Mine, {kLowerFloorX + 40.0f, float(kLowerTop) - kRestAbove});
    placed.MinePreArmed = 1;
    MinePayload* mine = r.Place<MinePayload>(placed);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->IsMagnetic());
    r.Frames(30);
    EXPECT_TRUE(mine->HasActivity()) << "pushed about, it keeps the turn";
    EXPECT_TRUE(mine->IsActivityBusy());
    EXPECT_LT(mine->GetMagnetCharge(), 1.0f);
    // The limit of 600 frames is ten seconds. FramesUntil returns the limit when the condition is
    // never met, so the count must stay below it.
    const int frames = r.FramesUntil([&] { return !mine->HasActivity(); }, 600);
    EXPECT_LT(frames, 600);
    // The charge must end at exactly zero, with no small or negative remainder.
    EXPECT_EQ(mine->GetMagnetCharge(), 0.0f) << "let go once its charge was gone";
    EXPECT_TRUE(magnet->IsOn());
    EXPECT_TRUE(IsAlive(mine));
}

TEST(ElectromagnetPayloadTest, TheMagnetBlockIsThirtySixBytesWithItsEffectHandlesAndComesBackAsSaved)
{
    ObjectRound r;
    ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(false));
    ASSERT_NE(magnet, nullptr);
    r.Frames(3);
    EXPECT_EQ(magnet->GetMagnetMode(), 0u);
    EXPECT_EQ(magnet->GetEffectRadius(), kMaxRange);
    EXPECT_EQ(std::string(magnet->GetMeshName()), "ElectromagnetRepel");
    std::vector<uint8_t> bytes(magnet->GetSnapshotSize(0));
    ASSERT_EQ(magnet->SaveSnapshot(bytes.data()), bytes.size());
    EXPECT_EQ(bytes.size() - 36, static_cast<BasePayload*>(magnet)->BasePayload::GetSnapshotSize(0));
    // The block is copied, because the getter refers to the live one and the frames run later
    // would change it under the comparison.
    const ElectromagnetPayload::Block block = magnet->GetMagnetBlock();
    // Byte 16 holds the flags and byte 17 the attract setting, which is 0 for a repelling magnet.
    // The handle of the repel effect fills the last four bytes, from 32 to 35.
    EXPECT_EQ(bytes[16], ElectromagnetPayload::kFlag_On);
    EXPECT_EQ(bytes[17], 0);
    int32_t repel = 0;
    std::memcpy(&repel, bytes.data() + 32, 4);
    EXPECT_EQ(repel, block.repelEffect);
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&block, 36));
    EXPECT_EQ(std::string(magnet->DescribeSnapshot()).rfind(text, 0), 0u);
    const uint32_t checksum = magnet->GetSnapshotChecksum();
    r.Frames(3);
    magnet->LoadSnapshot(bytes.data());
    // The whole block is compared byte for byte, so the effect handles must also come back
    // unchanged after the load.
    EXPECT_EQ(std::memcmp(&magnet->GetMagnetBlock(), &block, sizeof(block)), 0);
    EXPECT_EQ(magnet->GetSnapshotChecksum(), checksum);
}
} // namespace

TEST(ElectromagnetPayloadTest, ALoadedAttractFlagOtherThanOneStillAnswersOneModeWithTheForceItGives)
{
    ObjectRound r;
    ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(false));
    ASSERT_NE(magnet, nullptr);
    r.Frames(3);
    std::vector<uint8_t> bytes(magnet->GetSnapshotSize(0));
    ASSERT_EQ(magnet->SaveSnapshot(bytes.data()), bytes.size());
    // Only the attract byte of a good snapshot is altered. Mode, force and mesh name must all read
    // any non-zero value as attracting. If one tested for 1 and another for not 0, a flag of 7
    // would show a repelling mesh on a magnet that pulls.
    for (const uint8_t flag : {uint8_t(1), uint8_t(7), uint8_t(0xFF)})
    {
        SCOPED_TRACE(int(flag));
        bytes[17] = flag;
        magnet->LoadSnapshot(bytes.data());
        EXPECT_EQ(magnet->GetMagnetMode(), 1u) << "attracting";
        EXPECT_LT(ForceAt(magnet, {60.0f, 0.0f}).x, 0.0f) << "as its force does";
        EXPECT_EQ(std::string(magnet->GetMeshName()), "ElectromagnetAttract");
    }
}

TEST(ElectromagnetPayloadTest, WithObjectDebugOnTheRenderWalkDrawsItsRingsOnTheDebugPassInItsColour)
{
    struct Row
    {
        bool debug;
        bool attract;
        size_t lines;
    };
    // Each ring is drawn as n lines, one a segment, so an attracting magnet draws 2n lines, a
    // repelling one n, and none are drawn when debug is off.
    const int32_t n = ElectromagnetPayload::kDebugSegments;
    // The outer ring, and the inner one only where an attracting magnet lets go.
    const Row rows[] = {{true, true, size_t(2 * n)}, {true, false, size_t(n)}, {false, true, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << (row.debug ? "debug " : "plain ") << (row.attract ? "attract" : "repel"));
        ObjectRound r({}, false, RealTurnKit::DefaultPlacements(),
                      row.debug ? "LandscapeObjectDebug = true;" : "");
        // The recorder created next stands in as the render manager, so none may be alive before
        // it.
        ASSERT_EQ(XMetalRenderManager::GetInstance(), nullptr) << "a manager of another test is still alive";
        HuxPtr<DebugLineRecorder> renderer(new DebugLineRecorder);
        ElectromagnetPayload* magnet = r.Place<ElectromagnetPayload>(Magnet(row.attract));
        ASSERT_NE(magnet, nullptr);
        Hold(magnet);
        r.Frames(2);
        // The two frames before may already have drawn, so the list is emptied and the count
        // covers a single render walk.
        renderer->lines.clear();
        TaskMan::GetInstance()->Render(1.0f);
        ASSERT_EQ(renderer->lines.size(), row.lines);
        const XVector2f at = magnet->GetWorldPosition();
        float colour[4] = {};
        ASSERT_EQ(magnet->GetDefinitionColour(row.attract ? "AttractColour" : "RepelColour", colour), S_OK);
        for (size_t i = 0; i < renderer->lines.size(); ++i)
        {
            const DebugLineRecorder::Drawn& line = renderer->lines[i];
            // The outer ring comes first in the list, so the first n lines belong to radius 300
            // and any after them to the inner radius of 20.
            const float radius = i < size_t(n) ? kMaxRange : 20.0f;
            EXPECT_EQ(line.layer, "PostProcessA:PPL_Debug");
            EXPECT_EQ(line.from[2], 10.0f);
            // The tolerance grows with the radius: 0.003 for the outer ring and 0.0002 for the
            // inner one.
            EXPECT_NEAR(std::hypot(line.from[0] - at.x, line.from[1] - at.y), radius, radius * 1e-5f) << i;
            EXPECT_EQ(std::memcmp(line.colour, colour, sizeof(colour)), 0) << i;
        }
        // The recorder is released before the next row, whose check needs no render manager to be
        // alive.
        renderer.Reset();
    }
}
