// The particle service: its task slots and clock, the pause, emitter creation (clone, ids,
// geometry, instance and the instance hook, size sanity, kinds), release and the frame's list
// walk, the rate modifier and water level, more emitters than jobs, the emitters attached to
// particles (made with their parent, within the budget), and everything released when the
// service goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/ErrorLogCapture.h"
#include "HUX/src/XSPx/ParticleTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/transforms/XTransform.h"
#include "XSPx/XSPxModule.h"
#include "XSPx/emitters/XMissileTrailEmitter.h"
#include "XSPx/emitters/XRainEmitter.h"
#include "XSPx/emitters/XSnowEmitter.h"
#include "XSPx/service/IXParticleScene.h"
#include "XTask/Message.h"
#include "XTask/TaskManager.h"
#include "XTask/TaskDeathMessage.h"
#include "XTask/TaskQueryMessage.h"

namespace
{
using namespace ParticleTest;

constexpr float kStep = 1.0f / 60.0f;

// The renderer's side as a test sees it: the layers asked for, the roots added, and instances
// made like the resource manager makes them (a group on a transform, filled by the hook).
class RecordingScene final : public IXParticleScene
{
public:
    HRESULT CreateInstance(const char* layer, XParticleInstance* instance) override
    {
        layers.push_back(layer);
        if (refuse)
            return E_FAIL;
        instance->node = Make<XGroup>();
        instance->node->m_core = static_cast<IXSerializable*>(Make<XTransform>().Get());
        return ParticleService::FillInstance(instance->node);
    }
    HRESULT AddRenderRoot(XGroup* root) override
    {
        roots.push_back(root);
        return S_OK;
    }
    std::vector<std::string> layers;
    std::vector<XGroup*> roots;
    bool refuse = false;
};

class ParticleServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { service = MakeService(); }

    HuxPtr<XBasicEmitter> Template(float rate = 61.0f) { return Running<XBasicEmitter>(50, rate); }
    HuxPtr<XEmitterEntity> Create(XParticleEmitter* templ, XParticleEmitter* secondary = nullptr,
                                  XParticleEmitter* death = nullptr)
    {
        return Adopt(
            service->CreateEmitter(templ, "FWDP_Transparent:WS_RenderGeometry_GameFG", 1, secondary, death));
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            time += kStep;
            service->UpdateScheduled(time);
            service->UpdateEveryFrame(time);
        }
    }

    HuxPtr<ParticleService> service;
    float time = 0.0f;
};
} // namespace

TEST_F(ParticleServiceTest, TheTaskSlotsKeepTheClockAndTheMessages)
{
    EXPECT_EQ(service->GetUpdateFlags(), 3u);
    EXPECT_EQ(service->UpdateScheduled(0.5f), kTaskLogicStep);
    EXPECT_EQ(service->GetClock(), 0.5f);
    EXPECT_EQ(service->UpdateScheduled(0.75f), kTaskLogicStep);
    EXPECT_EQ(service->GetClock(), 0.75f);
    EXPECT_EQ(service->UpdateEveryFrame(1.0f), 0.0f) << "stays in the every-frame list";
    EXPECT_EQ(service->GetHandle(), 7u) << "the birth message's handle";
    TaskQueryMessage query;
    service->HandleMessage(&query);
    EXPECT_EQ(query.Answered, 1);
    EXPECT_EQ(ParticleService::GetInstance(), service.Get());
    TaskDeathMessage death;
    service->HandleMessage(&death);
    EXPECT_EQ(ParticleService::GetInstance(), nullptr);
    EXPECT_EQ(service->GetHandle(), kTaskHandle_None);
}

