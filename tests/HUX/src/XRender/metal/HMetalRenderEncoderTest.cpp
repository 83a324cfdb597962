/*
 * Tests how a render encoder turns its description keys into bound Metal states, and how it clips
 * the scissor. The fixture opens a pass, a command buffer and an encoder on a recording device and
 * fills in a usable pipeline key. Tests then edit the encoder's state, call ApplyStates, and end
 * with Commit, which runs the frame and returns the recorded calls as text to search. The default
 * values of the sampler, depth-stencil and pipeline keys are pinned here as well.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <string>

#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace MetalDeviceTest;

namespace
{
// The three pointers always belong together: the encoder writes into the command buffer and was
// created for the pass. A test that needs another encoder must also take a new command buffer
// after Commit.
class HMetalRenderEncoderTest : public RecordingDeviceTest
{
protected:
    // The base class must run first, since Begin uses the device it sets up.
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        Begin();
    }

    // A fatal failure in here happens during SetUp, so googletest skips the test body and no test
    // meets a null encoder.
    void Begin()
    {
        pass = device->CreateRenderPass("Pass");
        ASSERT_EQ(device->BindDrawable(pass), 0);
        commandBuffer = device->CreateCommandBuffer(false);
        encoder = device->CreateRenderEncoder(commandBuffer, pass);
        ASSERT_NE(encoder, nullptr);
        PipelineKey& key = encoder->GetState().pipelineKey;
        // Replaces the whole key, so the fields set below must come after it.
        key = ShaderKey(device->GetFunction("UI_Trans_Emis_vs"), device->GetFunction("UI_Trans_Emis_fs"), 34);
        key.depthFormat = 103;
        key.attributeCount = 2;
        key.attributes[0] = {0, 0, 0, 30};
        key.attributes[1] = {1, 12, 0, 29};
        key.layoutCount = 1;
        // The stride of 20 is the sum of both attributes: three floats at offset 0 take 12 bytes,
        // and two floats at offset 12 take 8.
        key.layouts[0] = {0, 20, 1, 1};
    }

    // The calls the frame recorded, once it has run.
    std::string Commit()
    {
        // Metal requires the encoder to be ended before its command buffer is committed.
        encoder->GetMTLEncoder()->endEncoding();
        // Cleared right before the commit, so the returned text holds only what is recorded from
        // here on and nothing from the setup.
        hostDevice->ClearRecordingLog();
        commandBuffer->GetMTLCommandBuffer()->commit();
        commandBuffer->GetMTLCommandBuffer()->waitUntilCompleted();
        return hostDevice->GetRecordingLog();
    }

    // Counts occurrences of a text. The search resumes one character after each hit, so
    // overlapping hits would count too.
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    HMetalRenderPass* pass = nullptr;
    HMetalCommandBuffer* commandBuffer = nullptr;
    HMetalRenderEncoder* encoder = nullptr;
};
} // namespace

TEST(HMetalKeyDefaults, AreTheDescriptionsTheDeviceStartsFrom)
{
    const SamplerKey sampler;
    const uint32_t samplerWords[8] = {sampler.minFilter,       sampler.magFilter,    sampler.mipFilter,
                                      sampler.sAddressMode,    sampler.tAddressMode, sampler.rAddressMode,
                                      sampler.compareFunction, sampler.maxAnisotropy};
    const uint32_t expectedSampler[8] = {1, 1, 0, 0, 0, 0, 7, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(samplerWords[i], expectedSampler[i]) << "sampler word " << i;
    // Compares the bits, because a plain comparison would also accept negative zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(sampler.lodMinClamp), 0u);
    EXPECT_EQ(sampler.lodMaxClamp, FLT_MAX);
    EXPECT_EQ(sampler.supportArgumentBuffers, 1);
    EXPECT_EQ(sampler.normalizedCoordinates, 1);

    const DepthStencilKey depth;
    const uint32_t depthWords[7] = {depth.stencilCompareFunction,
                                    depth.stencilFailureOperation,
                                    depth.depthFailureOperation,
                                    depth.depthStencilPassOperation,
                                    depth.readMask,
                                    depth.writeMask,
                                    depth.depthCompareFunction};
    // Both stencil masks start at 0, while the depth compare function starts at 7 and depth
    // writing is on.
    const uint32_t expectedDepth[7] = {7, 0, 0, 2, 0, 0, 7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(depthWords[i], expectedDepth[i]) << "depth-stencil word " << i;
    EXPECT_EQ(depth.depthWriteEnabled, 1);
}

TEST_F(HMetalRenderEncoderTest, ANewEncoderStartsWithNoAttributesAndTheDefaultStates)
{
    // The fixture's own encoder cannot serve here, as Begin has already filled its key.
    HMetalRenderEncoder* fresh = device->CreateRenderEncoder(device->CreateCommandBuffer(false), pass);
    ASSERT_NE(fresh, nullptr);
    const HMetalRenderEncoderImpl& state = fresh->GetState();
    const PipelineKey& key = state.pipelineKey;
    EXPECT_EQ(key.attributeCount, 0u);
    for (const HMetalVertexAttributeKey& attribute : key.attributes)
    {
        // An unused slot is marked by index -1, since 0 is a valid attribute index.
        EXPECT_EQ(attribute.attributeIndex, -1);
        EXPECT_EQ(attribute.format, 0u);
    }
    for (const HMetalVertexLayoutKey& layout : key.layouts)
    {
        EXPECT_EQ(layout.bufferIndex, -1);
        EXPECT_EQ(layout.stride, 0u);
        EXPECT_EQ(layout.stepRate, 1u);
        EXPECT_EQ(layout.stepFunction, 1u);
    }
    EXPECT_EQ(key.colourAttachmentCount, 0u);
    for (uint32_t i = 0; i < PipelineKey::kMaxColourAttachments; ++i)
    {
        const HMetalColourAttachmentKey& a = key.colourAttachments[i];
        // Add, Add; One, One, One, One; blending off.
        const uint32_t words[7] = {a.rgbBlendOperation, a.alphaBlendOperation,  a.sourceRGBFactor,
                                   a.sourceAlphaFactor, a.destinationRGBFactor, a.destinationAlphaFactor,
                                   a.blendingEnabled};
        const uint32_t expected[7] = {0, 0, 1, 1, 1, 1, 0};
        for (int w = 0; w < 7; ++w)
            EXPECT_EQ(words[w], expected[w]) << "attachment " << i << " word " << w;
        EXPECT_EQ(key.writeMasks[i], 0x0F);
    }
    EXPECT_EQ(key.vertexFunction, nullptr);
    EXPECT_EQ(key.fragmentFunction, nullptr);
    EXPECT_EQ(key.renderPass, nullptr);
    EXPECT_EQ(key.formatsFromPass, 0);
    EXPECT_TRUE(state.depthStencilKey == DepthStencilKey());
    // Both flags start raised, so the first ApplyStates binds the states even if nobody has edited
    // a key.
    EXPECT_EQ(state.pipelineChanged, 1);
    EXPECT_EQ(state.depthStencilChanged, 1);
    EXPECT_EQ(state.renderPass, pass);
}

TEST_F(HMetalRenderEncoderTest, StatesAreBoundOnceUntilTheirDescriptionChanges)
{
    encoder->ApplyStates();
    HMetalRenderPipelineState* first = encoder->GetState().pipelineState;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(encoder->GetState().depthStencilState, nullptr);
    EXPECT_EQ(encoder->GetState().pipelineChanged, 0);
    EXPECT_EQ(encoder->GetState().depthStencilChanged, 0);
    // Nothing has changed since the last call, so this one must not add a binding to the log.
    encoder->ApplyStates();

    // Writing a key field directly does not raise its flag, so the test raises it by hand, once
    // for each of the two states.
    encoder->GetState().pipelineKey.writeMasks[0] = 0x07;
    encoder->GetState().pipelineChanged = 1;
    encoder->GetState().depthStencilKey.depthCompareFunction = 1;
    encoder->GetState().depthStencilChanged = 1;
    encoder->ApplyStates();
    // The write mask is part of the pipeline key, so a new mask needs another pipeline object.
    EXPECT_NE(encoder->GetState().pipelineState, first);

    const std::string log = Commit();
    // Three calls to ApplyStates lead to two bindings of each state: the first and the one after
    // the edit.
    EXPECT_EQ(Count(log, "setRenderPipelineState"), 2u) << log;
    EXPECT_EQ(Count(log, "setDepthStencilState"), 2u) << log;
}

TEST_F(HMetalRenderEncoderTest, ADescriptionWithoutPipelineLeavesTheEncoderRefusingDraws)
{
    // The changed flag is still raised from creation, so the first ApplyStates tries to find a
    // pipeline and fails.
    encoder->GetState().pipelineKey.vertexFunction = nullptr;
    SystemLogCapture log;
    encoder->ApplyStates();
    // The failed attempt must lower the flag as well, or this second call would log the same error
    // again.
    encoder->ApplyStates();
    encoder->GetMTLEncoder()->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 3);
    EXPECT_EQ(encoder->GetState().pipelineState, nullptr);
    EXPECT_EQ(log.Count("was given no pipeline state"), 1u) << "not looked up or set again: " << log.Text();
    EXPECT_EQ(log.Count("Failed to create render pipeline state, error"), 1u) << log.Text();
    // The draw above is counted as refused instead of running without a pipeline.
    EXPECT_EQ(encoder->GetMTLEncoder()->GetRefusedDrawCount(), 1u);
    Commit();
}

// The target is 64 by 64. A rectangle at 10, 20 with size 100 by 100 keeps 64 - 10 = 54 in width
// and 64 - 20 = 44 in height.
TEST_F(HMetalRenderEncoderTest, TheScissorIsClippedToColourAttachmentZero)
{
    struct Case
    {
        HMetalScissorRect rect;
        HMetalScissorRect clipped;
    } const cases[] = {
        {{0, 0, 64, 64}, {0, 0, 64, 64}},
        {{10, 20, 100, 100}, {10, 20, 54, 44}},
        {{8, 8, 16, 16}, {8, 8, 16, 16}},
        // Starting beyond the target keeps nothing instead of a width that wraps round.
        {{70, 5, 10, 10}, {64, 5, 0, 10}},
        {{5, 90, 10, 10}, {5, 64, 10, 0}},
    };
    for (const Case& c : cases)
    {
        encoder->SetScissorRect(c.rect);
        const HMetalScissorRect& kept = encoder->GetState().scissor;
        EXPECT_EQ(kept.x, c.clipped.x);
        EXPECT_EQ(kept.y, c.clipped.y);
        EXPECT_EQ(kept.width, c.clipped.width);
        EXPECT_EQ(kept.height, c.clipped.height);
    }
    const std::string log = Commit();
    // The clipped values, not the requested ones, must reach the Metal encoder.
    EXPECT_NE(log.find("setScissorRect 10 20 54 44"), std::string::npos) << log;

    // A pass without a colour texture clips everything away.
    pass->GetDescriptor().colorAttachments[0].texture = nullptr;
    encoder = nullptr;
    // Commit has ended the first encoder and sent its buffer, so the changed pass needs a new
    // pair.
    commandBuffer = device->CreateCommandBuffer(false);
    // The pass still has a depth-stencil texture, yet clipping looks at colour attachment 0 alone
    // and ends up with an empty rectangle.
    pass->GetDescriptor().depthAttachment.texture = view->depthStencilTexture();
    encoder = device->CreateRenderEncoder(commandBuffer, pass);
    ASSERT_NE(encoder, nullptr);
    encoder->SetScissorRect({0, 0, 32, 32});
    EXPECT_EQ(encoder->GetState().scissor.width, 0u);
    EXPECT_EQ(encoder->GetState().scissor.height, 0u);
    Commit();
}
