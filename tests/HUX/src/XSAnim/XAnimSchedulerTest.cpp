// The scheduler over an instance bound to one object: cross-fades as tables of (time, clip
// weights), disjoint clips, ends with their last pose, the queue behind a delay of -1, the
// stop codes, ids through their wrap, the record's bit layout, loops that fall far behind,
// fades re-timed by a newer animation, and the guards on what the records cannot hold.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XS/leveldata/XSceneryEffectData.h"
#include "XSAnim/XAnimInstance.h"
#include "XSAnim/XAnimScheduler.h"
#include "XSAnim/XAnimSchedulerRecord.h"

namespace
{
using namespace AnimTest;

// Clips: A (1 s) and B (2 s) drive binding 0, C (3 s) binding 2, D (1 s) binding 1, E (1 s)
// bindings 0 and 1, F (no duration) binding 2. The bindings are components 0 to 2 of the
// object's "Position".
enum Clip : uint32_t
{
    kA,
    kB,
    kC,
    kD,
    kE,
    kF
};

HuxPtr<IXAnimClipLibrary> Library()
{
    return BuildLibrary({Binding("", 3, 0), Binding("", 3, 1), Binding("", 3, 2)},
                        {{"A", 1.0f, {{0, {Key(0, 1.0f)}}}},
                         {"B", 2.0f, {{0, {Key(0, 1.0f), Key(2.0f, 9.0f)}}}},
                         {"C", 3.0f, {{2, {Key(0, 3.0f)}}}},
                         {"D", 1.0f, {{1, {Key(0, 4.0f)}}}},
                         {"E", 1.0f, {{0, {Key(0, 5.0f)}}, {1, {Key(0, 5.0f)}}}},
                         {"F", 0.0f, {{2, {Key(0, 6.0f)}}}}});
}

class XAnimSchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartOnce();
        effect = Make<XSceneryEffectData>();
        library = Library();
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance,
                                               instance.ReceiveVoid());
        ASSERT_EQ(instance->SetClipLibrary(library), S_OK);
        ASSERT_EQ(instance->BindToObject(effect), S_OK);
        HuxPtr<IXAnimScheduler> made;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimScheduler, &IID_IXAnimScheduler,
                                               made.ReceiveVoid());
        ASSERT_TRUE(made);
        scheduler = static_cast<XAnimScheduler*>(made.Get());
        ASSERT_EQ(scheduler->SetAnimInstance(instance), S_OK);
    }

    float Weight(uint32_t clip) { return instance->GetClipState(clip)->Weight; }
    void At(float time)
    {
        scheduler->SetTime(time);
        scheduler->Update();
    }
    uint32_t PlayLooping(uint32_t clip, float blend = 0.0f)
    {
        return scheduler->Play(clip, 1, 0, 0, 0.0f, 1.0f, blend);
    }
    uint32_t PlayOnce(uint32_t clip, float delay = 0.0f, float speed = 1.0f, float blend = 0.0f)
    {
        return scheduler->Play(clip, 0, 0, 0, delay, speed, blend);
    }

    HuxPtr<XSceneryEffectData> effect;
    HuxPtr<IXAnimClipLibrary> library;
    HuxPtr<IXAnimInstance> instance;
    HuxPtr<XAnimScheduler> scheduler;
};

struct Step
{
    float time;
    float weightA;
    float weightB;
};

TEST_F(XAnimSchedulerTest, ANewClipFadesInOverTheOneItReplaces)
{
    const uint32_t a = PlayLooping(kA);
    At(0.0f);
    EXPECT_EQ(Weight(kA), 1.0f);
    scheduler->SetTime(1.0f);
    const uint32_t b = PlayLooping(kB, 0.5f);
    const Step steps[] = {{1.0f, 1.0f, 0.0f},     {1.125f, 0.75f, 0.25f}, {1.25f, 0.5f, 0.5f},
                          {1.375f, 0.25f, 0.75f}, {1.5f, 0.0f, 1.0f},     {2.0f, 0.0f, 1.0f}};
    for (const Step& step : steps)
    {
        At(step.time);
        EXPECT_EQ(Weight(kA), step.weightA) << step.time;
        EXPECT_EQ(Weight(kB), step.weightB) << step.time;
        EXPECT_EQ(Weight(kA) + Weight(kB), 1.0f) << step.time;
    }
    EXPECT_FALSE(scheduler->IsActive(a));
    EXPECT_TRUE(scheduler->IsActive(b));
    // B alone, one second into its two: half way along its eased curve from 1 to 9.
    EXPECT_EQ(effect->m_position.x, 5.0f);
}