// The service as the program runs it: made by class id, born and ticked by the engine's task
// manager, whose scheduled step moves the clock that every frame's emitters run on, and whose
// removal of it clears the published instance.
TEST(ParticleServiceInTheTaskManager, IsBornTickedAndRemovedByIt)
{
    HuxPtr<TaskManager> tasks(static_cast<TaskManager*>(TaskManager::Create()));
    ASSERT_TRUE(tasks);
    ASSERT_EQ(tasks->Initialise(), S_OK);
    tasks->SetUseUpdateFlags(1);
    IXUnknown* made = HuxCreateInstance(&CLSID_ParticleService);
    ASSERT_NE(made, nullptr);
    auto* service = static_cast<ParticleService*>(static_cast<IXSerializable*>(made));
    const TaskHandle handle = tasks->AddTask(service, kTaskHandle_Root);
    ASSERT_NE(handle, kTaskHandle_None);
    EXPECT_EQ(ParticleService::GetInstance(), service);

    HuxPtr<XBasicEmitter> templ = Running<XBasicEmitter>(100, 60.0f);
    HuxPtr<XEmitterEntity> entity = Adopt(service->CreateEmitter(templ, "Layer", 1, nullptr, nullptr));
    float now = 0.0f;
    for (int frame = 0; frame < 31; ++frame)
    {
        now += 1.0f / 60.0f;
        ASSERT_EQ(tasks->Update(now), S_OK);
    }
    EXPECT_GT(service->GetClock(), 0.4f) << "the scheduled step moves the service clock";
    EXPECT_GE(entity->GetParticleCount(), 24u) << "a particle a frame once the clock runs";
    EXPECT_EQ(service->GetWorkerCount(), 2u);

    tasks->RemoveTask(handle);
    EXPECT_EQ(ParticleService::GetInstance(), nullptr) << "its death clears the global";
    tasks->Shutdown();
    tasks.Reset();
    EXPECT_FALSE(entity->IsInActiveList()) << "the service went and let its emitters go";
}

TEST_F(ParticleServiceTest, WithNoLiveEmitterAFrameOnlyStartsTheWorkersOnce)
{
    EXPECT_EQ(service->GetWorkerCount(), 0u);
    EXPECT_EQ(service->Update(0.0f), 0.0f);
    EXPECT_EQ(service->GetWorkerCount(), ParticleService::kWorkerCount);
    service->Update(1.0f);
    EXPECT_EQ(service->GetWorkerCount(), ParticleService::kWorkerCount);
    EXPECT_EQ(service->GetActiveCount(), 0u);
}

TEST_F(ParticleServiceTest, WhilePausedTimeStandsStillAndNothingRuns)
{
    HuxPtr<XEmitterEntity> entity = Create(Template());
    Frames(5);
    const uint32_t before = entity->GetParticleCount();
    const float clock = service->GetClock();
    service->SetPaused(true);
    Frames(30);
    EXPECT_EQ(service->GetClock(), clock);
    EXPECT_EQ(entity->GetParticleCount(), before) << "no job runs; the particles are kept";
    EXPECT_EQ(entity->GetState()->now, clock);
    service->SetPaused(false);
    Frames(1);
    EXPECT_NEAR(entity->GetState()->frameTime, kStep, 1e-6f) << "the pause left no jump";
    EXPECT_EQ(entity->GetParticleCount(), before + 1);
}

TEST_F(ParticleServiceTest, AReleasedEmitterRunsItsLastFrameAndIsDropped)
{
    HuxPtr<XEmitterEntity> kept = Create(Template());
    HuxPtr<XEmitterEntity> released = Create(Template());
    Frames(1);
    ASSERT_EQ(service->GetActiveCount(), 2u);
    released->RequestRelease();
    Frames(1);
    EXPECT_EQ(released->GetParticleCount(), 2u) << "stepped in the frame of its release";
    EXPECT_FALSE(service->IsListed(released));
    EXPECT_FALSE(released->IsInActiveList());
    EXPECT_EQ(service->GetActiveCount(), 1u);
    Frames(1);
    EXPECT_EQ(released->GetParticleCount(), 2u) << "and never again";
    service->ReleaseAllEmitters();
    Frames(1);
    EXPECT_EQ(service->GetActiveCount(), 0u);
    EXPECT_EQ(kept->GetParticleCount(), 4u);
}

TEST_F(ParticleServiceTest, TheRateModifierIsCappedAtOneAndKeptAboveZero)
{
    HuxPtr<XEmitterEntity> entity = Create(Template());
    EXPECT_EQ(entity->GetEmitter()->m_rateModifier, 1.0f) << "the service's own at creation";
    service->SetRateModifier(1.5f);
    EXPECT_EQ(service->GetRateModifier(), 1.0f);
    EXPECT_EQ(entity->GetEmitter()->m_rateModifier, 1.0f);
    service->SetRateModifier(-0.5f);
    EXPECT_EQ(service->GetRateModifier(), 0.0f);
    EXPECT_EQ(entity->GetEmitter()->m_rateModifier, -0.5f);
    Frames(10);
    EXPECT_EQ(entity->GetParticleCount(), 0u) << "a negative rate emits nothing";
    HuxPtr<XEmitterEntity> later = Create(Template());
    EXPECT_EQ(later->GetEmitter()->m_rateModifier, 0.0f);
}

