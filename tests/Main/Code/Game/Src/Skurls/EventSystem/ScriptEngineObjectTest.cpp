// The engine-object actions and condition on a run-time engine-object node with a real mesh
// (clips "Idle", "Hit" and "Right" of known lengths): playing the animation already current does
// not restart it and keeps its looping, the condition measures the named clip's own length, and
// the cancel and the stop action end the animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Main/Code/Shared/WorldSystem/Runtime/RuntimeTestKit.h"
#include "ScriptFunctionKit.h"
#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

using ScriptFunctionKit::Arg;

namespace
{
// The kind half of the pair the registry makes a function from. With kActor, 16 is the play action
// and 17 the stop action; with kQuerist, 13 is the animation condition.
constexpr uint16_t kActor = ES_AvatarRegistrySystem::kType_Actor;
constexpr uint16_t kQuerist = ES_AvatarRegistrySystem::kType_Querist;
constexpr float kIdle = 2.0f, kHit = 0.5f, kRight = 1.5f;
const XID kObjectId(2018, 5);

// The world takes its time source as a plain function pointer, which can carry no state, so the
// clock has to live at file scope and outlasts each fixture object.
float s_now = 0.0f;
float Now()
{
    return s_now;
}

// A fixture held as a member of another fixture. gtest's Test has a pure virtual TestBody, so an
// empty one is needed before an object can be made, and the using lines make the base's members
// reachable from ScriptEngineObject.
struct Meshes : MeshTest::MeshResources
{
    void TestBody() override {}
    using MeshTest::MeshResources::Load;
    using MeshTest::MeshResources::SetUp;
    using MeshTest::MeshResources::TearDown;
    using MeshTest::MeshResources::manager;
    using MeshTest::MeshResources::script;
};

class ScriptEngineObject : public RuntimeTest::RuntimeNodes
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        RuntimeNodes::SetUp();
        meshes.SetUp();
        // The manager is left without a script while meshes.script is replaced, and gets the new
        // one only once it is in place.
        meshes.manager->SetSceneScript(nullptr);
        meshes.script = XrmTest::MakeSceneScript(
            {"FWDP_Transparent:WS_RenderGeometry_GameBG", "FWDP_Transparent:WS_RenderGeometry_GameMID",
             "FWDP_Transparent:WS_RenderGeometry_GameFG"});
        meshes.manager->SetSceneScript(meshes.script);
        MeshTest::MeshSpec spec;
        spec.name = "Crate";
        spec.clipList = {{"Idle", kIdle}, {"Hit", kHit}, {"Right", kRight}};
        meshes.Load({spec});
        // Static state, so it is put back to 0 before the world starts reading it.
        s_now = 0.0f;
        WS_System::GetInstance()->SetGameTimeSource(&Now);
        // The level belongs to the singleton and would carry over into later tests; TearDown puts
        // kInitialWaterLevel back.
        WS_System::GetInstance()->SetWaterLevel(-10000.0f);
        node = MakeRuntime<WS_RSGNodeHUXObject>(2018);
        ASSERT_NE(node, nullptr);
        node->SetHUXFilename("Crate");
        node->GetIdleAnimation().m_HUXAnimationName = "Idle";
        node->SetTier(3);
        node->CollectChildTriggers();
        // The script functions are given only an id, so the node must be registered under
        // kObjectId before the first of them runs.
        ES_EntityManager::Register(kObjectId, static_cast<WS_RSGNodeTrigger*>(node));
    }
    void TearDown() override
    {
        // The runtime goes first, while the world and the meshes it may still refer to exist; the
        // base's TearDown then finds a null pointer.
        delete runtime;
        runtime = nullptr;
        World().Reset();
        WS_System::GetInstance()->SetWaterLevel(WS_System::kInitialWaterLevel);
        meshes.TearDown();
        RuntimeNodes::TearDown();
    }
    // The time is absolute, not a step: FrameAt(1.0f) followed by FrameAt(1.75f) advances the
    // world by 0.75. It is set before the frame so that the frame already sees it.
    void FrameAt(float time)
    {
        s_now = time;
        Frame();
    }
    static std::vector<Arg> Play(const char* name, bool looping)
    {
        // Each value is pasted into the JSON text as it stands, so a text brings its own quotes
        // while the id and the flag go bare.
        return {{"ID", "XID", std::to_string(kObjectId.GetFull())},
                {"AnimName", "XString", std::string("\"") + name + "\""},
                {"Looping", "bool", looping ? "true" : "false"}};
    }
    static bool Finished(const char* name)
    {
        std::unique_ptr<ES_BaseFunction> made =
            ScriptFunctionKit::Make(kQuerist, 13,
                 {{"ID", "XID", std::to_string(kObjectId.GetFull())}, {"AnimName", "XString", std::string("\"") + name + "\""}});
        auto* condition = dynamic_cast<ES_QueristFunction*>(made.get());
        EXPECT_NE(condition, nullptr);
        // The stored form built by the kit holds arguments only, so the operator is set by hand.
        condition->SetOperatorIndex(1);
        return condition->Run();
    }

    Meshes meshes;
    WS_RSGNodeHUXObject* node = nullptr;
};

TEST_F(ScriptEngineObject, PlayingTheCurrentAnimationAgainGoesOnWithItsLoopingAndTheConditionMeasuresTheNamedClip)
{
    ASSERT_NE(node->GetEngineObject().GetMesh(), nullptr);
    // Hidden first, so that the visibility check after the run shows that playing made the node
    // visible.
    node->SetIsVisible(false);
    FrameAt(0.0f);
    std::unique_ptr<ES_BaseFunction> play = ScriptFunctionKit::Make(kActor, 16, Play("Right", true));
    ASSERT_TRUE(play->Run());
    EXPECT_TRUE(node->IsVisible());
    const int32_t right = node->GetCurrentAnimation();
    ASSERT_GE(right, 0);
    FrameAt(1.0f);
    const float time = node->GetAnimationTime();
    // The checks below need a time between the two lengths: past 0.5, so "Hit" counts as finished,
    // and short of 1.5, so "Right" does not.
    ASSERT_GT(time, kHit);
    // The same name again, not looping: it goes on from where it is.
    ASSERT_TRUE(ScriptFunctionKit::Make(kActor, 16, Play("Right", false))->Run());
    // No frame has run since the time was read, so exact equality holds unless the second play
    // moved the clip.
    EXPECT_EQ(node->GetAnimationTime(), time) << "not restarted";
    EXPECT_TRUE(Finished("Hit")) << "measured on the named clip's own length";
    EXPECT_FALSE(Finished("Right"));
    EXPECT_FALSE(Finished("Missing")) << "a name the mesh lacks never finishes";
    // 1.75 is past the 1.5 of "Right". Had the second play's false replaced the looping, the clip
    // would have ended by now.
    FrameAt(1.75f);
    EXPECT_EQ(node->GetCurrentAnimation(), right) << "still looping past its length";

    // The cancel stops it; the stop action on a node with nothing playing is harmless.
    play->Cancel();
    // -1 stands for no current animation. The cancel comes from the first play object, although
    // another object has played the same clip since.
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
    ASSERT_TRUE(ScriptFunctionKit::Make(kActor, 16, Play("Hit", false))->Run());
    EXPECT_GE(node->GetCurrentAnimation(), 0);
    const std::vector<Arg> id = {{"ID", "XID", std::to_string(kObjectId.GetFull())}};
    ASSERT_TRUE(ScriptFunctionKit::Make(kActor, 17, id)->Run());
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
    ASSERT_TRUE(ScriptFunctionKit::Make(kActor, 17, id)->Run());
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
}
} // namespace
