// The effects manager made by class id under a task tree of its own, over a particle library
// born on hand-made effects and frames of the real task walk (logic, and render when asked):
// slot hand-out and release across logic and render frames, the queue and its purge, spawns,
// attachment and following, delayed releases, the round's close and the snapshot block.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "EffectsManKit.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Match/Flow/RoundServices.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/TransientParticleEffect.h"
#include "Skurls/TaskTree/TrackedKeys.h"

namespace
{
// The same kPi / 2 feeds the followed object's turn and the expected rotation, which is why those
// two can be compared bit for bit below.
constexpr float kPi = 3.14159265358979f;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Compares floats by pattern, which is stricter than ==: 0.0f and -0.0f differ here, though ==
// calls them equal. The copy through memcpy avoids reading a float through a uint32_t pointer,
// which the language leaves undefined.
uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// An object the effects follow: its position, offset and rotation by tracked key; the indexed
// query moves the position 1000 along x an index.
class Followed : public BaseEntity
{
public:
    Followed() : BaseEntity(BaseEntity::GetStaticClass()) {}
    XVector2f position{0.0f, 0.0f};
    XVector2f offset{0.0f, 0.0f};
    // Radians about z: it is written to the third component of the rotation record, and the first
    // two stay 0.
    float turn = 0.0f;

