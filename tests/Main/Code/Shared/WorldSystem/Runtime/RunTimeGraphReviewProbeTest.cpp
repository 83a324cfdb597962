// The run-time graph as the world system owns it: the wind the turn sets reaching a particle
// response's emitters (times 100), messages delivered by the world's own update, the graph's
// section first in the world's snapshot and the reset emptying it; the descendants of an
// editor copy belonging to the run-time graph; response tables whose "Count" runs past the
// actions present; delays beyond the float range.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "RuntimeTestKit.h"
#include "../Driver/WorldStateBytes.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Runtime/WS_ParticleEffectList.h"
#include "WorldSystem/Runtime/WS_RSGNodeParticle.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"
#include "XSPx/XSPxClasses.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/emitters/XParticleEmitter.h"
#include "XSPx/service/XEmitterEntity.h"

using namespace RuntimeTest;

namespace
{
[[maybe_unused]] const uint32_t s_particleClasses = XSPxLinkClasses(nullptr, 0);

using WorldStateBytes::Written;

constexpr uint16_t kPrefab = 2008;

class RunTimeGraphProbe : public RuntimeNodes
{
protected:
    template <class T> T* MakeIn(WS_SceneGraph& graph, uint16_t type, const XID* parent = nullptr)
    {
        return dynamic_cast<T*>(graph.CreateNode(type, 0, parent, true, false));
    }
    void UpdateWorld()
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        World().UpdateEditor(nullptr, true, identity, 0.0f);
    }
};
} // namespace

TEST_F(RunTimeGraphProbe, TheWorldSystemsGraphTakesTheTurnsWindItsUpdateAndItsSnapshotSection)
{
    WS_System world;
    ASSERT_TRUE(world.Initialise(3, "data:", 0));
    WS_RunTimeSceneGraph* graph = world.GetRunTimeSceneGraph();
    ASSERT_NE(graph, nullptr);

    world.SetWind(0.5f);
    EXPECT_EQ(Bits(graph->GetWind().x), Bits(0.5f));
    EXPECT_EQ(Bits(graph->GetWind().y), Bits(0.0f));

    // A trigger with a particle response under it, in the world's own run-time graph.
    auto* trigger =
        dynamic_cast<WS_RSGNodeTrigger*>(graph->GetSceneGraph().CreateNode(kTrigger, 0, nullptr, true, false));
    ASSERT_NE(trigger, nullptr);
    trigger->AddMessage(Condition(100, 100, RT_Message::kAlways, "Boom"));
    auto* particle = dynamic_cast<WS_RSGNodeParticle*>(
        graph->GetSceneGraph().CreateNode(kParticle, 0, trigger->GetID(), true, false));
    ASSERT_NE(particle, nullptr);
    Watcher watcher;
    ASSERT_EQ(trigger->AddDelegate(&watcher), 0);
    graph->RT_InitFromSceneGraph();
    ASSERT_EQ(graph->GetTriggerCount(), 2u);
    ASSERT_EQ(trigger->GetChildTrigger(0), particle);

    HuxPtr<ParticleService> service = ParticleTest::MakeService();
    ASSERT_TRUE(service);
    HuxPtr<XBasicEmitter> effect = ParticleTest::Running<XBasicEmitter>(8, 4.0f);
    HuxPtr<XEmitterEntity> emitter;
    emitter.Attach(service->CreateEmitter(effect, "FWDP_Transparent:ParticlesBack", 1, nullptr, nullptr));
    ASSERT_TRUE(emitter);
    emitter->SetActive(false, true);
    particle->AddResponse(WS_MessageNameHash("Boom"));
    particle->FindResponse(WS_MessageNameHash("Boom"))->emitters.push_back(emitter);

    // The world's update delivers what was posted; the response blows with the turn's wind.
    graph->PostMessage(2, 0.0f, 0.0f, 10.0f);
    world.Update(0.1f);
    EXPECT_EQ(watcher.fired, std::vector<std::string>{"Boom"});
    EXPECT_EQ(graph->GetMessageCount(), 0u);
    EXPECT_TRUE(emitter->IsActive());
    const XVector3f& wind = emitter->GetEmitter()->m_windVector;
    EXPECT_EQ(Bits(wind.x), Bits(50.0f));
    EXPECT_EQ(Bits(wind.y), Bits(0.0f));
    EXPECT_EQ(Bits(wind.z), Bits(0.0f));

    // The world's snapshot opens with the graph's section: queue, count, wind, then one record
    // per listed trigger (no buildings; the event system's length and empty sequence count, then
    // the destruction's counter and empty queue after it).
    graph->PostMessage(2, 1.5f, -2.0f, 10.0f);
    const std::vector<uint8_t> bytes = Written(world);
    ASSERT_EQ(bytes.size(), 2u + 4800u + 4u + 8u + 2u * 970u + 8u + 8u);
    WS_WorldMessage first;
    std::memcpy(&first, bytes.data() + 2, sizeof(first));
    EXPECT_EQ(Bits(first.x), Bits(1.5f));
    EXPECT_EQ(Bits(first.radius), Bits(10.0f));
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 2 + 4800, 4);
    EXPECT_EQ(count, 1u);
    float stored[2];
    std::memcpy(stored, bytes.data() + 2 + 4804, 8);
    EXPECT_EQ(Bits(stored[0]), Bits(0.5f));

    // The world's reset empties the graph: nodes, lists, queue and wind.
    world.Reset();
    EXPECT_EQ(graph->GetTriggerCount(), 0u);
    EXPECT_EQ(graph->GetMessageCount(), 0u);
    EXPECT_EQ(Bits(graph->GetWind().x), Bits(0.0f));
    emitter.Reset();
    service->ReleaseAllEmitters();
}

