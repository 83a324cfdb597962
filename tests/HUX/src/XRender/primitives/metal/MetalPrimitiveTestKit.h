// Test helpers for the Metal primitive system: a frame of one pass into a colour target of our
// own (with a Depth32Float depth target, as the drawable has) on the Vulkan device, the pixels
// read back as RGBA, the layer-to-clip matrix of a pixel-sized screen, and the comparison of
// pixels with a golden PNG.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "../../metal/MetalDeviceTestKit.h"
#include "XMath/XMatrixTypes.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"

namespace MetalPrimitiveTest
{
// Engine pixel formats.
constexpr uint32_t kBGRA = 34;
constexpr uint32_t kRGBA = 29;
constexpr uint32_t kDepth = 103;

class FrameTest : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    // A pass into a new width x height target of the format, cleared to the colour.
    void BeginPass(uint32_t width, uint32_t height, uint32_t format = kBGRA, bool depth = true,
                   std::array<double, 4> clear = {0, 0, 0, 1});
    // Ends, commits and waits for the frame.
    void Finish();
    // Every pixel as R, G, B, A, rows from the top.
    std::vector<uint8_t> ReadRGBA() const;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = kBGRA;
    HMetalTexture* colour = nullptr;
    HMetalRenderPass* pass = nullptr;
    HMetalCommandBuffer* commandBuffer = nullptr;
    HMetalRenderEncoder* encoder = nullptr;
};

// Layer coordinates of a width x height screen centred on the origin, y up, to clip space.
XMatrix4f ScreenMatrix(float width, float height);

// Compares RGBA pixels with the PNG at HUX_XRENDER_TEST_DIR/relative, at most tolerance apart
// in every channel; with XRENDER_UPDATE_GOLDEN=1 the PNG is written instead.
void ExpectGoldenPng(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, const std::string& relative,
                     int tolerance = 2);
} // namespace MetalPrimitiveTest
