// The game mesh against real instances of a loaded mesh bundle: what each render update pushes
// for the dirty bits it finds, how names, passes and reloads make and drop instances, the
// channels' end handling by play mode, the idle animation and the snapshot block.
#include "Skurls/Render/BaseMesh.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../GameTestKit.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix43.h"
#include "XS/vertexsets/XConstColorSet.h"

namespace
{
// Used by every mesh here that gets a pass it can load into, and read back out of the saved block
// at byte 269 by the layout test.
constexpr const char* kPass = "World";

// Loads one bundle with two meshes for each test and owns the game meshes a test makes. Tests work
// with raw pointers, which stay valid until TearDown because the list holds the references;
// growing the list moves the holders, not the meshes.
class BaseMeshTest : public MeshTest::MeshResources
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        MeshTest::MeshResources::SetUp();
        MeshTest::MeshSpec walker;
        // The order of the clips gives the animation indices: the layout test expects 2 for
        // "Jump", the third entry. Indices 0 to 4 exist, which the stop and bad-index tests rely
        // on.
        walker.clipList = {{"Walk", 1.0f}, {"Base", 0.5f}, {"Jump", 2.0f}, {"Duck", 1.0f}, {"Wave", 1.0f}};
        walker.attachPoints = {"Gun"};
        // This flag is what gives Walker's instances a tint colour set. Plain goes without it, so
        // the colour test has one mesh of each kind.
        walker.flags = XMeshDescriptor::kFlagTintable;
        MeshTest::MeshSpec plain;
        plain.name = "Plain";
        plain.clipList = {{"Spin", 1.0f}};
        Load({walker, plain});
    }
    // The meshes let go of what they hold, and are then dropped, before the base fixture takes its
    // resources down; the other order would leave them holding on to resources already torn down.
    void TearDown() override
    {
        for (HuxPtr<BaseMesh>& mesh : meshes)
            mesh->ReleaseReferences();
        meshes.clear();
        MeshTest::MeshResources::TearDown();
    }
    // Makes a bare mesh by class id, with no name and no pass, and keeps it in the list. If
    // creation or the cast fails, a null entry is added and null is returned.
    BaseMesh* NewMesh()
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_BaseMesh);
        meshes.emplace_back(made != nullptr ? dynamic_cast<BaseMesh*>(static_cast<IXSerializable*>(made)) : nullptr);
        return meshes.back().Get();
    }
    // Takes a new mesh through the whole load: name, then pass, then one render update, which is
    // where the instance is made. The name goes first because naming a mesh again drops its pass.
    // An instance exists afterwards only if the bundle has a mesh of that name.
    BaseMesh* Loaded(const char* name = "Walker")
    {
        BaseMesh* mesh = NewMesh();
        mesh->SetMeshName(name);
        mesh->SetRenderPass(kPass);
        mesh->RenderUpdate(0.0f);
        return mesh;
    }
    std::vector<HuxPtr<BaseMesh>> meshes;
};

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 differ, and a NaN equals
// itself.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST_F(BaseMeshTest, TheRenderUpdatePushesOnlyWhatIsDirty)
{
    struct Case
    {
        const char* what;
        std::function<void(BaseMesh&)> act;
        // Whether an instance exists after the single render update.
        bool instance;
        // The exact flags expected to remain, so a stray bit fails the case as much as a missing
        // one.
        uint32_t bitsLeft;
        // May be null, and runs only when there is an instance to look at.
        std::function<void(BaseMesh&, XMeshInstance*)> check;
    };
    const Case cases[] = {
        {"a name and a pass load with every value pushed",
         [](BaseMesh& m) {
             // The values are set before the name and pass, while there is no instance to take
             // them, so the load itself has to hand them over.
             m.SetPosition(1.0f, 2.0f, 3.0f);
             m.SetScale(2.0f, 2.0f, 2.0f);
             m.SetVisible(false);
             m.SetMeshName("Walker");
             m.SetRenderPass(kPass);
         },
         true, 0,
         [](BaseMesh&, XMeshInstance* i) {
             EXPECT_EQ(i->GetPosition()->y, 2.0f);
             EXPECT_EQ(i->GetScale()->x, 2.0f);
             EXPECT_EQ(i->GetVisibility(), 0u);
         }},
        {"a name without a pass never loads", [](BaseMesh& m) { m.SetMeshName("Walker"); }, false, 0, nullptr},
        {"bits wait without an instance",
         [](BaseMesh& m) {
             // The bundle has no mesh of this name, so the load yields nothing and the position
             // stays pending. The stop bit is expected to remain too, although the case never asks
             // for it directly.
             m.SetMeshName("Nowhere");
             m.SetRenderPass(kPass);
             m.SetPosition(1.0f, 0.0f, 0.0f);
         },
         false, BaseMesh::kDirtyStopAnimation | BaseMesh::kDirtyPosition, nullptr},
        {"bits are dropped while paused without an instance",
         [](BaseMesh& m) {
             m.SetMeshName("Nowhere");
             m.SetRenderPass(kPass);
             // The pause comes before the position is set, so the bit is raised on a mesh already
             // paused and must still be gone after the update.
             m.Pause();
             m.SetPosition(1.0f, 0.0f, 0.0f);
         },
         false, 0, nullptr},
        {"a pass move to the same pass does nothing",
         [](BaseMesh& m) {
             m.SetMeshName("Walker");
             m.SetRenderPass(kPass);
             // Asks for the move by hand, with the pass unchanged. The instance must survive and
             // the applied pass must stay as it was.
             m.RequestWork(BaseMesh::kDirtyMovePass);
         },
         true, 0, [](BaseMesh& m, XMeshInstance*) { EXPECT_STREQ(m.GetAppliedRenderPass(), kPass); }},
    };
    for (const Case& c : cases)
    {
        BaseMesh* mesh = NewMesh();
        c.act(*mesh);
        mesh->RenderUpdate(0.0f);
        EXPECT_EQ(mesh->GetMeshInstance() != nullptr, c.instance) << c.what;
        EXPECT_EQ(mesh->GetDirtyFlags(), c.bitsLeft) << c.what;
        if (c.check && mesh->GetMeshInstance() != nullptr)
            c.check(*mesh, mesh->GetMeshInstance());
    }

    // Once loaded, a value written straight into the instance stays until its own bit is set.
    BaseMesh* mesh = Loaded();
    XMeshInstance* instance = mesh->GetMeshInstance();
    ASSERT_NE(instance, nullptr);
    // Writes behind the mesh's back: the mesh still holds its own position, so the 9s survive only
    // as long as no update pushes the position again. The rotation below raises a different bit
    // and must leave them alone; SetPosition then replaces them with 4.
    instance->SetPosition({9.0f, 9.0f, 9.0f}, 1);
    mesh->SetRotation(0.0f, 0.0f, 1.0f);
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(instance->GetPosition()->x, 9.0f) << "the position was not dirty";
    EXPECT_EQ(instance->GetRotation()->z, 1.0f);
    mesh->SetPosition(4.0f, 0.0f, 0.0f);
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(instance->GetPosition()->x, 4.0f);
}