TEST_F(ParticleServiceTest, TinyBirthSizesMoveTheirSpanDown)
{
    struct Case
    {
        float size, deviation;
        uint32_t sizeChange;
        float expected;
    } cases[] = {
        {0.005f, 0.0f, kSizeChangeTwoStage, 0.005f - 0.01f},
        {0.005f, 0.0f, kSizeChangeSingleStage, 0.0f},
        {0.01f, 0.005f, kSizeChangeNone, 0.0f}, // 0.01 - 0.01 is 0: so is the deviation
        {0.02f, 0.015f, kSizeChangeTwoStage, 0.02f - 0.01f},
        {0.02f, 0.015f, kSizeChangeNone, 0.015f},
        {0.5f, 0.1f, kSizeChangeTwoStage, 0.1f}, // sizes of at least 0.01 are left alone
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " +- " << c.deviation << " mode " << c.sizeChange);
        HuxPtr<XBasicEmitter> templ = Template();
        templ->m_initialSize = c.size;
        templ->m_initialSizeDeviation = c.deviation;
        templ->m_sizeChange = c.sizeChange;
        HuxPtr<XEmitterEntity> entity = Create(templ);
        EXPECT_EQ(entity->GetEmitter()->m_initialSizeDeviation, c.expected);
        EXPECT_EQ(entity->GetEmitter()->m_initialSize, c.size);
        EXPECT_EQ(templ->m_initialSizeDeviation, c.deviation) << "the template is not touched";
    }
}

TEST_F(ParticleServiceTest, AnEmitterIsAClonedTemplateDrawnThroughACopyOfTheRootsChild)
{
    RecordingScene scene;
    service->SetScene(&scene);
    HuxPtr<XGroup> root = Make<XGroup>();
    HuxPtr<XShape> plain = Make<XShape>();
    plain->m_name = "PS_Other_Other";
    HuxPtr<XShape> glow = Make<XShape>();
    glow->m_name = "PS_Glow_Spark";
    glow->m_sortKey = 77;
    root->AddChild(static_cast<IXSerializable*>(plain.Get()));
    root->AddChild(static_cast<IXSerializable*>(glow.Get()));
    service->SetRenderRoot(root);

    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_shaderResource = "Glow";
    templ->m_textureResource = "Spark";
    templ->m_boundsSphereRadius = 25.0f;
    HuxPtr<XEmitterEntity> first = Create(templ);
    HuxPtr<XEmitterEntity> second = Create(templ);
    EXPECT_EQ(first->GetId(), 0u);
    EXPECT_EQ(second->GetId(), 1u);
    EXPECT_EQ(service->GetNextEmitterId(), 2u);
    EXPECT_STREQ(service->GetParticleSetName(), "PS_Glow_Spark");
    EXPECT_NE(first->GetEmitter(), templ.Get()) << "a clone";
    EXPECT_EQ(first->GetEmitter()->GetClass(), templ->GetClass());
    EXPECT_NE(first->GetEmitter()->GetParticleSet(), second->GetEmitter()->GetParticleSet());
    EXPECT_FALSE(first->GetEmitter()->GetParticleSet()->m_deferredLight);
    EXPECT_EQ(first->GetKind(), kEmitterKind_Basic);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_TRUE(first->IsInActiveList());
    EXPECT_EQ(service->GetActiveCount(), 2u);
    ASSERT_EQ(scene.layers.size(), 2u);
    EXPECT_EQ(scene.layers[0], "FWDP_Transparent:WS_RenderGeometry_GameFG");

    XShape* drawn = first->GetDrawnShape();
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, glow.Get()) << "a copy of the root's child";
    EXPECT_EQ(drawn->m_sortKey, 77u) << "the one named like the particle set";
    EXPECT_EQ(drawn->m_geometry.Get(), static_cast<IXSerializable*>(first->GetEmitter()->GetParticleSet()));
    EXPECT_EQ(drawn->m_bounds.radius, 25.0f);

    templ->m_shaderResource = "Unknown";
    HuxPtr<XEmitterEntity> third = Create(templ);
    ASSERT_NE(third->GetDrawnShape(), nullptr);
    EXPECT_STREQ(third->GetDrawnShape()->m_name, "PS_Other_Other") << "no match: the first child";

    EXPECT_TRUE(scene.roots.empty());
    Frames(2);
    ASSERT_EQ(scene.roots.size(), 1u) << "the render root is handed over once";
    EXPECT_EQ(scene.roots[0], root.Get());
    EXPECT_TRUE(service->IsRenderRootAttached());
}

