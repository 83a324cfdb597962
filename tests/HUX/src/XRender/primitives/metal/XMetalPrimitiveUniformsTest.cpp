// What a flush writes into a batch's 176-byte uniform block, read back after the draw.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MetalPrimitiveTestKit.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"

using namespace MetalPrimitiveTest;

namespace
{
class XMetalPrimitiveUniformsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped())
            return;
        system = std::make_unique<XMetalPrimitiveSystem>();
        system->Initialise(2, 64, 0);
        BeginPass(64, 32);
    }
    void TearDown() override
    {
        system.reset();
        FrameTest::TearDown();
    }
    // The block of the layer's first batch, as the last flush left it.
    template <class T> T At(uint32_t offset)
    {
        T value;
        std::memcpy(&value, system->GetBatchUniforms(system->GetLayer(0)->batches[0]) + offset, sizeof(T));
        return value;
    }

    std::unique_ptr<XMetalPrimitiveSystem> system;
};
} // namespace

TEST_F(XMetalPrimitiveUniformsTest, ALineBlockCarriesOneAndZeroWhateverItsParameters)
{
    const float from[3] = {3, 4, 0};
    const float to[3] = {5, 6, 0};
    XDrawHelpers::DrawLine(system.get(), 0, from, to, 1, 0, nullptr, 0);
    const XMatrix4f matrix = ScreenMatrix(64, 32);
    system->FlushLayer(0, matrix, encoder);
    Finish();
    EXPECT_EQ(At<float>(144), 1.0f);
    EXPECT_EQ(At<float>(148), 0.0f);
    EXPECT_EQ(At<float>(0), matrix.m[0][0]) << "the flush's matrix";
    EXPECT_EQ(At<float>(20), matrix.m[1][1]);
}

TEST_F(XMetalPrimitiveUniformsTest, ASilhouetteBlockHoldsItsPixelOriginEdgesAndTexels)
{
    TextureDesc desc;
    desc.pixelFormat = kBGRA;
    desc.width = desc.height = 8;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    const float effect[4] = {0.25f, 0.5f, 0.75f, 1};
    const float uv[4] = {0.5f, 0.25f, 1, 1};
    XDrawHelpers::DrawSilhouette(system.get(), 0, texture, effect, -10, 6, 20, 4, 0, 0, 0, uv);
    XPrimitive* record = system->GetLayer(0)->order[0];
    record->textureWidth = 8;
    record->textureHeight = 16;
    record->scale = 2;
    system->FlushLayer(0, ScreenMatrix(64, 32), encoder);
    Finish();
    EXPECT_EQ(At<float>(64), 0.25f) << "the effect vector";
    EXPECT_EQ(At<float>(76), 1.0f);
    // Top-left (-10, 6) moved to the target's centre (32, 16).
    EXPECT_EQ(At<float>(80), 22.0f);
    EXPECT_EQ(At<float>(84), 22.0f);
    // Edges of lengths 20 and 4, normalised, times 8192 x scale.
    EXPECT_EQ(At<float>(96), 16384.0f);
    EXPECT_EQ(At<float>(100), 0.0f);
    EXPECT_EQ(At<float>(104), 0.0f);
    EXPECT_EQ(At<float>(108), -16384.0f);
    EXPECT_EQ(At<int32_t>(112), 8) << "2 x 8 x 0.5";
    EXPECT_EQ(At<int32_t>(116), 8) << "2 x 16 x 0.25";
    EXPECT_EQ(At<int32_t>(136), 22);
    EXPECT_EQ(At<int32_t>(120), 16384);
    EXPECT_EQ(At<int32_t>(132), -16383) << "truncated after adding 0.5001";
}

TEST_F(XMetalPrimitiveUniformsTest,
       AnEffectQuadBlockHoldsItsColoursScalarsAndParametersAndAReusedBlockStartsClean)
{
    const float colourA[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float colourB[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    XDrawHelpers::DrawEffectQuad(system.get(), 0, nullptr, nullptr, colourA, colourB, 0, nullptr, 0, -4, 4, 8,
                                 8, 0, 0.75f, 0.25f);
    XPrimitive* record = system->GetLayer(0)->order[0];
    record->param0 = 3;
    record->param1 = 4;
    record->shaderValue = 7;
    record->effect[0] = 9;
    system->FlushLayer(0, ScreenMatrix(64, 32), encoder);
    const struct
    {
        uint32_t offset;
        float value;
    } cases[] = {
        {64, 9},
        {80, 0.1f},
        {92, 0.4f},
        {96, 0.5f},
        {108, 0.8f},
        {144, 3},
        {148, 4},
        {152, 7},
        {156, 0.25f} /* fxScalar1 */,
        {160, 0.75f} /* fxScalar0 */,
    };
    for (const auto& c : cases)
        EXPECT_EQ(At<float>(c.offset), c.value) << "offset " << c.offset;

    // The same batch record drawn next with a plain rectangle: the block is the identity and zeros
    // again before the head's values go in.
    XDrawHelpers::DrawRect(system.get(), 0, -4, 4, 8, 8, 0, 0, nullptr, 0);
    system->FlushLayer(0, ScreenMatrix(64, 32), encoder);
    Finish();
    // A new record's param0 is 1; everything else of the head is zero.
    for (uint32_t offset = 64; offset < 164; offset += 4)
        EXPECT_EQ(At<float>(offset), offset == 144 ? 1.0f : 0.0f) << "offset " << offset;
}
