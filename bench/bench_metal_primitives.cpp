// FlushLayer of the Metal primitive system for 1,500 and 19,999 HUD quads (mixed keys, eight
// textures, a few rotated) into a pass of the Vulkan back end, in one run: the flush alone is
// timed (records are filled, and the frame is committed and waited for, outside the timing).
// Allocations are counted per frame once the layer is warm: those of the flush itself and
// those of the whole frame, which include the back end's command recording.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "BenchAllocations.h"
#include "BenchGpu.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"

namespace
{
constexpr uint32_t kSize = 256;

struct Gpu : BenchDevice
{
    HMetalDevice* device = nullptr;
    HMetalTexture* textures[8] = {};
    HMetalRenderPass* pass = nullptr;
};

bool StartGpu(Gpu* gpu)
{
    if (!StartBenchDevice(gpu, host::MTLBackendKind::Vulkan, kSize, kSize))
        return false;
    gpu->device = HMetalDevice::GetInstance();
    TextureDesc desc;
    desc.pixelFormat = 34;
    desc.width = desc.height = 16;
    for (HMetalTexture*& texture : gpu->textures)
        texture = gpu->device->CreateTexture(nullptr, desc);
    gpu->pass = CreateBenchPass("Bench", kSize, desc.pixelFormat);
    return gpu->pass != nullptr;
}

void FillLayer(XMetalPrimitiveSystem& system, const Gpu& gpu, int64_t count)
{
    const float white[4] = {1, 1, 1, 1};
    for (int64_t i = 0; i < count; ++i)
    {
        XPrimitive* p = system.AddTexturedQuad(0, gpu.textures[i % 8], white, 0, static_cast<float>(i % 200) - 100.0f,
                                               static_cast<float>(i % 150) - 75.0f, 0.0f, 8.0f, 8.0f,
                                               i % 17 == 0 ? 30.0f : 0.0f);
        if (p != nullptr)
            p->key = static_cast<int32_t>(i % 5);
    }
}

void BM_MetalFlushLayer(benchmark::State& state)
{
    Gpu gpu;
    if (!StartGpu(&gpu))
    {
        state.SkipWithError("no Vulkan device");
        return;
    }
    {
        XMetalPrimitiveSystem system;
        system.Initialise(2, 19999, 0);
        const XMatrix4f matrix = {{{2.0f / kSize, 0, 0, 0}, {0, 2.0f / kSize, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        uint64_t frames = 0;
        uint64_t flushAllocations = 0;
        uint64_t frameAllocations = 0;
        bool warm = false;
        for (auto _ : state)
        {
            state.PauseTiming();
            const uint64_t frameStart = g_allocations.load();
            system.BeginFrame(frames, 1.0f / 60.0f);
            FillLayer(system, gpu, state.range(0));
            const BenchPassFrame frame = BeginBenchPassFrame(gpu.pass);
            const uint64_t flushStart = g_allocations.load();
            state.ResumeTiming();
            system.FlushLayer(0, matrix, frame.encoder);
            state.PauseTiming();
            const uint64_t flushEnd = g_allocations.load();
            FinishBenchPassFrame(frame);
            if (warm)
            {
                flushAllocations += flushEnd - flushStart;
                frameAllocations += g_allocations.load() - frameStart;
                ++frames;
            }
            warm = true;
            state.ResumeTiming();
        }
        const double n = frames != 0 ? static_cast<double>(frames) : 1.0;
        state.counters["flush allocs/frame"] = static_cast<double>(flushAllocations) / n;
        state.counters["frame allocs/frame"] = static_cast<double>(frameAllocations) / n;
        state.counters["draws"] = static_cast<double>(system.GetDrawCallCount()) / (n + 1.0);
    }
    gpu.device->Shutdown();
}
} // namespace

BENCHMARK(BM_MetalFlushLayer)->Arg(1500)->Arg(19999)->Unit(benchmark::kMicrosecond)->Iterations(60);
