// One batch drawn on the Vulkan back end and read back: an alpha-blended set and an additive set
// side by side, each through its own transform, over a cleared target.
#include <gtest/gtest.h>

#include <cstdlib>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "TransPfxTestKit.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"

using namespace TransPfxTest;

namespace
{
// A white texture the effects multiply their colours by.
HMetalTexture* WhiteTexture(HMetalDevice* device)
{
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    desc.usage = host::MTLTextureUsageShaderRead;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    if (texture != nullptr)
    {
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        texture->ReplaceBytes({0, 0, 4, 4}, 0, white.data(), 16);
    }
    return texture;
}

void ExpectPixel(const std::vector<uint8_t>& got, const uint8_t (&want)[4], const char* where)
{
    // Blending of unorm colours may round either way by one.
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(std::abs(int(got[i]) - int(want[i])), 1)
            << where << " channel " << i << ": " << int(got[i]) << " for " << int(want[i]);
}
} // namespace

TEST_F(VulkanBatchTest, AlphaAndAdditiveSetsBlendOverTheTarget)
{
    const float blue[4] = {0, 0, 1, 1};
    DrawTest::OffscreenPass pass(true, blue);
    HMetalTexture* white = WhiteTexture(device);
    ASSERT_NE(white, nullptr);

    // Left: half-transparent red, blended over. Right: green added, written at x -1 to -0.25
    // and moved by its transform to 0.25 to 1. The middle stays as cleared.
    const float red[4] = {1, 0, 0, 0.5f};
    const float green[4] = {0, 1, 0, 1};
    TransPfxEntry* left = batch->AddEntry(1, 0, Identity(), white);
    TransPfxEntry* right = batch->AddEntry(1, TransPfxBatch::kBlendAdditive, Translation(1.25f, 0, 0), white);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    WriteQuad(*left, -1.0f, -1.0f, -0.25f, 1.0f, 0.5f, red);
    WriteQuad(*right, -1.0f, -1.0f, -0.25f, 1.0f, 0.5f, green);

    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    EXPECT_EQ(pass.GetEncoder()->GetMTLEncoder()->GetDrawCount(), 2u);
    EXPECT_EQ(pass.Finish(), 0u);

    // Red at alpha 0.5 over blue: half of each; alpha 0.5 x 0.5 + 1 x 0.5.
    const uint8_t blended[4] = {128, 0, 128, 191};
    const uint8_t added[4] = {0, 255, 255, 255};
    const uint8_t cleared[4] = {0, 0, 255, 255};
    for (uint32_t y : {4u, 32u, 60u})
    {
        ExpectPixel(pass.Pixel(8, y), blended, "left");
        ExpectPixel(pass.Pixel(32, y), cleared, "middle");
        ExpectPixel(pass.Pixel(56, y), added, "right");
    }
}
