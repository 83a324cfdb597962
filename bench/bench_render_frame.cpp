// Frames of the render manager at the phone's 2532 x 1170 on the Vulkan back end: the bundle's
// scene script (the game's passes and layers, the game's 80 primitive layers and 1,500
// primitives), 1,500 HUD quads in an interface layer each frame and a layer of 200 shapes
// culled into its bins; the threaded frame against the single-threaded one, in one run. Timed:
// the frame up to its present, the GPU's work included (each frame waits for the last). The
// allocations of a frame are counted once warm.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchAllocations.h"
#include "BenchGpu.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

namespace
{
constexpr uint32_t kWidth = 2532;
constexpr uint32_t kHeight = 1170;
constexpr uint32_t kPrimitives = 1500;
constexpr uint32_t kShapes = 200;
constexpr const char* kHudLayer = "UIPass:PPL_NEWGUI_1";
constexpr const char* kWorldLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";

std::string ReadScript()
{
    std::ifstream file(HUX_BUNDLE_SOURCE_DIR "/CommonData/Scripts/SceneScript_Metal.xss");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The renderer and the HUD's textures.
struct Rig : BenchRenderer
{
    HMetalTexture* textures[8] = {};
};

bool Start(Rig* rig)
{
    if (!StartBenchRenderer(rig, host::MTLBackendKind::Vulkan, kWidth, kHeight, ReadScript().c_str(),
                            {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"}, kWorldLayer))
        return false;
    // The world layer's shapes: programmable shapes of four shaders without geometry, culled
    // and binned each frame (nothing is drawn of them).
    SceneLayer* world = rig->script->FindLayer(kWorldLayer);
    XPsShaderInstance* shaders[4];
    for (XPsShaderInstance*& shader : shaders)
        shader = XSNew<XPsShaderInstance>();
    for (uint32_t i = 0; i < kShapes; ++i)
    {
        XPsShape* shape = XSNew<XPsShape>();
        shape->m_shader = static_cast<IXSerializable*>(shaders[i % 4]);
        shape->m_bounds = {{0.0f, 0.0f, 0.5f}, 0.01f};
        XContainer::AppendToArrayField(world->GetGroup(), XFieldOffsetOf(&XInteriorNode::m_children),
                                       static_cast<IXSerializable*>(shape));
        shape->Release();
    }
    for (XPsShaderInstance* shader : shaders)
        shader->Release();

    TextureDesc desc;
    desc.pixelFormat = 34;
    desc.width = desc.height = 16;
    for (HMetalTexture*& texture : rig->textures)
        texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    return true;
}

void FillHud(Rig* rig)
{
    XPrimitiveSystem* system = rig->manager->GetPrimitiveSystem();
    const uint32_t layer = rig->script->FindLayer(kHudLayer)->GetIndex();
    const float white[4] = {1, 1, 1, 1};
    for (uint32_t i = 0; i < kPrimitives; ++i)
        system->AddTexturedQuad(layer, rig->textures[i % 8], white, 0,
                                static_cast<float>(i % 60) / 60.0f - 0.5f,
                                static_cast<float>(i % 40) / 40.0f - 0.5f, 0.0f, 0.01f, 0.01f, 0.0f);
}

void BM_RenderFrame(benchmark::State& state)
{
    const bool threaded = state.range(0) != 0;
    Rig rig;
    if (!Start(&rig))
    {
        state.SkipWithError("no Vulkan device or no scene script");
        return;
    }
    uint64_t frames = 0;
    uint64_t allocations = 0;
    uint32_t warmUp = 3;
    for (auto _ : state)
    {
        state.PauseTiming();
        FillHud(&rig);
        const uint64_t start = g_allocations.load();
        state.ResumeTiming();
        RenderBenchFrame(rig.manager.Get(), threaded);
        state.PauseTiming();
        if (warmUp == 0)
        {
            allocations += g_allocations.load() - start;
            ++frames;
        }
        else
        {
            --warmUp;
        }
        state.ResumeTiming();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] =
        frames != 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
} // namespace

BENCHMARK(BM_RenderFrame)
    ->ArgName("threaded")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->UseRealTime();
