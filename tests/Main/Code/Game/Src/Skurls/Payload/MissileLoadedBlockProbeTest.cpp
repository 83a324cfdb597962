// A missile's saved block is outside input: each field at its extremes, loaded into a shell in
// flight as the task tree loads, then the frames run. The shell keeps to its world (nothing read
// outside a table, no second explosion, its record given back at the end), whatever it holds.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Match/Stats/ActivityMan.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Block = MissilePayload::Block;

// Where the field lies in the saved bytes: the block is saved first, as it lies in memory.
size_t At(const Block& block, const void* field)
{
    return size_t(static_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(&block));
}

template <class T> void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(MissileLoadedBlockProbeTest, AShellLoadedWithFieldsAtTheirExtremesStaysInItsWorld)
{
    struct Row
    {
        const char* what;
        void (*poke)(std::vector<uint8_t>&, const Block&);
    };
    const Row rows[] = {
        {"every flag", [](std::vector<uint8_t>& v, const Block& b) { v[At(b, &b.flags)] = 0xFF; }},
        {"a fuse that is no number", [](std::vector<uint8_t>& v, const Block& b) { Put(v, At(b, &b.fuse), kNaN); }},
        {"endless timers",
         [](std::vector<uint8_t>& v, const Block& b) {
             Put(v, At(b, &b.delayTimer), -kInf);
             Put(v, At(b, &b.absoluteTimer), kInf);
             Put(v, At(b, &b.drownTimer), kNaN);
         }},
        {"an orientation no class has",
         [](std::vector<uint8_t>& v, const Block& b) { Put(v, At(b, &b.orientationMode), 0xFFFFFFFFu); }},
        {"the most bounces", [](std::vector<uint8_t>& v, const Block& b) { Put(v, At(b, &b.bouncesLeft), 0xFFFFFFFFu); }},
        {"a launch point that is no number",
         [](std::vector<uint8_t>& v, const Block& b) { Put(v, At(b, &b.launchPosition), kNaN); }},
        {"a zero and a missing normaliser",
         [](std::vector<uint8_t>& v, const Block& b) {
             Put(v, At(b, &b.impactNormaliser), 0.0f);
             Put(v, At(b, &b.impactSoundMinimum), kNaN);
         }},
        {"every group to detonate on and sink with",
         [](std::vector<uint8_t>& v, const Block& b) {
             Put(v, At(b, &b.detonateMask), 0xFFFFFFFFu);
             Put(v, At(b, &b.sinkingMask), 0xFFFFFFFFu);
         }},
        {"a bounce pending with a blast loaded and chained",
         [](std::vector<uint8_t>& v, const Block& b) {
             v[At(b, &b.bounceImpactPending)] = 0xFF;
             v[At(b, &b.bounceExplosionLoaded)] = 0xFF;
             v[At(b, &b.bounceChained)] = 1;
             Put(v, At(b, &b.bounceEpicentreOffset), kNaN);
             Put(v, At(b, &b.bounceExplosion.interest), int32_t(0x7FFFFFFF));
             Put(v, At(b, &b.bounceExplosion.payloadKind), 0xFFFFFFFFu);
             Put(v, At(b, &b.bounceExplosion.shockRangeMax), kInf);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"Bazooka", std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                                        "ChainedPayloadID = \"kPayload_None\"; ChainedPayloads = 0;"}});
        ActivityMan* activity = ActivityMan::GetInstance();
        ASSERT_NE(activity, nullptr);
        const uint32_t records = activity->GetCount();
        MissilePayload* shell = r.Launch(MissileRound::Describe(kPayload_Bazooka, MissileTestKit::kSky, {1.0f, 0.5f}, 2.0f));
        ASSERT_NE(shell, nullptr);
        r.Frames(3);
        std::vector<uint8_t> bytes(shell->GetSnapshotSize(0));
        ASSERT_EQ(shell->SaveSnapshot(bytes.data()), bytes.size());
        row.poke(bytes, shell->GetMissileBlock());
        ASSERT_EQ(shell->LoadSnapshot(bytes.data()), bytes.size());
        shell->PostSnapshotLoad();
        const int before = r.explosions();
        r.FramesUntilGone(shell, 600);
        if (MissileTestKit::IsAlive(shell))
            shell->Kill();
        // Long enough for the blasts' own records, held a second, to end too.
        r.Frames(90);
        EXPECT_LE(r.explosions() - before, 2) << "at most a bounce blast and the shell's own";
        EXPECT_EQ(activity->GetCount(), records) << "its record given back";
    }
}
} // namespace
