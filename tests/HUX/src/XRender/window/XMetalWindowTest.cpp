/*
 * Drives a Metal window from the creation of its display to the presented frame. Windows and
 * screens are made through their class records, as interfaces, and register their displays with
 * the one display manager, which the fixture empties around each test. Most tests use a recording
 * device and check ids, frame numbers, error text or the calls recorded. One test runs on the
 * Vulkan fixture instead and reads a pixel back. Work is committed first, then presented, and
 * results that depend on the GPU are read only after it is idle.
 */
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XBase/HuxPtr.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/window/XMetalScreen.h"
#include "XRender/window/XMetalWindow.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"

using namespace MetalDeviceTest;

namespace
{
// Makes an instance from a class record and asks it for the interface. The answer is null when the
// class makes no instance or the instance does not offer that interface, so callers can test the
// pointer.
template <class Interface> HuxPtr<Interface> MakeByClass(HuxClass* record, const IID* iid)
{
    HuxPtr<Interface> typed;
    Interface* answer = nullptr;
    IXUnknown* made = record->CreateInstance();
    if (made != nullptr && SUCCEEDED(made->QueryInterface(iid, reinterpret_cast<void**>(&answer))))
        typed.Attach(answer);
    return typed;
}

HuxPtr<IXMetalWindow> NewWindow()
{
    return MakeByClass<IXMetalWindow>(XMetalWindow::GetStaticClass(), &IID_IXMetalWindow);
}

HuxPtr<IXScreen> NewScreen()
{
    return MakeByClass<IXScreen>(XMetalScreen::GetStaticClass(), &IID_IXScreen);
}

// Wraps a device fixture so that the display manager is empty before the device is set up and
// again after it is torn down. The manager is shared by the whole process; displays left over from
// one test would shift the ids the next one expects, such as 1 for the first window.
template <class Base> class WindowTest : public Base
{
protected:
    void SetUp() override
    {
        XDisplayManager::GetInstance()->Reset();
        Base::SetUp();
    }
    void TearDown() override
    {
        Base::TearDown();
        XDisplayManager::GetInstance()->Reset();
    }
};

using XMetalWindowTest = WindowTest<RecordingDeviceTest>;
using XMetalWindowFrameTest = WindowTest<VulkanDeviceTest>;
} // namespace

TEST_F(XMetalWindowTest, TheFirstWindowsDisplayIsOneAndALaterWindowGetsTheNext)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    HuxPtr<IXScreen> screen = NewScreen();
    ASSERT_TRUE(window);
    EXPECT_EQ(screen->ReleaseWindowMode(2), E_NOTIMPL);
    ASSERT_EQ(window->CreateDisplay(screen.Get(), view.get()), S_OK);
    EXPECT_EQ(window->GetDisplayId(), 1u);
    EXPECT_EQ(window->GetScreen(), screen.Get());
    XDisplayBase* display = XDisplayManager::GetInstance()->FindByName("");
    ASSERT_NE(display, nullptr);
    EXPECT_STREQ(display->GetName(), "HuxManualDisplay");
    EXPECT_TRUE(display->OwnsDevice());
    EXPECT_NE(display->GetFlags() & XDisplayBase::kFlag_Initialised, 0);

    // Again: only the screen and the view are replaced.
    HuxPtr<IXScreen> other = NewScreen();
    // A second call on the same window keeps its display: the id stays 1 and the manager still
    // counts one display in use. The null view is accepted.
    ASSERT_EQ(window->CreateDisplay(other.Get(), nullptr), S_OK);
    EXPECT_EQ(window->GetDisplayId(), 1u);
    EXPECT_EQ(window->GetScreen(), other.Get());
    EXPECT_EQ(XDisplayManager::GetInstance()->GetUsedCount(), 1u);

    // A new window does not share the display of the first, even with the same screen and view; it
    // registers its own and gets id 2.
    HuxPtr<IXMetalWindow> later = NewWindow();
    ASSERT_EQ(later->CreateDisplay(screen.Get(), view.get()), S_OK);
    EXPECT_EQ(later->GetDisplayId(), 2u);
}

TEST_F(XMetalWindowTest, AWindowWhoseDisplayCannotBeRegisteredIsReset)
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    // 99 displays use up the ids the manager can give out. They all carry the same name, so a
    // repeated name is no reason for it to refuse one.
    for (int i = 0; i < 99; ++i)
    {
        XMetalDisplay* display = new XMetalDisplay;
        display->Reset();
        ASSERT_NE(displays->Create(display, "Filler", nullptr), 0u);
    }
    // Opened after the fillers are registered, so the text it holds comes from the window's own
    // attempt.
    SceneScriptTest::RenderLogCapture log;
    HuxPtr<IXMetalWindow> window = NewWindow();
    HuxPtr<IXScreen> screen = NewScreen();
    EXPECT_EQ(window->CreateDisplay(screen.Get(), view.get()), E_FAIL);
    // A failed creation leaves nothing half set: the id is 0 again, and both the screen and the
    // view that were passed in are gone from the window.
    EXPECT_EQ(window->GetDisplayId(), 0u);
    EXPECT_EQ(window->GetScreen(), nullptr);
    EXPECT_EQ(static_cast<XMetalWindow*>(window.Get())->GetNativeView(), nullptr);
    EXPECT_NE(log.Errors().find("ID List is Full"), std::string::npos) << log.Errors();
}

