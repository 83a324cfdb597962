// The render manager drawing into a recording primitive system under a script whose first pass
// is the capture atlas the HUD records its images into (512 texels square), followed by the
// test's own passes; the capture is set up, and a layer's primitives are read by index.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "HUX/src/XRender/primitives/ScriptedRendererRig.h"

namespace HUDTesting
{
class CaptureRig : public PrimitiveTest::ScriptedRendererRig
{
public:
    explicit CaptureRig(const char* passes)
        : ScriptedRendererRig((std::string(kAtlasPass) + passes).c_str(), 640, 480, 64)
    {
        EXPECT_EQ(system.SetUpCapture(), 1u);
    }

    uint64_t Count(int32_t layer) { return system.GetLayer(static_cast<uint32_t>(layer))->count; }
    const XPrimitive& At(int32_t layer, uint64_t i) { return *system.GetLayer(static_cast<uint32_t>(layer))->order[i]; }

private:
    static constexpr const char* kAtlasPass =
        "Define Surface 'Atlas' Format 'ARGB8' Width 512 Height 512\n"
        "Define Surface 'AtlasDepth' Format 'DEPTH24' Width 512 Height 512\n"
        "Define Canvas 'AtlasCanvas' Colour 'Atlas' Depth 'AtlasDepth'\n"
        "Define Pass 'Pass_PrimScratch' Using Canvas 'AtlasCanvas' Clear Colour(0,0,0,0)\n"
        "{\n    'Layer_PrimScratch'\n    'Layer_PrimScratch3D'\n}\n";
};
} // namespace HUDTesting