TEST_F(XAnimSchedulerTest, ClipsOnDisjointBindingsPlayTogetherAtFullWeight)
{
    PlayLooping(kA);
    const uint32_t c = PlayLooping(kC, 0.5f);
    EXPECT_EQ(XAnimRecordBits::StateOf(*scheduler->FindAnimation(c)), kAnimState_Playing);
    At(0.25f);
    EXPECT_EQ(Weight(kA), 1.0f);
    EXPECT_EQ(Weight(kC), 1.0f);
    EXPECT_EQ(effect->m_position.x, 1.0f);
    EXPECT_EQ(effect->m_position.z, 3.0f);
}

TEST_F(XAnimSchedulerTest, AnEndingClipLeavesItsLastPoseAndIsGone)
{
    // Two seconds of clip at speed 2: one second of scheduler time.
    const uint32_t b = PlayOnce(kB, 0.0f, 2.0f);
    At(0.5f);
    EXPECT_TRUE(scheduler->IsActive(b));
    float left = -1.0f;
    EXPECT_TRUE(scheduler->GetRemainingTime(b, &left));
    EXPECT_EQ(left, 0.5f);
    At(1.0f);
    EXPECT_FALSE(scheduler->IsActive(b));
    EXPECT_FALSE(scheduler->IsScheduled(b));
    EXPECT_EQ(Weight(kB), 0.0f);
    EXPECT_EQ(effect->m_position.x, 9.0f);
}

TEST_F(XAnimSchedulerTest, ADelayOfMinusOneQueuesBehindWhatPlays)
{
    PlayOnce(kC);
    const uint32_t next = PlayOnce(kA, -1.0f);
    ASSERT_NE(next, kAnimNoId);
    EXPECT_TRUE(scheduler->IsScheduled(next));
    EXPECT_FALSE(scheduler->IsActive(next));
    float left = 0.0f;
    EXPECT_TRUE(scheduler->GetQueueRemainingTime(&left));
    EXPECT_EQ(left, 4.0f);
    EXPECT_EQ(scheduler->FindAnimation(next)->Start, 3.0f);
    At(2.5f);
    EXPECT_FALSE(scheduler->IsActive(next));
    At(3.0f);
    EXPECT_TRUE(scheduler->IsActive(next));
    EXPECT_EQ(Weight(kA), 1.0f);

    // Behind a loop the queue has no end.
    const uint32_t loop = PlayLooping(kD);
    EXPECT_FALSE(scheduler->GetQueueRemainingTime(&left));
    EXPECT_EQ(PlayOnce(kB, -1.0f), kAnimNoId);
    float loopLeft = 0.0f;
    EXPECT_FALSE(scheduler->GetRemainingTime(loop, &loopLeft));
    EXPECT_TRUE(scheduler->GetRemainingTime(12345, &loopLeft));
    EXPECT_EQ(loopLeft, 0.0f);
}

// A blend of -1 fades over what the queue has left: B (2 s) from 0, A (1 s) at 0.5 takes the
// remaining 1.5 s, capped by its own end at 1.5, and B fades out over the same span.
TEST_F(XAnimSchedulerTest, ABlendOfMinusOneFadesOverWhatTheQueueHasLeft)
{
    const uint32_t b = PlayOnce(kB);
    At(0.5f);
    const uint32_t a = PlayOnce(kA, 0.0f, 1.0f, -1.0f);
    const XAnimRecord* record = scheduler->FindAnimation(a);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->FadeStart, 0.5f);
    EXPECT_EQ(record->FadeEnd, 1.5f);
    EXPECT_EQ(XAnimRecordBits::StateOf(*record), kAnimState_FadingIn);
    EXPECT_EQ(scheduler->FindAnimation(b)->FadeEnd, 1.5f);
    const Step steps[] = {{1.0f, 0.5f, 0.5f}, {1.25f, 0.75f, 0.25f}, {1.5f, 0.0f, 0.0f}};
    for (const Step& step : steps)
    {
        At(step.time);
        EXPECT_EQ(Weight(kA), step.weightA) << step.time;
        EXPECT_EQ(Weight(kB), step.weightB) << step.time;
    }
    // Both ended at 1.5: B faded out, A reached its end and left its last pose.
    EXPECT_FALSE(scheduler->IsScheduled(a));
    EXPECT_FALSE(scheduler->IsScheduled(b));
}

