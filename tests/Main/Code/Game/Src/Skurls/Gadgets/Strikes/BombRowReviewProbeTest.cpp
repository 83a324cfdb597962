// Counts a loaded snapshot brings back: a row count or a bomb count past the kind table must not
// read kinds beyond it, and the run still ends.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"
#include "Skurls/Payload/PayloadKinds.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<BombDropGadget>;

constexpr float kStep = 1.0f / 60.0f;

TEST(BombRowReviewProbeTest, ARestoredCountPastTheKindTableMakesNoBombOfAKindReadBeyondIt)
{
    struct Case
    {
        int32_t bombsPerDrop;
        int32_t bombsDropped;
    };
    // Three ways out of range: 400 is a row far longer than the two bombs defined below, 30 with
    // 18 already dropped resumes deep inside an overlong row, and -2 puts the dropped count below
    // zero, where an index taken from it would fall before the first entry.
    const Case cases[] = {{400, 0}, {30, 18}, {3, -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bombsPerDrop) + " " + std::to_string(c.bombsDropped));
        // Built anew for each case, so the created payloads checked at the end come from this case
        // alone.
        Rig rig(CLSID_BombDropGadget, Keys({{"DroppedByPlane", "false"},
                                            {"NumBombsPerDrop", "2"},
                                            {"Payloads", "{ Payload1 = \"kPayload_Grenade\"; }"},
                                            {"PlaneXMovement", "40"},
                                            {"ForceTargetPositionValid", "false"},
                                            {"HideTargetFromEnemies", "false"},
                                            {"FlyTime", "5"},
                                            {"ResetDelaySecs", "1"},
                                            {"PlaneOffsetAboveLandscape", "100"},
                                            {"AutoBombDrop", "true"},
                                            {"BombGapX", "30"},
                                            {"BombWindowSizeBefore", "50"},
                                            {"BombDropAngleDegs", "0"},
                                            {"InitialSpeed", "5"},
                                            {"OverrideTargetPosition", "false"},
                                            {"TimeToImpactSecs", "1"},
                                            {"DeploymentLimit", "1"}},
                                           {}));
        rig.Frame(0.0f);
        rig.Choose(0.0f, 0.0f);
        rig.Frame(kStep);
        // The loop below runs only while the bomb run lasts, so a snapshot saved in another state
        // would skip it and let the later state check pass without testing the counts.
        ASSERT_EQ(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
        std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
        rig.gadget->SaveSnapshot(bytes.data());
        // Block offsets are used straight from the start of the buffer, which relies on the block
        // being saved first. Only these two four-byte counts change; the state, target and times
        // stay as saved.
        std::memcpy(bytes.data() + offsetof(BombDropGadget::Block, bombsPerDrop), &c.bombsPerDrop, 4);
        std::memcpy(bytes.data() + offsetof(BombDropGadget::Block, bombsDropped), &c.bombsDropped, 4);
        rig.gadget->LoadSnapshot(bytes.data());
        // Frames 0 and kStep have already run, so the clock goes on from there and never steps
        // back.
        float time = 2.0f * kStep;
        // The limit, about 16.7 seconds of game time, turns a run that never ends into a failed
        // check instead of a hang.
        for (int i = 0; i < 1000 && rig.gadget->GetStrikeState() == BombDropGadget::kBombDrop_BombRun; ++i)
        {
            rig.Frame(time);
            time += kStep;
        }
        EXPECT_NE(rig.gadget->GetStrikeState(), BombDropGadget::kBombDrop_BombRun);
        // Only kinds the table holds are made: the grenade, or the equipment's own for an empty entry.
        for (const PayloadSpawnDesc& spawn : rig.payloads->created)
            EXPECT_TRUE(spawn.kind == PayloadKindFromName("kPayload_Grenade") ||
                        spawn.kind == GetEquipPayloadKind(AirStrikeEquip()))
                << spawn.kind;
        // A ceiling, not an exact count: one bomb for each of the 400 would break it, while the 12
        // left of 30 after 18 would fit.
        EXPECT_LE(rig.payloads->created.size(), 20u);
    }
}
} // namespace
