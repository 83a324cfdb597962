// The transparent-effects batch over a frame on the Vulkan back end: sets added (eight textures,
// both blend settings, in a mixed order), then drawn sorted into one pass. Timed: the adds and
// the draw; the particles' vertices (the particle handler's work) are written outside the
// timing, before the frame executes. Counted per frame once warm: allocations inside the timing, draws, and pipeline and
// texture binds (the state changes the sort saves).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchAllocations.h"
#include "BenchGpu.h"
#include "XRender/effects/TransPfxBatch.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
constexpr uint32_t kSize = 256;
constexpr uint32_t kTextures = 8;

struct Gpu : BenchDevice
{
    HMetalDevice* device = nullptr;
    HMetalTexture* textures[kTextures] = {};
    HMetalRenderPass* pass = nullptr;
};

bool StartGpu(Gpu* gpu, host::MTLBackendKind backend)
{
    if (!StartBenchDevice(gpu, backend, kSize, kSize))
        return false;
    gpu->device = HMetalDevice::GetInstance();
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 16;
    for (HMetalTexture*& texture : gpu->textures)
        texture = gpu->device->CreateTexture(nullptr, desc);
    gpu->pass = CreateBenchPass("Effects", kSize, desc.pixelFormat);
    return gpu->pass != nullptr && TransPfxBatch::GetInstance()->CreateResources() == 0;
}

// Small quads spread over the target, drawn over and over.
void WriteParticles(const TransPfxEntry& entry, uint32_t particles, uint32_t seed)
{
    auto* vertices = static_cast<TransPfxVertex*>(entry.vertexData);
    for (uint32_t p = 0; p < particles; ++p)
    {
        const float x = float((p * 37 + seed * 11) % 200) / 100.0f - 1.0f;
        const float y = float((p * 53 + seed * 7) % 200) / 100.0f - 1.0f;
        const float corners[4][2] = {{x + 0.02f, y + 0.02f}, {x, y + 0.02f}, {x, y}, {x + 0.02f, y}};
        for (uint32_t v = 0; v < 4; ++v)
            vertices[p * 4 + v] = TransPfxVertex{{corners[v][0], corners[v][1], 0.5f, 1.0f},
                                                 {float(v & 1), float(v >> 1)},
                                                 {1.0f, 0.8f, 0.4f, 0.25f}};
    }
}

uint64_t CountCalls(const std::string& log, const std::string& call)
{
    uint64_t count = 0;
    for (size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + call.size()))
        ++count;
    return count;
}

// range(0) sets a frame of range(1) particles each.
void BM_TransPfxFrame(benchmark::State& state)
{
    Gpu gpu;
    if (!StartGpu(&gpu, host::MTLBackendKind::Vulkan))
    {
        state.SkipWithError("no Vulkan device");
        return;
    }
    TransPfxBatch* batch = TransPfxBatch::GetInstance();
    const XMatrix4f identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const uint32_t sets = static_cast<uint32_t>(state.range(0));
    const uint32_t particles = static_cast<uint32_t>(state.range(1));
    uint64_t frames = 0, allocations = 0, addAllocations = 0, draws = 0, refused = 0;
    bool warm = false;
    for (auto _ : state)
    {
        state.PauseTiming();
        const BenchPassFrame frame = BeginBenchPassFrame(gpu.pass);
        HMetalRenderEncoder* encoder = frame.encoder;
        const uint64_t refusedBefore = batch->GetRefusals().vertexRoom + batch->GetRefusals().entriesFull;
        const uint64_t start = g_allocations.load();
        state.ResumeTiming();
        // Textures and blend settings arrive mixed, as the bins' order leaves them.
        for (uint32_t s = 0; s < sets; ++s)
            batch->AddEntry(particles, (s / 3) % 2, identity, gpu.textures[(s * 5) % kTextures]);
        const uint64_t added = g_allocations.load();
        batch->DrawTransparentEffects(encoder);
        state.PauseTiming();
        const uint64_t end = g_allocations.load();
        // The back end reads the vertices when the frame executes, so they may follow the draw.
        for (uint32_t e = 0; e < batch->GetCount(); ++e)
            if (batch->GetEntry(e).vertexData != nullptr)
                WriteParticles(batch->GetEntry(e), particles, e);
        draws += encoder->GetMTLEncoder()->GetDrawCount();
        FinishBenchPassFrame(frame);
        batch->Reset();
        if (warm)
        {
            allocations += end - start;
            addAllocations += added - start;
            refused += batch->GetRefusals().vertexRoom + batch->GetRefusals().entriesFull - refusedBefore;
            ++frames;
        }
        warm = true;
        state.ResumeTiming();
    }
    const double n = frames != 0 ? static_cast<double>(frames) : 1.0;
    // The draw's allocations are the back end's command recording.
    state.counters["allocs/frame"] = static_cast<double>(allocations) / n;
    state.counters["add allocs/frame"] = static_cast<double>(addAllocations) / n;
    state.counters["draws/frame"] = static_cast<double>(draws) / (n + 1.0);
    state.counters["refused/frame"] = static_cast<double>(refused) / n;
    state.counters["particles/frame"] = double(sets) * double(particles);
    gpu.device->Shutdown();
}

// The binds one sorted frame makes, against one bind per set unsorted.
void BM_TransPfxStateChanges(benchmark::State& state)
{
    Gpu gpu;
    if (!StartGpu(&gpu, host::MTLBackendKind::Recording))
    {
        state.SkipWithError("no recording device");
        return;
    }
    TransPfxBatch* batch = TransPfxBatch::GetInstance();
    const XMatrix4f identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    const uint32_t sets = static_cast<uint32_t>(state.range(0));
    uint64_t pipelines = 0, textures = 0;
    for (auto _ : state)
    {
        const BenchPassFrame frame = BeginBenchPassFrame(gpu.pass);
        HMetalRenderEncoder* encoder = frame.encoder;
        for (uint32_t s = 0; s < sets; ++s)
            batch->AddEntry(10, (s / 3) % 2, identity, gpu.textures[(s * 5) % kTextures]);
        batch->DrawTransparentEffects(encoder);
        encoder->GetMTLEncoder()->endEncoding();
        gpu.hostDevice->ClearRecordingLog();
        frame.commandBuffer->GetMTLCommandBuffer()->commit();
        const std::string log = gpu.hostDevice->GetRecordingLog();
        pipelines = CountCalls(log, "setRenderPipelineState");
        textures = CountCalls(log, "setFragmentTexture");
        gpu.device->ReleaseTexture(encoder);
        gpu.device->ReleaseTexture(frame.commandBuffer);
        batch->Reset();
    }
    state.counters["sets"] = sets;
    state.counters["pipeline binds"] = static_cast<double>(pipelines);
    state.counters["texture binds"] = static_cast<double>(textures);
    gpu.device->Shutdown();
}
} // namespace

BENCHMARK(BM_TransPfxFrame)
    ->Args({64, 100})
    ->Args({511, 97})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK(BM_TransPfxStateChanges)->Arg(64)->Arg(511)->Unit(benchmark::kMicrosecond)->Iterations(5);