TEST_F(XMetalWindowTest, PresentingForAnUnknownDisplayIsReportedAndPresentsNothing)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    // The id is set directly, without CreateDisplay, so the manager has no display under 42.
    window->SetDisplayId(42);
    SceneScriptTest::RenderLogCapture log;
    const uint32_t frame = device->GetFrameNumber();
    // Present answers S_OK even though the display is not found. The failure shows only in the
    // error log and in the frame number, which does not move.
    EXPECT_EQ(window->Present(), S_OK);
    EXPECT_EQ(device->GetFrameNumber(), frame);
    EXPECT_NE(log.Errors().find("XDisplayManager::Get --> Cannot GET display using ID [42]"),
              std::string::npos)
        << log.Errors();
}

TEST_F(XMetalWindowTest, TwoFramesLeaveOnePresentCommandBuffer)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    ASSERT_EQ(window->CreateDisplay(NewScreen().Get(), view.get()), S_OK);
    const uint32_t frame = device->GetFrameNumber();
    window->Present();
    window->Present();
    EXPECT_EQ(device->GetFrameNumber(), frame + 2);
    // Both presents advance the frame number, yet the list holds a single command buffer, the one
    // the display class hands out as its present buffer.
    ASSERT_EQ(device->GetListCount(true), 1u);
    HMetalCommandBuffer* present = XMetalDisplay::GetPresentCommandBuffer();
    EXPECT_EQ(device->GetListEntry(true, 0), present);
    EXPECT_TRUE(present->IsTracked());
    EXPECT_TRUE(present->IsHandlerInstalled());
    EXPECT_EQ(present->GetView(), view.get());
    // The presented count is read only after the wait, when the work of both frames has completed.
    EXPECT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(view->GetPresentedCount(), 2u);
}

TEST_F(XMetalWindowTest, BeginFrameBeforeTheDeviceIsInitialisedChangesNothing)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    ASSERT_EQ(window->CreateDisplay(NewScreen().Get(), view.get()), S_OK);
    // The display was created while the device was up; shutting the device down afterwards leaves
    // a window whose Present finds no device ready. It must then neither count a frame nor make a
    // present command buffer.
    device->Shutdown();
    const uint32_t frame = device->GetFrameNumber();
    window->Present();
    EXPECT_EQ(device->GetFrameNumber(), frame);
    EXPECT_EQ(XMetalDisplay::GetPresentCommandBuffer(), nullptr);
}

TEST_F(XMetalWindowFrameTest, AClearedDrawableReachesTheScreenAsTheClearColour)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    ASSERT_EQ(window->CreateDisplay(NewScreen().Get(), view.get()), S_OK);

    // The test's own pass clears the drawable; the window's present only presents it.
    HMetalRenderPass* pass = device->CreateRenderPass("Clear");
    // Binding puts the window's drawable into colour attachment 0 of the pass, which is where the
    // texture read back further down comes from.
    ASSERT_EQ(device->BindDrawable(pass), 0);
    // Held by reference, so the settings below change the pass itself. They must be in place
    // before the encoder is made from it.
    host::MTLRenderPassColorAttachmentDescriptor& colour = pass->GetDescriptor().colorAttachments[0];
    colour.loadAction = host::MTLLoadActionClear;
    colour.storeAction = host::MTLStoreActionStore;
    colour.clearColor = host::MTLClearColorMake(1.0, 0.5, 0.0, 1.0);
    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(false);
    HMetalRenderEncoder* encoder = device->CreateRenderEncoder(commandBuffer, pass);
    ASSERT_NE(encoder, nullptr);
    // No draw is needed: the clear happens as the pass loads its attachment, and the store action
    // keeps the result. Encoding has to end before the command buffer is committed.
    encoder->GetMTLEncoder()->endEncoding();
    commandBuffer->GetMTLCommandBuffer()->commit();
    window->Present();
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));

    const std::shared_ptr<host::MTLTexture>& drawable = colour.texture;
    ASSERT_TRUE(drawable);
    uint8_t bgra[4] = {};
    // Reads one pixel at x 10, y 50; a row of that region is 4 bytes.
    drawable->getBytes(bgra, 4, host::MTLRegionMake2D(10, 50, 1, 1), 0);
    EXPECT_EQ(bgra[0], 0);
    // The bytes come in the order blue, green, red, alpha. Green 0.5 is 127.5 of 255 and may round
    // either way, hence the tolerance of 1.
    EXPECT_NEAR(bgra[1], 128, 1);
    EXPECT_EQ(bgra[2], 255);
    EXPECT_EQ(bgra[3], 255);
    EXPECT_EQ(view->GetPresentedCount(), 1u);
}