TEST_F(XAnimSchedulerTest, StopCodesDropTheQueueEverythingOrOneAnimation)
{
    const uint32_t a = PlayLooping(kA);
    const uint32_t queued = PlayOnce(kC, 2.0f);
    At(0.5f);
    EXPECT_EQ(scheduler->Stop(kAnimStopQueued), 0u);
    EXPECT_FALSE(scheduler->IsScheduled(queued));
    EXPECT_TRUE(scheduler->IsActive(a));
    EXPECT_EQ(Weight(kA), 1.0f);

    const uint32_t d = PlayLooping(kD);
    At(0.6f);
    EXPECT_EQ(scheduler->Stop(static_cast<int32_t>(d)), 1u);
    EXPECT_EQ(Weight(kD), 0.0f);
    EXPECT_EQ(scheduler->Stop(static_cast<int32_t>(d)), 0u);
    EXPECT_EQ(scheduler->Stop(-7), 0u);

    PlayOnce(kC, 1.0f);
    EXPECT_EQ(scheduler->Stop(kAnimStopAll), 0u);
    EXPECT_TRUE(scheduler->GetActive().empty());
    EXPECT_TRUE(scheduler->GetQueued().empty());
    for (uint32_t clip = kA; clip <= kF; ++clip)
        EXPECT_EQ(Weight(clip), 0.0f) << clip;
}

TEST_F(XAnimSchedulerTest, IdsAdvanceOnEveryPlayAndWrapAfter65536)
{
    EXPECT_EQ(PlayOnce(kA, 5.0f), 0u);
    EXPECT_EQ(PlayOnce(kA, 0.0f, 0.0f), kAnimNoId); // a speed of 0 uses id 1 up
    EXPECT_EQ(PlayOnce(kA, 5.0f), 2u);
    for (uint32_t i = 3; i < 65536; ++i)
        scheduler->Play(99, 0, 0, 0, 0.0f, 1.0f, 0.0f); // refused: no clip 99
    EXPECT_EQ(PlayOnce(kA, 6.0f), 0u);
    // The first record with the id answers.
    EXPECT_EQ(scheduler->FindAnimation(0)->Start, 5.0f);
}

TEST_F(XAnimSchedulerTest, TheRecordPacksClipFlagsStateAndId)
{
    for (int i = 0; i < 5; ++i)
        scheduler->Play(99, 0, 0, 0, 0.0f, 1.0f, 0.0f);
    const uint32_t id = scheduler->Play(kC, 1, 1, 1, 4.0f, 0.5f, 1.0f);
    ASSERT_EQ(id, 5u);
    const XAnimRecord* record = scheduler->FindAnimation(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Bits, kC | 0x400u | 0x800u | 0x1000u | (1u << 13) | (5u << 16));
    EXPECT_EQ(record->Start, 4.0f);
    EXPECT_EQ(record->End, 10.0f);
    EXPECT_EQ(record->FadeStart, 4.0f);
    EXPECT_EQ(record->FadeEnd, 5.0f);
}

