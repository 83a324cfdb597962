// Particle sets drawn on the Vulkan back end as the frame draws them: the handler adds each set's
// quads to the effects batch, the batch draws them through the set's transform and texture, and
// the target is read back: an all but upright quad, and one the quantised rotation turns into a
// diamond.
#include <gtest/gtest.h>

#include <vector>

#include "../WorldSetTestKit.h"
#include "HUX/src/XRender/effects/TransPfxTestKit.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XRender/world/particles/XParticleSetDraw.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/textures/XTextureMap.h"

using WorldSetTest::Resize;

namespace
{
class ParticleSetVulkanTest : public TransPfxTest::VulkanBatchTest
{
};
} // namespace

TEST_F(ParticleSetVulkanTest, AParticleSetDrawnThroughTheBatchLandsWhereItsQuadsSay)
{
    const float black[4] = {0, 0, 0, 1};
    DrawTest::OffscreenPass pass(true, black);
    const uint8_t white[4] = {255, 255, 255, 255};
    HuxPtr<XImage> image = DrawTest::Make<XImage>();
    image->m_texture = WorldSetTest::SolidTexture(4, 4, white);
    HuxPtr<XTextureMap> map = DrawTest::TextureMap(image.Get());

    HuxPtr<XPsParticleSet> set = DrawTest::Make<XPsParticleSet>();
    XCoord4f* particles = Resize<XCoord4f>(set->m_positionSize, 2);
    particles[0] = {-16, 0, 0.5f, 6};
    particles[1] = {16, 0, 0.5f, 6};
    XColor4f* colours = Resize<XColor4f>(set->m_color, 2);
    colours[0] = {1, 0, 0, 1};
    colours[1] = {0, 1, 0, 1};
    float* rotation = Resize<float>(set->m_rotation, 2);
    rotation[0] = 0;      // step 512: all but upright
    rotation[1] = 0.785f; // about 45 degrees: a diamond
    set->m_stretchMul = 1;
    set->m_frameWidth = set->m_frameHeight = 1;
    set->m_pageFrameWidth = 1;

    WorldSetTest::Record record("Root|SecondaryShaders|Trans_PFX", "Trans_PFX",
                                WorldSetTest::ScreenMatrix64());
    record.record.firstTexture = map.Get();
    ASSERT_EQ(XMetalDrawParticleSet(record.Context(pass.GetEncoder()), set.Get()), S_OK);
    ASSERT_EQ(batch->GetCount(), 1u);
    EXPECT_EQ(batch->GetEntry(0).texture, image->m_texture);
    EXPECT_EQ(batch->DrawTransparentEffects(pass.GetEncoder()), 0);
    EXPECT_EQ(pass.Finish(), 0u);
    image->m_texture = nullptr; // the device frees it

    const std::vector<uint8_t> red = {255, 0, 0, 255};
    const std::vector<uint8_t> green = {0, 255, 0, 255};
    const std::vector<uint8_t> none = {0, 0, 0, 255};
    // Rows from the top: layer y = 32 - row. The upright quad reaches 6 each way.
    EXPECT_EQ(pass.Pixel(16, 32), red);
    EXPECT_EQ(pass.Pixel(16 + 5, 32 - 5), red);
    EXPECT_EQ(pass.Pixel(16, 32 - 7), none);
    // The diamond reaches 8.5 along the axes but not into the square's corners.
    EXPECT_EQ(pass.Pixel(48, 32), green);
    EXPECT_EQ(pass.Pixel(48, 32 - 7), green);
    EXPECT_EQ(pass.Pixel(48 + 7, 32), green);
    EXPECT_EQ(pass.Pixel(48 + 5, 32 - 5), none);
}
