// The GPU set-up the render benchmarks share: the host device on a chosen back end with a view
// that has a depth buffer, the engine's device started on them, an offscreen pass to draw into,
// and the render manager driven by a scene script. Each benchmark owns what it starts and
// shuts the engine's device down when it is done.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "metal/MTLDevice.h"

namespace host
{
class MTKView;
} // namespace host

class HMetalCommandBuffer;
class HMetalRenderEncoder;
class HMetalRenderPass;

struct BenchDevice
{
    std::shared_ptr<host::MTLDevice> hostDevice;
    std::shared_ptr<host::MTKView> view;
};

// The host device on `backend`, a width x height view with a 32-bit float depth buffer, and the
// engine's device initialised on both; false where the back end has no device or it fails.
bool StartBenchDevice(BenchDevice* device, host::MTLBackendKind backend, uint32_t width, uint32_t height);

// A pass that clears and keeps a size x size colour target of `colourFormat` and depth-tests
// against a depth target of the same size; null where a target cannot be made.
HMetalRenderPass* CreateBenchPass(const char* label, uint32_t size, uint32_t colourFormat);

// A command buffer and its encoder into a pass.
struct BenchPassFrame
{
    HMetalCommandBuffer* commandBuffer = nullptr;
    HMetalRenderEncoder* encoder = nullptr;
};

BenchPassFrame BeginBenchPassFrame(HMetalRenderPass* pass);
// Ends the encoding, commits and waits for the GPU, then hands both back to the device.
void FinishBenchPassFrame(const BenchPassFrame& frame);

// The render manager over the engine's classes and actions at width x height, running
// `script` (its functions bound to no effect), with one camera that sees every layer named.
struct BenchRenderer : BenchDevice
{
    HuxPtr<XMetalRenderManager> manager;
    HuxPtr<SceneScript> script;
    HuxPtr<XCamera> camera;

    // Waits for the GPU, then shuts the manager and the engine's device down.
    ~BenchRenderer();
};

bool StartBenchRenderer(BenchRenderer* renderer, host::MTLBackendKind backend, uint32_t width, uint32_t height,
                        const char* script, std::initializer_list<const char*> functions, const char* cameraLayers);

// One frame, threaded (cull-sort on the pool, drawing on the render thread) or not, and the
// wait for the GPU to finish it.
void RenderBenchFrame(XMetalRenderManager* manager, bool threaded);