// The names bundles and the application meet the service by, and what the descriptor hook
// leaves in a "ParticleInstance" descriptor.
TEST_F(ParticleServiceTest, TheHooksNamesAndTheDescriptorsRootGroup)
{
    EXPECT_STREQ(ParticleService::kDescriptorHookName, "CreateParticleDesc");
    EXPECT_STREQ(ParticleService::kInstanceHookName, "CreateParticleInst");
    EXPECT_STREQ(ParticleService::kDeleteHookName, "DeleteParticleInstance");
    EXPECT_EQ(ParticleService::kWorkerCount, 2u);
    EXPECT_EQ(ParticleService::kJobCount, 1000u);

    HuxPtr<XGroup> old = Make<XGroup>();
    HuxPtr<XGroup> root = old;
    uint32_t flags = 0x40;
    ASSERT_EQ(ParticleService::CreateDescriptorRoot(&root, &flags), S_OK);
    ASSERT_TRUE(root);
    EXPECT_NE(root.Get(), old.Get()) << "a fresh group replaces the one held";
    EXPECT_STREQ(root->m_name, "PartServiceROOT");
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(flags, 0x41u) << "bit 0 set, the others kept";
    EXPECT_EQ(old->AddRef(), 1u) << "the replaced group is released: only the test holds it";
    old->Release();
    EXPECT_EQ(ParticleService::CreateDescriptorRoot(nullptr, &flags), E_POINTER);
    EXPECT_EQ(ParticleService::DeleteInstance(), S_OK);

    RecordingScene scene;
    service->SetScene(&scene);
    HuxPtr<XBasicEmitter> attached = Template(0.0f);
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_maxParticles = 1;
    HuxPtr<XEmitterEntity> parent = Create(templ, attached, nullptr);
    Frames(1);
    ASSERT_EQ(scene.layers.size(), 2u);
    EXPECT_EQ(scene.layers[1], "DRL_RenderGeometry_GameSheep") << "the layer of the emitters of particles";
}

TEST_F(ParticleServiceTest, AnEmitterWithoutAnInstanceOrAStateNeverRuns)
{
    RecordingScene scene;
    scene.refuse = true;
    service->SetScene(&scene);
    HuxPtr<XEmitterEntity> failed = Create(Template());
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->IsCreated());
    EXPECT_EQ(failed->GetState(), nullptr);
    EXPECT_EQ(failed->GetEmitter()->GetParticleSet(), nullptr);
    EXPECT_FALSE(service->IsListed(failed));
    EXPECT_EQ(failed->AddRef(), 1u) << "the caller's reference is the only one";
    failed->Release();

    service->SetScene(nullptr);
    HuxPtr<XRainEmitter> rain = Make<XRainEmitter>();
    rain->m_maxParticles = 10;
    HuxPtr<XEmitterEntity> plain = Create(rain);
    EXPECT_EQ(plain->GetKind(), kEmitterKind_Plain);
    EXPECT_EQ(plain->GetState(), nullptr);
    EXPECT_TRUE(service->IsListed(plain));
    Frames(3);
    EXPECT_EQ(plain->GetParticleCount(), 0u);
    EXPECT_TRUE(service->IsListed(plain)) << "it never finishes";
    EXPECT_EQ(service->CreateEmitter(nullptr, "L", 0, nullptr, nullptr), nullptr);
}

TEST_F(ParticleServiceTest, TheWaterLevelReachesEveryEmitterThatAllowsIt)
{
    HuxPtr<XBasicEmitter> templ = Template();
    HuxPtr<XEmitterEntity> before = Create(templ);
    templ->m_allowGroundZero = false;
    HuxPtr<XEmitterEntity> exempt = Create(templ);
    service->SetWaterLevel(-3.0f);
    EXPECT_TRUE(before->GetState()->waterTest);
    EXPECT_EQ(before->GetState()->waterLevel, -3.0f);
    EXPECT_FALSE(exempt->GetState()->waterTest);
    templ->m_allowGroundZero = true;
    HuxPtr<XEmitterEntity> after = Create(templ);
    EXPECT_TRUE(after->GetState()->waterTest) << "every later emitter too";
    EXPECT_EQ(after->GetState()->waterLevel, -3.0f);
}

