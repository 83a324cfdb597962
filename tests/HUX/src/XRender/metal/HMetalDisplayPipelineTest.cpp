// Pipelines of a pass that draws into the display take their formats from its drawable. A frame
// whose drawable does not come (the view has none to give) builds and keeps no pipeline, so the
// next frame, which has its drawable, draws; and a pipeline is only handed to a pass while the
// pass has the formats it was built for.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLTexture.h"

using namespace MetalDeviceTest;

namespace
{
const char* const kScreen = R"(
Define Pass 'Screen' Using Canvas None Opaque Clear Colour(0,0,64,255) Clear Depth
{
    'Sprites'
}
)";

// Pipelines the log says were built without a colour attachment.
size_t ColourlessPipelines(const std::string& log)
{
    size_t n = 0;
    for (size_t at = log.find("newRenderPipelineStateWithDescriptor"); at != std::string::npos;
         at = log.find("newRenderPipelineStateWithDescriptor", at + 1))
    {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        n += line.find(" colour0=") == std::string::npos ? 1 : 0;
    }
    return n;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

using HMetalDisplayPipeline = RecordingDeviceTest;
} // namespace

TEST_F(HMetalDisplayPipeline, AFrameWithoutItsDrawableLeavesNoPipelineThatStopsTheNextFromDrawing)
{
    FrameTest::FrameRig rig(kScreen);
    rig.UseCamera("Screen:Sprites");
    rig.AddQuads("Screen:Sprites", {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 0, 0, 255}}});

    // The view has no drawable to give for one frame.
    const host::MTLPixelFormat colour = view->colorPixelFormat();
    view->setColorPixelFormat(host::MTLPixelFormatInvalid);
    {
        SceneScriptTest::RenderLogCapture errors;
        EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        EXPECT_NE(errors.Errors().find("without colour attachment 0; nothing is built"), std::string::npos)
            << errors.Errors();
    }
    EXPECT_EQ(ColourlessPipelines(hostDevice->GetRecordingLog()), 0u) << hostDevice->GetRecordingLog();

    view->setColorPixelFormat(colour);
    hostDevice->ClearRecordingLog();
    SystemLogCapture log;
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    const std::string calls = hostDevice->GetRecordingLog();
    EXPECT_EQ(Count(calls, "newRenderPipelineStateWithDescriptor"), 1u) << calls;
    EXPECT_EQ(Count(calls, " colour0=" + std::to_string(colour)), 1u) << "built for the drawable\n" << calls;
    EXPECT_EQ(Count(calls, "drawIndexedPrimitives"), 1u) << calls;
    EXPECT_EQ(log.Count("draws nothing"), 0u) << log.Text();
}

TEST_F(HMetalDisplayPipeline, APassThatChangesItsFormatsGetsAPipelineOfItsNewFormats)
{
    HMetalRenderPass* pass = device->CreateRenderPass("Screen");
    ASSERT_NE(pass, nullptr);
    PipelineKey key = UiKey(device);
    key.formatsFromPass = 1;
    key.renderPass = pass;

    ASSERT_EQ(device->BindDrawable(pass), 0);
    HMetalRenderPipelineState* first = device->CreateRenderPipelineState(key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMTLRenderPipelineState()->GetDescriptor().colorAttachments[0].pixelFormat,
              view->colorPixelFormat());
    EXPECT_EQ(device->CreateRenderPipelineState(key), first) << "the same formats, the same pipeline";

    // Another drawable format: another pipeline, and the first again when the format comes back.
    const host::MTLPixelFormat colour = view->colorPixelFormat();
    view->setColorPixelFormat(host::MTLPixelFormatRGBA8Unorm);
    ASSERT_EQ(device->BindDrawable(pass), 0);
    HMetalRenderPipelineState* second = device->CreateRenderPipelineState(key);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetMTLRenderPipelineState()->GetDescriptor().colorAttachments[0].pixelFormat,
              host::MTLPixelFormatRGBA8Unorm);
    view->setColorPixelFormat(colour);
    ASSERT_EQ(device->BindDrawable(pass), 0);
    EXPECT_EQ(device->CreateRenderPipelineState(key), first);

    // No drawable: nothing, and nothing kept.
    view->setColorPixelFormat(host::MTLPixelFormatInvalid);
    ASSERT_EQ(device->BindDrawable(pass), 0);
    const uint32_t listed = device->GetListCount(false);
    EXPECT_EQ(device->CreateRenderPipelineState(key), nullptr);
    EXPECT_EQ(device->GetListCount(false), listed);
    view->setColorPixelFormat(colour);
    ASSERT_EQ(device->BindDrawable(pass), 0);
    EXPECT_EQ(device->CreateRenderPipelineState(key), first);
    device->ReleaseTexture(pass);
}
