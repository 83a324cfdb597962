// The sea on the Vulkan device: the bundle's scene script run by the render manager, the
// shipped water layers queried as the world update queries them, one update, one frame, and
// the main canvas read back. A perspective camera 1000 above the water looks along -z: the
// front water (2500 .. 0 in depth) fills the screen below the water line, the back water the
// band above it up to near the horizon, and the top of the screen stays the cleared backdrop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "../WorldDeviceKit.h"
#include "ShippedWaterLayers.h"
#include "HUX/src/XRender/primitives/PrimitiveTestKit.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Water/WS_WaterGeomManager.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/XPrimitiveLayer.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
using PrimitiveTest::Bits;

constexpr uint32_t kSize = 64;
const uint8_t kColours[WorldDeviceKit::kTextures][4] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 255}};

class WaterOnTheDevice : public WorldDeviceKit::WorldOnTheDevice
{
protected:
    void SetUp() override
    {
        WorldOnTheDevice::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        water().Reset();
        StartRenderer(kColours);
    }

    void TearDown() override
    {
        if (IsRendererStarted())
        {
            water().Reset();
            shipped.reset();
            StopRenderer();
        }
        WorldOnTheDevice::TearDown();
    }

    static WS_WaterGeomManager& water() { return WS_System::GetInstance()->GetWaterManager(); }

    void LoadShippedLayers() { shipped = std::make_unique<ShippedWaterLayers>(script.Get()); }

    // A 90-degree perspective view from (0, 0, 3000) along -z, on both water layers.
    void GiveWaterCamera()
    {
        HuxPtr<IXCamera> made;
        ASSERT_TRUE(SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())));
        camera = static_cast<XCamera*>(made.Get());
        camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 100.0f, 20000.0f, 0, 0});
        camera->SetPosition({0.0f, 0.0f, 3000.0f});
        camera->SetTarget({0.0f, 0.0f, 0.0f});
        ASSERT_EQ(manager->SetLayerCamera("WaterPassBack:DRL_WaterLayer", camera.Get()), S_OK);
        ASSERT_EQ(manager->SetLayerCamera("WaterPassFront:DRL_WaterLayer", camera.Get()), S_OK);
    }

    // The named render surface of size x size pixels, row 0 at the top.
    std::vector<uint8_t> Surface(const char* name, uint32_t size) const
    {
        std::vector<uint8_t> rgba(size_t(size) * size * 4, 0);
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture(name);
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
        EXPECT_NE(texture, nullptr) << name;
        if (texture != nullptr)
            texture->GetBytes(rgba.data(), size * 4, {0, 0, size, size}, 0);
        return rgba;
    }

    std::vector<uint8_t> MainCanvas() const { return Surface("DRS_MainColour", kSize); }

    void Frame()
    {
        ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    }

    // Row 0 is the top of the picture, width pixels wide.
    static std::vector<uint8_t> At(const std::vector<uint8_t>& picture, uint32_t column, uint32_t row,
                                   uint32_t width = kSize)
    {
        const size_t at = (size_t(row) * width + column) * 4;
        return std::vector<uint8_t>(picture.begin() + at, picture.begin() + at + 4);
    }

    HuxPtr<XCamera> camera;
    std::unique_ptr<ShippedWaterLayers> shipped;
};
} // namespace