TEST_F(XAnimSchedulerTest, PreconditionsRefuseWithNoId)
{
    HuxPtr<IXAnimScheduler> bare;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimScheduler, &IID_IXAnimScheduler, bare.ReceiveVoid());
    EXPECT_EQ(bare->Play(0, 0, 0, 0, 0.0f, 1.0f, 0.0f), kAnimNoId); // no instance
    EXPECT_EQ(bare->Update(), E_FAIL);
    EXPECT_EQ(scheduler->Play(6, 0, 0, 0, 0.0f, 1.0f, 0.0f), kAnimNoId); // no such clip

    // A clip the library has but a record cannot name.
    HuxPtr<IXAnimClipLibrary> big = MakeLibrary();
    ASSERT_EQ(big->SetClipCount(1100), S_OK);
    big->GetClip(1024)->Duration = 1.0f;
    big->GetClip(1023)->Duration = 1.0f;
    HuxPtr<IXAnimInstance> bigInstance;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance,
                                           bigInstance.ReceiveVoid());
    bigInstance->SetClipLibrary(big);
    ASSERT_EQ(bare->SetAnimInstance(bigInstance), S_OK);
    EXPECT_EQ(bare->Play(1024, 0, 0, 0, 0.0f, 1.0f, 0.0f), kAnimNoId);
    const uint32_t last = bare->Play(1023, 0, 0, 0, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(last, 2u); // every Play above used an id
    EXPECT_EQ(XAnimRecordBits::ClipOf(*bare->FindAnimation(last)), 1023u);
}

TEST_F(XAnimSchedulerTest, ALoopFarBehindWrapsByWholeDurationsAndKeepsItsPhase)
{
    const uint32_t a = PlayLooping(kA);
    At(0.5f);
    At(5.25f);
    const XAnimRecord* record = scheduler->FindAnimation(a);
    EXPECT_EQ(record->Start, 5.0f);
    EXPECT_EQ(record->End, 6.0f);
    EXPECT_EQ(instance->GetClipState(kA)->TimeOffset, -5.0f);
    EXPECT_EQ(instance->GetClipState(kA)->TimeScale, 1.0f);
    // Far behind: whole durations at once, the phase kept.
    At(100000.5f);
    EXPECT_EQ(record->End - record->Start, 1.0f);
    EXPECT_GT(record->End, 100000.5f);
    EXPECT_LE(record->Start, 100000.5f);
}

TEST_F(XAnimSchedulerTest, LoopsWithoutAPositiveSpanDoNotHangTheUpdate)
{
    const uint32_t f = PlayLooping(kF);
    const uint32_t backwards = scheduler->Play(kD, 1, 0, 0, 0.0f, -1.0f, 0.0f);
    ASSERT_NE(backwards, kAnimNoId);
    At(3.0f);
    EXPECT_TRUE(scheduler->IsActive(f));
    EXPECT_EQ(instance->GetClipState(kF)->TimeScale, 0.0f); // no duration: clip time 0
    EXPECT_TRUE(std::isfinite(instance->GetClipState(kF)->TimeOffset));
    EXPECT_EQ(effect->m_position.z, 6.0f);
}

TEST_F(XAnimSchedulerTest, ANewerFadeRetimesTheFadesItCutsShort)
{
    const uint32_t a = PlayLooping(kA);
    At(0.0f);
    const uint32_t e = PlayLooping(kE, 1.0f); // A fades out, E in, both until 1.0
    At(0.5f);
    const uint32_t b = PlayLooping(kB, 0.2f); // reaches full weight at 0.7
    for (uint32_t id : {a, e})
    {
        const XAnimRecord* record = scheduler->FindAnimation(id);
        ASSERT_NE(record, nullptr) << id;
        EXPECT_EQ(XAnimRecordBits::StateOf(*record), kAnimState_FadingOut) << id;
        EXPECT_EQ(record->FadeEnd, scheduler->FindAnimation(b)->FadeEnd) << id;
        // From the weight it had at 0.5 (one half) down to 0 at 0.7.
        EXPECT_FLOAT_EQ(record->FadeStart, 0.3f) << id;
    }
    EXPECT_FLOAT_EQ(scheduler->FindAnimation(b)->FadeEnd, 0.7f);
    At(0.7f);
    EXPECT_FALSE(scheduler->IsActive(a));
    EXPECT_FALSE(scheduler->IsActive(e));
    EXPECT_EQ(Weight(kB), 1.0f);
}