TEST_F(BaseMeshTest, TheColourGoesOnlyToInstancesThatTakeOne)
{
    BaseMesh* tinted = Loaded("Walker");
    BaseMesh* plain = Loaded("Plain");
    ASSERT_NE(tinted->GetMeshInstance(), nullptr);
    ASSERT_NE(plain->GetMeshInstance(), nullptr);
    ASSERT_NE(tinted->GetMeshInstance()->GetTintColourSet(), nullptr);
    EXPECT_EQ(plain->GetMeshInstance()->GetTintColourSet(), nullptr);
    tinted->SetColour(0.5f, 0.25f, 1.0f, 1.0f);
    plain->SetColour(0.5f, 0.25f, 1.0f, 1.0f);
    tinted->RenderUpdate(0.0f);
    plain->RenderUpdate(0.0f);
    // The colour bit is used up even though Plain has nowhere to put the colour; otherwise it
    // would stay pending for ever.
    EXPECT_EQ(plain->GetDirtyFlags(), 0u);
    EXPECT_EQ(tinted->GetDirtyFlags(), 0u);
    EXPECT_EQ(tinted->GetMeshInstance()->GetTintColourSet()->m_color.g, 0.25f);
}

TEST_F(BaseMeshTest, NamesPassesAndReloadsMakeAndDropInstances)
{
    BaseMesh* mesh = Loaded("Walker");
    ASSERT_NE(mesh->GetMeshInstance(), nullptr);
    EXPECT_STREQ(mesh->GetLoadedMeshName(), "Walker");

    // A new name over the old one: the instance goes and the pass must be set again.
    mesh->SetMeshName("Plain");
    // Exact equality: the pass is already forgotten when the name changes, before any render
    // update has run.
    EXPECT_EQ(mesh->GetMeshState(), BaseMesh::kStateNamed);
    // The first update drops Walker's instance, and the second shows that the new name alone does
    // not bring one back.
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(mesh->GetMeshInstance(), nullptr);
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(mesh->GetMeshInstance(), nullptr) << "no pass, no load";
    mesh->SetRenderPass(kPass);
    mesh->RenderUpdate(0.0f);
    ASSERT_NE(mesh->GetMeshInstance(), nullptr);
    EXPECT_STREQ(mesh->GetLoadedMeshName(), "Plain");
    // Walker has no "Spin", so finding it at 0, Plain's first clip, proves that the lookup no
    // longer uses the old set.
    EXPECT_EQ(mesh->FindAnimation("Spin"), 0) << "the animation set follows the name";

    // A reload leaves the mesh unloaded until a pass is set again.
    mesh->RequestReload();
    // One update carries out the request and another gives the mesh a chance to load again by
    // itself, which it must not do.
    mesh->RenderUpdate(0.0f);
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(mesh->GetMeshInstance(), nullptr);
    EXPECT_TRUE(mesh->IsIdle());
    mesh->SetRenderPass(kPass);
    mesh->RenderUpdate(0.0f);
    EXPECT_NE(mesh->GetMeshInstance(), nullptr);

    // Pausing releases unless the instance is kept.
    mesh->SetKeepInstanceWhenPaused(true);
    mesh->Pause();
    mesh->RenderUpdate(0.0f);
    EXPECT_NE(mesh->GetMeshInstance(), nullptr);
    // Resuming first makes the second pause a fresh one, so the two runs differ only in the keep
    // setting.
    mesh->Resume();
    mesh->SetKeepInstanceWhenPaused(false);
    mesh->Pause();
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(mesh->GetMeshInstance(), nullptr);
    // With the instance released, nothing holds the pause back any more.
    EXPECT_EQ(mesh->IsReadyToPause(0.0f), 1);
}

