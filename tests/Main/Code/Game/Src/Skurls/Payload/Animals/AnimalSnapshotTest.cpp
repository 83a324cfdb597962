// The animals' blocks: each class's own block in front of the animal's 40 bytes, which lie in
// front of the missile's, with the snapshot marker, the class name for every offset and " %08x "
// descriptions; a block saved mid-walk loads into a world built afresh and saves the same. The
// sheep's input handler id is this machine's: a load keeps it, and compare and checksum pass
// over it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "AnimalTestKit.h"
#include "RopeSheepKit.h"
#include "Skurls/Payload/Animals/OldLadyPayload.h"
#include "Skurls/Payload/Animals/SkunkPayload.h"

using namespace AnimalTestKit;
using MissileTestKit::MissileRound;
using PayloadTestKit::At;
using PayloadTestKit::Save;

namespace
{
struct Row
{
    const char* row;
    uint32_t kind;
    const char* name;
    uint32_t own;
    // Where the block holds this machine's input handler id; -1 for none.
    int32_t keptAt;
};
const Row kRows[] = {{"Sheep", kPayload_Sheep, "SheepPayload", 60, 20},
                     {"SheepLauncher", kPayload_SheepLauncher, "SheepLauncherPayload", 60, 20},
                     {"OldLady", kPayload_OldLady, "OldLadyPayload", 8, -1},
                     {"Skunk", kPayload_Skunk, "SkunkPayload", 16, -1},
                     {"SuperSheep", kPayload_SuperSheep, "SuperSheepPayload", 68, -1},
                     {"SheepOnARope", kPayload_SheepOnARope, "SheepOnARopePayload", 4724, 48}};

MissileRound::Definitions Walking()
{
    MissileRound::Definitions definitions;
    for (const Row& row : kRows)
        definitions[row.row] = WalkDefinition(WalkKeys(), "GasDelay = 1; " + RopeSheepKit::RopeKeys());
    return definitions;
}

void PoolTheSkunk(MissileRound& r)
{
    r.payloads().CreatePool(kPayload_Skunk, 1, true, CLSID_SkunkPayload);
}

TEST(AnimalSnapshotTest, EachAnimalsBlockLiesInFrontOfTheAnimalsFortyBytesAndLoadsIntoAWorldBuiltAfresh)
{
    for (const Row& row : kRows)
    {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> saved;
        uint32_t checksum = 0;
        {
            MissileRound r(Walking());
            PoolTheSkunk(r);
            const uint32_t missileSize = r.Pooled(kPayload_Grenade)->GetSnapshotSize(0);
            AnimalPayload* animal = r.Launch<AnimalPayload>(Release(row.kind, {-800.0f, 90.0f}, 1.0f));
            ASSERT_NE(animal, nullptr);
            r.Frames(40);
            saved = Save(*animal);
            ASSERT_EQ(saved.size(), missileSize + 40u + row.own);
            EXPECT_EQ(At<int32_t>(saved, row.own), 123) << "the animal's marker";
            EXPECT_EQ(At<uint32_t>(saved, row.own + 4), 40u) << "the update count";
            EXPECT_EQ(At<int32_t>(saved, row.own + 12), animal->GetState());
            EXPECT_EQ(At<uint8_t>(saved, row.own + 36), 1u) << "walking enabled";
            EXPECT_STREQ(animal->GetSnapshotFieldName(0), row.name);
            EXPECT_STREQ(animal->GetSnapshotFieldName(row.own + 39), row.name);
            const std::string text(animal->DescribeSnapshot());
            for (size_t block = 0; block < 4; ++block)
            {
                ASSERT_GE(text.size(), 10 * (block + 1)) << text;
                EXPECT_EQ(text[10 * block], ' ');
                for (size_t c = 10 * block + 1; c < 10 * block + 9; ++c)
                    EXPECT_TRUE(isxdigit(static_cast<unsigned char>(text[c]))) << text;
                EXPECT_EQ(text[10 * block + 9], ' ');
            }
            checksum = animal->GetSnapshotChecksum();
        }
        // An unrelated handler first, so the fresh world's sheep draw other ids than the first's.
        const int32_t other = LogicalGuiInput::NewHandlerId();
        LogicalGuiInput::RegisterHandler("Other", other, [](void*, int32_t, int32_t, float) -> int32_t { return 0; }, nullptr);
        MissileRound fresh(Walking());
        PoolTheSkunk(fresh);
        AnimalPayload* loaded = fresh.Pooled<AnimalPayload>(row.kind);
        std::vector<uint8_t> own;
        if (row.keptAt >= 0)
            own = Save(*loaded);
        ASSERT_EQ(loaded->LoadSnapshot(saved.data()), saved.size());
        std::vector<uint8_t> again = Save(*loaded);
        EXPECT_EQ(loaded->GetSnapshotChecksum(), checksum) << "the checksum passes over the handler id";
        const size_t kept = size_t(row.keptAt);
        if (row.keptAt >= 0)
        {
            EXPECT_EQ(At<uint32_t>(again, kept), At<uint32_t>(own, kept)) << "the load keeps this machine's handler id";
            std::memcpy(again.data() + kept, saved.data() + kept, 4);
        }
        EXPECT_EQ(again, saved);
        if (row.keptAt >= 0)
        {
            EXPECT_NE(At<uint32_t>(own, kept), At<uint32_t>(saved, kept)) << "the two worlds' ids differ";
        }
        LogicalGuiInput::UnregisterHandler("Other", other, nullptr);
    }
}
} // namespace
