// The effects manager where its callers and its files push it: a released slot whose next set-up
// fails, handles outside the pool on every entry point, a loaded block that lists one slot twice
// or holds a time that is not a number, and the pinned names and texts of its snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "EffectsManKit.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"

namespace
{
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

class Followed : public BaseEntity
{
public:
    Followed() : BaseEntity(BaseEntity::GetStaticClass()) {}
    float x = 0.0f;
    void GetIndexedValue(uint32_t key, void* out, uint32_t) override
    {
        if (key == kTrackKey_Pos2)
            *static_cast<TrackedVector2*>(out) = {x, 0.0f, 2};
    }
};

class EffectsManProbeTest : public ParticleLibraryTest::EffectsManRig
{
protected:
    std::vector<uint8_t> Save()
    {
        std::vector<uint8_t> bytes(manager->GetSnapshotSize(0));
        manager->SaveSnapshot(bytes.data());
        return bytes;
    }
    void Load(const EffectsMan::Block& block)
    {
        std::vector<uint8_t> bytes = Save();
        std::memcpy(bytes.data(), &block, sizeof(block));
        manager->PreSnapshotLoad();
        manager->LoadSnapshot(bytes.data());
        manager->PostSnapshotLoad();
    }
};

// The failed set-up takes the slot's release-pending mark with it; the released effect's
// emitters must still be let go by the render side, not linger until a later owner rebuilds it.
TEST_F(EffectsManProbeTest, AReleasedSlotWhoseNextSetUpFailsIsStillFinishedByTheRenderSide)
{
    const int32_t slot = EffectsMan::CreateEffect("two", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    Frames(2);
    ASSERT_NE(Effect(slot).GetEmitter(0), nullptr);
    EffectsMan::ReleaseEffect(slot);
    Frame(false);
    EXPECT_EQ(EffectsMan::CreateEffect("nothing", EffectsMan::kFrontPass, kWhite), -1);
    EXPECT_EQ(manager->GetBlock().liveCount, 0u);
    Frame();
    EXPECT_EQ(Effect(slot).GetEmitter(0), nullptr) << "the released effect's emitters let go";
    EXPECT_EQ(Effect(slot).GetEmitterCount(), 0u);
    EXPECT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), slot) << "and the slot free";
}

// The stop's second argument: 1 stops at once with the particles removed, 0 lets the live ones
// finish; either way the effect is no longer playing once the logic frame has run.
TEST_F(EffectsManProbeTest, AStopOfOneIsImmediateAndAStopOfZeroLetsTheParticlesFinish)
{
    struct Case
    {
        uint32_t immediately;
        uint32_t letFinish;
    };
    for (const Case& c : {Case{1, 0}, Case{0, BaseParticleEffect::kCommand_LetFinish}, Case{7, 0}})
    {
        SCOPED_TRACE(c.immediately);
        const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
        EffectsMan::StartEffect(slot, 1);
        Frames(2);
        ASSERT_TRUE(EffectsMan::IsEffectAlive(slot));
        EffectsMan::StopEffect(slot, c.immediately);
        Frame(false);
        EXPECT_EQ(Effect(slot).GetEffectFlags() & BaseParticleEffect::kFlag_Playing, 0);
        const uint32_t commands = Effect(slot).GetCommands();
        EXPECT_NE(commands & BaseParticleEffect::kCommand_Stop, 0u);
        EXPECT_EQ(commands & BaseParticleEffect::kCommand_LetFinish, c.letFinish);
        EffectsMan::ReleaseEffect(slot);
        Frame();
    }
}