TEST_F(BaseMeshTest, TweensAndHidingWithDropIdle)
{
    BaseMesh* mesh = Loaded();
    mesh->SetPosition(100.0f, 0.0f, 0.0f);
    // Sets the mesh's clock to 10, so the half-second tween below ends at 10.5. These times are
    // exact in binary, which allows plain equality in the checks.
    mesh->Update(10.0f);
    mesh->StartPositionTween(8.0f, 4.0f, 0.5f);
    mesh->Update(10.25f);
    float at[3];
    mesh->GetEffectivePosition(at);
    // Halfway through, half of the (8, 4) offset is left: 100 + 4 across and 0 + 2 up. At the end
    // none is left.
    EXPECT_EQ(at[0], 104.0f);
    EXPECT_EQ(at[1], 2.0f);
    mesh->Update(10.5f);
    mesh->GetEffectivePosition(at);
    EXPECT_EQ(at[0], 100.0f) << "at its end the tween has closed";
    mesh->Update(10.55f);
    EXPECT_EQ(mesh->GetBlock().tweenEnd, -1.0f) << "gone after its end";

    // A tween of no length never divides by zero: it draws at the position.
    mesh->StartPositionTween(8.0f, 4.0f, 0.0f);
    mesh->GetEffectivePosition(at);
    EXPECT_EQ(at[0], 100.0f);
    // A new position gives the render update something to push, so a 0 / 0 in the tween would
    // reach the instance as NaN.
    mesh->SetPosition(1.0f, 0.0f, 0.0f);
    mesh->RenderUpdate(0.0f);
    EXPECT_FALSE(std::isnan(mesh->GetMeshInstance()->GetPosition()->x));
    EXPECT_EQ(mesh->GetMeshInstance()->GetPosition()->x, 1.0f);

    mesh->SetDropIdleWhenHidden(true);
    // Without this check the last expectation would also pass for a mesh that had been idle all
    // along.
    ASSERT_FALSE(mesh->IsIdle());
    mesh->SetVisible(false);
    mesh->RenderUpdate(0.0f);
    EXPECT_TRUE(mesh->IsIdle()) << "hidden in the same render update";
}