TEST_F(ParticleServiceTest, EmittersPastTheJobTableRunInAnotherBatch)
{
    std::vector<HuxPtr<XEmitterEntity>> entities;
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_maxParticles = 2;
    for (uint32_t i = 0; i < ParticleService::kJobCount + 5; ++i)
        entities.push_back(Create(templ));
    Frames(1);
    for (size_t i = 0; i < entities.size(); ++i)
        ASSERT_EQ(entities[i]->GetParticleCount(), 1u) << i;
}

// The attached emitters exist, switched off, from the parent's making on: a burst that fills
// every slot in its first frame switches each particle's own emitter on as it is born, and
// that emitter runs in the same frame, after its parent, where its particle was born.
TEST_F(ParticleServiceTest, AFirstFrameBurstSwitchesOnTheEmitterOfEveryParticle)
{
    HuxPtr<XBasicEmitter> templ = Template(600.0f); // ten a frame: every slot in the first one
    templ->m_maxParticles = 3;
    templ->m_emitterShape = kEmitterShapeXLine;
    templ->m_maxEmitterRadius = 5.0f;
    HuxPtr<XBasicEmitter> trail = Template(120.0f);
    trail->m_maxParticles = 4;
    HuxPtr<XBasicEmitter> burst = Template(120.0f);
    burst->m_maxParticles = 4;
    HuxPtr<XEmitterEntity> parent = Create(templ, trail, burst);
    EXPECT_EQ(service->GetActiveCount(), 7u) << "three of each with their parent";
    for (const auto* children : {&parent->GetState()->secondaryChildren, &parent->GetState()->deathChildren})
    {
        ASSERT_EQ(children->size(), 3u);
        for (const HuxPtr<XEmitterEntity>& child : *children)
        {
            ASSERT_TRUE(child);
            EXPECT_TRUE(child->IsChild());
            EXPECT_FALSE(child->IsActive());
            EXPECT_TRUE(child->GetEmitter()->m_emitterStaysAliveWhenExpired);
            EXPECT_TRUE(service->IsListed(child));
        }
    }

    Frames(1);
    ASSERT_EQ(parent->GetParticleCount(), 3u);
    const std::vector<HuxPtr<XEmitterEntity>>& secondary = parent->GetState()->secondaryChildren;
    for (uint32_t slot = 0; slot < 3; ++slot)
    {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        ASSERT_TRUE(secondary[slot]->IsActive()) << "born with its child";
        const XCoord4f p = At<XCoord4f>(parent->GetEmitter()->GetParticleSet()->m_positionSize, slot);
        EXPECT_EQ(Bits(secondary[slot]->GetInstancePosition().x), Bits(p.x));
        EXPECT_EQ(secondary[slot]->GetParticleCount(), 2u) << "stepped in the frame of its particle's birth";
        EXPECT_FALSE(parent->GetState()->deathChildren[slot]->IsActive());
    }

    parent->GetState()->finished = 1;
    Frames(1);
    EXPECT_TRUE(parent->IsFinished());
    EXPECT_FALSE(service->IsListed(parent));
    EXPECT_FALSE(secondary[1]->GetEmitter()->m_emitterStaysAliveWhenExpired);
    EXPECT_EQ(secondary[1]->GetEmitter()->m_lifeSpan, 0.0f) << "the children end with their parent";
}

// A state gone missing is made again after the jobs of the frame that found it, at that
// frame's time (which need not be the clock's), with the emitters of its slots.
TEST_F(ParticleServiceTest, AMissingStateIsMadeAgainAtTheFramesTime)
{
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_lifeSpan = 2.0f;
    templ->m_maxParticles = 2;
    HuxPtr<XEmitterEntity> entity = Create(templ, Template(0.0f), nullptr);
    Frames(3);
    service->ReturnMemory(entity->GetState()->memoryEstimate);
    entity->GetEmitter()->SetState(nullptr);
    const uint32_t before = service->GetActiveCount();
    service->Update(5.0f);
    const BaseEmitterState* state = entity->GetState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->now, 5.0f) << "not the clock's " << service->GetClock();
    EXPECT_EQ(state->endTime, 7.0f);
    ASSERT_EQ(state->secondaryChildren.size(), 2u);
    EXPECT_TRUE(state->secondaryChildren[0] && state->secondaryChildren[1]);
    EXPECT_EQ(service->GetActiveCount(), before + 2);
    EXPECT_EQ(entity->GetParticleCount(), 0u) << "the frame that found it missing spawned nothing";
}

