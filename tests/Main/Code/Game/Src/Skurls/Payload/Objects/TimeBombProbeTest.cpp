// The unwanted present from the data set's row in the real turn round, probed where the plain
// runs do not go: the explosion a computer player's simulation sees, and blocks loaded from a
// replay or a peer whose explosions, phase end or lose-interest time the present never writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "ObjectsTestKit.h"
#include "../../Physics/FixtureLand.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace ObjectsTestKit;

namespace
{
using Bomb = TimeBombPayload;
const XVector2f kOnLowerFloor = {kLowerFloorX, float(kLowerTop) - kRestAbove};

Bomb* Throw(ObjectRound& r, float fuse)
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_UnwantedPresent, kOnLowerFloor);
    description.FuseTime = fuse;
    Bomb* bomb = r.Place<Bomb>(description);
    if (bomb != nullptr)
        Hold(bomb);
    return bomb;
}

bool EndTurn(Bomb* bomb)
{
    BaseTurnStats::GetInstance()->IncrementTurnNumber();
    return bomb->ActAtTurnEnd();
}

// The bytes of the present's save with the block edited, loaded as a whole-game load loads it.
template <class Edit> void LoadEdited(Bomb* bomb, Edit edit)
{
    std::vector<uint8_t> bytes(bomb->GetSnapshotSize(0));
    ASSERT_EQ(bomb->SaveSnapshot(bytes.data()), bytes.size());
    edit(bytes.data());
    bomb->LoadSnapshot(bytes.data());
    bomb->PostSnapshotLoad();
}

TEST(TimeBombProbeTest, InsideASimulationThePresentAlwaysEndsWithTheThirdTurnsExplosion)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 5.0f);
    ASSERT_NE(bomb, nullptr);
    // Turns after deployment: in the real world each its own explosion (damage 20 + 10 i).
    for (int turns = 0; turns < 8; ++turns)
    {
        SCOPED_TRACE(testing::Message() << turns << " turns");
        {
            SimulationScope simulated;
            EXPECT_EQ(bomb->BuildExplosionDesc().shockDamageNear, 50.0f) << "turn explosion 3";
        }
        EXPECT_EQ(bomb->BuildExplosionDesc().shockDamageNear, turns >= 1 && turns <= 4 ? 20.0f + 10.0f * float(turns) : 70.0f);
        BaseTurnStats::GetInstance()->IncrementTurnNumber();
    }
}

TEST(TimeBombProbeTest, ALoadedTurnExplosionIsHeldAsAnyLoadedExplosionIs)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 1.0f);
    ASSERT_NE(bomb, nullptr);
    r.Frames(3);
    const size_t first = offsetof(Bomb::Block, turnExplosions);
    LoadEdited(bomb, [&](uint8_t* block) {
        for (uint32_t i = 0; i < Bomb::kTurns; ++i)
        {
            uint8_t* d = block + first + i * sizeof(ExplosionDesc);
            d[offsetof(ExplosionDesc, limitsDamage)] = 7;
            d[offsetof(ExplosionDesc, degradesDamage)] = 200;
            d[offsetof(ExplosionDesc, setsCurrentTeamDealingDamage)] = 2;
            std::memset(d + offsetof(ExplosionDesc, soundName), 'x', ExplosionDesc::kSoundNameSize);
        }
    });
    for (uint32_t i = 0; i < Bomb::kTurns; ++i)
    {
        SCOPED_TRACE(i);
        const uint8_t* d = reinterpret_cast<const uint8_t*>(&bomb->GetBombBlock().turnExplosions[i]);
        EXPECT_LE(d[offsetof(ExplosionDesc, limitsDamage)], 1);
        EXPECT_LE(d[offsetof(ExplosionDesc, degradesDamage)], 1);
        EXPECT_LE(d[offsetof(ExplosionDesc, setsCurrentTeamDealingDamage)], 1);
        EXPECT_EQ(d[offsetof(ExplosionDesc, soundName) + ExplosionDesc::kSoundNameSize - 1], 0);
    }
    // And it goes off as any present does, its blast read through by the bodies it reaches.
    const int before = r.explosions();
    ASSERT_TRUE(EndTurn(bomb));
    r.FramesUntil([&] { return !IsAlive(bomb); }, 200);
    EXPECT_FALSE(IsAlive(bomb));
    EXPECT_EQ(r.explosions(), before + 1);
    r.Frames(3);
}

