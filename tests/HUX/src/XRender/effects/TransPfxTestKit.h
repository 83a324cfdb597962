// Test helpers for the transparent-effects batch: a fixture that starts the Metal device on a
// back end, empties the batch and makes its resources as render-manager start-up does; quads
// written as the particle handler writes them; and the calls one encoder recorded.
#pragma once

#include <string>
#include <vector>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XMath/XMatrixTypes.h"
#include "XRender/effects/TransPfxBatch.h"

namespace TransPfxTest
{
XMatrix4f Identity();
// Row-vector translation (the last row).
XMatrix4f Translation(float x, float y, float z);

// Writes the entry's first particle as the quad (x0, y0) to (x1, y1) at depth z, texture
// coordinates 0 to 1 across, every vertex the colour.
void WriteQuad(const TransPfxEntry& entry, float x0, float y0, float x1, float y1, float z, const float colour[4]);

// The calls of the encoders of the commits in a recording log, one per line, without indent.
std::vector<std::string> EncoderCalls(const std::string& log);
// How many of the calls start with the text.
size_t CountCalls(const std::vector<std::string>& calls, const std::string& start);

// The batch emptied and its resources made on the recording device.
class RecordedBatchTest : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    void SetUp() override;

    TransPfxBatch* batch = nullptr;
};

// The same on the Vulkan device; skipped without one.
class VulkanBatchTest : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    void SetUp() override;

    TransPfxBatch* batch = nullptr;
};
} // namespace TransPfxTest
