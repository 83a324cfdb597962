// The bomb drop set up from the data set's rows, as the loader merges them with the defaults:
// each row's plane releases its own bombs, of its equipment's kind and with its datum; and those
// bombs, handed to the game's payload manager in the real world, come out of their pools as their
// classes and fly, bore and burst on the fixture land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "../../Physics/FixtureLand.h"
#include "../../Payload/MissileTestKit.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Payload/AirDropped/AirStrikePayload.h"
#include "Skurls/Payload/AirDropped/CarpetBombPayload.h"
#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"
#include "Skurls/Payload/BunkerBusters/MegaBunkerBusterPayload.h"
#include "Skurls/Payload/PayloadKinds.h"

namespace
{
using MissileTestKit::MissileRound;
using Rig = StrikeTesting::StrikeRig<BombDropGadget>;

constexpr float kStep = 1.0f / 60.0f;

struct Row
{
    const char* name;
    uint32_t kind;
    size_t bombs;
    bool bores;
};
const Row kRows[] = {{"AirStrike", kPayload_AirStrike, 5, false},
                     {"CarpetBomb", kPayload_CarpetBomb, 5, false},
                     {"BunkerBuster", kPayload_BunkerBuster, 1, true},
                     {"MegaBunkerBuster", kPayload_MegaBunkerBuster, 1, true}};

HuxPtr<HuxScript::Datum> DataSetRow(const char* name)
{
    const HuxPtr<HuxScript::Datum> defaults = MissileRound::ReadScript("Defaults");
    HuxPtr<HuxScript::Datum> row = MissileRound::ReadScript(name);
    if (row)
        MergeEquipDefaults(defaults.Get(), row.Get());
    return row;
}

// The row's plane from targeting to leaving; what it handed to the payload manager.
std::vector<PayloadSpawnDesc> Drop(const Row& row, HuxPtr<HuxScript::Datum>* datum)
{
    *datum = DataSetRow(row.name);
    EXPECT_TRUE(*datum) << row.name;
    if (!*datum)
        return {};
    Rig rig(CLSID_BombDropGadget, GetEquipIndex(row.name), *datum);
    rig.Frame(0.0f);
    rig.Choose(-800.0f, -100.0f);
    float time = kStep;
    for (int i = 0; i < 2000 && rig.gadget->GetStrikeState() != BombDropGadget::kBombDrop_Leaving; ++i)
    {
        rig.Frame(time);
        time += kStep;
    }
    EXPECT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_Leaving);
    return rig.payloads->created;
}

TEST(BombDropRowsTest, EachRowsPlaneReleasesItsOwnBombsWithItsDatum)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        HuxPtr<HuxScript::Datum> datum;
        const std::vector<PayloadSpawnDesc> dropped = Drop(row, &datum);
        ASSERT_EQ(dropped.size(), row.bombs);
        for (const PayloadSpawnDesc& spawn : dropped)
        {
            EXPECT_EQ(spawn.PayloadKind, row.kind);
            EXPECT_EQ(spawn.EquipDatum, datum.Get());
            EXPECT_GT(spawn.Direction.y, 0.0f) << "falling";
        }
    }
}

// The first bomb of each row, moved down to just above the fixture's floor (its top at y 100,
// made deep here), bursts there; a buster bores into the floor first.
TEST(BombDropRowsTest, TheDroppedBombsComeOutOfTheirPoolsAndBurstOnTheLand)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        HuxPtr<HuxScript::Datum> datum;
        const std::vector<PayloadSpawnDesc> dropped = Drop(row, &datum);
        ASSERT_FALSE(dropped.empty());
        MissileRound r({}, false, true);
        r.round.explosions->carve = true;
        FixtureLand::Fill(-1000, 100, -600, 600);
        PayloadSpawnDesc spawn = dropped.front();
        spawn.Position = {-800.0f, 40.0f};
        spawn.LaunchTime = 0.0f;
        if (row.bores)
        {
            // The fixture's masks have no named rectangles: the buster is given the bomb's box.
            r.Pooled<BunkerBusterPayload>(row.kind)->SetCollision(kGroup_Missile, 3);
        }
        BasePayload* bomb = r.Launch<BasePayload>(spawn);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb, r.Pooled<BasePayload>(row.kind));
        switch (row.kind)
        {
        case kPayload_AirStrike: EXPECT_NE(dynamic_cast<AirStrikePayload*>(bomb), nullptr); break;
        case kPayload_CarpetBomb: EXPECT_NE(dynamic_cast<CarpetBombPayload*>(bomb), nullptr); break;
        case kPayload_BunkerBuster: EXPECT_NE(dynamic_cast<BunkerBusterPayload*>(bomb), nullptr); break;
        default: EXPECT_NE(dynamic_cast<MegaBunkerBusterPayload*>(bomb), nullptr); break;
        }
        bool bored = false;
        int frames = 0;
        for (; frames < 600 && MissileTestKit::IsAlive(bomb); ++frames)
        {
            r.round.Frame();
            if (row.bores)
                bored = bored || static_cast<BunkerBusterPayload*>(bomb)->GetBunkerBlock().burrowing != 0;
        }
        EXPECT_LT(frames, 600) << "it burst";
        EXPECT_GT(r.explosions(), 0);
        EXPECT_EQ(bored, row.bores);
    }
}
} // namespace
