/*
 * Brings up the engine's Metal device for benchmarks, either bare with an offscreen pass or with a
 * render manager driven by a scene script. StartBenchRenderer builds on StartBenchDevice and adds
 * manager, script and camera; the BenchRenderer destructor undoes this in reverse dependency
 * order. The engine's device is one shared instance, so starting a renderer shuts down whatever
 * was running on it before. Both ways of drawing a frame block until the GPU has finished, so its
 * work falls inside the measured time.
 */
#include "BenchGpu.h"

#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// Reports success and leaves the output value untouched, so a script can call its functions
// without the game code behind them.
HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}
} // namespace

bool StartBenchDevice(BenchDevice* device, host::MTLBackendKind backend, uint32_t width, uint32_t height)
{
    host::MTLDeviceOptions options;
    options.backend = backend;
    device->hostDevice = host::MTLCreateDevice(options);
    if (!device->hostDevice)
        return false;
    device->view = std::make_shared<host::MTKView>();
    device->view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    device->view->setDrawableSize(host::CGSize{static_cast<double>(width), static_cast<double>(height)});
    // The engine's device gets the view as a plain pointer, so the BenchDevice has to outlive its
    // use. An Initialise result of 0 means success.
    return HMetalDevice::GetInstance()->Initialise(device->view.get(), device->hostDevice) == 0;
}

HMetalRenderPass* CreateBenchPass(const char* label, uint32_t size, uint32_t colourFormat)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    TextureDesc desc;
    desc.pixelFormat = colourFormat;
    desc.width = desc.height = size;
    desc.usage = host::MTLTextureUsageShaderRead | host::MTLTextureUsageRenderTarget;
    HMetalTexture* target = device->CreateTexture(nullptr, desc);
    // The same description is reused for the depth target, which keeps the size equal to the
    // colour target's. Only format and usage change, and shader reads are no longer asked for.
    desc.pixelFormat = 103;
    desc.usage = host::MTLTextureUsageRenderTarget;
    HMetalTexture* depth = device->CreateTexture(nullptr, desc);
    if (target == nullptr || depth == nullptr)
        return nullptr;
    HMetalRenderPass* pass = device->CreateRenderPass(label);
    host::MTLRenderPassDescriptor& descriptor = pass->GetDescriptor();
    descriptor.colorAttachments[0].texture = target->GetMTLTexture();
    descriptor.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    descriptor.colorAttachments[0].storeAction = host::MTLStoreActionStore;
    descriptor.depthAttachment.texture = depth->GetMTLTexture();
    pass->SetColourAttachmentCount(1);
    return pass;
}

// Each frame begun here must go through FinishBenchPassFrame, which ends the encoder and returns
// both objects.
BenchPassFrame BeginBenchPassFrame(HMetalRenderPass* pass)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    BenchPassFrame frame;
    frame.commandBuffer = device->CreateCommandBuffer(false);
    frame.encoder = device->CreateRenderEncoder(frame.commandBuffer, pass);
    return frame;
}

void FinishBenchPassFrame(const BenchPassFrame& frame)
{
    // Metal wants the encoder ended before its command buffer is committed. The wait comes before
    // the release so that neither object is handed back while the GPU still works on it.
    frame.encoder->GetMTLEncoder()->endEncoding();
    frame.commandBuffer->GetMTLCommandBuffer()->commit();
    frame.commandBuffer->GetMTLCommandBuffer()->waitUntilCompleted();
    HMetalDevice::GetInstance()->ReleaseTexture(frame.encoder);
    HMetalDevice::GetInstance()->ReleaseTexture(frame.commandBuffer);
}

BenchRenderer::~BenchRenderer()
{
    // The manager is null when start-up failed early, but the engine's device is shut down either
    // way. The manager goes before the script and camera it was given. The host device and view
    // belong to the base and are destroyed only after this body has run.
    if (manager)
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle();
        manager->Shutdown();
    }
    manager.Reset();
    script.Reset();
    camera.Reset();
    HMetalDevice::GetInstance()->Shutdown();
}

bool StartBenchRenderer(BenchRenderer* renderer, host::MTLBackendKind backend, uint32_t width, uint32_t height,
                        const char* script, std::initializer_list<const char*> functions, const char* cameraLayers)
{
    XSLinkClasses(nullptr, 0);
    XSLinkActions(nullptr, 0);
    HuxRunStartupPasses();
    // A run may start the engine's device more than once.
    HMetalDevice::GetInstance()->Shutdown();
    if (!StartBenchDevice(renderer, backend, width, height))
        return false;
    renderer->manager =
        static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(XMetalRenderManager::Create()));
    DisplayModeRecord mode;
    mode.Width = width;
    mode.Height = height;
    renderer->manager->SetPendingDisplayMode(mode);
    const HuxRenderSettings settings = {80, 1500, 0};
    renderer->manager->Initialise(&settings, nullptr, nullptr);
    renderer->manager->GetCullSortAction()->SetBinCount(161);
    // The functions are registered before the text is parsed, and the manager receives the script
    // only if parsing succeeded. After a false return the destructor cleans up what was made so
    // far.
    renderer->script = HuxPtr<SceneScript>(new SceneScript(width, height));
    for (const char* name : functions)
        renderer->script->RegisterFunction(&NoEffect, name);
    if (FAILED(renderer->script->Parse(script)))
        return false;
    renderer->manager->SetSceneScript(renderer->script.Get());

    HuxPtr<IXCamera> camera;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid());
    renderer->camera = static_cast<XCamera*>(camera.Get());
    renderer->camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    renderer->manager->SetLayerCamera(cameraLayers, renderer->camera.Get());
    return true;
}

// The time step is a fixed 1/60 second on both paths, however long the frame takes, so runs
// advance by equal steps.
void RenderBenchFrame(XMetalRenderManager* manager, bool threaded)
{
    if (threaded)
        manager->RenderFrame(-1, -1, 1.0f / 60.0f);
    else
        manager->RenderLayers(-1, -1, 1.0f / 60.0f);
    HMetalDevice::GetInstance()->WaitUntilGpuIdle();
}
