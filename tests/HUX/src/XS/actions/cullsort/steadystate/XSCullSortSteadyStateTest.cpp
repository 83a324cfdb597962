// Both cull-sort actions in steady state allocate nothing: frames of the render manager's
// single-threaded path (bins per layer, lights, one display list per layer) and of its threaded
// path (one action per layer on the pool) over a scene with every kind of node the walks
// handle; after the first frame, the next nine make no allocation at all.
#include <gtest/gtest.h>

#include <memory>

#include "XBase/XString.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/lights/XPsLight.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"
#include "HUX/src/XS/actions/cullsort/steadystate/AllocationCounter.h"
#include "HUX/src/XT/PoolWarmUp.h"

namespace
{
using namespace XSTest;

class ActiveEffect final : public XPfxEffectBase
{
public:
    static HuxPtr<ActiveEffect> Create()
    {
        HuxClass::Initialise(XPfxEffectBase::GetStaticClass());
        return HuxPtr<ActiveEffect>(new ActiveEffect());
    }
    uint32_t IsEffectActive() override { return 1; }

private:
    ActiveEffect() { AttachToClass(XPfxEffectBase::GetStaticClass()); }
};

int CountSubmission(void* user, XPsShape*, const XDrawPlacement&)
{
    ++*static_cast<uint32_t*>(user);
    return 1;
}

class LayerTask final : public XTTask
{
public:
    LayerTask(XContainer* root, IXCamera* camera) : m_root(root), m_action(NewThreadedCullSort())
    {
        AsThreaded(m_action)->SetSubmission(&CountSubmission, &submitted);
        m_action->SetBinPairCamera(0, 1, camera);
    }
    int Run() override
    {
        m_action->SetUpdateStamp(stamp);
        m_action->Apply(m_root);
        return 0;
    }
    uint32_t submitted = 0;
    uint32_t stamp = 0;

private:
    XContainer* m_root;
    HuxPtr<IXCullSortAction> m_action;
};

// Each layer gets a light, an emitter, a particle effect, a light scope and detail ranges on
// top of its groups, shapes and skin.
void AddEveryKind(XGroup* root)
{
    HuxPtr<XPsLight> light = Make<XPsLight>();
    light->m_name = "Key";
    HuxPtr<XPfxEmitterBase> emitter = Make<XPfxEmitterBase>();
    Append(emitter.Get(), &XPfxEmitterBase::m_children, PsShape("spark", Shader(1)));
    HuxPtr<ActiveEffect> effect = ActiveEffect::Create();
    HuxPtr<XPsShaderInstance> smoke = Shader(1), fire = Shader(1);
    AddChildren(effect, {PsShape("smoke", smoke), PsShape("fire", fire), PsShape("smoke", smoke)});
    HuxPtr<XDetailSwitch> ranges = Make<XDetailSwitch>();
    FillArray<float>(ranges, "Range", {-20, 0});
    AddChildren(root, {light, emitter, Group(Translate(0, 1, 0), {effect}),
                       Group(Make<XLightScope>(), {PsShape("lit", Shader(0))}),
                       Group(ranges, {PsShape("far", Shader(0), {0, 0, -30}), PsShape("near", Shader(0))})});
}

TEST(XSCullSortSteadyState, FramesAfterTheFirstAllocateNothing)
{
    constexpr uint32_t kLayers = 4;
    LayeredScene scene = BuildLayers(kLayers, 20, true);
    for (HuxPtr<XGroup>& root : scene.roots)
        AddEveryKind(root);
    const XString name = "layer";

    HuxPtr<IXCullSortAction> cull = NewCullSort();
    ASSERT_EQ(cull->SetBinCount(2 * kLayers), S_OK);
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(kLayers, -1, 0), 0);
    ASSERT_TRUE(PoolWarmUp::EveryWorker(pool));
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[layer], scene.cameras[layer]));

    uint64_t allocations = 0;
    uint32_t drawn = 0;
    for (uint32_t frame = 1; frame <= 10; ++frame)
    {
        if (frame == 2)
            AllocationCounter::Start();
        // The single-threaded frame.
        cull->ResetBins();
        cull->SetTime(0.1f * static_cast<float>(frame));
        cull->SetUpdateStamp(frame);
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            cull->SetBinSortMode(2 * layer, kBinSortMode_Key);
            cull->SetBinSortMode(2 * layer + 1, kBinSortMode_DepthDescending);
            cull->SetRenderBinTarget(0, 2 * layer);
            cull->SetRenderBinTarget(1, 2 * layer + 1);
            cull->SetName(name);
            cull->Apply(scene.roots[layer]);
        }
        drawn = cull->GetLights()->GetCount();
        // A flush with nothing enabled empties the list, which must keep its room.
        cull->DisableAllBins();
        EXPECT_EQ(cull->SortAndBuildDisplayList()->m_children.GetCount(), 0u);
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            cull->DisableAllBins();
            cull->SetBinPairCamera(2 * layer, 2 * layer + 1, scene.cameras[layer]);
            cull->EnableBinPair(2 * layer, 2 * layer + 1, 1);
            XDisplayList* list = cull->SortAndBuildDisplayList();
            list->AddRef();
            drawn += list->m_children.GetCount();
            list->Release();
        }
        // The threaded frame.
        for (const auto& task : tasks)
        {
            task->stamp = 100 + frame;
            task->submitted = 0;
            pool.AddTask(task.get());
        }
        pool.Kick();
        pool.Wait();
    }
    allocations = AllocationCounter::Stop();
    EXPECT_EQ(allocations, 0u);
    // The frames did draw: lights were met, lists were written, shapes were handed on.
    EXPECT_GT(drawn, kLayers * 100u);
    EXPECT_EQ(cull->GetLights()->GetCount(), kLayers);
    for (const auto& task : tasks)
        EXPECT_GT(task->submitted, 100u);
    EXPECT_EQ(AsCullSort(cull)->GetRefusedDisplayListCount(), 0u);
}
} // namespace
