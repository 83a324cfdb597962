/*
 * Checks how the Metal device makes, shares, lists and frees its objects, against a host
 * implementation of Metal whose live objects can be counted. States come from keys: an equal key
 * must give back the same wrapper, so most cache checks compare pointers. Wrappers sit in two
 * lists, command buffers in the one chosen by true and the other kinds in the one chosen by false,
 * and a wrapper's id is its place in its list. The fixtures supply the device, the host device
 * beneath it and the view, and Restart brings the device up anew, which makes earlier wrappers
 * stale. The last tests follow command buffers from creation through commit to completion,
 * including waits that run out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"

using namespace MetalDeviceTest;

namespace
{
using HMetalDeviceCaches = RecordingDeviceTest;
using HMetalDeviceLists = RecordingDeviceTest;
using HMetalDeviceGpu = RecordingDeviceTest;

// Counts the Metal objects themselves, not the device's wrappers, so it shows both that a cache
// hit built nothing and that a replaced object was freed.
int64_t Live(const host::MTLDevice& device, host::MTLObjectKind kind)
{
    return device.GetLiveObjectCount(kind);
}
} // namespace

// The device is a singleton that an earlier test may have left running, hence the Shutdown first.
// The failure values differ by kind: null from the makers, -1 for an index, 1 for idle because
// there is nothing to wait for, and 1 from BindDrawable, whose success is 0.
TEST(HMetalDeviceUninitialised, MakesNothingAndAnswersItsFailureValues)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    device->Shutdown();
    ASSERT_FALSE(device->IsInitialised());
    EXPECT_EQ(device->CreateRenderPipelineState(PipelineKey()), nullptr);
    EXPECT_EQ(device->CreateDepthStencilState(DepthStencilKey()), nullptr);
    EXPECT_EQ(device->CreateSamplerState(SamplerKey()), nullptr);
    EXPECT_EQ(device->CreateBuffer(nullptr, 16, 0), nullptr);
    EXPECT_EQ(device->CreateTexture(nullptr, TextureDesc()), nullptr);
    EXPECT_EQ(device->CreateCommandBuffer(true), nullptr);
    EXPECT_EQ(device->GetQuadIndexBuffer(), nullptr);
    EXPECT_EQ(device->FindTextureIndex("WSWater", "_BumpMap"), -1);
    EXPECT_EQ(device->IsGpuIdle(), 1);
    EXPECT_EQ(device->BindDrawable(nullptr), 1) << "no view";
}

TEST_F(HMetalDeviceCaches, EqualKeysGiveTheSameState)
{
    HMetalRenderPipelineState* pipeline = device->CreateRenderPipelineState(UiKey(device));
    ASSERT_NE(pipeline, nullptr);
    EXPECT_TRUE(pipeline->IsValid());
    EXPECT_EQ(device->CreateRenderPipelineState(UiKey(device)), pipeline);
    // The second request must not have built a pipeline that was then thrown away, which comparing
    // the pointers alone would not show.
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::RenderPipelineState), 1);

    DepthStencilKey depth;
    HMetalDepthStencilState* depthState = device->CreateDepthStencilState(depth);
    ASSERT_NE(depthState, nullptr);
    EXPECT_EQ(device->CreateDepthStencilState(depth), depthState);
    // One differing field is enough to make another key.
    depth.depthWriteEnabled = 0;
    EXPECT_NE(device->CreateDepthStencilState(depth), depthState);
    // The defaults are the key a new encoder starts with.
    const host::MTLDepthStencilDescriptor& d = depthState->GetMTLDepthStencilState()->GetDescriptor();
    EXPECT_EQ(d.depthCompareFunction, host::MTLCompareFunctionAlways);
    EXPECT_TRUE(d.depthWriteEnabled);
    EXPECT_EQ(d.frontFaceStencil.depthStencilPassOperation, host::MTLStencilOperationReplace);
    EXPECT_EQ(d.backFaceStencil.readMask, 0u);

    SamplerKey sampler;
    HMetalSamplerState* samplerState = device->CreateSamplerState(sampler);
    ASSERT_NE(samplerState, nullptr);
    EXPECT_EQ(device->CreateSamplerState(sampler), samplerState);
    // The default is FLT_MAX, as checked below; any finite clamp is a different key even where it
    // would sample alike.
    sampler.lodMaxClamp = 1000.0f;
    EXPECT_NE(device->CreateSamplerState(sampler), samplerState);
    const host::MTLSamplerDescriptor& s = samplerState->GetMTLSamplerState()->GetDescriptor();
    EXPECT_EQ(s.minFilter, host::MTLSamplerMinMagFilterLinear);
    EXPECT_EQ(s.mipFilter, host::MTLSamplerMipFilterNotMipmapped);
    EXPECT_EQ(s.compareFunction, host::MTLCompareFunctionAlways);
    EXPECT_EQ(s.lodMaxClamp, FLT_MAX);
    EXPECT_TRUE(s.normalizedCoordinates);
    EXPECT_TRUE(s.supportArgumentBuffers);
}

TEST_F(HMetalDeviceCaches, AFailedPipelineIsReportedOnceAndNeverHandedOut)
{
    // The host device is told to fail pipelines labelled "Broken". The key is made after the
    // restart, because UiKey takes the device it is made for.
    Restart(host::MTLRecordingFaults{false, {}, {"Broken"}});
    PipelineKey key = UiKey(device);
    ASSERT_TRUE(key.SetLabel("Broken"));
    // Taken once the key exists, so that the difference below comes from the pipeline request
    // alone.
    const uint32_t listed = device->GetListCount(false);
    SystemLogCapture log;
    EXPECT_EQ(device->CreateRenderPipelineState(key), nullptr);
    EXPECT_EQ(log.Count("Failed to create render pipeline state, error injected failure"), 1u) << log.Text();
    EXPECT_EQ(device->GetListCount(false), listed) << "the failed wrapper is not listed";
    // The failure itself is remembered under the key: the second request answers null from the
    // cache, without another build or another log line. Without that, a broken pipeline would be
    // rebuilt and reported at each request.
    EXPECT_EQ(device->CreateRenderPipelineState(key), nullptr);
    EXPECT_EQ(log.Count("Failed to create render pipeline state, error"), 1u)
        << "an equal key is not built again";
    // Labels are not compared: another key is.
    PipelineKey other = UiKey(device);
    // Dropping the label alone would still match the remembered failure, so a compared field has
    // to change as well.
    other.writeMasks[0] = 0x07;
    EXPECT_NE(device->CreateRenderPipelineState(other), nullptr);
}

TEST_F(HMetalDeviceCaches, AKeyValueOutsideItsTableFailsThePipeline)
{
    PipelineKey key = UiKey(device);
    // Format numbers in a key are the engine's own and go through a table to reach Metal's: 29
    // becomes RGBA8Unorm and 34 BGRA8Unorm in the texture test below. A number without an entry
    // must end in a reported failure, not in a pipeline of some other format.
    key.colourFormats[0] = 107;
    SystemLogCapture log;
    EXPECT_EQ(device->CreateRenderPipelineState(key), nullptr);
    EXPECT_NE(log.Text().find("error pixel format 107"), std::string::npos) << log.Text();
}

TEST_F(HMetalDeviceCaches, FullCachesAndListsGrowAndKeepEveryEntry)
{
    // Past the 32 depth-stencil and sampler entries and the 100 pipelines the device starts with.
    std::vector<HMetalDepthStencilState*> depthStates;
    std::vector<HMetalSamplerState*> samplers;
    std::vector<HMetalRenderPipelineState*> pipelines;
    // 120 distinct keys of each kind exceed both starting sizes, 32 and 100. The varied field is
    // arbitrary as long as it is compared; the strides, for example, run from 20 to 496.
    for (uint32_t i = 0; i < 120; ++i)
    {
        DepthStencilKey depth;
        depth.readMask = i;
        depthStates.push_back(device->CreateDepthStencilState(depth));
        SamplerKey sampler;
        sampler.maxAnisotropy = 1 + i;
        samplers.push_back(device->CreateSamplerState(sampler));
        PipelineKey pipeline = UiKey(device);
        pipeline.layouts[0].stride = 20 + 4 * i;
        pipelines.push_back(device->CreateRenderPipelineState(pipeline));
    }
    // A second loop, so that the early entries are looked up after all the growth. Callers hold
    // these pointers, so growing may move the table but not the wrappers it names.
    for (uint32_t i = 0; i < 120; ++i)
    {
        DepthStencilKey depth;
        depth.readMask = i;
        EXPECT_EQ(device->CreateDepthStencilState(depth), depthStates[i]);
        SamplerKey sampler;
        sampler.maxAnisotropy = 1 + i;
        EXPECT_EQ(device->CreateSamplerState(sampler), samplers[i]);
        PipelineKey pipeline = UiKey(device);
        pipeline.layouts[0].stride = 20 + 4 * i;
        ASSERT_NE(pipelines[i], nullptr);
        EXPECT_EQ(device->CreateRenderPipelineState(pipeline), pipelines[i]);
    }
    // Still 120 after 240 requests: the second loop was answered from the cache alone.
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::RenderPipelineState), 120);

    // Past the 128 command buffers of list B.
    std::vector<HMetalCommandBuffer*> buffers;
    // Each new command buffer is appended, so its id is the count before it, 0 to 139.
    for (int32_t i = 0; i < 140; ++i)
    {
        buffers.push_back(device->CreateCommandBuffer(false));
        EXPECT_EQ(buffers.back()->GetId(), i);
    }
    EXPECT_EQ(device->GetListCount(true), 140u);
    // Releasing from the front makes the last entry change place at nearly every step. The loop
    // therefore goes by pointer; ids noted earlier would no longer fit.
    for (HMetalCommandBuffer* buffer : buffers)
        device->ReleaseTexture(buffer);
    EXPECT_EQ(device->GetListCount(true), 0u);
}

TEST_F(HMetalDeviceCaches, BuffersAndTexturesAreMadeAgainInPlace)
{
    HMetalBuffer* buffer = device->CreateBuffer(nullptr, 64, 0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->GetLength(), 64u);
    const int32_t id = buffer->GetId();
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Passing an existing wrapper replaces the Metal buffer inside it. Its address and id stay, so
    // whoever holds the wrapper sees the new contents without being told.
    EXPECT_EQ(device->CreateBufferWithBytes(buffer, bytes, sizeof(bytes)), buffer);
    EXPECT_EQ(buffer->GetId(), id);
    EXPECT_EQ(buffer->GetLength(), 8u);
    EXPECT_EQ(std::memcmp(buffer->GetContents(), bytes, 8), 0);
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::Buffer), 1) << "the old buffer went";
    // A buffer that cannot be made says so instead of offering no bytes as valid.
    EXPECT_EQ(device->CreateBuffer(nullptr, 0, 0), nullptr);
    // With a wrapper passed in, the return value does not tell failure: the same wrapper comes
    // back, now invalid and with null contents. Without one, failure is null. Code that remakes a
    // buffer must check IsValid.
    EXPECT_EQ(device->CreateBuffer(buffer, 0, 0), buffer);
    EXPECT_FALSE(buffer->IsValid());
    EXPECT_EQ(buffer->GetContents(), nullptr);

    // A baseline rather than zero, so that the check at the end concerns just the texture made
    // here.
    const int64_t textures = Live(*hostDevice, host::MTLObjectKind::Texture);
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = 8;
    desc.height = 4;
    desc.mipmapped = 1;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(texture->GetMTLTexture());
    EXPECT_EQ(texture->GetMTLTexture()->pixelFormat(), host::MTLPixelFormatRGBA8Unorm);
    // 8 x 4 halves to 4 x 2, 2 x 1 and 1 x 1, which makes 4 levels with the base.
    EXPECT_EQ(texture->GetMTLTexture()->mipmapLevelCount(), 4u);
    desc.pixelFormat = 34;
    desc.mipmapped = 0;
    EXPECT_EQ(device->CreateTexture(texture, desc), texture);
    EXPECT_EQ(texture->GetMTLTexture()->pixelFormat(), host::MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::Texture), textures + 1) << "the old texture went";
}

TEST_F(HMetalDeviceCaches, TexturesOfNoSizeOrPastTheDevicesLimitAreReportedAsNotMade)
{
    const uint32_t max = hostDevice->GetMaxTextureDimension2D();
    struct Case
    {
        uint32_t width, height;
    };
    // Each side is tried on its own at zero and at one past the limit, since a check of the area
    // or of the width alone would let some of these through.
    for (const Case c : {Case{0, 0}, Case{0, 8}, Case{8, 0}, Case{max + 1, 8}, Case{8, max + 1}})
    {
        TextureDesc desc;
        desc.pixelFormat = 29;
        desc.width = c.width;
        desc.height = c.height;
        // A fresh capture for each case, so that a message from an earlier size cannot satisfy a
        // later one.
        SceneScriptTest::RenderLogCapture errors;
        EXPECT_EQ(device->CreateTexture(nullptr, desc), nullptr) << c.width << " x " << c.height;
        EXPECT_NE(errors.Errors().find("texture of " + std::to_string(c.width) + " x " +
                                       std::to_string(c.height) + " in pixel format 29 was not made"),
                  std::string::npos)
            << errors.Errors();
    }
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::Texture), 0);
}

TEST_F(HMetalDeviceCaches, ASamplerKeyThatIsNotANumberFindsItsOneSampler)
{
    // NaN equals nothing as a value, itself included: compared so, every call would add a sampler.
    for (int field = 0; field < 2; ++field)
    {
        // The loop puts the NaN into the lower clamp first and the upper clamp second; both fields
        // must be compared by their bits.
        SamplerKey key;
        (field == 0 ? key.lodMinClamp : key.lodMaxClamp) = std::numeric_limits<float>::quiet_NaN();
        const int64_t samplers = Live(*hostDevice, host::MTLObjectKind::SamplerState);
        const uint32_t listed = device->GetListCount(false);
        HMetalSamplerState* first = device->CreateSamplerState(key);
        ASSERT_NE(first, nullptr);
        // Unlike a failed pipeline, a failed sampler is handed out and listed: the caller gets a
        // wrapper that is not valid. That one wrapper is what later calls with the same key must
        // find.
        EXPECT_FALSE(first->IsValid()) << "the Metal layer makes no sampler of a clamp that is not a number";
        for (int call = 0; call < 3; ++call)
            EXPECT_EQ(device->CreateSamplerState(key), first);
        // Four requests in all, one new entry.
        EXPECT_EQ(device->GetListCount(false), listed + 1);
        EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::SamplerState), samplers);
    }
    // Bits, not values: -0 and 0 are two keys, each with its sampler.
    SamplerKey zero;
    SamplerKey negativeZero;
    // As values -0.0f == 0.0f, so this would find the first sampler if the clamps were compared as
    // floats.
    negativeZero.lodMinClamp = -0.0f;
    EXPECT_NE(device->CreateSamplerState(zero), device->CreateSamplerState(negativeZero));
}

TEST_F(HMetalDeviceCaches, TheQuadIndexBufferHoldsTwoTrianglesAQuad)
{
    HMetalBuffer* quads = device->GetQuadIndexBuffer();
    ASSERT_NE(quads, nullptr);
    EXPECT_EQ(device->GetQuadIndexBuffer(), quads);
    // 10922 quads x 6 indices x 2 bytes. At 4 vertices a quad that reaches vertex 43687, well
    // within 16 bits; another quad would take the index count from 65532 past 65535.
    ASSERT_EQ(quads->GetLength(), 131064u);
    const uint16_t* indices = static_cast<const uint16_t*>(quads->GetContents());
    // Quad q uses vertices 4q to 4q + 3 in the order 2, 1, 0, 3, 2, 0, so the second quad is the
    // first with 4 added.
    const uint16_t first[12] = {2, 1, 0, 3, 2, 0, 6, 5, 4, 7, 6, 4};
    EXPECT_EQ(std::memcmp(indices, first, sizeof(first)), 0);
    // The last quad is number 10921 and its first vertex is 4 x 10921 = 43684. Its first index is
    // that plus 2, 43686, and its sixth is 43684 itself.
    const uint32_t last = (HMetalDevice::kQuadCount - 1) * 6;
    EXPECT_EQ(indices[last], 43686);
    EXPECT_EQ(indices[last + 5], 43684);
}

TEST_F(HMetalDeviceLists, ReleasingMovesTheLastEntryIntoTheFreedPlace)
{
    // The list may already hold entries, so positions are counted from here: a, b and c take base,
    // base + 1 and base + 2.
    const uint32_t base = device->GetListCount(false);
    HMetalBuffer* a = device->CreateBuffer(nullptr, 16, 0);
    HMetalBuffer* b = device->CreateBuffer(nullptr, 16, 0);
    HMetalBuffer* c = device->CreateBuffer(nullptr, 16, 0);
    ASSERT_EQ(a->GetId(), static_cast<int32_t>(base));
    const int32_t middle = b->GetId();
    // Filling the gap with the last entry keeps the list dense without shifting the rest, but it
    // changes the id of a wrapper the caller did not touch. An id is valid until the next release,
    // a pointer until its own wrapper is released.
    device->ReleaseTexture(b);
    EXPECT_EQ(c->GetId(), middle) << "the former last entry takes the freed id";
    EXPECT_EQ(device->GetListEntry(false, middle), c);
    EXPECT_EQ(device->GetListCount(false), base + 2);

    // Kinds the device keeps for the run are not released.
    HMetalRenderPipelineState* pipeline = device->CreateRenderPipelineState(UiKey(device));
    const uint32_t count = device->GetListCount(false);
    // A pipeline stays in its cache, so releasing it here would leave the cache naming a freed
    // wrapper. The call is ignored, as it is for null.
    device->ReleaseTexture(pipeline);
    device->ReleaseTexture(nullptr);
    EXPECT_EQ(device->GetListCount(false), count);
    EXPECT_EQ(device->CreateRenderPipelineState(UiKey(device)), pipeline);

    // The only command buffer: the list is left empty.
    HMetalCommandBuffer* buffer = device->CreateCommandBuffer(false);
    ASSERT_EQ(device->GetListCount(true), 1u);
    EXPECT_EQ(buffer->GetId(), 0);
    // The freed entry is also the last one, so there is nothing to move into its place.
    device->ReleaseTexture(buffer);
    EXPECT_EQ(device->GetListCount(true), 0u);
    device->ReleaseTexture(a);
    device->ReleaseTexture(c);
}

TEST_F(HMetalDeviceLists, AWrapperThatIsGoneAlreadyIsLeftAlone)
{
    // Released twice, or freed by a shutdown while a record still names it: the device answers
    // from its own lists, never from the wrapper.
    HMetalBuffer* kept = device->CreateBuffer(nullptr, 16, 0);
    HMetalBuffer* twice = device->CreateBuffer(nullptr, 16, 0);
    const uint32_t count = device->GetListCount(false);
    device->ReleaseTexture(twice);
    // The pointer is stale by now and may only be compared by address with the listed entries.
    // Reading an id from it could remove another wrapper, such as the one now in that place.
    device->ReleaseTexture(twice);
    EXPECT_EQ(device->GetListCount(false), count - 1);
    EXPECT_EQ(device->GetListEntry(false, static_cast<uint32_t>(kept->GetId())), kept);

    // Taken across the restart together with the buffer, so that both lists are searched for a
    // wrapper they no longer hold.
    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(false);
    Restart({});
    // Counted after the restart, since the device may list objects of its own when it starts.
    const uint32_t fresh = device->GetListCount(false);
    device->ReleaseTexture(kept);
    device->ReleaseTexture(commandBuffer);
    EXPECT_EQ(device->GetListCount(false), fresh);
    EXPECT_EQ(device->GetListCount(true), 0u);
}

TEST_F(HMetalDeviceLists, ShutdownFreesEveryMetalObject)
{
    device->CreateRenderPipelineState(UiKey(device));
    device->CreateDepthStencilState(DepthStencilKey());
    device->CreateSamplerState(SamplerKey());
    device->CreateBuffer(nullptr, 64, 0);
    device->GetQuadIndexBuffer();
    HMetalRenderPass* pass = device->CreateRenderPass("Pass");
    // Bound before the count below, so that the view's drawable and depth textures already exist.
    // The 4 x 4 texture is made after it and would show as one too many if the shutdown left it
    // behind.
    ASSERT_EQ(device->BindDrawable(pass), 0);
    const int64_t viewTextures = Live(*hostDevice, host::MTLObjectKind::Texture);
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    device->CreateTexture(nullptr, desc);
    HMetalCommandBuffer* commandBuffer = device->CreateCommandBuffer(true);
    ASSERT_NE(device->CreateRenderEncoder(commandBuffer, pass), nullptr);
    // The command buffer and its encoder are still open and uncommitted here; shutting down must
    // free them too. The host device outlives the call, which is why its counts can be read
    // afterwards.
    device->Shutdown();
    for (host::MTLObjectKind kind :
         {host::MTLObjectKind::Buffer, host::MTLObjectKind::SamplerState,
          host::MTLObjectKind::DepthStencilState, host::MTLObjectKind::RenderPipelineState,
          host::MTLObjectKind::CommandBuffer, host::MTLObjectKind::RenderCommandEncoder})
        EXPECT_EQ(Live(*hostDevice, kind), 0) << host::MTLObjectKindName(kind);
    EXPECT_EQ(Live(*hostDevice, host::MTLObjectKind::Texture), viewTextures) << "only the view's own";
    EXPECT_EQ(device->GetListCount(false), 0u);
}

TEST_F(HMetalDeviceLists, BindDrawableAttachesTheViewsTextures)
{
    HMetalRenderPass* pass = device->CreateRenderPass("Pass");
    ASSERT_EQ(device->BindDrawable(pass), 0);
    // A reference into the pass, not a copy, so the later BindDrawable calls show through it.
    const host::MTLRenderPassDescriptor& d = pass->GetDescriptor();
    ASSERT_TRUE(d.colorAttachments[0].texture);
    EXPECT_EQ(d.colorAttachments[0].texture, view->currentDrawable()->texture());
    EXPECT_EQ(d.depthAttachment.texture, view->depthStencilTexture());
    EXPECT_FALSE(d.stencilAttachment.texture) << "Depth32Float has no stencil";
    EXPECT_EQ(pass->GetTargetWidth(), 64u);

    // The stencil attachment follows the view's depth format at each bind: the pass is bound again
    // after the change, and the depth texture now serves as both attachments.
    view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float_Stencil8);
    ASSERT_EQ(device->BindDrawable(pass), 0);
    EXPECT_EQ(d.stencilAttachment.texture, view->depthStencilTexture());
    // Without a view there is no drawable to take, so binding answers 1, its failure value.
    device->DetachView(view.get());
    EXPECT_EQ(device->BindDrawable(pass), 1);
}

TEST_F(HMetalDeviceGpu, TrackedBuffersKeepTheGpuBusyUntilTheyComplete)
{
    HMetalCommandBuffer* untracked = device->CreateCommandBuffer(false);
    EXPECT_EQ(device->IsGpuIdle(), 1) << "an untracked buffer is not waited for";
    HMetalCommandBuffer* tracked = device->CreateCommandBuffer(true);
    // A tracked buffer counts as busy from its creation, before anything is committed. One that is
    // created and then forgotten would hold up each wait until it runs out.
    EXPECT_EQ(device->IsGpuIdle(), 0);
    // Installed before the commit, as Metal requires of completion handlers. The second call must
    // do no harm, so that callers need not know whether a handler is already there.
    tracked->InstallCompletionHandler();
    tracked->InstallCompletionHandler();
    tracked->GetMTLCommandBuffer()->commit();
    tracked->GetMTLCommandBuffer()->waitUntilCompleted();
    EXPECT_TRUE(tracked->IsCompleted());
    EXPECT_EQ(device->IsGpuIdle(), 1);
    EXPECT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    device->ReleaseTexture(untracked);
    device->ReleaseTexture(tracked);
}

TEST_F(HMetalDeviceGpu, AHandlerThatRunsAfterItsWrapperHasGoneWritesIntoNothingFreed)
{
    HMetalCommandBuffer* buffer = device->CreateCommandBuffer(true);
    buffer->InstallCompletionHandler();
    // This shared pointer keeps the Metal buffer alive once the wrapper is released, so the buffer
    // can still be committed and its handler still runs. The handler must therefore not depend on
    // the wrapper's memory.
    std::shared_ptr<host::MTLCommandBuffer> metal = buffer->GetMTLCommandBuffer();
    device->ReleaseTexture(buffer);
    metal->commit();
    metal->waitUntilCompleted();
    EXPECT_EQ(metal->status(), host::MTLCommandBufferStatusCompleted);
}

TEST_F(HMetalDeviceGpu, AStuckBufferIsWaitedForOnceThenLeft)
{
    // Never committed: it cannot complete.
    HMetalCommandBuffer* stuck = device->CreateCommandBuffer(true);
    SceneScriptTest::RenderLogCapture errors;
    // When the time runs out the wait returns false, reports the buffer and stops tracking it.
    // That is why the device then counts as idle and the next wait succeeds at once; otherwise
    // each later frame would lose the full timeout again.
    EXPECT_FALSE(device->WaitUntilGpuIdle(20));
    EXPECT_FALSE(stuck->IsTracked());
    EXPECT_NE(errors.Errors().find("has not completed after 20 ms"), std::string::npos) << errors.Errors();
    EXPECT_EQ(device->IsGpuIdle(), 1);
    EXPECT_TRUE(device->WaitUntilGpuIdle(20)) << "later frames go on at once";
    device->ReleaseTexture(stuck);
}

using HMetalDeviceQueue = VulkanDeviceTest;

// IsGpuIdle follows tracked buffers from their creation, while IsQueueIdle follows whatever has
// been committed, tracked or not. Both give up on a buffer after one wait that runs out.
TEST_F(HMetalDeviceQueue, CommittedBuffersKeepTheQueueBusyTrackedOrNotAndAStuckOneIsWaitedForOnce)
{
    // Stays uncommitted to the end of the test and must not count at any point, not even in the
    // last wait, which succeeds while this buffer still exists.
    HMetalCommandBuffer* created = device->CreateCommandBuffer(false);
    EXPECT_EQ(device->IsQueueIdle(), 1) << "nothing committed";
    {
        // Keeps the queue from getting to later work, so the buffer committed next is certain to
        // be unfinished when it is checked. It has to be in place before that commit.
        QueueHold hold;
        HMetalCommandBuffer* behind = device->CreateCommandBuffer(false);
        behind->Commit();
        EXPECT_EQ(device->IsGpuIdle(), 1) << "not tracked";
        EXPECT_EQ(device->IsQueueIdle(), 0) << "committed and waiting behind the hold";
        SceneScriptTest::RenderLogCapture errors;
        EXPECT_FALSE(device->WaitUntilQueueIdle(20));
        EXPECT_NE(errors.Errors().find("has not completed after 20 ms"), std::string::npos)
            << errors.Errors();
        // The buffer is still stuck behind the hold; it is merely no longer waited for.
        EXPECT_EQ(device->IsQueueIdle(), 1);
        EXPECT_TRUE(device->WaitUntilQueueIdle(20)) << "later frames go on at once";
        // The hold must go first: waitUntilCompleted has no time limit and would not return while
        // the queue is held. The buffer is then let finish before its wrapper is released.
        hold.Release();
        behind->GetMTLCommandBuffer()->waitUntilCompleted();
        device->ReleaseTexture(behind);
    }
    // Work that completes in time is waited for, tracked or not.
    HMetalCommandBuffer* untracked = device->CreateCommandBuffer(false);
    HMetalCommandBuffer* tracked = device->CreateCommandBuffer(true);
    untracked->Commit();
    tracked->Commit();
    // One wait must cover both buffers, which is why each is then checked for completion
    // separately.
    EXPECT_TRUE(device->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_TRUE(untracked->IsCompleted());
    EXPECT_TRUE(tracked->IsCompleted());
    device->ReleaseTexture(untracked);
    device->ReleaseTexture(tracked);
    device->ReleaseTexture(created);
}