TEST(TimeBombProbeTest, ALoadedPhaseEndThatIsNoNumberCountsAsPassedAndTheTurnGoesOn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float bad : {nan, inf})
    {
        SCOPED_TRACE(bad);
        // Waiting out its death delay, the turn waiting for it: the explosion comes at once.
        ObjectRound r;
        Bomb* bomb = Throw(r, 1.0f);
        ASSERT_NE(bomb, nullptr);
        r.Frames(3);
        ASSERT_TRUE(EndTurn(bomb));
        r.Frames(1);
        ASSERT_TRUE(bomb->IsActivityBusy());
        LoadEdited(bomb, [&](uint8_t* block) { std::memcpy(block + offsetof(Bomb::Block, phaseEnd), &bad, 4); });
        const int before = r.explosions();
        r.Frames(1);
        EXPECT_FALSE(IsAlive(bomb));
        EXPECT_EQ(r.explosions(), before + 1);
    }
}

TEST(TimeBombProbeTest, ASavedTimeComesBackAsItWas)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 2.0f);
    ASSERT_NE(bomb, nullptr);
    r.Frames(3);
    ASSERT_TRUE(EndTurn(bomb));
    r.Frames(1);
    const Bomb::Block saved = bomb->GetBombBlock();
    LoadEdited(bomb, [](uint8_t*) {});
    EXPECT_EQ(std::memcmp(&bomb->GetBombBlock(), &saved, sizeof(saved)), 0);
}

TEST(TimeBombProbeTest, ThePresentGoesOffWhereItLiesItsOffsetRaisingTheEpicentre)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 1.0f);
    ASSERT_NE(bomb, nullptr);
    r.Frames(3);
    const XVector2f at = bomb->GetLandscapePosition();
    // An offset of (3, 5) puts the blast 3 px right of the present and 5 px above it.
    LoadEdited(bomb, [](uint8_t* block) {
        const float offset[2] = {3.0f, 5.0f};
        for (uint32_t i = 0; i < Bomb::kTurns; ++i)
            std::memcpy(block + offsetof(Bomb::Block, epicentreOffsets) + i * sizeof(offset), offset, sizeof(offset));
    });
    const XVector2f epicentre = bomb->BuildExplosionDesc().GetPosition();
    EXPECT_EQ(epicentre.x, at.x + 3.0f);
    EXPECT_EQ(epicentre.y, at.y - 5.0f);
    // The blast cuts the land round the present, not at the mirrored height above the map.
    const size_t cuts = r.round.explosions->seen.size();
    ASSERT_TRUE(EndTurn(bomb));
    r.FramesUntil([&] { return !IsAlive(bomb); }, 200);
    r.FramesUntil([&] { return r.round.explosions->seen.size() > cuts; }, 10);
    ASSERT_GT(r.round.explosions->seen.size(), cuts);
    const LandCut& cut = r.round.explosions->seen[cuts].cut;
    EXPECT_NEAR(float(cut.x), at.x + 3.0f, 1.0f);
    EXPECT_NEAR(float(cut.y), -(at.y - 5.0f), 1.0f) << "in world coordinates, y up";
}

TEST(TimeBombProbeTest, APresentBuriedTooDeepToBackOutIsPutBackAtItsSpawnPoint)
{
    struct Row
    {
        const char* what;
        float depth;
        bool forced;
    };
    // Under the top of a block of land 200 px deep.
    const Row rows[] = {{"just under the top", 4.0f, false}, {"far under it", 150.0f, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ObjectRound r;
        FixtureLand::Fill(int32_t(kLowerFloorX) - 40, kLowerTop, int32_t(kLowerFloorX) + 40, kLowerTop + 200);
        const XVector2f buried = {kLowerFloorX, float(kLowerTop) + row.depth};
        PayloadSpawnDesc description = ObjectRound::Describe(kPayload_UnwantedPresent, buried);
        description.FuseTime = 2.0f;
        Bomb* bomb = r.Place<Bomb>(description);
        ASSERT_NE(bomb, nullptr);
        const XVector2f at = bomb->GetPosition();
        if (row.forced)
        {
            EXPECT_EQ(at.x, buried.x);
            EXPECT_EQ(at.y, buried.y);
        }
        else
        {
            EXPECT_EQ(at.x, buried.x) << "straight up";
            EXPECT_LT(at.y, float(kLowerTop)) << "out above the top";
        }
    }
}

TEST(TimeBombProbeTest, APresentSpawnedAtAPointOfNoNumberEndsItsBackOff)
{
    ObjectRound r;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_UnwantedPresent, {nan, float(kLowerTop)});
    description.FuseTime = 2.0f;
    // No distance from such a point is within reach: it is put back there at once.
    Bomb* bomb = r.Place<Bomb>(description);
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(std::isnan(bomb->GetPosition().x));
    bomb->Kill();
}
} // namespace