// One template whose every slot carries two emitters: each costs the budget its fixed part
// beyond its particles, so the service makes as many as the budget holds, refuses the rest
// with a line in the log, and hands every charge back when they go.
TEST_F(ParticleServiceTest, TheAttachedEmittersOfOneTemplateStayWithinTheBudget)
{
    ErrorLogCapture log(g_XSPxUnitContext, "XSPx");
    HuxPtr<XBasicEmitter> templ = Template(0.0f);
    templ->m_name = "Storm";
    templ->m_maxParticles = 50000; // 48 bytes each with both templates: 2,400,000 bytes
    HuxPtr<XBasicEmitter> attached = Template(0.0f);
    attached->m_maxParticles = 1; // 40 bytes of particles each
    HuxPtr<XEmitterEntity> parent = Create(templ, attached, attached);
    const BaseEmitterState& state = *parent->GetState();
    ASSERT_EQ(state.memoryEstimate, 2400000u);

    uint32_t made = 0;
    for (const auto* children : {&state.secondaryChildren, &state.deathChildren})
        for (const HuxPtr<XEmitterEntity>& child : *children)
            made += child ? 1u : 0u;
    const uint32_t cost = ParticleService::kAttachedEmitterCost;
    const uint32_t each = cost + 40;
    EXPECT_EQ(made, (kParticleMemoryBudget - 2400000u - cost) / each + 1) << "as many as the budget holds";
    EXPECT_EQ(service->GetMemoryInUse(), 2400000u + made * each);
    EXPECT_GT(service->GetMemoryInUse() + cost, kParticleMemoryBudget) << "and no room for one more";
    EXPECT_EQ(service->GetActiveCount(), 1u + made);
    EXPECT_NE(log.Errors().find("emitter \"Storm\": " + std::to_string(100000u - made) +
                                " of its 100000 attached emitters refused"),
              std::string::npos)
        << log.Errors();
    Frames(2);
    EXPECT_TRUE(state.Validate(*parent->GetEmitter()->GetParticleSet()));

    parent->RequestRelease();
    parent.Reset();
    Frames(3);
    EXPECT_EQ(service->GetActiveCount(), 0u) << "its attached emitters ended with it";
    EXPECT_EQ(service->GetMemoryInUse(), 0u) << "every charge was handed back";
}

// The fixed cost of an attached emitter and its particles are weighed together: with 1,044
// slots of 44 bytes the last emitter the fixed cost leaves room for finds exactly that room
// left, so its particles are refused (it never spawns) rather than taking the total past it.
TEST_F(ParticleServiceTest, AnAttachedEmittersParticlesNeverTakeTheTotalPastTheBudget)
{
    HuxPtr<XBasicEmitter> templ = Template(0.0f);
    templ->m_maxParticles = 1044; // 44 bytes each with a secondary template: 45,936 bytes
    HuxPtr<XBasicEmitter> attached = Template(0.0f);
    attached->m_maxParticles = 1; // 40 bytes of particles each
    HuxPtr<XEmitterEntity> parent = Create(templ, attached, nullptr);
    const std::vector<HuxPtr<XEmitterEntity>>& children = parent->GetState()->secondaryChildren;
    ASSERT_EQ(parent->GetState()->memoryEstimate, 45936u);
    const uint32_t each = ParticleService::kAttachedEmitterCost + 40;
    const uint32_t whole = (kParticleMemoryBudget - 45936u) / each; // 1002 with their particles
    ASSERT_EQ(whole, 1002u);
    ASSERT_TRUE(children[whole]) << "room for one more fixed cost";
    EXPECT_FALSE(children[whole + 1]);
    EXPECT_EQ(children[whole - 1]->GetEmitter()->m_maxParticles, 1u);
    EXPECT_EQ(children[whole]->GetEmitter()->m_maxParticles, 0u) << "but not for its particles";
    EXPECT_EQ(service->GetMemoryInUse(), kParticleMemoryBudget);
}


