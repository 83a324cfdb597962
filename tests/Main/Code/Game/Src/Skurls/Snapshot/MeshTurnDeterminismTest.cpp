// A game mesh in a real turn (RealTurnKit.h), made by class id under the round beside its
// managers and the creatures' own meshes, loaded from a mesh bundle and played as its owners
// play it while the shooter walks and jumps: a looping walk, a once-played jump over it, a
// position tween, a clip driven by an angle. The round's checksums, the mesh's, its channels'
// times and where its instance stands are the same frame by frame on a second run, with the
// collision step inline and on the pool's workers, and whether the render side runs every frame
// or every third; a snapshot saved mid-animation and loaded into a round built afresh runs on
// through the unbroken run's frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../GameTestKit.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "RealTurnKit.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "Xrm/XGraphicalResourceManager.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 420;
constexpr int kSaveFrame = 200;
constexpr const char* kPass = "World";
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kShooter = 0; // team 0's first

const std::vector<Input>& WalkScript()
{
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
    };
    return script;
}

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

struct Trace
{
    std::vector<uint32_t> round;   // the round's tree checksum, one a frame
    std::vector<uint32_t> mesh;    // the mesh's own checksum, one a frame
    std::vector<uint32_t> drawn;   // the walk's and the jump's times and the instance's x, by bits
    uint32_t saveHash = 0;
    uint32_t loadHash = 0;
    bool midAnimationAtSave = false;
};

// The test's mesh bundle in the round's resource manager for as long as the guard lives, in a
// layer of its own added to the round's scene script.
struct MeshBundle
{
    MeshBundle()
    {
        manager = XGraphicalResourceManager::GetInstance();
        SceneScript* script = manager->GetSceneScript();
        EXPECT_NE(script, nullptr);
        if (script != nullptr && script->GetLayerIndex(kPass) < 0)
        {
            auto* layer = new SceneLayer;
            layer->SetName(kPass);
            script->AddLayer(layer);
            script->RenumberLayers();
        }
        MeshTest::MeshSpec walker;
        walker.clipList = {{"Walk", 1.0f}, {"Base", 0.5f}, {"Jump", 2.0f}, {"Turn", 2.0f}};
        walker.attachPoints = {"Gun"};
        const std::string bytes = MeshTest::BundleOfMeshes({walker});
        EXPECT_EQ(manager->LoadBundle(MeshTest::kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    ~MeshBundle()
    {
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(MeshTest::kBundle);
    }
    XGraphicalResourceManager* manager = nullptr;
};

class MeshTurnDeterminismTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(GameTestKit::StartClassPasses()); }

    // The mesh's owners in frame f of the turn.
    static void Script(int f, BaseMesh& mesh)
    {
        const auto play = [&](const char* name, bool loop, uint32_t mode, float speed) {
            mesh.StartAnimation(mesh.SetAnimationByName(name, loop, false, mode, 0, speed, 0.0f));
        };
        if (f == 130)
            play("Walk", true, BaseMesh::kPlayLoop, 1.0f);
        if (f == 160)
            play("Jump", false, BaseMesh::kPlayOnce, 0.75f);
        if (f == 180)
            mesh.StartPositionTween(3.0f, -2.0f, 0.5f);
        if (f == 190)
            play("Turn", false, BaseMesh::kPlayExternal, 1.0f);
        if (f >= 130)
        {
            // Carried along a path of the frames, its angle the driven clip's time.
            mesh.SetPosition(1000.0f + float(f) * 0.5f, -300.0f + float(f % 40), 0.0f);
            mesh.SetExternalParameterFromAngle(float(f % 90) * 0.07f - 3.0f);
        }
    }

    Trace Run(int renderEvery, bool threaded, GameSnapshot* save, GameSnapshot* load = nullptr)
    {
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded);
        MeshBundle bundle;
        HuxPtr<BaseMesh> mesh = r.harness.Attach<BaseMesh>(CLSID_BaseMesh);
        EXPECT_TRUE(mesh);
        if (!mesh)
            return {};
        mesh->SetOwnerName("turn prop");
        mesh->SetMeshName("Walker");
        mesh->SetRenderPass(kPass);
        r.Open();
        r.harness.renderEvery = renderEvery;
        int frame = 0;
        Trace trace;
        if (load != nullptr)
        {
            EXPECT_EQ(load->Restore(), S_OK);
            r.harness.SetFramesRun(uint32_t(kSaveFrame + 2));
            frame = kSaveFrame;
            trace.loadHash = HashNow();
        }
        r.EndInputFrames([&] {
            SendInputs(frame, WalkScript(), [] {});
            Script(frame, *mesh);
        });
        for (; frame < kFrames;)
        {
            r.Frame();
            ++frame;
            trace.round.push_back(r.harness.checksums.back());
            trace.mesh.push_back(TaskMan::GetTreeChecksum(mesh.Get()));
            trace.drawn.push_back(Bits(mesh->GetChannelTime(mesh->FindAnimation("Walk"))));
            trace.drawn.push_back(Bits(mesh->GetChannelTime(mesh->FindAnimation("Jump"))));
            XMeshInstance* instance = mesh->GetMeshInstance();
            trace.drawn.push_back(instance != nullptr ? Bits(instance->GetPosition()->x) : 0xFFFFFFFFu);
            if (frame == kSaveFrame)
            {
                trace.midAnimationAtSave = mesh->IsAnimationPlaying(mesh->FindAnimation("Walk")) &&
                                           mesh->IsAnimationPlaying(mesh->FindAnimation("Jump"));
                if (save != nullptr)
                {
                    EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
                    trace.saveHash = save->GetHash();
                }
            }
        }
        EXPECT_NE(mesh->GetMeshInstance(), nullptr) << "the mesh loaded in the frames";
        EXPECT_GT(r.Creature(kShooter)->GetLandscapePosition().x, kStartX + 20.0f) << "the shooter walked";
        mesh->ReleaseReferences();
        return trace;
    }
};

