/*
 * Gives encoders and pipeline creation work they must turn down, and checks that they answer with
 * a null result, a refused-draw count or a message while the rest carries on. The encoder tests
 * use recording devices, so they run without a Vulkan driver; the pipeline test puts the same
 * cases to Vulkan too when there is one. A usual test goes from device to queue, target, buffer
 * and encoder, ends the encoder, commits, then reads the encoder's counters, which stay readable
 * after both steps.
 */
#include <gtest/gtest.h>

#include "MetalTestSupport.h"

using namespace metaltest;

namespace
{
// A plain substring search, so the wording matters: "drawPrimitives" does not match a logged
// "drawIndexedPrimitives".
bool LogHas(const host::MTLDevice& device, const std::string& text)
{
    return device.GetRecordingLog().find(text) != std::string::npos;
}
} // namespace

TEST(MTLRenderCommandEncoderTest, AFailedPipelineIsRefusedAndTheFrameGoesOn)
{
    auto device = RecordingDevice();
    auto queue = device->newCommandQueue();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    auto good = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm));
    auto buffer = queue->commandBuffer();
    auto encoder = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
    // No pipeline has been set yet, so this is the first refused draw; the one after the null
    // pipeline is the second. Only the draw after good counts, which shows that a refusal does not
    // spoil the encoder.
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 3);
    encoder->setRenderPipelineState(nullptr);
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 3);
    encoder->setRenderPipelineState(good);
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 3);
    encoder->endEncoding();
    buffer->commit();
    EXPECT_EQ(encoder->GetRefusedDrawCount(), 2u);
    EXPECT_EQ(encoder->GetDrawCount(), 1u);
    EXPECT_EQ(buffer->status(), host::MTLCommandBufferStatusCompleted);
}

TEST(MTLRenderCommandEncoderTest, DrawsThatCannotRunAreRefused)
{
    auto device = RecordingDevice();
    auto queue = device->newCommandQueue();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    // Made for an RGBA target with depth: it does not fit a BGRA pass without depth.
    auto misfit = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm,
                                                          host::MTLPixelFormatDepth32Float));
    auto fits = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm));
    // Four 16-bit indices make 8 bytes, the limit that the indexed draws below are measured
    // against.
    const uint16_t indices[] = {0, 1, 2, 0};
    auto indexBuffer = device->newBufferWithBytes(indices, sizeof(indices), 0);
    auto buffer = queue->commandBuffer();
    auto encoder = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
    encoder->setRenderPipelineState(misfit);
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 3);
    encoder->setRenderPipelineState(fits);
    // Six 16-bit indices need 12 bytes and the buffer has 8, so this is refused.
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 6, host::MTLIndexTypeUInt16, indexBuffer, 0);
    // Bytes 1 to 7 lie inside the buffer, so size is not the reason here: the offset is not a
    // multiple of the 2-byte index.
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 3, host::MTLIndexTypeUInt16, indexBuffer, 1);
    // Two 32-bit indices fill the 8 bytes exactly. The draw is accepted although two indices make
    // no whole triangle, so the count alone is no ground for refusal.
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 2, host::MTLIndexTypeUInt32, indexBuffer, 0);
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 3, host::MTLIndexTypeUInt16, nullptr, 0);
    // The upper edge of the range: 2 + 3 * 2 = 8, the last byte of the buffer, so it is accepted.
    encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 3, host::MTLIndexTypeUInt16, indexBuffer, 2);
    encoder->endEncoding();
    // The four are the misfit pipeline, the six indices, the odd offset and the null index buffer.
    EXPECT_EQ(encoder->GetRefusedDrawCount(), 4u);
    EXPECT_EQ(encoder->GetDrawCount(), 2u) << "3 indices from byte 2 fit, and 2 32-bit indices";
    buffer->commit();
    // The only non-indexed draw was the one with the misfit pipeline, so finding its name here
    // would mean a refused draw had still reached the back end.
    EXPECT_FALSE(LogHas(*device, "drawPrimitives"));
}

TEST(MTLRenderCommandEncoderTest, OneOpenEncoderPerBufferAndNoneAfterCommit)
{
    auto device = RecordingDevice();
    auto queue = device->newCommandQueue();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    auto buffer = queue->commandBuffer();
    auto first = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
    ASSERT_TRUE(first);
    // Refused because first is still open; once it has ended, the same call on the same buffer
    // succeeds.
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(ClearPass(target)), nullptr);
    first->endEncoding();
    auto second = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
    EXPECT_TRUE(second);
    auto other = queue->commandBuffer()->renderCommandEncoderWithDescriptor(ClearPass(target));
    EXPECT_TRUE(other) << "another buffer may have one open at the same time";
    // second is left open on purpose, so that the commit has an encoder to end.
    buffer->commit();
    EXPECT_TRUE(second->IsEnded()) << "commit ends an encoder left open";
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(ClearPass(target)), nullptr);
}