// A parent its owner lets go of is dropped unfinished: its attached emitters are kept alive
// only by their own flag, so they must be ended as a finishing parent ends them, not stepped on
// for ever.
TEST_F(ParticleServiceTest, TheEmittersOfAReleasedParentEndWithIt)
{
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_maxParticles = 3;
    HuxPtr<XBasicEmitter> attached = Template(0.0f);
    attached->m_maxParticles = 4;
    HuxPtr<XEmitterEntity> parent = Create(templ, attached, attached);
    Frames(2);
    ASSERT_EQ(service->GetActiveCount(), 7u);
    const HuxPtr<XEmitterEntity> child = parent->GetState()->secondaryChildren[1];
    ASSERT_TRUE(child->IsActive());

    parent->RequestRelease();
    Frames(1);
    EXPECT_FALSE(service->IsListed(parent));
    EXPECT_FALSE(child->GetEmitter()->m_emitterStaysAliveWhenExpired);
    EXPECT_EQ(child->GetEmitter()->m_lifeSpan, 0.0f);
    Frames(2);
    EXPECT_EQ(service->GetActiveCount(), 0u)
        << "every attached emitter finished once its particles were gone";
    EXPECT_TRUE(child->IsFinished());
}

// Emitters of every simulated kind, with attached emitters, a moving trail, rectangles filling
// from their edges and a water level, made and let go of over many frames: every state keeps
// its slot bookkeeping true to its geometry after every frame.
TEST_F(ParticleServiceTest, AFieldOfEmittersKeepsItsSlotsTrueFrameAfterFrame)
{
    HuxPtr<XBasicEmitter> spray = Template(240.0f);
    spray->m_maxParticles = 40;
    spray->m_initialEnergy = 0.4f;
    spray->m_energyDeviation = 0.3f;
    spray->m_initialSpeed = 6.0f;
    spray->m_maxSpreadAngle = 180.0f;
    spray->m_gravity = 9.0f;
    spray->m_rotationDirection = kRotationDirectionAny;
    spray->m_maxRotationRate = 90.0f;
    spray->m_emitterShape = kEmitterShapeSphere;
    spray->m_maxEmitterRadius = 2.0f;
    spray->m_allowGroundZero = true;
    HuxPtr<XBasicEmitter> sparks = Template(30.0f);
    sparks->m_maxParticles = 5;
    sparks->m_initialEnergy = 0.2f;
    sparks->m_lifeSpan = 0.5f;
    HuxPtr<XBasicEmitter> edges = Template(120.0f);
    edges->m_maxParticles = 30;
    edges->m_initialEnergy = 0.3f;
    edges->m_emitterShape = kEmitterShapeXYRect_Edges;
    edges->m_edges = 0xF;
    edges->m_minEmitterRadius = 4.0f;
    edges->m_maxEmitterRadius = 3.0f;
    edges->m_windVector = {2.0f, -1.0f, 0.0f};
    HuxPtr<XMissileTrailEmitter> trail = Make<XMissileTrailEmitter>();
    trail->m_active = true;
    trail->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    trail->m_emitterUsesWorldSpace = true;
    trail->m_maxParticles = 60;
    trail->m_initialSize = 0.5f;
    trail->m_initialEnergy = 0.5f;
    trail->m_maxParticleGap = 0.5f;
    trail->m_randomParticleOffset = 0.1f;
    HuxPtr<XSnowEmitter> snow = Make<XSnowEmitter>();
    snow->m_active = true;
    snow->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    snow->m_maxParticles = 50;
    snow->m_rate = 200.0f;
    snow->m_initialSize = 0.2f;
    snow->m_initialEnergy = 0.6f;
    snow->m_emitterShape = kEmitterShapeXYRect;
    snow->m_minEmitterRadius = 10.0f;
    snow->m_maxEmitterRadius = 10.0f;
    snow->m_maxDisturbAmount = 1.0f;
    snow->m_disturbIntervalEnergy = 0.1f;

    service->SetWaterLevel(-3.0f);
    std::vector<HuxPtr<XEmitterEntity>> owned;
    HuxPtr<XEmitterEntity> trailEntity = Create(trail);
    owned.push_back(Create(snow));
    for (int frame = 0; frame < 240; ++frame)
    {
        if (frame % 40 == 0)
            owned.push_back(Create(spray, sparks, sparks));
        if (frame % 30 == 0)
            owned.push_back(Create(edges));
        if (frame % 50 == 25)
            owned[owned.size() / 2]->RequestRelease();
        trailEntity->SetPosition({0.3f * static_cast<float>(frame), 1.0f, 0.0f});
        Frames(1);
        for (const HuxPtr<XEmitterEntity>& entity : owned)
        {
            const BaseEmitterState* state = entity->GetState();
            if (state != nullptr && service->IsListed(entity))
            {
                ASSERT_TRUE(state->Validate(*entity->GetEmitter()->GetParticleSet())) << "frame " << frame;
            }
        }
        ASSERT_TRUE(trailEntity->GetState()->Validate(*trailEntity->GetEmitter()->GetParticleSet()))
            << "frame " << frame;
    }
    EXPECT_GT(trailEntity->GetParticleCount(), 0u);
    service->ReleaseAllEmitters();
    Frames(1);
    EXPECT_EQ(service->GetActiveCount(), 0u);
}