TEST_F(RunTimeGraphProbe, AnEditorCopysDescendantsBelongToTheRunTimeGraphButNotToItsTable)
{
    auto* trigger = Make<WS_RSGNodeTrigger>(kTrigger);
    auto* particle = MakeIn<WS_RSGNodeParticle>(World(), kParticle, trigger->GetID());
    ASSERT_NE(particle, nullptr);
    UpdateWorld();

    runtime->ED_InitFromSceneGraph(&World());

    ASSERT_EQ(runtime->GetTriggerCount(), 1u);
    WS_SGNodeBase* child = runtime->GetTrigger(0)->GetChildList();
    ASSERT_NE(child, nullptr);
    EXPECT_NE(child, particle);
    // A particle finds its wind through the graph it belongs to.
    EXPECT_EQ(child->GetSceneGraph(), &runtime->GetSceneGraph());
    EXPECT_EQ(WS_RunTimeSceneGraph::FindOwner(child->GetSceneGraph()), runtime);
    EXPECT_NE(runtime->GetSceneGraph().GetNode(child->GetID()->GetIndex()), child);
}

TEST_F(RunTimeGraphProbe, OnlyTheGamesRunModesStartTheEditorCopies)
{
    auto* trigger = Make<WS_RSGNodeTrigger>(kTrigger);
    MakeIn<WS_RSGNodeTrigger>(World(), kSound, trigger->GetID());
    UpdateWorld();
    for (const int32_t mode : {1, 2, 3, 4})
    {
        SCOPED_TRACE(mode);
        NodeTest::RunMode running(mode);
        runtime->ED_InitFromSceneGraph(&World());
        ASSERT_EQ(runtime->GetTriggerCount(), 1u);
        EXPECT_EQ(runtime->GetTrigger(0)->AreChildTriggersCollected(), mode >= 3);
    }
}

TEST_F(RunTimeGraphProbe, ATriggerInAPrefabsLocalGraphIsCopiedWhereItStandsInTheWorld)
{
    auto* prefab = Make<WS_SGNodePrefab>(kPrefab);
    ASSERT_TRUE(prefab->GetLocalSceneGraph()->Initialise());
    prefab->SetTranslation(300.0f, -40.0f);
    auto* inside = MakeIn<WS_RSGNodeTrigger>(*prefab->GetLocalSceneGraph(), kTrigger);
    ASSERT_NE(inside, nullptr);
    inside->SetTranslation(7.0f, 3.0f);
    UpdateWorld();
    // The prefab centres its content on itself.
    const XVector3f source = inside->GetFinalPos();
    ASSERT_EQ(Bits(source.x), Bits(300.0f));
    ASSERT_EQ(Bits(source.y), Bits(-40.0f));

    runtime->ED_InitFromSceneGraph(&World());

    ASSERT_EQ(runtime->GetTriggerCount(), 1u);
    const WS_RSGNodeTrigger* copy = runtime->GetTrigger(0);
    EXPECT_EQ(Bits(copy->GetTranslationX()), Bits(source.x));
    EXPECT_EQ(Bits(copy->GetTranslationY()), Bits(source.y));
    // And it stays there once the run-time graph's update has placed it.
    Frame();
    EXPECT_EQ(Bits(copy->GetFinalPos().x), Bits(source.x));
    EXPECT_EQ(Bits(copy->GetFinalPos().y), Bits(source.y));
}

TEST_F(RunTimeGraphProbe, ACountPastTheActionsReadsAsTheFullWalkWould)
{
    struct Case
    {
        const char* what;
        const char* actions;
        std::vector<std::pair<uint32_t, std::string>> responses;
    };
    const Case cases[] = {
        {"absent actions after a keyless one empty its name", R"({"Count": 5, "Action[0]":
            {"Response": {"ParticleEventDef": {"m_Filename": "a.txt"}}}})",
         {{0xFFFFFFFFu, ""}}},
        {"a count exactly the actions present reads no absent one", R"({"Count": 1, "Action[0]":
            {"Response": {"ParticleEventDef": {"m_Filename": "a.txt"}}}})",
         {{0xFFFFFFFFu, "a.txt"}}},
        {"a gap reads as an absent action", R"({"Count": 3, "Action[0]": {"MessageHash": 7},
            "Action[2]": {"MessageHash": 9, "Response": {"ParticleEventDef": {"m_Filename": "b.txt"}}}})",
         {{7u, ""}, {9u, "b.txt"}, {0xFFFFFFFFu, ""}}},
        {"all 32 bits set is -1: none", R"({"Count": 4294967295, "Action[0]": {"MessageHash": 7}})", {}},
        {"a real count is cut", R"({"Count": 1.9, "Action[0]": {"MessageHash": 7}, "Action[1]": {"MessageHash": 8}})",
         {{7u, ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string json =
            std::string(R"({"WS_SGNodeBase": {}, "WS_RSGNodeParticle": {"m_ParticleActions": )") + c.actions + "}}";
        auto* node = Read<WS_RSGNodeParticle>(kParticle, json);
        ASSERT_NE(node, nullptr);
        std::vector<std::pair<uint32_t, std::string>> got;
        for (const auto& [key, definition] : node->GetResponses())
            got.emplace_back(key, static_cast<const char*>(definition.m_Filename));
        EXPECT_EQ(got, c.responses);
    }
}

TEST_F(RunTimeGraphProbe, DelaysBeyondTheFloatRangeAreCutToTheTop)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"1e300", 0xFFFFFFFFu}, {"-1e300", 0u}, {"4294967.296", 0xFFFFFFFFu}, {"-0", 0u}, {"  2", 2000u},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(WS_ParseDelayMilliseconds(text), expected) << text;
}