TEST_F(MeshTurnDeterminismTest, ChecksumsRepeatInlineAndThreadedAtAnyCadenceAndASaveMidAnimationLoadsIntoAFreshRound)
{
    Trace reference;
    for (bool threaded : {false, true})
        for (int renderEvery : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << (threaded ? "threaded" : "inline") << ", rendered every "
                                            << renderEvery << " frames");
            GameSnapshot saved;
            const Trace first = Run(renderEvery, threaded, &saved);
            ASSERT_EQ(first.round.size(), size_t(kFrames));
            EXPECT_TRUE(first.midAnimationAtSave) << "the walk and the jump both play at the save";
            const Trace again = Run(renderEvery, threaded, nullptr);
            EXPECT_EQ(FirstDifferingFrame(first.round, again.round, 0), 0) << "the round's first differing frame";
            EXPECT_EQ(again.mesh, first.mesh);
            EXPECT_EQ(again.drawn, first.drawn);
            if (!threaded && renderEvery == 1)
                reference = first;
            else
            {
                EXPECT_EQ(first.mesh, reference.mesh) << "neither the cadence nor the workers reach the mesh";
                EXPECT_EQ(first.drawn.size(), reference.drawn.size());
            }
            ASSERT_TRUE(saved.HoldsState());
            const Trace loaded = Run(renderEvery, threaded, nullptr, &saved);
            EXPECT_EQ(loaded.loadHash, first.saveHash) << "the loaded round is the saved one";
            EXPECT_EQ(FirstDifferingFrame(first.round, loaded.round, kSaveFrame), 0)
                << "the round's first differing frame";
            EXPECT_EQ(FirstDifferingFrame(first.mesh, loaded.mesh, kSaveFrame), 0)
                << "the mesh's first differing frame";
            const std::vector<uint32_t> drawnAfter(first.drawn.end() - ptrdiff_t(loaded.drawn.size()),
                                                   first.drawn.end());
            // The loaded world makes its instance in the first render update after the load; from
            // the first frame rendered in both, it stands where the unbroken run's stood.
            ASSERT_EQ(loaded.drawn.size(), size_t(3 * (kFrames - kSaveFrame)));
            for (size_t i = 0; i < loaded.drawn.size(); i += 3)
            {
                EXPECT_EQ(loaded.drawn[i], drawnAfter[i]) << "the walk at frame " << kSaveFrame + 1 + i / 3;
                EXPECT_EQ(loaded.drawn[i + 1], drawnAfter[i + 1]) << "the jump at frame " << kSaveFrame + 1 + i / 3;
                if (i / 3 >= size_t(renderEvery))
                {
                    EXPECT_EQ(loaded.drawn[i + 2], drawnAfter[i + 2]) << "drawn at frame " << kSaveFrame + 1 + i / 3;
                }
            }
        }
}
} // namespace
