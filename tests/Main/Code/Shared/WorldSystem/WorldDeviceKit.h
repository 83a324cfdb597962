// A fixture of the world's GPU passes on the Vulkan device: the render manager running the
// bundle's scene script (its one-frame passes switched off once drawn, the game's other script
// commands doing nothing), and the level kit's four world textures, each a real texture of one
// colour drawn 128 units square. The textures get back their own handles and sizes afterwards.
#pragma once

#include <cstdint>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "Random/RandomLevelKit.h"
#include "XBase/HuxPtr.h"

class HMetalTexture;
class SceneScript;
class WS_Baker;
class WSRM_Texture;
class XMetalRenderManager;

namespace WorldDeviceKit
{
constexpr uint32_t kTextures = 4;
constexpr uint32_t kDrawnSize = 128;

class WorldOnTheDevice : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    // The level kit's theme (started again when a test made the resource tables again since),
    // the device, the manager and its script; the kit's textures 1..4 in these colours (RGBA).
    void StartRenderer(const uint8_t (*colours)[4]);
    // Whether the level kit's textures 1..4 exist.
    static bool HasKitTextures();
    // Nothing when the renderer never started.
    void StopRenderer();
    bool IsRendererStarted() const { return manager.Get() != nullptr; }

    // For a bake on the device: the land texture scale set, the world graph emptied, the
    // renderer started and the baker given the scene's bake pass; undone by StopBaking.
    void StartBaking(float scale, const uint8_t (*colours)[4]);
    void StopBaking();
    // One frame: the bake pass set up or the next job, then the render manager's frame.
    void BakeFrame();

    WS_Baker* baker = nullptr;

    struct Kept
    {
        WSRM_Texture* resource = nullptr;
        void* handle = nullptr;
        uint32_t width = 0;
        uint32_t height = 0;
        HMetalTexture* texture = nullptr;
    };

    HuxPtr<XMetalRenderManager> manager;
    HuxPtr<SceneScript> script;
    Kept kept[kTextures];

private:
    float m_scale = 1.0f;
};

// A texture node of the kit's texture on a tier (1 background, 2 middle, 3 foreground).
RandomKit::NodeSpec TextureNode(uint16_t index, uint16_t texture, int tier, float x, float y);
} // namespace WorldDeviceKit