// Both qualities: the low water alone, and the high one that also samples its normal map and
// the reflection surface.
TEST_F(WaterOnTheDevice, TheSeaIsDrawnBelowTheWaterLine)
{
    std::vector<uint8_t> lowNear;
    for (bool high : {false, true})
    {
        SCOPED_TRACE(high ? "high quality" : "low quality");
        LoadShippedLayers();
        GiveWaterCamera();
        water().RequestWaterLayers();
        ASSERT_TRUE(water().HasWaterLayers()) << "the render scene built the four layers";
        water().SetHighQuality(high);
        water().SetWaterLevel(-1000.0f);
        // The passes get their targets in the first frame; until then the set-up is retried.
        const bool initialised = water().Update();
        EXPECT_EQ(initialised, high) << "the targets stay from the first pass";
        Frame();
        ASSERT_TRUE(water().Update());
        water().SetPassesEnabled(true);
        ASSERT_TRUE(water().Update());
        Frame();

        const std::vector<uint8_t> picture = MainCanvas();
        // The water line at depth 0 is -1000 / 3000 of the half height below the centre (row
        // 42); the back water's far edge, 10000 further, is at row 34. Above it nothing is
        // drawn: the canvas keeps the opaque black its clearing pass gives it once the sea
        // draws into it.
        const std::vector<uint8_t> untouched = {0, 0, 0, 255};
        for (uint32_t row : {0u, 16u, 32u})
            for (uint32_t column : {2u, 32u, 61u})
                EXPECT_EQ(At(picture, column, row), untouched)
                    << "above the sea, row " << row << ", column " << column;
        for (uint32_t row : {37u, 41u, 44u, 52u, 63u})
            for (uint32_t column : {2u, 32u, 61u})
            {
                const std::vector<uint8_t> pixel = At(picture, column, row);
                EXPECT_EQ(pixel[3], 255u) << "opaque sea at row " << row << ", column " << column;
                EXPECT_GT(pixel[2], pixel[0]) << "blue sea at row " << row << ", column " << column;
            }
        // Fog thickens with the distance: from the near edge up to the back water, each row is
        // nearer the fog colour than the row below it.
        const XVector3f& fog = water().GetEnvironment().m_FogColor;
        const auto fogGap = [&fog](const std::vector<uint8_t>& pixel) {
            const float target[3] = {fog.x, fog.y, fog.z};
            int gap = 0;
            for (int c = 0; c < 3; ++c)
                gap += std::abs(int(pixel[c]) - int(std::lround(target[c] * 255.0f)));
            return gap;
        };
        int below = std::numeric_limits<int>::max();
        for (uint32_t row : {63u, 52u, 44u, 41u, 37u})
        {
            const int gap = fogGap(At(picture, 32, row));
            EXPECT_LT(gap, below) << "fog at row " << row;
            below = gap;
        }
        if (!high)
            lowNear = At(picture, 32, 63);
        else
        {
            // The reflection holds the background as this world draws it, the canvas its clearing
            // pass leaves opaque black, and nothing an earlier world left there.
            const std::vector<uint8_t> reflection = Surface("WaterReflection", kSize / 2);
            for (uint32_t row = 0; row < kSize / 2; ++row)
                for (uint32_t column = 0; column < kSize / 2; ++column)
                    ASSERT_EQ(At(reflection, column, row, kSize / 2), untouched)
                        << "reflection row " << row << ", column " << column;
            // Mixed with that black by the Fresnel term, the near water is darker than the low
            // water that has no reflection.
            const std::vector<uint8_t> near = At(picture, 32, 63);
            ASSERT_EQ(lowNear.size(), 4u);
            for (int c = 0; c < 3; ++c)
                EXPECT_LT(near[c], lowNear[c]) << "channel " << c;
        }

        // The next pass starts from a fresh world and a clear canvas.
        shipped.reset();
        water().Reset();
        Frame();
    }
}

// Once the transparent background pass has its target, each update queues one quad of it into
// the fish tank's copy layer, sized as the back water's target; with the high quality the
// background also goes into both reflection layers. A display change gives a water pass that
// lost its surfaces new ones.
TEST_F(WaterOnTheDevice, TheBackgroundIsCopiedAndLostSurfacesAreMadeAgain)
{
    LoadShippedLayers();
    GiveWaterCamera();
    water().RequestWaterLayers();
    ASSERT_TRUE(water().HasWaterLayers());
    Frame();
    ASSERT_TRUE(water().Update());
    water().SetPassesEnabled(true);
    water().MarkWorldStarted();
    ASSERT_TRUE(water().Update());
    EXPECT_TRUE(script->FindPass("DRP_TransBG")->IsEnabled());
    Frame();
    const auto waiting = [&](const char* layer) {
        return manager->GetPrimitiveSystem()->GetLayer(script->FindLayer(layer)->GetIndex())->count;
    };
    ASSERT_TRUE(water().Update());
    ASSERT_EQ(waiting("FishTankPass:BG_Copy_Layer"), 1u);
    const XPrimitive& copy = *manager->GetPrimitiveSystem()->GetLayer(
        script->FindLayer("FishTankPass:BG_Copy_Layer")->GetIndex())->order[0];
    EXPECT_EQ(Bits(copy.width), Bits(float(kSize))) << "the main canvas's width";
    EXPECT_EQ(Bits(copy.x), Bits(-float(kSize) / 2.0f));
    EXPECT_EQ(Bits(copy.y), Bits(float(kSize) / 2.0f));
    EXPECT_NE(copy.texture0, nullptr);
    EXPECT_EQ(waiting("WaterReflectionPassBack:WaterReflectionLayer"), 1u);
    EXPECT_EQ(waiting("WaterReflectionPassFront:WaterReflectionLayer"), 1u);
    Frame();

    ScenePass* front = script->FindPass("WaterPassFront");
    front->SetRenderTarget(nullptr);
    water().OnDisplayChanged();
    EXPECT_NE(front->GetRenderTarget(), nullptr);
}