    // The key decides which record type out points at, so the casts below must stay in step with
    // the keys. A key not handled here leaves out as the caller filled it.
    void GetIndexedValue(uint32_t key, void* out, uint32_t index) override
    {
        if (key == kTrackKey_Pos2 || key == kTrackKey_Off2)
        {
            auto* record = static_cast<TrackedVector2*>(out);
            // The index shifts the position but not the offset or the rotation. With position.x at
            // 100, index 2 answers 2100, so a test can tell from the effect's place whether the
            // attachment's index reached this query.
            const XVector2f value =
                key == kTrackKey_Pos2 ? XVector2f{position.x + 1000.0f * float(index), position.y} : offset;
            *record = {value.x, value.y, 2};
        }
        else if (key == kTrackKey_Rot3)
        {
            *static_cast<TrackedVector3*>(out) = {0.0f, 0.0f, turn, 3};
        }
    }
};

class EffectsManTest : public ParticleLibraryTest::EffectsManRig
{
protected:
    // The tests act through the static EffectsMan functions but read results from the rig's
    // manager. Were the two not the same object, the checks would look at a manager that nothing
    // had touched, so set-up stops here.
    void SetUp() override
    {
        EffectsManRig::SetUp();
        ASSERT_EQ(EffectsMan::Get(), manager.Get());
    }
    // Creation alone sets this flag: a slot that was never started already counts as in use until
    // its release.
    bool InUse(int32_t slot) { return (Effect(slot).GetEffectFlags() & BaseParticleEffect::kFlag_InUse) != 0; }
    // Kept apart from InUse because neither implies the other: a created effect is not playing
    // until its queued start has been carried out, and a start left in the queue can play an
    // effect already released.
    bool Playing(int32_t slot) { return (Effect(slot).GetEffectFlags() & BaseParticleEffect::kFlag_Playing) != 0; }
    uint32_t TransientsInUse()
    {
        uint32_t count = 0;
        for (int32_t i = 0; i < EffectsMan::kTransients; ++i)
            count += manager->GetTransient(i)->IsInUse() ? 1 : 0;
        return count;
    }
    // Copies the listed part of the array by value, in list order, so the result does not change
    // when a later frame edits the block. Entries past attachedCount are left out.
    std::vector<int32_t> Attached()
    {
        const EffectsMan::Block& block = manager->GetBlock();
        return std::vector<int32_t>(block.attached, block.attached + block.attachedCount);
    }
};

TEST_F(EffectsManTest, InitialiseMakesThePoolsAsChildrenWithEverySlotPausedAndFree)
{
    for (int32_t slot = 0; slot < EffectsMan::kSlots; ++slot)
    {
        // A missing effect ends the test here, because the lines after it read the effect's flags.
        ASSERT_NE(manager->GetEffect(slot), nullptr) << slot;
        EXPECT_FALSE(InUse(slot));
        EXPECT_NE(Effect(slot).GetFlags() & kTaskFlag_Paused, 0) << slot;
    }
    for (int32_t i = 0; i < EffectsMan::kTransients; ++i)
        ASSERT_NE(manager->GetTransient(i), nullptr) << i;
    // -1 and 256 are the nearest values outside the pool's 0 to 255, so an off-by-one in either
    // bound shows up here.
    EXPECT_EQ(manager->GetEffect(-1), nullptr);
    EXPECT_EQ(manager->GetEffect(256), nullptr);
    EXPECT_EQ(manager->GetBlock().liveCount, 0u);
}

// The manager's edge cases, each on a fresh manager.
TEST_F(EffectsManTest, TheEdgeCases)
{
    struct Case
    {
        const char* what;
        // The lambdas reach the fixture through this, so manager is read when the case runs and
        // names the one made by the SetUp just before it, not the one alive when the table was
        // built.
        std::function<void()> run;
    };
    const Case cases[] = {
        {"released in a logic frame: refused in it, handed out in the next, with or without a render between",
         [&] {
             // In the first pass slot is 0 and other is 1. After one frame 0 is the lowest free
             // slot again, so the third creation must return 0. Trying the logic-only frame first
             // shows that the refusal ends with the logic frame and needs no render.
             for (bool render : {false, true})
             {
                 SCOPED_TRACE(render);
                 const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
                 ASSERT_GE(slot, 0);
                 EffectsMan::ReleaseEffect(slot);
                 EXPECT_TRUE(manager->IsRecentlyReleased(slot));
                 const int32_t other = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
                 EXPECT_NE(other, slot) << "refused in the frame of its release";
                 Frame(render);
                 EXPECT_FALSE(manager->IsRecentlyReleased(slot));
                 EXPECT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), slot)
                     << "handed out in the next";
                 EffectsMan::ReleaseEffect(slot);
                 EffectsMan::ReleaseEffect(other);
                 // Ends the refusal of both slots, so the next pass does not start with them held
                 // back.
                 Frame();
             }
         }},
        {"releasing a slot never created does nothing",
         [&] {
             // Slot 7 holds nothing, so the release must neither mark it as recently released nor
             // take the live count below 0. The creation that follows still gets slot 0 and brings
             // the count to 1.
             EffectsMan::ReleaseEffect(7);
             EXPECT_FALSE(manager->IsRecentlyReleased(7));
             EXPECT_EQ(manager->GetBlock().liveCount, 0u);
             EXPECT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), 0);
             EXPECT_EQ(manager->GetBlock().liveCount, 1u);
         }},
        {"a start queued before the release is purged, a second stays and is carried out",
         [&] {
             const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
             EffectsMan::StartEffectAt(slot, {1.0f, 2.0f}, 1);
             EffectsMan::StartEffectAt(slot, {3.0f, 4.0f}, 1);
             EXPECT_EQ(manager->GetQueuedCount(), 2u);
             // The release takes one queued start out, not all of them. The position read at the
             // end tells which one stayed: 3 comes from the second call, 1 would have come from
             // the first.
             EffectsMan::ReleaseEffect(slot);
             EXPECT_EQ(manager->GetQueuedCount(), 1u);
             // Starts are carried out by the frame and not by the call, so nothing plays yet.
             EXPECT_FALSE(Playing(slot));
             Frame();
             EXPECT_EQ(manager->GetQueuedCount(), 0u);
             EXPECT_TRUE(Playing(slot)) << "the second start played the released effect";
             EXPECT_EQ(Effect(slot).GetBlock().position[0], 3.0f);
         }},
        {"an empty name, hash 0 or a pass outside the table spawns nothing and queues nothing",
         [&] {
             EXPECT_EQ(EffectsMan::SpawnTransientEffect("", EffectsMan::kFrontPass, {0, 0}, kWhite), E_FAIL);
             EXPECT_EQ(EffectsMan::SpawnTransientEffect(nullptr, EffectsMan::kFrontPass, {0, 0}, kWhite), E_FAIL);
             EXPECT_EQ(EffectsMan::SpawnTransientEffectById(0, EffectsMan::kFrontPass, {0, 0}, kWhite), E_FAIL);
             // 29 is one past kNoPass, which is accepted below, so the upper edge of the pass
             // check is pinned from both sides.
             EXPECT_EQ(EffectsMan::SpawnTransientEffect3D("one", 29, {0, 0, 0}, kWhite), E_FAIL);
             EXPECT_EQ(EffectsMan::SpawnTransientEffect("one", -1, {0, 0}, kWhite), E_FAIL);
             EXPECT_EQ(manager->GetQueuedCount(), 0u);
             EXPECT_EQ(EffectsMan::SpawnTransientEffect("one", EffectsMan::kNoPass, {0, 0}, kWhite), S_OK)
                 << "28 is no pass, and allowed";
             EXPECT_EQ(manager->GetQueuedCount(), 1u);
         }},
        {"an effect attached twice is listed once; a stop drops it and asks it to stop following",
         [&] {
             HuxPtr<Followed> followed(new Followed);
             const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
             EffectsMan::AttachEffect(slot, {followed->GetHandle(), 0}, false);
             // The second call finds the slot already listed and only rewrites its record, so
             // follow goes from 0 to 1 while the list keeps one entry.
             EffectsMan::AttachEffect(slot, {followed->GetHandle(), 0}, true);
             EXPECT_EQ(Attached(), std::vector<int32_t>{slot});
             EXPECT_EQ(manager->GetBlock().attachments[slot].follow, 1u) << "the record takes the last call";
             EXPECT_EQ(Effect(slot).GetEffectFlags() & BaseParticleEffect::kFlag_Attached, 0)
                 << "cleared on attach";
             // The stop is queued, so the slot leaves the list in the next logic update. The freed
             // entry must be set back to -1 as well as being cut off by the count.
             EffectsMan::StopEffect(slot, 0);
             Frame(false);
             EXPECT_TRUE(Attached().empty());
             EXPECT_EQ(manager->GetBlock().attached[0], -1);
             EXPECT_NE(Effect(slot).GetCommands() & EffectsMan::kRequest_Detached, 0u);
         }},
        {"the 129th one-shot spawned in one update is dropped",
         [&] {
             // S_OK means the request was queued, not that a one-shot was found for it. The
             // transients are taken in the update, so the 129th call also succeeds and its request
             // is dropped there.
             for (int i = 0; i < 129; ++i)
                 EXPECT_EQ(EffectsMan::SpawnTransientEffect("one", EffectsMan::kFrontPass, {0, 0}, kWhite), S_OK);
             Frame(false);
             EXPECT_EQ(TransientsInUse(), 128u);
             EXPECT_EQ(manager->GetQueuedCount(), 0u);
         }},
        {"a delayed release waits 5 s and then for the effect to stop playing",
         [&] {
             const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
             EffectsMan::StartEffect(slot, 1);
             Frame();
             EffectsMan::ReleaseEffectDelayed(slot);
             // About 6.7 s at 60 frames a second, well past the 5 s, so what still holds the
             // release back is that the effect plays. The entry stays in the list meanwhile.
             Frames(400);
             EXPECT_TRUE(InUse(slot)) << "a playing effect is never released";
             EXPECT_EQ(manager->GetBlock().delayedCount, 1u);
             EffectsMan::StopEffect(slot, 1);
             // Two frames are enough whichever comes first within a frame: one to carry out the
             // queued stop, one for the overdue release to find the effect no longer playing.
             Frames(2);
             EXPECT_FALSE(InUse(slot));
             EXPECT_EQ(manager->GetBlock().delayedCount, 0u);
             EXPECT_EQ(manager->GetBlock().delayed[0], -1);
         }},
        {"a delayed release is not due before its 5 s",
         [&] {
             const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
             EffectsMan::ReleaseEffectDelayed(slot);
             // At 1/60 s a frame, 299 frames make 4.98 s and the 302 reached below make 5.03 s.
             // The few frames of slack keep float rounding in the summed time from deciding the
             // test.
             Frames(299);
             EXPECT_TRUE(InUse(slot));
             Frames(3);
             EXPECT_FALSE(InUse(slot));
         }},
        {"an offset of (0, 0) leaves the position and ignores the follow-rotation flag",
         [&] {
             HuxPtr<Followed> followed(new Followed);
             followed->position = {100.0f, 200.0f};
             // The object is turned and the attachment asks to follow, yet the effect's rotation
             // must stay 0, because the offset is left at its default of (0, 0). With an offset of
             // (10, 0) the same turn does reach the effect, as the following test shows.
             followed->turn = kPi / 2.0f;
             const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
             EffectsMan::StartEffect(slot, 1);
             EffectsMan::AttachEffect(slot, {followed->GetHandle(), 0}, true);
             Frames(2);
             const BaseParticleEffect::Block& block = Effect(slot).GetBlock();
             EXPECT_EQ(block.position[0], 100.0f);
             EXPECT_EQ(block.position[1], 200.0f);
             EXPECT_EQ(block.rotation[2], 0.0f) << "not turned";
         }},
        {"a freed transient lies frozen out of the frame's walks until a spawn takes it again",
         [&] {
             // The pointer is kept across the whole case because transients are reused, not made
             // anew: the later spawn must wake this same object.
             TransientParticleEffect* first = manager->GetTransient(0);
             EffectsMan::SpawnTransientEffect("none", EffectsMan::kFrontPass, {0, 0}, kWhite);
             Frame();
             EXPECT_EQ(TransientsInUse(), 0u) << "no emitters: free after its first render";
             // Masking both flags and comparing with one checks two things at once: Frozen is set
             // and Running is cleared.
             EXPECT_EQ(first->GetFlags() & (kTaskFlag_Running | kTaskFlag_Frozen), kTaskFlag_Frozen);
             Frames(2);
             EffectsMan::SpawnTransientEffect("two", EffectsMan::kFrontPass, {3, 4}, kWhite);
             Frame();
             ASSERT_TRUE(first->IsInUse()) << "the first free transient is taken";
             EXPECT_NE(first->GetFlags() & kTaskFlag_Running, 0);
             ASSERT_TRUE(first->GetEmitter(0));
             EXPECT_TRUE(first->GetEmitter(0)->IsActive()) << "its render visit made and started the emitters";
             EXPECT_EQ(first->GetEmitter(0)->GetInstancePosition().x, 3.0f);
         }},
        {"a clear still queued at the logic update is freed there; only a render that finds it acts",
         [&] {
             EffectsMan::SpawnTransientEffect("two", EffectsMan::kFrontPass, {0, 0}, kWhite);
             Frame();
             ASSERT_EQ(TransientsInUse(), 1u);
             EffectsMan::ClearTransientEffects();
             Frame(false);
             EXPECT_EQ(manager->GetQueuedCount(), 0u);
             EXPECT_EQ(TransientsInUse(), 1u) << "freed without effect";
             EffectsMan::ClearTransientEffects();
             // Called directly because a full frame runs the logic update first, and that would
             // free the queued clear before the render side could find it.
             manager->RenderUpdate(0.0f);
             EXPECT_EQ(TransientsInUse(), 0u);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each case tears down the previous manager
        // before making its own, and the framework's final TearDown ends the last one. An ASSERT
        // that fails inside a case leaves only that lambda, so the remaining cases still run.
        TearDown();
        SetUp();
        c.run();
    }
}

