// The engine-object and entity nodes with real meshes from the graphical resource manager (the
// mesh test kit's, with clips "Idle", "Hit", "Left" and "Right" of known lengths): responses that
// play and end, destroying ones, the fall, the water, mirroring, the wind's sway, the documents,
// the snapshot record, and where entities are made.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "RuntimeTestKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Buildings/WS_BuildingManager.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "Xrm/meshes/XMeshInstance.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniformVector4f.h"

using namespace RuntimeTest;

namespace
{
// The node type number handed to Make, MakeRuntime and Read when an entity is wanted.
constexpr uint16_t kEntity = 2019;
// Clip lengths in seconds. The tests choose their frame times around them: a "Hit" started at 0 is
// still current at 0.25 and over by 0.75.
constexpr float kIdle = 2.0f, kHit = 0.5f, kLeft = 1.0f, kRight = 1.5f;

// The game clock of these tests. SetUp installs Now as the game time source, so the time stands
// still until a test moves it.
float s_now = 0.0f;
float Now()
{
    return s_now;
}

// The mesh kit's fixture, its set-up run from this file's.
struct Meshes : MeshTest::MeshResources
{
    // The kit's class is itself a test fixture, and a fixture without a body is abstract. The
    // empty body allows it to be a plain member of another fixture, and the using lines open the
    // members that fixture needs.
    void TestBody() override {}
    using MeshTest::MeshResources::Load;
    using MeshTest::MeshResources::SetUp;
    using MeshTest::MeshResources::TearDown;
    using MeshTest::MeshResources::manager;
    using MeshTest::MeshResources::script;
};

// The fade shader's node: its uniform follows the building under a foreground node.
constexpr const char* kFadeShader = "UI_Trans_Emis_Qyv";

MeshTest::MeshSpec Mesh(const char* name)
{
    MeshTest::MeshSpec spec;
    spec.name = name;
    spec.clipList = {{"Idle", kIdle}, {"Hit", kHit}, {"Left", kLeft}, {"Right", kRight}};
    // The main and two numbered fade nodes of the first fade shader, and a later shader's node
    // that the first one's finds leave alone.
    spec.fadeShapes = {kFadeShader, "UI_Trans_Emis_Qyv0", "UI_Trans_Emis_Qyv4", "UI_Trans_Emiss_Tinted"};
    return spec;
}

class EngineObjects : public RuntimeNodes
{
protected:
    void SetUp() override
    {
        RuntimeNodes::SetUp();
        // Started after the node kit and taken down before it, so the mesh manager exists only
        // while the node kit is up.
        meshes.SetUp();
        // The manager lets go of the kit's script before that script is replaced by one with the
        // six layers the nodes ask for by name.
        meshes.manager->SetSceneScript(nullptr);
        meshes.script = XrmTest::MakeSceneScript(
            {"FWDP_Transparent:WS_RenderGeometry_GameBG", "FWDP_Transparent:WS_RenderGeometry_GameMID",
             "FWDP_Transparent:WS_RenderGeometry_GameFG", "FWDP_Transparent:WS_LandscapeBG",
             "FWDP_Transparent:WS_LandscapeMID", "FWDP_Transparent:WS_LandscapeFG"});
        meshes.manager->SetSceneScript(meshes.script);
        meshes.Load({Mesh("Crate"), Mesh("Crate_F")});
        // The clock is a variable of the whole file and still holds the last test's time.
        s_now = 0.0f;
        WS_System::GetInstance()->SetGameTimeSource(&Now);
        // Far below every node placed here, so that water destroys nothing unless a test raises
        // the level itself.
        WS_System::GetInstance()->SetWaterLevel(-10000.0f);
    }
    void TearDown() override
    {
        // The nodes hold mesh instances, so the run-time graph and then the world graph are
        // emptied while the mesh manager is still up. The pointer is cleared so that nothing later
        // deletes the graph again.
        delete runtime;
        runtime = nullptr;
        World().Reset();
        WS_System::GetInstance()->SetWaterLevel(WS_System::kInitialWaterLevel);
        meshes.TearDown();
        RuntimeNodes::TearDown();
    }
    // An engine object of the run-time graph showing "Crate", collected (its instance made),
    // answering "hit" with the animation (destroying when asked).
    WS_RSGNodeHUXObject* Object(const char* response = "Hit", const WS_SGNodeBase* parent = nullptr)
    {
        auto* node = MakeRuntime<WS_RSGNodeHUXObject>(kHUXObject, parent);
        node->SetHUXFilename("Crate");
        node->GetIdleAnimation().m_HUXAnimationName = "Idle";
        // The response exists even when the caller passes null. Its animation name then stays
        // empty, which is not the same as having no response for "hit".
        node->AddResponse(WS_MessageNameHash("hit"));
        if (response != nullptr)
            node->FindResponse(WS_MessageNameHash("hit"))->m_HUXAnimationName = response;
        // CollectChildTriggers is left to the test, so that tier, position, file name or mirroring
        // can still be set before the instance is made.
        return node;
    }
    static XMeshInstance* MeshOf(WS_RSGNodeHUXObject* node) { return node->GetEngineObject().GetMesh(); }
    // The clip's index in the mesh (the library keeps them by name).
    static uint32_t Clip(WS_RSGNodeHUXObject* node, const char* name)
    {
        // The mesh has four clips, so 99 cannot be mistaken for a real index if the lookup fails.
        uint32_t index = 99;
        EXPECT_EQ(MeshOf(node)->FindAnimIndex(name, &index), S_OK) << name;
        return index;
    }
    static float Weight(WS_RSGNodeHUXObject* node, const char* name)
    {
        return MeshOf(node)->GetClipWeight(Clip(node, name));
    }
    // One frame at the game time.
    void FrameAt(float time)
    {
        // The time is moved first, because the frame reads it through Now.
        s_now = time;
        Frame();
    }
    static RT_Message Hit(bool destroy = false)
    {
        RT_Message m = Condition(10, 10, RT_Message::kAlways, "hit");
        m.m_bDestroy = destroy;
        return m;
    }