TEST_F(BaseMeshTest, ChannelEdgeCases)
{
    BaseMesh* mesh = Loaded();
    const int32_t walk = mesh->FindAnimation("Walk");
    ASSERT_NE(walk, -1);
    ASSERT_EQ(mesh->GetAnimationLength(walk), 1.0f);

    // Once with length 1 at speed 1: the end comes on the 61st step, and the next render update
    // stops it on the instance.
    mesh->SetAnimationByIndex(walk, false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
    mesh->StartAnimation(walk);
    for (int i = 0; i < 60; ++i)
        mesh->Update(float(i) * (1.0f / 60.0f));
    EXPECT_TRUE(mesh->IsAnimationPlaying(walk)) << "still short of the end after 60";
    mesh->Update(1.0f);
    EXPECT_FALSE(mesh->IsAnimationPlaying(walk));
    // Stopping takes two stages: the logic update frees the channel and lists the animation, then
    // the render update takes its weight off the instance and empties the list.
    ASSERT_EQ(mesh->GetStoppedCount(), 1u);
    mesh->RenderUpdate(0.0f);
    EXPECT_EQ(mesh->GetStoppedCount(), 0u);
    EXPECT_EQ(mesh->GetMeshInstance()->GetClipWeight(uint32_t(walk)), 0.0f);

    // A loop running backward from 0 wraps to the length in its first step.
    mesh->SetAnimationByIndex(walk, true, false, BaseMesh::kPlayOnce, 1, 1.0f, 0.0f);
    mesh->StartAnimation(walk);
    mesh->Update(2.0f);
    // The step from 0 goes below zero and lands on the full length, 1.0, not on 1.0 less the step.
    EXPECT_EQ(mesh->GetChannelTime(walk), 1.0f);
    EXPECT_EQ(mesh->GetBlock().channelLoops[0], 1u) << "on channel 0, the channel that held it";
    EXPECT_EQ(mesh->GetAnimationTime(walk), 1.0f) << "backward, the time left is the time";

    // A paused channel skips all end handling.
    mesh->SetAnimationTime(true, walk, 5.0f);
    mesh->Update(2.1f);
    EXPECT_EQ(mesh->GetChannelTime(walk), 5.0f);

    // Four started channels take no fifth.
    mesh->ResetAnimations();
    for (const char* name : {"Walk", "Base", "Jump", "Duck"})
    {
        const int32_t index = mesh->SetAnimationByName(name, true, false, 0, 0, 1.0f, 0.0f);
        mesh->StartAnimation(index);
    }
    // The whole block is compared, so the refused fifth animation may not alter even one value of
    // the channels in use.
    const BaseMesh::Block before = mesh->GetBlock();
    mesh->SetAnimationByName("Wave", false, false, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
    EXPECT_EQ(std::memcmp(&before, &mesh->GetBlock(), sizeof before), 0);

    // The stopped list keeps 8; further stops still reset their channels.
    for (int32_t i = 0; i < 10; ++i)
        mesh->StopAnimation(i);
    // Only four animations were playing and Walker has just five, yet the list fills to 8: a stop
    // is listed whether or not its index is playing.
    EXPECT_EQ(mesh->GetStoppedCount(), 8u);
    EXPECT_FALSE(mesh->IsAnyAnimationPlaying());
    // Still true with every channel stopped, so this is not the opposite of the check above.
    EXPECT_TRUE(mesh->HasAnyAnimation());

    // The parameter is the angle in units of pi, from 0 to 2. A negative angle gains a full turn:
    // -0.5 + 2 = 1.5. A large one is held at the top and not wrapped: 100 / pi is about 31.8,
    // which wrapped would give about 1.8, but 2.0 is expected.
    mesh->SetExternalParameterFromAngle(-3.14159265358979f / 2.0f);
    EXPECT_EQ(mesh->GetExternalParameter(), 1.5f);
    mesh->SetExternalParameterFromAngle(100.0f);
    EXPECT_EQ(mesh->GetExternalParameter(), 2.0f);
}

TEST_F(BaseMeshTest, TheJobRunsTheSameStepAsTheLogicUpdate)
{
    BaseMesh* byUpdate = Loaded();
    BaseMesh* byJob = Loaded();
    for (BaseMesh* mesh : {byUpdate, byJob})
    {
        // Both meshes get the same animation and settings, so any difference in their blocks can
        // come only from the way they are stepped.
        const int32_t jump = mesh->FindAnimation("Jump");
        mesh->SetAnimationByIndex(jump, false, false, BaseMesh::kPlayHold, 0, 1.5f, 0.0f);
        mesh->StartAnimation(jump);
    }
    for (int i = 0; i < 7; ++i)
    {
        // The update is told of whole seconds while the job is given no time at all. Equal blocks
        // therefore mean that a channel advances by a fixed step, whatever time is passed in.
        byUpdate->Update(float(i));
        EXPECT_EQ(byJob->GetJob().Run(), 1);
    }
    EXPECT_EQ(std::memcmp(&byUpdate->GetBlock(), &byJob->GetBlock(), sizeof(BaseMesh::Block)), 0);
    const int32_t jump = byJob->FindAnimation("Jump");
    // Playing forward, the time left is the length, 2.0 for "Jump", less the channel's time.
    EXPECT_EQ(Bits(byJob->GetAnimationTime(jump)), Bits(2.0f - byJob->GetChannelTime(jump))) << "the time left";
    // -1 is what a failed lookup gives, and it must read as not playing.
    EXPECT_FALSE(byJob->IsAnimationPlaying(-1));
}

TEST_F(BaseMeshTest, TheIdleAnimationIsLookedUpOnce)
{
    BaseMesh* withBase = Loaded("Walker");
    const int32_t base = withBase->FindAnimation("Base");
    ASSERT_NE(base, -1);
    EXPECT_EQ(withBase->GetIdleAnimation(), base) << "\"Base\" without a paper-clip animation";
    BaseMesh* none = Loaded("Plain");
    EXPECT_EQ(none->GetIdleAnimation(), BaseMesh::kIdleNone);
    // Drops the instance and makes a new one; a mesh without an idle animation must still report
    // none afterwards.
    none->RequestReload();
    none->RenderUpdate(0.0f);
    none->SetRenderPass(kPass);
    none->RenderUpdate(0.0f);
    EXPECT_EQ(none->GetIdleAnimation(), BaseMesh::kIdleNone);
}

TEST_F(BaseMeshTest, LocatorsFollowTheCurrentInstance)
{
    BaseMesh* mesh = Loaded();
    XMatrix43f m;
    mesh->SetPosition(10.0f, 20.0f, 0.0f);
    mesh->RenderUpdate(0.0f);
    ASSERT_TRUE(mesh->GetLocatorTransform("Hand", m));
    // A failed lookup between two good ones must not spoil the next answer.
    EXPECT_FALSE(mesh->GetLocatorTransform("Missing", m));
    ASSERT_TRUE(mesh->GetLocatorTransform("Hand", m));
    // Row 3 of the matrix holds the translation, so this is the locator's x with the mesh at 10.
    const float first = m.m[3][0];

    // A reload makes a new instance: the old chain must not answer for it.
    mesh->RequestReload();
    mesh->RenderUpdate(0.0f);
    EXPECT_FALSE(mesh->GetLocatorTransform("Hand", m)) << "no instance, no locator";
    mesh->SetRenderPass(kPass);
    // The mesh comes back on the other side of zero, so an answer kept from the old instance would
    // show the old x.
    mesh->SetPosition(-10.0f, 20.0f, 0.0f);
    mesh->RenderUpdate(0.0f);
    ASSERT_TRUE(mesh->GetLocatorTransform("Hand", m));
    EXPECT_NE(Bits(m.m[3][0]), Bits(first));
}

TEST_F(BaseMeshTest, TheSnapshotBlockSitsAtItsOffsets)
{
    BaseMesh* mesh = Loaded();
    // Longer than its 40-byte field: 39 characters and the terminator are kept, and the mesh name
    // starts right after, at byte 40.
    mesh->SetOwnerName("An owner whose name runs far past the forty bytes");
    mesh->SetPosition(1.0f, 2.0f, 3.0f);
    mesh->SetAnimationByName("Jump", false, true, BaseMesh::kPlayHold, 0, 2.0f, 0.25f);
    ASSERT_EQ(mesh->GetSnapshotSize(0), 465u);
    // The filler is not zero, so a byte the save fails to write cannot pass for a written 0.
    std::vector<uint8_t> bytes(465, 0xAB);
    ASSERT_EQ(mesh->SaveSnapshot(bytes.data()), 465u);
    auto f32 = [&](size_t at) {
        // Copying the bytes out avoids reading a float through a pointer into a byte buffer.
        float v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0])), std::string("An owner whose name runs far past the f"));
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[40]), "Walker");
    EXPECT_EQ(u32(80), 3u);
    EXPECT_EQ(u32(84), BaseMesh::kChannelExtra);
    // Channel values lie in arrays of four, 16 bytes each: the animation indices start at 100 and
    // the play modes at 164. Here channel 0 holds 2, "Jump", and channel 1 at 104 holds -1 for
    // empty; likewise 168 is the mode of the unused channel 1.
    EXPECT_EQ(int32_t(u32(100)), 2);
    EXPECT_EQ(int32_t(u32(104)), -1);
    EXPECT_EQ(f32(116), 0.25f);
    EXPECT_EQ(f32(132), 2.0f);
    EXPECT_EQ(f32(148), 2.0f);
    EXPECT_EQ(u32(164), BaseMesh::kPlayHold);
    EXPECT_EQ(u32(168), BaseMesh::kPlayOnce);
    EXPECT_EQ(f32(216), 1.0f);
    EXPECT_EQ(f32(240), 1.0f);
    EXPECT_EQ(f32(252), 1.0f);
    EXPECT_EQ(bytes[268], 1);
    // The pass name follows a single byte and so starts at an odd offset. Its field is 64 bytes
    // long and ends at 333, and the next value checked sits at 336.
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[269]), kPass);
    EXPECT_EQ(f32(336), 1.0f);
    EXPECT_EQ(Bits(f32(432)), Bits(1e38f));
    EXPECT_EQ(f32(452), -1.0f);
    EXPECT_EQ(f32(456), -1.0f);
    EXPECT_EQ(bytes[460], 0);
    EXPECT_EQ(mesh->DescribeSnapshot().Left(1), " ");
}