TEST_F(ParticleServiceTest, MemoryInUseFollowsTheLiveStates)
{
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_maxParticles = 1000; // 40 bytes each
    HuxPtr<XEmitterEntity> a = Create(templ);
    HuxPtr<XEmitterEntity> b = Create(templ);
    EXPECT_EQ(service->GetMemoryInUse(), 80000u);
    b->RequestRelease();
    Frames(1);
    b.Reset();
    EXPECT_EQ(service->GetMemoryInUse(), 40000u) << "the last reference hands the estimate back";
}

TEST_F(ParticleServiceTest, TheServiceReleasesEveryEmitterItHoldsWhenItGoes)
{
    std::vector<HuxPtr<XEmitterEntity>> entities;
    for (int i = 0; i < 3; ++i)
        entities.push_back(Create(Template()));
    Frames(2);
    service.Reset();
    EXPECT_EQ(ParticleService::GetInstance(), nullptr);
    for (const HuxPtr<XEmitterEntity>& entity : entities)
    {
        EXPECT_EQ(entity->AddRef(), 1u) << "only the test's reference is left";
        entity->Release();
        EXPECT_FALSE(entity->IsInActiveList());
    }
}

// The game's effects make their emitters with keep 1: one whose finite life ran out and whose
// particles died waits in the kept list (not released), and a restart puts it back at the head
// of the active list with a whole life from the service clock, in seconds, and switched on.
// Made with keep 0 it is dropped, and a restart finds nothing.
TEST_F(ParticleServiceTest, AKeptEmitterThatRanOutIsRestartedAtTheClock)
{
    struct Case
    {
        uint32_t keep;
        bool kept;
    };
    for (const Case c : {Case{1, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.keep);
        HuxPtr<XBasicEmitter> templ = Template();
        templ->m_lifeSpan = 0.1f;
        templ->m_initialEnergy = 0.05f;
        HuxPtr<XEmitterEntity> entity =
            Adopt(service->CreateEmitter(templ, "FWDP_Transparent:ParticlesFront", c.keep, nullptr, nullptr));
        ASSERT_TRUE(entity);
        Frames(30);
        ASSERT_TRUE(entity->IsFinished());
        EXPECT_FALSE(service->IsListed(entity));
        EXPECT_EQ(service->IsKept(entity), c.kept);
        EXPECT_EQ(entity->IsReleaseRequested(), !c.kept);
        EXPECT_TRUE(entity->IsEmissionComplete());
        EXPECT_EQ(service->RestartEmitter(entity), c.kept);
        if (!c.kept)
            continue;
        EXPECT_TRUE(service->IsListed(entity));
        EXPECT_FALSE(service->IsKept(entity));
        EXPECT_TRUE(entity->IsActive());
        EXPECT_FALSE(entity->IsEmissionComplete());
        ASSERT_NE(entity->GetState(), nullptr);
        EXPECT_FLOAT_EQ(entity->GetState()->endTime, service->GetClock() + 0.1f);
        Frames(2);
        EXPECT_GT(entity->GetParticleCount(), 0u) << "emitting again";
        entity->RequestRelease();
        Frames(40);
        EXPECT_FALSE(service->IsKept(entity)) << "a released kept emitter is dropped";
    }
}

// The scale parameter belongs to the running emitter alone: 1 as made, kept by the emitter,
// never written to or read from an archive, and dropped by a finished emitter's setter.
TEST_F(ParticleServiceTest, TheScaleParameterIsTheRunningEmittersOwn)
{
    HuxPtr<XBasicEmitter> templ = Template();
    templ->m_scaleParameter = 3.0f;
    HuxPtr<XEmitterEntity> entity = Create(templ);
    EXPECT_EQ(entity->GetScaleParameter(), 1.0f) << "not copied from the template";
    entity->SetScaleParameter(2.5f);
    EXPECT_EQ(entity->GetScaleParameter(), 2.5f);
    HuxPtr<XBasicEmitter> copy = XSTest::RoundTrip<XBasicEmitter>(static_cast<IXSerializable*>(templ.Get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->m_scaleParameter, 1.0f);
}