TEST_F(EffectsManTest, AnAttachedEffectFollowsItsObjectTurningTheOffsetOnlyWhenAskedAndByTheKeysIndex)
{
    struct Case
    {
        bool follow;
        uint32_t index;
        // The expected place is the object's position plus the offset, turned or not: (100, 200) +
        // (0, 10) = (100, 210) when following the turn, (100, 200) + (10, 0) = (110, 200) when
        // not. Index 2 adds 2000 to x, which gives 2100.
        float x, y, turned;
    };
    // Offset (10, 0) turned by a quarter turn is (0, 10).
    const Case cases[] = {{true, 0, 100.0f, 210.0f, kPi / 2.0f},
                          {false, 0, 110.0f, 200.0f, 0.0f},
                          {true, 2, 2100.0f, 210.0f, kPi / 2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.follow << " " << c.index);
        HuxPtr<Followed> followed(new Followed);
        followed->position = {100.0f, 200.0f};
        followed->offset = {10.0f, 0.0f};
        followed->turn = kPi / 2.0f;
        const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
        EffectsMan::StartEffect(slot, 1);
        EffectsMan::AttachEffect(slot, {followed->GetHandle(), c.index}, c.follow);
        Frames(2);
        const BaseParticleEffect::Block& block = Effect(slot).GetBlock();
        // An exact match holds although the cosine of a float quarter turn is not quite 0: times
        // 10 it leaves about -4e-7, far below the spacing of floats near 100, so the sum rounds
        // back to 100.
        EXPECT_EQ(Bits(block.position[0]), Bits(c.x));
        EXPECT_EQ(Bits(block.position[1]), Bits(c.y));
        EXPECT_EQ(block.position[2], 0.0f);
        EXPECT_EQ(Bits(block.rotation[2]), Bits(c.turned));
        // The object moves; the effect goes with it in the next logic frame.
        followed->position = {300.0f, 400.0f};
        Frame(false);
        // The object's y went from 200 to 400, so the effect's y must rise by 200 too, for example
        // from 210 to 410. No render ran, so following is the logic side's work.
        EXPECT_EQ(Bits(Effect(slot).GetBlock().position[1]), Bits(c.y + 200.0f));
        // Releasing the slot takes it off the follower list before the followed object goes away
        // at the end of this pass, and the frame makes the slot available again.
        EffectsMan::ReleaseEffect(slot);
        Frame();
    }
}