// Every entry point that takes a handle, given one outside the pool: nothing queued, nothing
// listed, nothing counted, and the answer of an empty slot.
TEST_F(EffectsManProbeTest, HandlesOutsideThePoolReachNothing)
{
    HuxPtr<Followed> followed(new Followed);
    for (int32_t slot : {-1, 256, 999, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()})
    {
        SCOPED_TRACE(slot);
        EffectsMan::StartEffect(slot, 1);
        EffectsMan::StartEffectAt(slot, {1.0f, 2.0f}, 1);
        EffectsMan::StartEffectAt3D(slot, {1.0f, 2.0f}, {0.0f, 0.0f, 1.0f}, 1);
        EffectsMan::StopEffect(slot, 1);
        EffectsMan::ReleaseEffect(slot);
        EffectsMan::ReleaseEffectDelayed(slot);
        EffectsMan::AttachEffect(slot, {followed->GetHandle(), 0}, true);
        EffectsMan::SetEffectPosition(slot, {1.0f, 2.0f});
        EffectsMan::SetEffectPosition3D(slot, {1.0f, 2.0f, 3.0f});
        EffectsMan::SetEffectRotation(slot, {1.0f, 2.0f, 3.0f});
        EffectsMan::AttachEffectToMesh(slot, followed.Get(), "Locator", false, false, false, 90.0f);
        EffectsMan::SetEffectScale(slot, 2.0f);
        EffectsMan::ClearEffectScale(slot);
        EffectsMan::SetEffectEnabled(slot, true);
        EffectsMan::PostEffectRequest(slot);
        EffectsMan::UpdateEffectMeshLink(slot, 1);
        EffectsMan::SetEffectEmitterPoint(slot, {1.0f, 2.0f, 3.0f});
        EffectsMan::SetEffectEmitterVector(slot, {1.0f, 2.0f, 3.0f});
        EffectsMan::SetEffectEmitterRange(slot, 1.0f, 2.0f, 3.0f);
        EXPECT_EQ(EffectsMan::SetEffectEmitterValue(slot, 1), -1);
        EXPECT_FALSE(EffectsMan::IsEffectAlive(slot));
        EXPECT_FALSE(EffectsMan::HasEffectFinished(slot));
        EXPECT_FALSE(manager->IsRecentlyReleased(slot));
    }
    EXPECT_EQ(manager->GetQueuedCount(), 0u);
    const EffectsMan::Block& block = manager->GetBlock();
    EXPECT_EQ(block.attachedCount, 0u);
    EXPECT_EQ(block.delayedCount, 0u);
    EXPECT_EQ(block.liveCount, 0u);
    Frames(2);
}

// A block that lists a slot twice among its followers: once loaded, the slot is listed once, so
// its release or stop drops it for good and a later owner's effect follows nothing old.
TEST_F(EffectsManProbeTest, ALoadedFollowerListNamingASlotTwiceKeepsItOnce)
{
    HuxPtr<Followed> followed(new Followed);
    followed->x = 50.0f;
    const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    EffectsMan::AttachEffect(slot, {followed->GetHandle(), 0}, false);
    Frame();
    EffectsMan::Block block = manager->GetBlock();
    block.attached[1] = slot;
    block.attached[2] = slot;
    block.attachedCount = 3;
    Load(block);
    EXPECT_EQ(manager->GetBlock().attachedCount, 1u);
    EXPECT_TRUE(Logged("names slot 0 again"));
    EffectsMan::ReleaseEffect(slot);
    EXPECT_EQ(manager->GetBlock().attachedCount, 0u) << "dropped by its release";
    Frame();
    // The next owner places its effect itself; nothing moves it to the old object.
    ASSERT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), slot);
    EffectsMan::StartEffectAt(slot, {7.0f, 8.0f}, 1);
    Frames(2);
    EXPECT_EQ(Effect(slot).GetBlock().position[0], 7.0f);
}

// A delayed release whose loaded time is not a number is never due; it waits, within bounds,
// and the list still takes others.
TEST_F(EffectsManProbeTest, ALoadedDelayedTimeThatIsNotANumberNeverFallsDue)
{
    const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    const int32_t other = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    Frame();
    EffectsMan::Block block = manager->GetBlock();
    block.delayed[0] = slot;
    block.delayedTimes[0] = std::numeric_limits<float>::quiet_NaN();
    block.delayedCount = 1;
    Load(block);
    EffectsMan::ReleaseEffectDelayed(other);
    Frames(320);
    EXPECT_TRUE((Effect(slot).GetEffectFlags() & BaseParticleEffect::kFlag_InUse) != 0);
    EXPECT_FALSE((Effect(other).GetEffectFlags() & BaseParticleEffect::kFlag_InUse) != 0);
    EXPECT_EQ(manager->GetBlock().delayedCount, 1u);
}

// The names and texts the snapshot walk prints: every byte of the block is the manager's, the
// byte after it the task's own, and the checksum reads as the block's.
TEST_F(EffectsManProbeTest, TheSnapshotNamesAndChecksumTextArePinned)
{
    const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    EffectsMan::ReleaseEffectDelayed(slot);
    Frame();
    EXPECT_EQ(manager->GetSnapshotSize(0), 6157u);
    for (uint32_t offset : {0u, 4u, 3076u, 4100u, 6152u, 6155u})
        EXPECT_EQ(std::string(manager->GetSnapshotFieldName(offset)), "EffectsMan") << offset;
    EXPECT_NE(std::string(manager->GetSnapshotFieldName(6156)), "EffectsMan") << "the task's own byte";
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", manager->GetSnapshotChecksum());
    EXPECT_NE(std::string(static_cast<const char*>(manager->DescribeSnapshot())).find(text), std::string::npos);
    const uint32_t before = manager->GetSnapshotChecksum();
    Frames(400);
    EXPECT_NE(manager->GetSnapshotChecksum(), before) << "the release ran and the block changed";
}
} // namespace