// A mesh no snapshot carries (dressed afresh by its owner after a load) must not count in the
// tree checksum, or a loaded world never agrees with the unbroken one; a carried one counts.
TEST_F(BaseMeshTest, OnlyAMeshTheSnapshotCarriesCountsInTheChecksum)
{
    for (const bool carried : {true, false})
    {
        SCOPED_TRACE(carried ? "carried" : "not carried");
        BaseMesh* mesh = Loaded();
        if (!carried)
            mesh->DisableSnapshot();
        // The position and visibility changed below are both part of the saved state, so a carried
        // mesh has to give a different checksum.
        const uint32_t before = mesh->GetSnapshotChecksum();
        mesh->SetPosition(7.0f, 8.0f, 9.0f);
        mesh->SetVisible(false);
        const uint32_t after = mesh->GetSnapshotChecksum();
        if (carried)
            EXPECT_NE(after, before);
        else
            EXPECT_EQ(after, 0u);
    }
}

TEST_F(BaseMeshTest, ALoadThatRenamesDropsTheOldInstanceAndPushesEverything)
{
    BaseMesh* source = Loaded("Plain");
    source->SetPosition(5.0f, 6.0f, 0.0f);
    source->SetVisible(false);
    std::vector<uint8_t> bytes(source->GetSnapshotSize(0));
    source->SaveSnapshot(bytes.data());

    BaseMesh* mesh = Loaded("Walker");
    XMeshInstance* old = mesh->GetMeshInstance();
    ASSERT_NE(old, nullptr);
    mesh->PreSnapshotLoad();
    mesh->LoadSnapshot(bytes.data());
    mesh->PostSnapshotLoad();
    // All seven low flags must be raised, since the instance to come knows none of the loaded
    // values; higher flags are masked out.
    EXPECT_EQ(mesh->GetDirtyFlags() & 0x07f, 0x07fu);
    // A single update is enough here, with no new SetRenderPass as after a rename, because the
    // block brings the pass along with the name.
    mesh->RenderUpdate(0.0f);
    ASSERT_NE(mesh->GetMeshInstance(), nullptr);
    EXPECT_STREQ(mesh->GetLoadedMeshName(), "Plain");
    EXPECT_EQ(mesh->GetMeshInstance()->GetPosition()->x, 5.0f);
    EXPECT_EQ(mesh->GetMeshInstance()->GetVisibility(), 0u);
}