TEST_F(EffectsManTest, ASlotReleasedAndCreatedAgainBeforeAnyRenderIsSetUpAnewAndRebuiltOnce)
{
    const int32_t slot = EffectsMan::CreateEffect("two", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    Frames(2);
    ASSERT_NE(Effect(slot).GetEmitter(1), nullptr) << "the first effect's two emitters";
    EffectsMan::ReleaseEffect(slot);
    // A logic frame is needed because the slot is refused in the frame of its release. A render
    // here would finish the release first, and the overlap this test is about would not occur.
    Frame(false);
    ASSERT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), slot);
    EffectsMan::StartEffect(slot, 1);
    // Carries out the start with the old release still unfinished on the render side. The full
    // frame after it is the first render to see the slot's new effect.
    Frame(false);
    Frame();
    EXPECT_TRUE(InUse(slot)) << "not let go by the render side's list";
    EXPECT_FALSE(Effect(slot).IsReleasePending());
    ASSERT_NE(Effect(slot).GetDescriptor(), nullptr);
    EXPECT_STREQ(Effect(slot).GetDescriptor()->name, "one");
    XEmitterEntity* built = Effect(slot).GetEmitter(0);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Effect(slot).GetEmitter(1), nullptr) << "rebuilt from the new effect";
    Frames(3);
    // Comparing the pointer shows that the later renders left the emitters alone instead of
    // building them again.
    EXPECT_EQ(Effect(slot).GetEmitter(0), built) << "rebuilt once";
}

