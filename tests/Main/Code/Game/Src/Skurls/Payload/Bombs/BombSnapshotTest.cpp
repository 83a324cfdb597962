// The super banana's 28-byte and the homing missile's 32-byte blocks in front of the missile's:
// fields at their offsets, the class name for every offset, " %08x " descriptions, and a block
// saved in flight that loads into a world built afresh and saves the same. The super banana's
// handler id is this machine's: a load keeps it, compare and checksum pass over it, and the
// loaded live bomb is on the payload node again while a loaded dead one is not.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "../MissileTestKit.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"

using MissileTestKit::kBlast;
using MissileTestKit::kLevelFlight;
using MissileTestKit::kSky;
using MissileTestKit::MissileRound;
using PayloadTestKit::At;
using PayloadTestKit::Save;

namespace
{
// The definitions for the saving world and the fresh one alike, so that a difference after a load
// cannot come from the setup. ChainedPayloads = 0 keeps a bomb that explodes from adding
// fragments, and HomingDelay = 0 lets the missile home within the few frames the test runs.
MissileRound::Definitions Rows()
{
    const std::string flight = std::string(kLevelFlight) + kBlast + "ChainedPayloads = 0; ";
    return {{"SuperBananaBomb", flight},
            {"SuperBananaFragment", flight},
            {"HomingMissile", flight + "HomingDelay = 0; HomingPeriod = 5; HomingDistIgnore = 1; "}};
}

// Checks the field name at the first and last byte of the class's own block, own being its size
// (offsets 0 and 27 for a block of 28), and then the form of the description.
void ExpectDescribed(MissilePayload& payload, const char* name, uint32_t own)
{
    EXPECT_STREQ(payload.GetSnapshotFieldName(0), name);
    EXPECT_STREQ(payload.GetSnapshotFieldName(own - 1), name);
    const std::string text(payload.DescribeSnapshot());
    // Asserted before the loop, which reads up to index 19.
    ASSERT_GE(text.size(), 20u) << text;
    // A block is ten characters: a space, eight hex digits, a space. The second one has its spaces
    // at 10 and 19 and its digits from 11 to 18.
    for (size_t block = 0; block < 2; ++block)
    {
        EXPECT_EQ(text[10 * block], ' ') << text;
        for (size_t c = 10 * block + 1; c < 10 * block + 9; ++c)
            EXPECT_TRUE(isxdigit(static_cast<unsigned char>(text[c]))) << text;
        EXPECT_EQ(text[10 * block + 9], ' ') << text;
    }
}

struct Row
{
    uint32_t kind;
    const char* name;
    // Bytes the class adds in front of the missile's snapshot.
    uint32_t own;
    int32_t keptAt; // this machine's handler id; -1 none
};

TEST(BombSnapshotTest, EachBlockLiesInFrontOfTheMissilesAndLoadsIntoAWorldBuiltAfresh)
{
    const Row rows[] = {{kPayload_SuperBananaBomb, "SuperBananaBombPayload", 28, 20},
                        {kPayload_SuperBananaFragment, "SuperBananaFragmentPayload", 28, 20},
                        {kPayload_HomingMissile, "HomingMissilePayload", 32, -1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> saved;
        uint32_t checksum = 0;
        {
            MissileRound r(Rows());
            r.round.Open();
            // The grenade gives the size of a missile's snapshot with no block in front; the size
            // check below adds the row's own bytes to it.
            const uint32_t missileSize = r.Pooled(kPayload_Grenade)->GetSnapshotSize(0);
            PayloadSpawnDesc description = MissileRound::Describe(row.kind, kSky, {1.0f, 0.0f});
            description.SecondaryGadget = 1;
            // The target's y is given with the opposite sign of the landscape's, so the saved
            // point is expected back at kSky.y.
            description.TargetPosition = {kSky.x + 200.0f, -kSky.y};
            MissilePayload* payload = r.Launch(description);
            ASSERT_NE(payload, nullptr);
            r.Frames(5);
            saved = Save(*payload);
            ASSERT_EQ(saved.size(), missileSize + row.own);
            if (row.keptAt >= 0)
            {
                // The bomb and the fragment are separate classes, neither derived from the other,
                // so each needs its own cast to reach its trigger block.
                const int32_t id =
                    row.kind == kPayload_SuperBananaBomb
                        ? static_cast<SuperBananaBombPayload*>(payload)->GetTriggerBlock().handlerId
                        : static_cast<SuperBananaFragmentPayload*>(payload)->GetTriggerBlock().handlerId;
                EXPECT_EQ(At<int32_t>(saved, 20), id);
                EXPECT_EQ(At<uint32_t>(saved, 24), 1u) << "the secondary gadget's slot";
                EXPECT_EQ(At<uint8_t>(saved, 18), 255u) << "every action enabled";
            }
            else
            {
                EXPECT_EQ(At<uint8_t>(saved, 0), 1u) << "the velocity captured";
                EXPECT_EQ(At<float>(saved, 4), kSky.x + 200.0f) << "the point, landscape";
                EXPECT_EQ(At<float>(saved, 8), kSky.y);
                EXPECT_EQ(At<uint8_t>(saved, 28), 1u) << "the lock sound played";
                EXPECT_EQ(At<uint8_t>(saved, 30), 1u) << "the homing look";
                EXPECT_EQ(At<float>(saved, 20), 0.0f) << "no delay left";
            }
            ExpectDescribed(*payload, row.name, row.own);
            // Taken while the payload still exists; the world closes with this block and only the
            // bytes and the checksum go on.
            checksum = payload->GetSnapshotChecksum();
        }
        // An unrelated handler first, so the fresh world's payloads draw other ids than the first's.
        const int32_t other = LogicalGuiInput::NewHandlerId();
        LogicalGuiInput::RegisterHandler("Other", other, [](void*, int32_t, int32_t, float) -> int32_t { return 0; }, nullptr);
        {
            MissileRound fresh(Rows());
            fresh.round.Open();
            MissilePayload* loaded = fresh.Pooled(row.kind);
            // The fresh payload's state before the load, kept because the load replaces nearly all
            // of it and its handler id is needed for the comparison below.
            const std::vector<uint8_t> own = Save(*loaded);
            ASSERT_EQ(loaded->LoadSnapshot(saved.data()), saved.size());
            std::vector<uint8_t> again = Save(*loaded);
            // The checksum is compared without any patching, although the two handler ids differ.
            EXPECT_EQ(loaded->GetSnapshotChecksum(), checksum) << "the checksum passes over the handler id";
            if (row.keptAt >= 0)
            {
                const size_t kept = size_t(row.keptAt);
                EXPECT_EQ(At<int32_t>(again, kept), At<int32_t>(own, kept)) << "the load keeps this machine's id";
                EXPECT_NE(At<int32_t>(own, kept), At<int32_t>(saved, kept)) << "the two worlds' ids differ";
                // Once the id is known to have been kept, the saved one is written over it in the
                // copy, so that the comparison below can cover the whole snapshot, the missile's
                // part included, with no exception for these four bytes.
                std::memcpy(again.data() + kept, saved.data() + kept, 4);
            }
            EXPECT_EQ(again, saved);
        }
        // The handler registered above is taken off again, so the next row begins without it.
        LogicalGuiInput::UnregisterHandler("Other", other, nullptr);
    }
}

TEST(BombSnapshotTest, ALoadedLiveBombListensOnThePayloadNodeAndALoadedDeadOneDoesNot)
{
    for (const bool alive : {true, false})
    {
        SCOPED_TRACE(alive ? "alive" : "dead");
        std::vector<uint8_t> saved;
        {
            MissileRound r(Rows());
            r.round.Open();
            MissilePayload* bomb = r.Launch(MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1.0f, 0.0f}));
            ASSERT_NE(bomb, nullptr);
            r.Frames(2);
            if (!alive)
            {
                // The explosion and two more frames bring the bomb to the dead state that is to be
                // saved.
                bomb->Explode(bomb->GetLandscapePosition());
                r.Frames(2);
            }
            saved = Save(*bomb);
        }
        MissileRound fresh(Rows());
        fresh.round.Open();
        auto* loaded = fresh.Pooled<SuperBananaBombPayload>(kPayload_SuperBananaBomb);
        // Read before the launch and the load: both must leave the id as it was, and the node is
        // searched with it at the end.
        const int32_t id = loaded->GetTriggerBlock().handlerId;
        // A live one in the fresh world first: the load must also take a dead one off the node.
        if (!alive)
        {
            // The super banana bomb's pool holds one payload, so this launch takes the very object
            // that loaded points to. It is then listening when the dead state arrives.
            ASSERT_NE(fresh.Launch(MissileRound::Describe(kPayload_SuperBananaBomb, kSky, {1.0f, 0.0f})), nullptr);
        }
        ASSERT_EQ(loaded->LoadSnapshot(saved.data()), saved.size());
        // The second step of a load, after the bytes are in. Whether the handler is on the node is
        // asked only after it.
        loaded->PostSnapshotLoad();
        EXPECT_EQ(loaded->GetTriggerBlock().handlerId, id);
        // The lookup uses this world's id, not the one in the saved bytes, and expects the handler
        // for the live bomb and none for the dead one.
        EXPECT_EQ(LogicalGuiInput::IsHandlerOnNode(kNode_Payload, "SuperBananaBombPayload", id), alive);
    }
}
} // namespace