    Meshes meshes;
};

TEST_F(EngineObjects, AResponsePlaysToItsEndAndIsNotRestartedWhileCurrent)
{
    WS_RSGNodeHUXObject* node = Object();
    node->SetTier(3);
    node->CollectChildTriggers();
    ASSERT_NE(MeshOf(node), nullptr);
    EXPECT_EQ(node->GetEngineObject().GetLayer(), "FWDP_Transparent:WS_RenderGeometry_GameFG");
    EXPECT_TRUE(node->IsLoaded());
    // A frame at time 0 before firing gives the node its starting time, so that the next frame
    // advances the animation by exactly 0.25.
    FrameAt(0.0f);
    node->Fire(Hit());
    // The current animation is signed, as -1 stands for none, while the mesh's clip indices are
    // unsigned.
    EXPECT_EQ(node->GetCurrentAnimation(), static_cast<int32_t>(Clip(node, "Hit")));
    FrameAt(0.25f);
    EXPECT_EQ(Weight(node, "Hit"), 1.0f);
    node->Fire(Hit());
    // A restart would have set the time back to 0.
    EXPECT_EQ(node->GetAnimationTime(), 0.25f) << "the current response is not restarted";
    FrameAt(0.5f);
    FrameAt(0.75f);
    // At 0.5 the time has only just reached the clip's length; by 0.75 the response has ended, its
    // weight is gone and, as the message did not ask for it, the node is not destroyed.
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
    EXPECT_EQ(Weight(node, "Hit"), 0.0f);
    EXPECT_FALSE(node->IsDestroyed());
}

// A script's play of the animation already current goes on from where it is, with the looping
// it was started with; whether a named animation has finished is measured on that name's own
// length, and a name the mesh lacks never finishes.
TEST_F(EngineObjects, PlayingTheCurrentAnimationAgainDoesNotRestartItAndAnUnknownNameNeverFinishes)
{
    WS_RSGNodeHUXObject* node = Object();
    node->SetTier(3);
    node->CollectChildTriggers();
    ASSERT_NE(MeshOf(node), nullptr);
    FrameAt(0.0f);
    node->PlayAnimation("Right", true);
    ASSERT_EQ(node->GetCurrentAnimation(), static_cast<int32_t>(Clip(node, "Right")));
    FrameAt(1.0f);
    const float time = node->GetAnimationTime();
    // Needed for the check on "Hit" below: "Right" has played for 1 second, longer than the 0.5
    // seconds of "Hit" but shorter than its own 1.5.
    ASSERT_GT(time, kHit);
    node->PlayAnimation("Right", false);
    EXPECT_EQ(node->GetAnimationTime(), time) << "not restarted";
    EXPECT_TRUE(node->IsAnimationFinished("Hit")) << "a name need not be the current one";
    EXPECT_FALSE(node->IsAnimationFinished("Right"));
    EXPECT_FALSE(node->IsAnimationFinished("Missing")) << "no length of its own to reach";
    EXPECT_FALSE(node->IsAnimationFinished(""));
    // 1.75 is past the 1.5 seconds of "Right". Had the second call's false replaced the looping,
    // the animation would have ended here.
    FrameAt(1.75f);
    EXPECT_EQ(node->GetCurrentAnimation(), static_cast<int32_t>(Clip(node, "Right"))) << "still looping";
    node->StopAnimation();
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
}

TEST_F(EngineObjects, ADestroyingResponseKeepsTheNodeUntilItEndsThenHidesIt)
{
    WS_RSGNodeHUXObject* node = Object();
    node->CollectChildTriggers();
    FrameAt(0.0f);
    node->Fire(Hit(true));
    EXPECT_FALSE(node->IsDestroyed());
    // Disabled from the moment of firing, although the destruction itself waits for the
    // animation's end.
    EXPECT_TRUE(node->IsDisabled());
    FrameAt(0.25f);
    EXPECT_FALSE(node->IsDestroyed());
    EXPECT_TRUE(node->GetEngineObject().IsShown());
    FrameAt(0.5f);
    EXPECT_FALSE(node->IsDestroyed());
    FrameAt(0.75f);
    EXPECT_TRUE(node->IsDestroyed());
    // The mesh is looked at one frame after the node became destroyed, which gives the update a
    // chance to hide it.
    FrameAt(1.0f);
    EXPECT_FALSE(node->GetEngineObject().IsShown());
}

TEST_F(EngineObjects, OnlyAnsweredNamesReachTheChildrenAndAnEmptyResponsePlaysNothing)
{
    WS_RSGNodeHUXObject* node = Object(nullptr);
    auto* child = MakeRuntime<WS_RSGNodeTrigger>(kTrigger, node);
    node->CollectChildTriggers();
    FrameAt(0.0f);
    RT_Message other = Condition(10, 10, RT_Message::kAlways, "miss");
    other.m_bDestroy = true;
    // The message asks for destruction, but the node has no response named "miss", so neither it
    // nor its child is touched.
    node->Fire(other);
    EXPECT_FALSE(child->IsDestroyed());
    EXPECT_FALSE(node->IsDestroyed());
    // "hit" is answered, though with no animation. There is no end to wait for, so the node is
    // destroyed within the call, without a frame in between.
    node->Fire(Hit(true));
    EXPECT_TRUE(child->IsDestroyed()) << "the trigger's firing reached the child";
    EXPECT_TRUE(node->IsDestroyed());
    EXPECT_EQ(node->GetCurrentAnimation(), -1);
}

TEST_F(EngineObjects, WithoutAnInstanceAFiringDoesNothing)
{
    WS_RSGNodeHUXObject* node = Object();
    auto* child = MakeRuntime<WS_RSGNodeTrigger>(kTrigger, node);
    // An empty name gives no mesh instance. The response to "hit" is still there, so the missing
    // instance alone is what stops the firing.
    node->SetHUXFilename("");
    node->CollectChildTriggers();
    EXPECT_TRUE(node->IsLoaded()) << "no file counts as loaded";
    node->Fire(Hit(true));
    EXPECT_FALSE(child->IsDestroyed());
    EXPECT_FALSE(node->IsDestroyed());
}

TEST_F(EngineObjects, AFallingResponseDrops49UnitsInOneSecondAtMultiplier10)
{
    WS_RSGNodeHUXObject* node = Object();
    node->FindResponse(WS_MessageNameHash("hit"))->m_bUseComputedGravity = true;
    // "Idle" lasts 2 seconds, so the response is still playing after the full second of the fall;
    // "Hit" would be over after half of it.
    node->FindResponse(WS_MessageNameHash("hit"))->m_HUXAnimationName = "Idle";
    node->SetTranslation(100.0f, 50.0f);
    node->CollectChildTriggers();
    FrameAt(0.0f);
    node->Fire(Hit());
    FrameAt(0.5f);
    FrameAt(1.0f);
    // The drop is half of 9.8 times the time squared times the multiplier: 0.5 x 9.8 x 1 x 10 =
    // 49. The multiplier is the default 10, as the test sets none. Bits makes the comparison
    // exact.
    EXPECT_EQ(Bits(node->GetDrop()), Bits(49.0f));
    EXPECT_EQ(Bits(node->GetEngineObject().Get()->GetPosition()->y), Bits(50.0f - 49.0f));
}

TEST_F(EngineObjects, ARestartDuringAFallingDestroyingResponseStandsTheNodeBackUp)
{
    WS_RSGNodeHUXObject* node = Object();
    node->FindResponse(WS_MessageNameHash("hit"))->m_bUseComputedGravity = true;
    node->SetTranslation(100.0f, 50.0f);
    node->CollectChildTriggers();
    FrameAt(0.0f);
    node->Fire(Hit(true));
    FrameAt(0.25f);
    // Makes sure that there is a fall to undo; after 0.25 seconds the drop is about 3.06.
    ASSERT_GT(node->GetDrop(), 0.0f);
    // The mission restarted from the pause screen: a new attempt, its clock from zero.
    runtime->Restart();
    EXPECT_FALSE(node->IsDisabled());
    // Thirteen frames over 3 seconds, far more than the 0.5 seconds of "Hit", so a destruction or
    // fall left over from before the restart would have shown itself.
    for (float t = 0.0f; t <= 3.0f; t += 0.25f)
        FrameAt(t);
    EXPECT_FALSE(node->IsDestroyed()) << "the last attempt's response does not destroy it now";
    EXPECT_EQ(Bits(node->GetDrop()), Bits(0.0f));
    EXPECT_EQ(Bits(node->GetEngineObject().Get()->GetPosition()->y), Bits(50.0f));
    EXPECT_TRUE(node->GetEngineObject().IsShown());
}

TEST_F(EngineObjects, BelowTheWaterLineANodeIsDestroyedWithoutAMessage)
{
    WS_RSGNodeHUXObject* node = Object();
    node->SetTranslation(0.0f, -100.0f);
    node->CollectChildTriggers();
    // The level is put one unit above the node, at -99 against -100. TearDown sets the initial
    // level again for the tests that follow.
    WS_System::GetInstance()->SetWaterLevel(-99.0f);
    FrameAt(0.1f);
    EXPECT_TRUE(node->IsDestroyed());
    FrameAt(0.2f);
    EXPECT_FALSE(node->GetEngineObject().IsShown());
}

TEST_F(EngineObjects, AMirroredCrateLoadsCrateF)
{
    WS_RSGNodeHUXObject* node = Object();
    // Mirrored before the instance is made, so the mesh loaded later is already the "_F" one.
    node->MirrorX();
    EXPECT_STREQ(node->GetHUXFilename(), "Crate_F");
    EXPECT_STREQ(node->GetBaseFilename(), "Crate");
    node->MirrorX();
    EXPECT_STREQ(node->GetHUXFilename(), "Crate_F") << "made from the base name each time";
    node->CollectChildTriggers();
    EXPECT_NE(MeshOf(node), nullptr);
    EXPECT_TRUE(node->IsLoaded());
    // There is no "Crate_F_F".
    WS_RSGNodeHUXObject* twice = Object();
    // Here "Crate_F" is the base name, so mirroring asks for "Crate_F_F", which SetUp did not
    // load. A name that cannot be found leaves the node not loaded, while an empty name counts as
    // loaded.
    twice->SetHUXFilename("Crate_F");
    twice->MirrorX();
    twice->CollectChildTriggers();
    EXPECT_FALSE(twice->IsLoaded());
    EXPECT_EQ(twice->GetEngineObject().Get(), nullptr);
    WS_RSGNodeHUXObject* none = Object();
    none->SetHUXFilename("");
    // An empty name gets no suffix; "_F" alone would turn a node without a file into one whose
    // file is missing.
    none->MirrorX();
    EXPECT_STREQ(none->GetHUXFilename(), "");
}

TEST_F(EngineObjects, WindSwaysTheIdleIntoItsVariantByTheWindsStrength)
{
    WS_RSGNodeHUXObject* node = Object();
    node->SetEnvironmentalInfluence(true);
    node->CollectChildTriggers();
    // The sign of x picks the variant and its size the weight: -0.5 gives "Left" 0.5 and leaves
    // the other 0.5 to "Idle".
    runtime->SetWind({-0.5f, 0.0f});
    FrameAt(0.0f);
    FrameAt(0.25f);
    EXPECT_EQ(Weight(node, "Left"), 0.5f);
    EXPECT_EQ(Weight(node, "Idle"), 0.5f);
    EXPECT_EQ(Weight(node, "Right"), 0.0f);
    // A strength above 1 is held at 1, so 3.0 gives "Right" the whole weight and "Idle" nothing.
    runtime->SetWind({3.0f, 0.0f});
    FrameAt(0.5f);
    EXPECT_EQ(Weight(node, "Right"), 1.0f);
    EXPECT_EQ(Weight(node, "Left"), 0.0f);
    EXPECT_EQ(Weight(node, "Idle"), 0.0f);
}

TEST_F(EngineObjects, AForegroundNodeOverABakedBuildingTakesTheBuildingsFade)
{
    WS_System* world = WS_System::GetInstance();
    WS_BuildingManager& buildings = world->GetBuildingManager();
    // The building manager belongs to the WS_System singleton, so the end of the test has to know
    // whether to clear it or only put the fade back.
    const bool hadBuildings = buildings.GetBuildingCount() != 0;
    // Fatal, because building 2 is dereferenced on the next line.
    ASSERT_EQ(buildings.Add(2), 2u);
    buildings.GetBuilding(2)->m_Fade = 0.4f;
    // The land-info map's building index under world (100, 50); row 0 is world y -2048.
    LandInfoMap& land = world->GetBaker()->GetLandInfo();
    // The map counts from its corner, so the world's origin is at column 4096 and row 2048, and
    // world (100, 50) is cell (4196, 2098). The value 2 is the index of the building whose fade
    // was just set.
    land.SetField(100 + 4096, 50 + 2048, 0, 2);
    // Reads the cell back by world position, which proves the offsets above before the nodes
    // depend on them.
    ASSERT_EQ(world->GetBakedLandInfo(100, 50, 2), 2u);

    struct Case
    {
        uint32_t tier;
        float fade;
    };
    // Both nodes stand at the same place over the building. Only tier 3, the foreground, takes its
    // fade of 0.4; tier 2 keeps 0.
    for (const Case c : {Case{3, 0.4f}, Case{2, 0.0f}})
    {
        WS_RSGNodeHUXObject* node = Object();
        node->SetTier(c.tier);
        node->SetTranslation(100.0f, 50.0f);
        node->CollectChildTriggers();
        FrameAt(0.1f);
        struct Shape
        {
            const char* name;
            float fade;
        };
        // The two numbered shapes must follow the main one. The tinted shape has a longer shader
        // name of its own and stays at 0 on either tier.
        for (const Shape shape : {Shape{kFadeShader, c.fade}, Shape{"UI_Trans_Emis_Qyv0", c.fade},
                                  Shape{"UI_Trans_Emis_Qyv4", c.fade}, Shape{"UI_Trans_Emiss_Tinted", 0.0f}})
        {
            auto* found = XSCast<XPsShape>(MeshOf(node)->FindNode(shape.name));
            ASSERT_NE(found, nullptr) << shape.name;
            auto* shader = XSCast<XPsShaderInstance>(found->m_shader.Get());
            ASSERT_NE(shader, nullptr);
            auto* fade = XSCast<XUniformVector4f>(shader->FindUniform("BuildingfadeColor"));
            ASSERT_NE(fade, nullptr);
            const XVector4f& value = fade->GetValue();
            for (float component : {value.x, value.y, value.z, value.w})
                EXPECT_EQ(Bits(component), Bits(shape.fade)) << "tier " << c.tier << ", " << shape.name;
        }
    }

    // The land map outlives the test as well, so the cell is emptied again.
    land.SetField(100 + 4096, 50 + 2048, 0, 0);
    if (!hadBuildings)
        buildings.Clear();
    else
        buildings.GetBuilding(2)->m_Fade = 1.0f;
}

TEST_F(EngineObjects, TheDocumentHashesMessageTextAndWritesOnlyTheHash)
{
    // The count is far larger than the three entries present, so reading must stop where the
    // entries end. Entry 0 has both a text and a hash, and the text wins over the 7; entry 1 has
    // only a hash; entry 2 has the text "NULL", which is hashed like any other, so its 42 is
    // ignored.
    const std::string json = R"({"WS_RSGNodeHUXObject": {"m_Filename": "Crate",
        "m_IdleAnimation": {"HuxEventDef": {"m_HUXAnimationName": "Idle"}},
        "m_Actions": {"Count": 4294967295,
            "Action[0]": {"Message": "hit", "MessageHash": 7, "Response": {"HuxEventDef":
                {"m_HUXAnimationName": "Hit", "m_bUseComputedGravity": true, "m_fGravityMultiplier": 2.5}}},
            "Action[1]": {"MessageHash": 9},
            "Action[2]": {"Message": "NULL", "MessageHash": 42}}}})";
    auto* node = Read<WS_RSGNodeHUXObject>(kHUXObject, json);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->IsVisible()) << "m_bIsVisible absent";
    EXPECT_FALSE(node->IsCollidable()) << "m_bCollidable absent";
    ASSERT_EQ(node->GetResponses().size(), 3u);
    EXPECT_NE(node->FindResponse(WS_MessageNameHash("NULL")), nullptr) << "\"NULL\" is a name like any";
    EXPECT_EQ(node->FindResponse(42), nullptr);
    const HuxEventDef* hit = node->FindResponse(WS_MessageNameHash("hit"));
    ASSERT_NE(hit, nullptr);
    EXPECT_STREQ(hit->m_HUXAnimationName, "Hit");
    EXPECT_TRUE(hit->m_bUseComputedGravity);
    EXPECT_EQ(hit->m_fGravityMultiplier, 2.5f);
    const HuxEventDef* empty = node->FindResponse(9);
    ASSERT_NE(empty, nullptr);
    // An entry without a "Response" still makes a response, with the default multiplier of 10 and
    // no animation.
    EXPECT_EQ(empty->m_fGravityMultiplier, 10.0f);
    EXPECT_EQ(empty->m_HUXAnimationName.GetLength(), 0u);

    const std::string written = NodeTest::Write(*node);
    EXPECT_EQ(written.find("\"Message\""), std::string::npos);
    EXPECT_NE(written.find(std::to_string(WS_MessageNameHash("hit"))), std::string::npos);
    // The written document holds only hashes, so this second read shows that they are enough to
    // restore all three responses.
    auto* again = Read<WS_RSGNodeHUXObject>(kHUXObject, written);
    EXPECT_EQ(again->GetResponses().size(), 3u);
    EXPECT_STREQ(again->GetHUXFilename(), "Crate");
    EXPECT_STREQ(again->GetIdleAnimation().m_HUXAnimationName, "Idle");

    // A number 1 does not count as true for the visibility, whereas leaving the member out, as
    // above, means visible.
    auto* hidden = Read<WS_RSGNodeHUXObject>(kHUXObject, R"({"WS_RSGNodeHUXObject": {"m_bIsVisible": 1,
        "m_bCollidable": true}})");
    EXPECT_FALSE(hidden->IsVisible()) << "only the literal true";
    EXPECT_TRUE(hidden->IsCollidable());
}