TEST_F(BaseMeshTest, AHostileBlockReadsBoundedAndPlaysNothingOutsideTheSet)
{
    BaseMesh* source = Loaded();
    std::vector<uint8_t> bytes(source->GetSnapshotSize(0));
    source->SaveSnapshot(bytes.data());
    // Every name field full to its end, channels naming animations that do not exist, modes
    // past the table.
    for (size_t at : {size_t(0), size_t(40), size_t(269), size_t(352), size_t(392)})
        std::memset(&bytes[at], 'Z', at == 269 ? 64 : 40);
    // Walker's indices run from 0 to 4, so this mixes one past the set, a negative one, the last
    // valid one and the largest int.
    const int32_t animations[4] = {1000, -7, 4, 0x7fffffff};
    std::memcpy(&bytes[100], animations, sizeof animations);
    std::memset(&bytes[196], 1, 4);
    const uint32_t modes[4] = {99, 6, 0xffffffffu, 5};
    std::memcpy(&bytes[164], modes, sizeof modes);
    // The value a named mesh with a pass saves here. Being non-zero, it also means the filled mesh
    // name before it has no terminator at its end.
    bytes[80] = 3;

    BaseMesh* mesh = Loaded();
    mesh->PreSnapshotLoad();
    mesh->LoadSnapshot(bytes.data());
    mesh->PostSnapshotLoad();
    // The read stops at the field's 40 bytes and the mesh adds its own terminator; running on
    // would take in the bytes from 80 onwards.
    EXPECT_EQ(std::strlen(mesh->GetMeshName()), 40u);
    for (int i = 0; i < 3; ++i)
    {
        // Both kinds of update run several times, so the logic step and the render step each meet
        // the odd indices and modes.
        mesh->Update(float(i));
        mesh->RenderUpdate(0.0f);
    }
    EXPECT_EQ(mesh->GetMeshInstance(), nullptr) << "no such mesh";
}
} // namespace
