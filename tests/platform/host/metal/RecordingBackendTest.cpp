/*
 * Exercises the recording back end, which stands in for a GPU by logging the calls made on it. One
 * test drives a whole frame through queue, command buffer, encoder and drawable, then compares the
 * device's log with a golden file, so the order of the calls is part of what is tested. Another
 * follows the device's live object counts through a scope to show that handles really let go of
 * their objects. The last passes fault settings to RecordingDevice and checks that each failure
 * comes back as a null object, with error text where a pipeline was asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "MetalTestSupport.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTLDepthStencilState.h"

using namespace metaltest;

namespace
{
// Compares text with a golden file; HOST_METAL_UPDATE_GOLDEN=1 writes the file instead.
void ExpectGolden(const std::string& text, const std::string& name)
{
    const std::string path = DataPath(name);
    // The variable only has to exist: an empty value or 0 also rewrites the file. The temporary
    // stream is destroyed at the end of its statement, which flushes and closes the file before
    // ReadFile opens it, so an updating run compares the text with what it has just written.
    // Binary mode leaves line ends as they are.
    if (std::getenv("HOST_METAL_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << text;
    EXPECT_EQ(text, ReadFile(path)) << "golden file " << path;
}
} // namespace

TEST(RecordingBackendTest, OneFrameLogsEveryCallInOrder)
{
    auto device = RecordingDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(device->GetBackendKind(), host::MTLBackendKind::Recording);
    auto queue = device->newCommandQueue();
    auto colour = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    auto depth = MakeTarget(*device, host::MTLPixelFormatDepth32Float);
    // Both formats have to match the targets made above, since the pass below attaches the two
    // textures while this pipeline is bound.
    auto pipelineDescriptor =
        PrimitivePipeline(*device, "XPrim_TexShader", host::MTLPixelFormatBGRA8Unorm, host::MTLPixelFormatDepth32Float);
    pipelineDescriptor.label = "TexStandard";
    pipelineDescriptor.colorAttachments[0].blendingEnabled = true;
    pipelineDescriptor.colorAttachments[0].sourceRGBBlendFactor = host::MTLBlendFactorSourceAlpha;
    pipelineDescriptor.colorAttachments[0].destinationRGBBlendFactor = host::MTLBlendFactorOneMinusSourceAlpha;
    auto pipeline = MakePipeline(*device, pipelineDescriptor);
    host::MTLDepthStencilDescriptor depthDescriptor;
    depthDescriptor.depthCompareFunction = host::MTLCompareFunctionLessEqual;
    depthDescriptor.depthWriteEnabled = true;
    auto depthState = device->newDepthStencilStateWithDescriptor(depthDescriptor);
    host::MTLSamplerDescriptor samplerDescriptor;
    samplerDescriptor.minFilter = samplerDescriptor.magFilter = host::MTLSamplerMinMagFilterLinear;
    auto sampler = device->newSamplerStateWithDescriptor(samplerDescriptor);
    auto texture = device->newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, 4, 4, false));
    auto vertices = VertexBuffer(*device, Quad(-1, -1, 1, 1, {1, 1, 1, 1}));
    auto uniforms = IdentityUniforms(*device);
    const uint16_t quadIndices[] = {2, 1, 0, 3, 2, 0};
    auto indices = device->newBufferWithBytes(quadIndices, sizeof(quadIndices), 0);
    // The drawable wraps the texture the pass renders into, so presenting it presents this frame.
    auto drawable = std::make_shared<host::CAMetalDrawable>(colour, 1);

    auto buffer = queue->commandBuffer();
    buffer->setLabel("Frame");
    host::MTLRenderPassDescriptor pass = ClearPass(colour, host::MTLClearColor{0, 0, 0.5, 1});
    pass.depthAttachment.texture = depth;
    pass.depthAttachment.loadAction = host::MTLLoadActionClear;
    pass.depthAttachment.storeAction = host::MTLStoreActionDontCare;
    auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
    encoder->setFrontFacingWinding(host::MTLWindingCounterClockwise);
    encoder->setCullMode(host::MTLCullModeBack);
    encoder->setViewport(host::MTLViewport{0, 0, 64, 64, 0, 1});
    encoder->setScissorRect(host::MTLScissorRect{0, 0, 64, 64});
    encoder->setRenderPipelineState(pipeline);
    encoder->setDepthStencilState(depthState);
    encoder->setVertexBuffer(vertices, 0, 0);
    encoder->setVertexBuffer(uniforms, 0, 1);
    encoder->setFragmentBuffer(uniforms, 0, 1);
    encoder->setFragmentTexture(texture, 0);
    encoder->setFragmentSamplerState(sampler, 0);
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 6, host::MTLIndexTypeUInt16, indices, 0);
    // Set after the first draw, the fill mode, depth bias and stencil reference hold for the
    // second draw alone, so their place in the log matters as much as their values.
    encoder->setTriangleFillMode(host::MTLTriangleFillModeLines);
    encoder->setDepthBias(1, 2, 0);
    encoder->setStencilReferenceValue(3);
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangleStrip, 0, 4);
    encoder->endEncoding();
    // Presenting is scheduled on the command buffer, so it has to come after endEncoding and
    // before commit.
    buffer->presentDrawable(drawable);
    bool completed = false;
    // The handler has to be added before commit. It writes to a local through a reference, which
    // works because this back end runs it inside commit, while the local is still alive.
    buffer->addCompletedHandler([&](host::MTLCommandBuffer*) { completed = true; });
    buffer->commit();
    EXPECT_TRUE(completed) << "the recording back end completes on commit";
    EXPECT_TRUE(drawable->IsPresented());
    ExpectGolden(device->GetRecordingLog(), "recording_frame.txt");
}

TEST(RecordingBackendTest, CountsLiveObjectsUntilTheyAreReleased)
{
    auto device = RecordingDevice();
    {
        // The device stays outside this scope so that it can still be asked for its counts after
        // the other handles are gone.
        auto queue = device->newCommandQueue();
        auto buffer = device->newBufferWithLength(64, 0);
        auto texture = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
        EXPECT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::Buffer), 1);
        EXPECT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::Texture), 1);
        auto commands = queue->commandBuffer();
        auto encoder = commands->renderCommandEncoderWithDescriptor(ClearPass(texture));
        // Binding and committing give the command buffer a chance to hold on to the vertex buffer
        // and the target; the zero counts below fail if such a reference outlives the scope.
        encoder->setVertexBuffer(buffer, 0, 0);
        encoder->endEncoding();
        commands->commit();
        // Committed and completed, the command buffer still counts as live while the test holds
        // its handle.
        EXPECT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::CommandBuffer), 1);
    }
    for (host::MTLObjectKind kind : {host::MTLObjectKind::Buffer, host::MTLObjectKind::Texture,
                                     host::MTLObjectKind::CommandBuffer, host::MTLObjectKind::RenderCommandEncoder,
                                     host::MTLObjectKind::CommandQueue})
        EXPECT_EQ(device->GetLiveObjectCount(kind), 0) << host::MTLObjectKindName(kind);
}

TEST(RecordingBackendTest, InjectedFailures)
{
    host::MTLRecordingFaults noDevice;
    // With this fault, creation gives null instead of a device that fails later.
    noDevice.noDevice = true;
    EXPECT_EQ(RecordingDevice(noDevice), nullptr);

    host::MTLRecordingFaults missing;
    // Only the vertex half is withheld. The fragment function is still found, so the pipeline
    // error below can come from the vertex function alone.
    missing.missingFunctions = {"XPrim_TexShaderV"};
    auto device = RecordingDevice(missing);
    auto library = device->newDefaultLibrary();
    EXPECT_EQ(library->newFunctionWithName("XPrim_TexShaderV"), nullptr);
    EXPECT_TRUE(library->newFunctionWithName("XPrim_TexShaderF"));
    std::string error;
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptor(
                  PrimitivePipeline(*device, "XPrim_TexShader", host::MTLPixelFormatBGRA8Unorm), &error),
              nullptr);
    EXPECT_EQ(error, "Vertex function is not set");

    host::MTLRecordingFaults failing;
    // Faults are matched against the whole pipeline label: PolyStandard fails, while
    // PolyStandardRGBA, which merely begins with it, succeeds below.
    failing.failingPipelines = {"PolyStandard"};
    device = RecordingDevice(failing);
    auto descriptor = PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm);
    descriptor.label = "PolyStandard";
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptor(descriptor, &error), nullptr);
    EXPECT_EQ(error, "injected failure");
    descriptor.label = "PolyStandardRGBA";
    EXPECT_TRUE(device->newRenderPipelineStateWithDescriptor(descriptor, &error));
    // The string still held "injected failure" from the call before, so this shows that a
    // successful call clears it.
    EXPECT_EQ(error, "");
}