// E starts with a long blend (held to its clip's end, 1.5) while B still fades in over A: B is
// re-timed to fade out from the weight it had over E's whole blend, A keeps its own earlier
// end, and E's fade ends with A's. Their own fades then add up to more than E leaves them; the
// normalisation shares what E leaves (1 - E's weight) between A and B in proportion.
TEST_F(XAnimSchedulerTest, ALongBlendOverAFadeInSharesWhatItLeavesInProportion)
{
    PlayLooping(kA);
    At(0.0f);
    PlayLooping(kB, 1.0f); // A out, B in, both until 1.0
    At(0.5f);
    PlayLooping(kE, 2.0f); // B at one half: re-timed to reach 0 at 1.5, from -0.5
    for (float t : {0.625f, 0.75f, 0.875f})
    {
        At(t);
        const float e = (t - 0.5f) / (1.0f - 0.5f);
        const float a = (1.0f - t) / 1.0f, b = (1.5f - t) / (1.5f + 0.5f);
        EXPECT_FLOAT_EQ(Weight(kE), e) << t;
        EXPECT_FLOAT_EQ(Weight(kA), (1.0f - e) / (a + b) * a) << t;
        EXPECT_FLOAT_EQ(Weight(kB), (1.0f - e) / (a + b) * b) << t;
        EXPECT_NEAR(Weight(kA) + Weight(kB) + Weight(kE), 1.0f, 1e-6f) << t;
        EXPECT_GT(a + b + e, 1.05f) << "the fades alone would add up to more: " << t;
    }
}

TEST_F(XAnimSchedulerTest, RecordsDroppedFromACrossFadeTakeTheirWeightsWithThem)
{
    // A and D share no binding; E overlaps both.
    const uint32_t a = PlayLooping(kA);
    const uint32_t d = PlayLooping(kD);
    At(0.0f);
    PlayLooping(kE, 0.5f);
    At(0.25f);
    EXPECT_FALSE(scheduler->IsActive(a));
    EXPECT_FALSE(scheduler->IsActive(d));
    EXPECT_EQ(Weight(kA), 0.0f);
    EXPECT_EQ(Weight(kD), 0.0f);
    EXPECT_EQ(Weight(kE), 0.5f);
}

TEST_F(XAnimSchedulerTest, AFadeThatTakesNoTimeGivesAFiniteWeight)
{
    // B fades in over A; A is stopped; E, queued to start at 1, replaces B while it still fades
    // in, and is due at once.
    const uint32_t a = PlayLooping(kA);
    At(0.0f);
    PlayLooping(kB, 5.0f);
    scheduler->Stop(static_cast<int32_t>(a));
    const uint32_t e = scheduler->Play(kE, 1, 0, 0, 1.0f, 1.0f, 0.5f);
    At(1.0f);
    ASSERT_TRUE(scheduler->IsActive(e));
    for (uint32_t clip = kA; clip <= kF; ++clip)
        EXPECT_TRUE(std::isfinite(Weight(clip))) << clip;
    EXPECT_EQ(Weight(kE), 1.0f);
    EXPECT_TRUE(std::isfinite(effect->m_position.x));
}

TEST_F(XAnimSchedulerTest, SetLoopingFindsTheAnimationByItsId)
{
    const uint32_t c = PlayOnce(kC);
    EXPECT_EQ(scheduler->SetLooping(c, true), 1u);
    EXPECT_TRUE(scheduler->GetActive()[0].Bits & kAnimRecord_Loop);
    EXPECT_EQ(scheduler->SetLooping(c, false), 1u);
    EXPECT_FALSE(scheduler->GetActive()[0].Bits & kAnimRecord_Loop);
    EXPECT_EQ(scheduler->SetLooping(999, true), 0u);
}

TEST_F(XAnimSchedulerTest, ReleasingTheSchedulerZeroesTheInstancesWeights)
{
    PlayLooping(kA);
    PlayLooping(kC);
    At(0.5f);
    EXPECT_EQ(Weight(kA), 1.0f);
    scheduler.Reset();
    EXPECT_EQ(Weight(kA), 0.0f);
    EXPECT_EQ(Weight(kC), 0.0f);
}
} // namespace
