// Curve-clip animation of mesh instances: clips started by name and by index register the
// instance for the manager's updates and play on its own copy of the graph; the animation clock
// stands still under bit 29; the instance leaves the updates when the last clip has ended; a
// pose holds a clip at one time; clip look-ups and the operations that need animation objects.
#include <gtest/gtest.h>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/IXAnimInstance.h"
#include "XSAnim/IXAnimScheduler.h"

namespace
{
using MeshTest::MeshSpec;

// Offers two meshes to each test: "Walker" with the default clips and "Still" without a clip
// library. The tests reach them by name through Make.
class MeshAnimation : public MeshTest::MeshResources
{
protected:
    void SetUp() override
    {
        MeshResources::SetUp();
        MeshSpec curves;
        MeshSpec still;
        still.name = "Still";
        still.clips = false;
        Load({curves, still});
    }
    // Reads the colour from the instance's own graph copy, not from the descriptor's graph. The
    // casts are unchecked and rely on the node types that MakeGraph builds.
    static XConstColorSet* Colour(XMeshInstance* instance)
    {
        auto* skin = static_cast<XPsShape*>(MeshTest::Find(instance->GetGraphCopy(), "Skin"));
        auto* geometry = static_cast<XGeoSet*>(XContainer::FromSerializable(skin->m_geometry));
        return static_cast<XConstColorSet*>(XContainer::FromSerializable(geometry->m_colorSet));
    }
    // Looks at the instance's own flag, not at the manager's list; the two can differ, as the test
    // of instances shut down shows.
    bool Registered(XMeshInstance* instance)
    {
        return (instance->GetMeshFlags() & XMeshInstance::kRegistered) != 0;
    }
};

TEST_F(MeshAnimation, AClipStartedByNamePlaysOnTheInstancesCopyUntilItEnds)
{
    HuxPtr<XMeshInstance> instance = Make();
    HuxPtr<XMeshInstance> other = Make();
    ASSERT_TRUE(instance->IsAnimationReady());
    // 0.75 is neither the unanimated value 1 nor a key of the clip, so reading 0 after the start
    // proves that the first key was written before any manager update.
    Colour(instance)->m_color.r = 0.75f;
    int32_t id = -5;
    ASSERT_EQ(instance->PlayAnimByName("Blink", &id, 0, 0, 1.0f, 0.0f, 0.0f), S_OK);
    EXPECT_GE(id, 0);
    EXPECT_TRUE(Registered(instance));
    // Updated at once: the clip's first key.
    EXPECT_EQ(Colour(instance)->m_color.r, 0.0f);

    // 0.25 s is half of the 0.5 s clip, hence red 0.5.
    manager->Update(0.25f);
    EXPECT_EQ(instance->GetAnimClock(), 0.25f);
    EXPECT_NEAR(Colour(instance)->m_color.r, 0.5f, 1e-6f);
    // Another instance's copy is not touched.
    EXPECT_EQ(Colour(other)->m_color.r, 1.0f);

    // The clock reaches 0.5 s, the clip's end: the last key is applied and the instance leaves the
    // updates in the same step. The third update therefore leaves the clock at 0.5 instead of
    // 0.75.
    manager->Update(0.25f);
    EXPECT_EQ(Colour(instance)->m_color.r, 1.0f);
    EXPECT_FALSE(Registered(instance));
    manager->Update(0.25f);
    EXPECT_EQ(instance->GetAnimClock(), 0.5f);
}

TEST_F(MeshAnimation, Bit29OfTheRootGroupHoldsTheClockAndTheClips)
{
    HuxPtr<XMeshInstance> instance = Make();
    ASSERT_EQ(instance->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    manager->Update(0.25f);
    const float green = Colour(instance)->m_color.g;
    XGroup* root = instance->GetRootGroup();
    // Setting the bit with OR keeps the group's other flags.
    root->SetFlags(root->GetFlags() | XMeshInstance::kAnimationStopped);
    manager->Update(0.25f);
    EXPECT_EQ(instance->GetAnimClock(), 0.25f);
    EXPECT_EQ(Colour(instance)->m_color.g, green);
    // A stopped instance stays registered, which is why clearing the bit is enough to go on.
    EXPECT_TRUE(Registered(instance));
    root->SetFlags(root->GetFlags() & ~XMeshInstance::kAnimationStopped);
    manager->Update(0.25f);
    // The held 0.25 s is not caught up: two of the three updates count, giving 0.5 and not 0.75.
    EXPECT_EQ(instance->GetAnimClock(), 0.5f);
    EXPECT_NEAR(Colour(instance)->m_color.g, 0.5f, 1e-6f);
}

TEST_F(MeshAnimation, APoseHoldsTheClipAtItsTime)
{
    HuxPtr<XMeshInstance> instance = Make();
    // Index 1 is "Wave", which runs from 0 to 1 in one second, so the time 0.5 means green 0.5.
    ASSERT_EQ(instance->SetAnimPose(1, 0.5f, 1.0f), S_OK);
    EXPECT_TRUE(Registered(instance));
    EXPECT_EQ(instance->GetClipWeight(1), 1.0f);
    // Three updates add up to 0.9 s; a playing clip would have moved green away from 0.5.
    for (int frame = 0; frame < 3; ++frame)
    {
        manager->Update(0.3f);
        EXPECT_NEAR(Colour(instance)->m_color.g, 0.5f, 1e-6f) << frame;
    }
    ASSERT_EQ(instance->ResetAllAnims(), S_OK);
    EXPECT_EQ(instance->GetClipWeight(1), 0.0f);
}

TEST_F(MeshAnimation, ClipsAreLookedUpByExactNameAndIndex)
{
    HuxPtr<XMeshInstance> instance = Make();
    uint32_t index = 9;
    EXPECT_EQ(instance->FindAnimIndex("Wave", &index), S_OK);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(instance->FindAnimIndex("Run", &index), E_FAIL);
    // A failed search in a mesh with clips writes 0 over the index. A mesh without clips leaves it
    // alone, as the next test shows.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(instance->GetAnimCount(), 2u);
    EXPECT_STREQ(instance->GetAnimName(0), "Blink");
    // With two clips, index 2 is the first one out of range: the name is null and the duration
    // below is 0.
    EXPECT_EQ(instance->GetAnimName(2), nullptr);
    EXPECT_EQ(instance->GetClipDuration(1), 1.0f);
    EXPECT_EQ(instance->GetClipLength(0), 0.5f);
    EXPECT_EQ(instance->GetClipDuration(2), 0.0f);
    EXPECT_EQ(instance->SetClipWeight(0, 0.25f), S_OK);
    EXPECT_EQ(instance->GetClipWeight(0), 0.25f);

    int32_t id = 4;
    EXPECT_EQ(instance->PlayAnimByName("Run", &id, 0, 0, 1.0f, 0.0f, 0.0f), E_FAIL);
    // A failed start overwrites the caller's id with -1, so a stale 4 cannot pass for a running
    // clip.
    EXPECT_EQ(id, -1);
}

// The answers differ by kind: setting up gives S_FALSE, finding and starting give E_FAIL, while
// stopping and posing have nothing to do and give S_OK.
TEST_F(MeshAnimation, AMeshWithoutClipsHasNothingToFindOrPlay)
{
    HuxPtr<XMeshInstance> instance = Make("Still");
    EXPECT_FALSE(instance->IsAnimationReady());
    EXPECT_EQ(instance->GetAnimInstance(), nullptr);
    EXPECT_EQ(instance->SetupAnimation(), S_FALSE);
    uint32_t index = 9;
    EXPECT_EQ(instance->FindAnimIndex("Wave", &index), E_FAIL);
    EXPECT_EQ(index, 9u);
    int32_t id = 4;
    EXPECT_EQ(instance->PlayAnimByName("Wave", &id, 0, 0, 1.0f, 0.0f, 0.0f), E_FAIL);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(instance->ScheduleAnim(0, &id, 0, 0, 1.0f, 0.0f, 0.0f), E_FAIL);
    EXPECT_EQ(instance->StopAnim(-1), S_OK);
    EXPECT_EQ(instance->SetAnimPose(0, 1.0f, 1.0f), S_OK);
    EXPECT_EQ(instance->GetAnimCount(), 0u);
    EXPECT_EQ(instance->GetClipLength(0), 0.0f);
    EXPECT_FALSE(Registered(instance));
}

TEST_F(MeshAnimation, WithoutAutomaticUpdateNothingRegistersAndARegisteredInstanceLeavesWhenDestroyed)
{
    HuxPtr<XMeshInstance> manual = Make();
    // Must come before the start, because starting a clip is what registers the instance.
    manual->SetAutoUpdate(false);
    ASSERT_EQ(manual->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    EXPECT_FALSE(Registered(manual));
    // Without the manager, the test advances the clip itself: 0.5 s of the one-second "Wave" is
    // green 0.5.
    manual->Update(0.5f);
    EXPECT_NEAR(Colour(manual)->m_color.g, 0.5f, 1e-6f);

    HuxPtr<XMeshInstance> looping = Make();
    ASSERT_EQ(looping->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    ASSERT_TRUE(Registered(looping));
    // A plain pointer adds no reference, so the Reset below drops the last one. The record belongs
    // to the manager's pool and can still be read afterwards.
    XMeshInstance* record = looping;
    looping.Reset();
    // Unregistered already: the manager finds it in no list.
    EXPECT_FALSE(Registered(record));
    EXPECT_EQ(manager->UnregisterUpdatable(record), E_FAIL);
    manager->ShutdownQueuedInstances();
}

TEST_F(MeshAnimation, AnInstanceShutDownLeavesTheUpdatesThoughItsFlagsSayItIsNotRegistered)
{
    // Registered by game code itself, and registered by a clip with automatic update turned off
    // before the clip ended: neither record's flags say it is in the updates.
    HuxPtr<XMeshInstance> turnedOff = Make();
    ASSERT_EQ(turnedOff->PlayAnimByName("Blink", nullptr, 0, 0, 1.0f, 0.0f, 0.0f), S_OK);
    turnedOff->SetAutoUpdate(false);
    // One second is past the end of the 0.5 s "Blink", so the clip finishes within this update.
    manager->Update(1.0f);
    ASSERT_FALSE(Registered(turnedOff));
    HuxPtr<XMeshInstance> byGame = Make();
    ASSERT_EQ(manager->RegisterUpdatable(byGame), S_OK);
    for (HuxPtr<XMeshInstance>* held : {&byGame, &turnedOff})
    {
        XMeshInstance* record = *held;
        held->Reset();
        // The drain completes the shutdown. The clock is read only after it, so that any change in
        // the following update could come only from a leftover registration.
        manager->ShutdownQueuedInstances();
        const float clock = record->GetAnimClock();
        manager->Update(0.5f);
        // The free pool record is no longer updated.
        EXPECT_EQ(record->GetAnimClock(), clock);
        EXPECT_EQ(manager->UnregisterUpdatable(record), E_FAIL);
    }
}

TEST_F(MeshAnimation, StoppingEverythingZeroesTheWeights)
{
    HuxPtr<XMeshInstance> instance = Make();
    ASSERT_EQ(instance->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    manager->Update(0.25f);
    // Checked first, so that the zero after the stop is a real change.
    EXPECT_GT(instance->GetClipWeight(1), 0.0f);
    EXPECT_EQ(instance->StopAnim(kAnimStopAll), S_OK);
    EXPECT_EQ(instance->GetClipWeight(1), 0.0f);
}
} // namespace