TEST_F(XMetalWindowTest, OneFrameThroughTheWrappersRecordsItsCalls)
{
    HuxPtr<IXMetalWindow> window = NewWindow();
    ASSERT_EQ(window->CreateDisplay(NewScreen().Get(), view.get()), S_OK);
    // Clears what creating the device and the window recorded, so the golden file starts with the
    // frame's own resources.
    hostDevice->ClearRecordingLog();

    // What a textured quad of the UI needs.
    TextureDesc textureDesc;
    textureDesc.pixelFormat = 29;
    textureDesc.width = textureDesc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, textureDesc);
    texture->SetSamplerState(device->CreateSamplerState(SamplerKey()));
    // Four vertices of five floats, a position of three and a texture coordinate of two. That
    // makes 20 bytes a vertex, which the attribute offsets 0 and 12 and the stride of 20 below
    // must match.
    const float quad[] = {-1, -1, 0, 0, 1, 1, -1, 0, 1, 1, 1, 1, 0, 1, 0, -1, 1, 0, 0, 0};
    HMetalBuffer* vertices = device->CreateBufferWithBytes(nullptr, quad, sizeof(quad));
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    HMetalBuffer* uniforms = device->CreateBufferWithBytes(nullptr, identity.data(), 64);
    // The device's shared quad indices; the draw below takes the first six, two triangles over the
    // four vertices.
    HMetalBuffer* quads = device->GetQuadIndexBuffer();

    HMetalRenderPass* pass = device->CreateRenderPass("Scene");
    ASSERT_EQ(device->BindDrawable(pass), 0);
    pass->GetDescriptor().colorAttachments[0].loadAction = host::MTLLoadActionClear;
    pass->GetDescriptor().colorAttachments[0].clearColor = host::MTLClearColorMake(0, 0, 0.5, 1);
    pass->GetDescriptor().depthAttachment.loadAction = host::MTLLoadActionClear;
    pass->SetColourAttachmentCount(1);
    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(false);
    HMetalRenderEncoder* encoder = device->CreateRenderEncoder(commandBuffer, pass);
    ASSERT_NE(encoder, nullptr);
    encoder->SetViewport(0, 0, 64, 64, 0, 1);
    encoder->SetScissorRect({0, 0, 100, 100});
    // A reference into the encoder's state, not a copy. The assignment that follows replaces the
    // whole key, so the label, the attributes and the rest have to be set after it.
    PipelineKey& key = encoder->GetState().pipelineKey;
    key = ShaderKey(device->GetFunction("Root.UI.UI_Trans_Emis.Vert_vs"),
                    device->GetFunction("Root.UI.UI_Trans_Emis.Frag_fs"));
    ASSERT_TRUE(key.SetLabel("UI_Trans_Emis"));
    key.attributeCount = 2;
    key.attributes[0] = {0, 0, 0, 30};
    key.attributes[1] = {1, 12, 0, 29};
    key.layoutCount = 1;
    key.layouts[0] = {0, 20, 1, 1};
    key.renderPass = pass;
    key.formatsFromPass = 1;
    key.colourAttachments[0] = {0, 0, 4, 4, 5, 5, 1};
    // Applies the finished key to the encoder. The buffers, texture and sampler after it are set
    // straight on the Metal encoder, and all of this must come before the draw.
    encoder->ApplyStates();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    metal->setVertexBuffer(vertices->GetMTLBuffer(), 0, 0);
    metal->setVertexBuffer(uniforms->GetMTLBuffer(), 0, 1);
    metal->setFragmentTexture(texture->GetMTLTexture(), 0);
    metal->setFragmentSamplerState(texture->GetSamplerState()->GetMTLSamplerState(), 0);
    metal->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 6, host::MTLIndexTypeUInt16,
                                 quads->GetMTLBuffer(), 0);
    metal->endEncoding();
    // Metal takes completion handlers only before the commit, so this line cannot move below the
    // next one.
    commandBuffer->InstallCompletionHandler();
    commandBuffer->GetMTLCommandBuffer()->commit();
    window->Present();
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    // The golden file fixes the order of the calls as well as their arguments, so reordering the
    // setup above changes the result too.
    ExpectGolden(hostDevice->GetRecordingLog(), "window/data/one_frame.txt");
}