TEST(MTLRenderCommandEncoderTest, PassesWhoseAttachmentsCannotWorkTogetherAreRefused)
{
    auto device = RecordingDevice();
    auto buffer = device->newCommandQueue()->commandBuffer();
    auto small = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm, 32, 32);
    auto big = MakeTarget(*device, host::MTLPixelFormatDepth32Float);
    // Unlike MakeTarget, this leaves the descriptor's usage as texture2DDescriptor gives it and
    // does not ask for render target use.
    auto sampledOnly = device->newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatBGRA8Unorm, 64, 64, false));
    host::MTLRenderPassDescriptor mixed = ClearPass(small);
    // The colour target is 32 x 32 and the depth target has the default 64 x 64. Each is a valid
    // attachment alone; only the pair is refused.
    mixed.depthAttachment.texture = big;
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(mixed), nullptr) << "sizes differ";
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(ClearPass(sampledOnly)), nullptr) << "not a render target";
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(host::MTLRenderPassDescriptor{}), nullptr) << "no attachment";
}

TEST(MTLRenderPipelineStateTest, DescriptorsThatCannotBeBuiltGiveNullAndTheReason)
{
    auto vulkan = VulkanDevice();
    auto recording = RecordingDevice();
    // Both back ends must give the same text, so a message changed in one of them fails here.
    // Without Vulkan the first entry is null and is passed over, and the recording device is still
    // checked.
    for (auto device : {vulkan, recording})
    {
        if (!device)
            continue;
        struct Case
        {
            const char* name;
            // A plain function pointer is enough because the lambdas in the table capture nothing.
            void (*change)(host::MTLRenderPipelineDescriptor&);
            const char* error;
        };
        // Each change breaks one thing in a descriptor that is otherwise good. With the stride cut
        // from 40 to 16, attribute 0 still fits in bytes 0 to 15, but attribute 1 covers 16 to 31,
        // so the message names attribute 1. The format numbers in the messages are the
        // enumeration's own values, 1 for A8 and 70 for RGBA8.
        const Case cases[] = {
            {"attribute", [](host::MTLRenderPipelineDescriptor& d) { d.vertexDescriptor.attributes[1].format = host::MTLVertexFormatInvalid; },
             "Vertex function 'XPrim_PolyShaderV' reads attribute 1, which the vertex descriptor does not describe"},
            {"stride", [](host::MTLRenderPipelineDescriptor& d) { d.vertexDescriptor.layouts[0].stride = 16; },
             "Vertex attribute 1 does not fit in the stride of buffer 0"},
            {"A8 target", [](host::MTLRenderPipelineDescriptor& d) { d.colorAttachments[0].pixelFormat = host::MTLPixelFormatA8Unorm; },
             "Colour attachment 0 has pixel format 1, which cannot be drawn into"},
            {"depth", [](host::MTLRenderPipelineDescriptor& d) { d.depthAttachmentPixelFormat = host::MTLPixelFormatRGBA8Unorm; },
             "Depth attachment pixel format 70 is not a depth format"},
            {"swapped", [](host::MTLRenderPipelineDescriptor& d) { std::swap(d.vertexFunction, d.fragmentFunction); },
             "Function 'XPrim_PolyShaderF' is not a vertex function"},
        };
        for (const Case& c : cases)
        {
            // Built anew for each case, so that one case's change does not carry over into the
            // next.
            host::MTLRenderPipelineDescriptor d = PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm);
            c.change(d);
            std::string error;
            EXPECT_EQ(device->newRenderPipelineStateWithDescriptor(d, &error), nullptr) << c.name;
            EXPECT_EQ(error, c.error) << c.name;
        }
    }
}

// A draw whose pipeline samples a texture its own pass renders into is logged (invalid on the
// device, undefined on Vulkan), once per encoder; a texture bound where the pipeline reads
// nothing, or another texture, is not.
TEST(MTLRenderCommandEncoderTest, ADrawSamplingItsOwnPassTargetIsLogged)
{
    struct Case
    {
        const char* name;
        const char* functions;
        // Picks what goes into fragment texture slot 0: the pass's own target, or a second texture
        // of the same format and size.
        bool bindTarget;
        bool logged;
    };
    const Case cases[] = {
        {"the target sampled", "XPrim_TexShader", true, true},
        {"another texture sampled", "XPrim_TexShader", false, false},
        {"the target bound, nothing sampled", "XPrim_PolyShader", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made before the device and anew for each case, so it hears the whole life of that device
        // and holds no lines from the case before.
        LogCapture capture;
        auto device = RecordingDevice();
        auto queue = device->newCommandQueue();
        auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
        auto other = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
        auto buffer = queue->commandBuffer();
        auto encoder = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
        encoder->setRenderPipelineState(
            MakePipeline(*device, PrimitivePipeline(*device, c.functions, host::MTLPixelFormatRGBA8Unorm)));
        encoder->setVertexBuffer(IdentityUniforms(*device), 0, 1);
        encoder->setVertexBuffer(VertexBuffer(*device, Quad(-1, -1, 1, 1, {1, 1, 1, 1})), 0, 0);
        encoder->setFragmentTexture(c.bindTarget ? target : other, 0);
        encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
        // The second, identical draw gives the once-per-encoder check something to catch.
        encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
        encoder->endEncoding();
        buffer->commit();
        EXPECT_EQ(encoder->GetDrawCount(), 2u) << "the draws go ahead";
        const std::string log = capture.text;
        const std::string line = "a target of its own pass";
        const size_t first = log.find(line);
        EXPECT_EQ(first != std::string::npos, c.logged) << log;
        if (first != std::string::npos)
        {
            // Searching from first + 1 skips the match already found, so any hit is a second line.
            EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "once per encoder";
        }
    }
}
