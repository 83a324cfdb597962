// Test helper for the start-up run: in the frames of the running application, the middle land
// layer is built as the baker builds it (its grid sized, one tile of a known colour, the
// geometry built): the geo set takes the layer's resource from the world bundle the start-up
// loaded, the resource's creation callback hangs the layer's shape in the landscape pass, and a
// camera of the probe's own on that layer shows the tile on the main canvas, read back. Then
// everything is taken down and the layer's camera given back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XS/actions/camera/XCamera.h"

namespace StartupTest
{
class LandscapeFrameProbe
{
public:
    static constexpr uint32_t kSetUpFrame = 20;
    static constexpr uint32_t kReadFrame = 23;
    static constexpr const char* kLayer = "FWDP_Transparent:WS_LandscapeMID";
    // The tile's texels: fully covered (coverage level 7 under the land info 0x80).
    static constexpr uint8_t kTexel[4] = {30, 180, 90, 0x87};

    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    // ---- what the frames made of it ----
    std::string failure;          // the first step that did not work
    bool bundleResources = false; // "WSLandscapeBG/MID/FG" and the "DamagedLand" bitmap found
    bool layerResourceTaken = false;
    bool shapeInLayer = false;    // the layer's shape under the resource's root, in the pass's layer
    bool setFilled = false;       // the callback's set holds the tile and lists it
    bool tornDown = false;
    // RGBA of the main canvas at its centre and at a quarter of its width and height.
    std::vector<std::vector<uint8_t>> pixels;

private:
    void SetUp();
    void ReadCanvas();
    void TakeDown();

    HuxPtr<XCamera> m_camera;
    HuxPtr<XCamera> m_gameCamera;
};
} // namespace StartupTest