TEST_F(EffectsManTest, AReleasedSlotIsFinishedByTheNextRenderUpdate)
{
    const int32_t slot = EffectsMan::CreateEffect("two", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    Frames(2);
    ASSERT_NE(Effect(slot).GetEmitter(0), nullptr);
    EffectsMan::ReleaseEffect(slot);
    // The mark is set by the release call itself, before a frame has run.
    EXPECT_TRUE(Effect(slot).IsReleasePending());
    Frames(2, false);
    EXPECT_TRUE(Effect(slot).IsReleasePending()) << "the render side has not run";
    Frame();
    EXPECT_FALSE(Effect(slot).IsReleasePending());
    EXPECT_EQ(Effect(slot).GetEmitter(0), nullptr);
    EXPECT_EQ(Effect(slot).GetDescriptor(), nullptr);
}

TEST_F(EffectsManTest, OneShotsSpawnByNameAndHashAtTheirPositionAndUnknownOnesDoNothing)
{
    EXPECT_EQ(EffectsMan::SpawnTransientEffect("one", EffectsMan::kFrontPass, {5.0f, 6.0f}, kWhite), S_OK);
    EXPECT_EQ(EffectsMan::SpawnTransientEffectById(ParticleMan::HashName("two"), 3, {7.0f, 8.0f}, kWhite), S_OK);
    // An unknown name is still accepted, unlike an empty one, and comes to nothing when the
    // request is carried out: of the three S_OK answers, two one-shots result.
    EXPECT_EQ(EffectsMan::SpawnTransientEffect("nothing", EffectsMan::kFrontPass, {0, 0}, kWhite), S_OK);
    Frame();
    ASSERT_EQ(TransientsInUse(), 2u);
    EXPECT_EQ(manager->GetTransient(0)->GetPass(), EffectsMan::kFrontPass);
    EXPECT_EQ(manager->GetTransient(1)->GetPass(), 3);
    ASSERT_NE(manager->GetTransient(1)->GetEmitter(0), nullptr);
    EXPECT_EQ(manager->GetTransient(1)->GetEmitter(0)->GetEmitterPosition().x, 7.0f);
    {
        // Both the spawn and the logic frame run inside the scope, so the count shows that nothing
        // appeared without telling which of the two steps held it back.
        SimulationScope simulated;
        EffectsMan::SpawnTransientEffect("one", EffectsMan::kFrontPass, {0, 0}, kWhite);
        Frame(false);
    }
    EXPECT_EQ(TransientsInUse(), 2u) << "nothing shown for a simulation";
}

TEST_F(EffectsManTest, TheRoundsCloseClearsKillsAndStopsEveryEffect)
{
    const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    EffectsMan::SpawnTransientEffect("two", EffectsMan::kFrontPass, {0, 0}, kWhite);
    Frames(2);
    ASSERT_EQ(TransientsInUse(), 1u);
    ASSERT_NE(Effect(slot).GetEmitter(0), nullptr);
    // No frame follows, so what is checked below is done inside the notice itself, apart from the
    // clear, which is still in the queue.
    RoundServices::Get().Tell(RoundServices::kNotice_EffectsCleared, 0);
    EXPECT_EQ(TransientsInUse(), 0u) << "killed at once";
    EXPECT_EQ(manager->GetQueuedCount(), 1u) << "the clear waits for a render";
    EXPECT_EQ(Effect(slot).GetEmitter(0), nullptr) << "every slot let go";
    EXPECT_EQ(Effect(slot).GetDescriptor(), nullptr);
}

TEST_F(EffectsManTest, TheForwardersReachTheSlotsEffectAndAnEmptySlotAnswersNothing)
{
    EXPECT_EQ(EffectsMan::SetEffectEmitterValue(3, 8), -1) << "an empty slot";
    EXPECT_FALSE(EffectsMan::IsEffectAlive(3));
    EXPECT_FALSE(EffectsMan::HasEffectFinished(-1));
    // These two calls return nothing to check; the test is that they come back without reaching a
    // slot.
    EffectsMan::PostEffectRequest(-1);
    EffectsMan::PostEffectRequest(999);
    const int32_t slot = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(slot, 1);
    Frames(3);
    EXPECT_TRUE(EffectsMan::IsEffectAlive(slot));
    EXPECT_EQ(EffectsMan::SetEffectEmitterValue(slot, 8), 0);
    EffectsMan::PostEffectRequest(slot);
    // The request reaches the effect's command bits within the call, without waiting for a frame
    // as a start or stop does.
    EXPECT_NE(Effect(slot).GetCommands() & EffectsMan::kRequest_Posted, 0u);
    EffectsMan::SetEffectScale(slot, 2.5f);
    EXPECT_NE(Effect(slot).GetOptionFlags() & BaseParticleEffect::kOption_ScaleOverride, 0);
    EXPECT_EQ(Effect(slot).GetEmitterScale(), 2.5f);
    EffectsMan::ClearEffectScale(slot);
    EXPECT_EQ(Effect(slot).GetOptionFlags() & BaseParticleEffect::kOption_ScaleOverride, 0);
    EffectsMan::SetEffectPosition3D(slot, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(Effect(slot).GetBlock().position[2], 3.0f);
    // Disabling lets the emitters go at once while the slot stays created, so the -1 below comes
    // from having no emitters, not from an empty slot.
    EffectsMan::SetEffectEnabled(slot, false);
    EXPECT_EQ(Effect(slot).GetEmitter(0), nullptr);
    EXPECT_EQ(EffectsMan::SetEffectEmitterValue(slot, 8), -1) << "no emitters left";
}

TEST_F(EffectsManTest, CreationRefusesNoNameAnUnknownEffectAPassOutsideTheTableAndAFullPool)
{
    EXPECT_EQ(EffectsMan::CreateEffect(nullptr, EffectsMan::kFrontPass, kWhite), -1);
    EXPECT_EQ(EffectsMan::CreateEffect("", EffectsMan::kFrontPass, kWhite), -1);
    EXPECT_EQ(EffectsMan::CreateEffect("nothing", EffectsMan::kFrontPass, kWhite), -1);
    EXPECT_EQ(EffectsMan::CreateEffect("one", 99, kWhite), -1);
    EXPECT_TRUE(Logged("render pass 99"));
    // None of the refusals above may use up a slot or count as live. The loop that follows relies
    // on this, as it expects slots from 0 upward without a gap.
    EXPECT_EQ(manager->GetBlock().liveCount, 0u);
    for (int32_t slot = 0; slot < EffectsMan::kSlots; ++slot)
        ASSERT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), slot);
    EXPECT_EQ(EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite), -1);
    EXPECT_EQ(manager->GetBlock().liveCount, 256u);
}