TEST_F(EngineObjects, TheSnapshotRecordIsTwentySevenBytesAfterTheTriggers)
{
    WS_RSGNodeHUXObject* node = Object();
    node->FindResponse(WS_MessageNameHash("hit"))->m_bUseComputedGravity = true;
    // The instance is made and a falling response is under way, so that the record holds values
    // other than its defaults.
    node->CollectChildTriggers();
    FrameAt(0.0f);
    node->Fire(Hit());
    FrameAt(0.25f);
    HuxPtr<XMemoryStream> stream;
    stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    ASSERT_TRUE(node->WriteState(&writer));
    // Two bytes come first, then the trigger's state, then this class's own; the substr below
    // skips the first two parts.
    ASSERT_EQ(stream->GetSize(), 2u + WS_RSGNodeTrigger::kStateBytes + WS_RSGNodeHUXObject::kStateBytes);
    const std::string bytes(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
    const std::string tail = bytes.substr(2 + WS_RSGNodeTrigger::kStateBytes);
    // Animation time 0.25, last time 0.25, current 0 ("Hit"), loaded, gravity, not detached, drop
    // 0.5 x 9.8 x 0.0625 x 10, fall time 0.25, stamp 0.25.
    const unsigned char golden[27] = {0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3E, 0x00,
                                      0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x44,
                                      0x40, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x80, 0x3E};
    // Numbers are stored low byte first: 00 00 80 3E is 0.25 and 00 00 44 40 is the drop of
    // 3.0625. Two floats, a 32-bit index, three one-byte flags and three more floats make 8 + 4 +
    // 3 + 12 = 27 bytes. A changed order or width breaks this comparison even if reading and
    // writing still agree.
    EXPECT_EQ(tail, std::string(reinterpret_cast<const char*>(golden), 27));

    WS_RSGNodeHUXObject* other = Object();
    HuxPtr<XMemoryStream> in;
    in = XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    StreamReader reader;
    reader.Attach(in);
    // The receiving node was never collected and has no mesh instance, yet the record restores its
    // animation index and drop.
    ASSERT_TRUE(other->ReadState(&reader));
    EXPECT_EQ(other->GetCurrentAnimation(), 0);
    EXPECT_EQ(Bits(other->GetDrop()), Bits(node->GetDrop()));
}

TEST_F(EngineObjects, ReleasingTwiceIsHarmlessAndReInitialisingMakesTheInstanceAgain)
{
    WS_RSGNodeHUXObject* node = Object();
    node->SetTier(2);
    node->CollectChildTriggers();
    EXPECT_EQ(node->GetEngineObject().GetLayer(), "FWDP_Transparent:WS_RenderGeometry_GameMID");
    EXPECT_TRUE(WS_RunTimeSceneGraph::ReleaseHUXResourcesInScenegraph(&runtime->GetSceneGraph()));
    EXPECT_EQ(node->GetEngineObject().Get(), nullptr);
    // The instance is already gone, and a second release still reports success.
    EXPECT_TRUE(WS_RunTimeSceneGraph::ReleaseHUXResourcesInScenegraph(&runtime->GetSceneGraph()));
    EXPECT_TRUE(WS_RunTimeSceneGraph::ReInitialiseHUXResourcesInScenegraph(&runtime->GetSceneGraph()));
    EXPECT_NE(MeshOf(node), nullptr);
}

TEST_F(EngineObjects, InTheEditorTheMeshFollowsItsMovedNode)
{
    NodeTest::RunMode editor(1);
    // A node of the world graph, as the editor shows it (its update is the editor's pass).
    auto* node = Make<WS_RSGNodeHUXObject>(kHUXObject);
    node->SetHUXFilename("Crate");
    node->SetTier(3);
    node->CollectChildTriggers();
    ASSERT_NE(MeshOf(node), nullptr);
    // In mode 1 tier 3 maps to the landscape layer, while the same tier in a running game maps to
    // "WS_RenderGeometry_GameFG".
    EXPECT_EQ(node->GetEngineObject().GetLayer(), "FWDP_Transparent:WS_LandscapeFG");
    node->SetTranslation(120.0f, -40.0f);
    node->SetAngle(90.0f);
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    // Moving the node alone does not move the mesh; this pass carries the new position and angle
    // over to it.
    World().UpdateEditor(nullptr, true, identity, 0.0f);
    const XVector3f* at = node->GetEngineObject().Get()->GetPosition();
    EXPECT_EQ(Bits(at->x), Bits(120.0f));
    EXPECT_EQ(Bits(at->y), Bits(-40.0f));
    // The node keeps its angle in degrees and the mesh its rotation in radians: 90 becomes about
    // 1.5708. The expected value is computed in floats, as the comparison is exact.
    EXPECT_EQ(Bits(node->GetEngineObject().Get()->GetRotation()->z), Bits(90.0f * 3.1415927f / 180.0f));
    EXPECT_EQ(node->GetRenderPriority(), 20u);
}

// ---- entities ----

TEST_F(EngineObjects, EntitiesLoadIntoTheirTiersLandscapeLayerOnlyInTheCurrentGraph)
{
    struct Case
    {
        uint32_t tier;
        const char* layer;
    };
    // Tiers 2 and 3 have landscape layers of their own. Tier 0 has none here and falls back to the
    // game's foreground layer.
    for (const Case c :
         {Case{2, "FWDP_Transparent:WS_LandscapeMID"}, Case{0, "FWDP_Transparent:WS_RenderGeometry_GameFG"},
          Case{3, "FWDP_Transparent:WS_LandscapeFG"}})
    {
        auto* entity = Make<WS_RSGNodeEntity>(kEntity);
        entity->SetTier(c.tier);
        entity->SetFilename("Crate");
        entity->InitialiseInstance();
        EXPECT_TRUE(entity->IsLoaded());
        EXPECT_TRUE(entity->IsInstanceMade());
        EXPECT_EQ(entity->GetEngineObject().GetLayer(), c.layer) << c.tier;
    }
    // The same entity made in the run-time graph, which is not the current one: initialising it
    // creates no instance, although its file name is valid.
    auto* outside = MakeRuntime<WS_RSGNodeEntity>(kEntity);
    outside->SetFilename("Crate");
    outside->InitialiseInstance();
    EXPECT_EQ(outside->GetEngineObject().Get(), nullptr);
    EXPECT_FALSE(outside->IsInstanceMade());

    // Without a file name an entity is not loaded, unlike an engine object, and there is nothing
    // for Clone to return.
    auto* unnamed = Make<WS_RSGNodeEntity>(kEntity);
    unnamed->InitialiseInstance();
    EXPECT_FALSE(unnamed->IsLoaded());
    EXPECT_EQ(unnamed->Clone(), nullptr);
}

TEST_F(EngineObjects, AnEntitysScaleTakesOnlyTheGivenMembers)
{
    // Only x is given, so y and z must keep their default of 1 and not become 0.
    auto* entity = Read<WS_RSGNodeEntity>(kEntity, R"({"WS_RSGNodeEntity": {"m_HUXObjectScale": {"x": 2}}})");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(Bits(entity->GetScale().x), Bits(2.0f));
    EXPECT_EQ(Bits(entity->GetScale().y), Bits(1.0f));
    EXPECT_EQ(Bits(entity->GetScale().z), Bits(1.0f));
    // The document names no colour, so this is the default fourth component.
    EXPECT_EQ(entity->GetColour().w, 0.5f);
}
} // namespace