// ---- the snapshot block ----

std::vector<uint8_t> Save(EffectsMan& manager)
{
    // The buffer is sized from the manager's own answer, and the count that SaveSnapshot returns
    // must match it: a save writing more than it announced would run past the end.
    std::vector<uint8_t> bytes(manager.GetSnapshotSize(0));
    EXPECT_EQ(manager.SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}

TEST_F(EffectsManTest, TheBlockRoundTripsIntoAFreshManagerAndEveryByteIsNamedForIt)
{
    HuxPtr<Followed> followed(new Followed);
    const int32_t a = EffectsMan::CreateEffect("one", EffectsMan::kFrontPass, kWhite);
    const int32_t b = EffectsMan::CreateEffect("two", EffectsMan::kFrontPass, kWhite);
    EffectsMan::StartEffect(a, 1);
    EffectsMan::AttachEffect(a, {followed->GetHandle(), 4}, true);
    EffectsMan::ReleaseEffectDelayed(b);
    Frame();
    const std::vector<uint8_t> saved = Save(*manager);
    ASSERT_EQ(saved.size(), sizeof(EffectsMan::Block) + 1u) << "the block, then the task's flags byte";
    EXPECT_EQ(manager->GetSnapshotFieldName(0), std::string("EffectsMan"));
    // The block is 6156 bytes, so 6155 is its last; the byte after it belongs to the task.
    EXPECT_EQ(manager->GetSnapshotFieldName(6155), std::string("EffectsMan"));
    const uint32_t checksum = manager->GetSnapshotChecksum();
    const XString described = manager->DescribeSnapshot();

    HuxPtr<EffectsMan> fresh = harness->Attach<EffectsMan>(CLSID_EffectsMan);
    // The two must differ before the load, or the equality checks after it would prove nothing.
    ASSERT_NE(Save(*fresh), saved);
    fresh->PreSnapshotLoad();
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    fresh->PostSnapshotLoad();
    // Comparing the raw block also shows that the checks made while loading leave a well-formed
    // block unchanged, down to the unused entries.
    EXPECT_EQ(std::memcmp(&fresh->GetBlock(), saved.data(), sizeof(EffectsMan::Block)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), checksum);
    EXPECT_EQ(std::string(static_cast<const char*>(fresh->DescribeSnapshot())),
              std::string(static_cast<const char*>(described)));
    const EffectsMan::Block& block = fresh->GetBlock();
    EXPECT_EQ(block.liveCount, 2u);
    EXPECT_EQ(block.attachedCount, 1u);
    EXPECT_EQ(block.attachments[a].handle, followed->GetHandle());
    EXPECT_EQ(block.attachments[a].index, 4u);
    EXPECT_EQ(block.delayed[0], b);
}

TEST_F(EffectsManTest, ALoadedBlockWithCountsOver256AndSlotsOutsideThePoolIsCutAndLogged)
{
    std::vector<uint8_t> bytes = Save(*manager);
    EffectsMan::Block block;
    std::memcpy(&block, bytes.data(), sizeof(block));
    // 300 is past the 256 entries an array holds, so walking a list by such a count would read
    // beyond it. The arrays are filled with valid slots so that the one bad entry planted in each
    // list accounts for the whole difference between 256 and 255.
    block.liveCount = 300;
    block.attachedCount = 300;
    block.delayedCount = 300;
    for (int32_t j = 0; j < EffectsMan::kSlots; ++j)
    {
        block.attached[j] = j;
        block.delayed[j] = j;
        block.delayedTimes[j] = 0.0f;
    }
    block.attached[0] = 999;
    block.delayed[1] = 999;
    std::memcpy(bytes.data(), &block, sizeof(block));
    // A slot effect whose loaded pass is outside the table plays in no pass.
    std::vector<uint8_t> effect(Effect(5).GetSnapshotSize(0));
    Effect(5).SaveSnapshot(effect.data());
    const int32_t badPass = 99;
    // Patching at the member's offset works because the effect's block stands at the start of its
    // saved bytes.
    std::memcpy(effect.data() + offsetof(BaseParticleEffect::Block, pass), &badPass, sizeof(badPass));

    manager->PreSnapshotLoad();
    manager->LoadSnapshot(bytes.data());
    manager->PostSnapshotLoad();
    // The slot effect has a snapshot of its own, so it goes through the same three load steps
    // separately from the manager.
    Effect(5).PreSnapshotLoad();
    Effect(5).LoadSnapshot(effect.data());
    Effect(5).PostSnapshotLoad();
    const EffectsMan::Block& loaded = manager->GetBlock();
    EXPECT_EQ(loaded.liveCount, 256u);
    EXPECT_EQ(loaded.attachedCount, 255u) << "cut to 256, then the entry naming slot 999 dropped";
    EXPECT_EQ(loaded.delayedCount, 255u);
    for (uint32_t j = 0; j < loaded.attachedCount; ++j)
        EXPECT_LT(loaded.attached[j], 256) << j;
    for (uint32_t j = 0; j < loaded.delayedCount; ++j)
        EXPECT_LT(loaded.delayed[j], 256) << j;
    EXPECT_TRUE(Logged("count of 300 is cut to 256"));
    EXPECT_TRUE(Logged("names slot 999"));
    EXPECT_EQ(Effect(5).GetPass(), EffectsMan::kNoPass);
    // The frames after walk every list within its bounds.
    Frames(3);
    // The loaded times are 0 and none of these effects plays, so nothing holds the releases back.
    // They name slots that were never created, and the list must still empty.
    EXPECT_EQ(manager->GetBlock().delayedCount, 0u) << "the due releases ran";
}

TEST_F(EffectsManTest, AfterALoadEveryBusyOneShotIsAskedToEndAndIsFreeAfterTheNextRender)
{
    EffectsMan::SpawnTransientEffect("one", EffectsMan::kFrontPass, {0, 0}, kWhite);
    Frame();
    ASSERT_EQ(TransientsInUse(), 1u);
    const std::vector<uint8_t> saved = Save(*manager);
    manager->PreSnapshotLoad();
    manager->LoadSnapshot(saved.data());
    manager->PostSnapshotLoad();
    // The bytes loaded are the ones just saved, so the kill request comes from the load itself and
    // not from a difference in state. It is only a request: the one-shot is freed by the frame
    // that follows.
    EXPECT_NE(manager->GetTransient(0)->GetRequests() & TransientParticleEffect::kRequest_Kill, 0u);
    Frame();
    EXPECT_EQ(TransientsInUse(), 0u);
}
} // namespace
