// What the program's tests that tap the view and read the screen back share: a frame the host
// screen captured, read at points of the scenes' centred units, and where such a point lies in
// the view for a host finger.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XRender/metal/HMetalDevice.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "metal/HostScreen.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace ScreenFrameKit
{
// The program's debug overlay prints the game's frame count on the screen's first line: a count
// of the application's ticks, which follow the real clock while the program starts, not the
// stepped clocks, so two runs' counts differ on a loaded machine. Frames compared between runs
// are compared below this band (in the scenes' units); no staged or shipped item lies this near
// the top.
constexpr float kOverlayBand = 24.0f;

// The pixel rows of a frame width pixels wide, showing the UI's screen width, that the band covers.
inline size_t OverlayRows(uint32_t width, float screenWidth)
{
    return size_t(std::ceil(kOverlayBand * float(width) / screenWidth));
}

struct Frame
{
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    float screenWidth = 1920.0f;

    // The pixel under a point of the scene's centred units (y up).
    const uint8_t* At(float x, float y) const
    {
        const float scale = float(width) / screenWidth;
        const int32_t px = int32_t(std::lround(float(width) / 2.0f + x * scale));
        const int32_t py = int32_t(std::lround(float(height) / 2.0f - y * scale));
        if (pixels.empty() || px < 0 || py < 0 || px >= int32_t(width) || py >= int32_t(height))
            return nullptr;
        return &pixels[(size_t(py) * width + size_t(px)) * 4];
    }
    // Asks the host screen for the next frame it presents, which shows the UI's screen width.
    void Arm()
    {
        if (const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
            screenWidth = ui->GetScreenSize().width;
        host::HostScreen::Main().CaptureNextFrame();
    }
    // The frame asked for, once the GPU is done with it.
    void Take()
    {
        HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
        host::HostScreen::Main().TakeCapturedFrame(&pixels, &width, &height, 2000);
    }
};

// The share of points of the frame, below the debug overlay's band, that are not near black (a
// bare background is black; a match or a menu panel draws over it).
inline float LitShare(const Frame& frame)
{
    uint32_t lit = 0, sampled = 0;
    for (float y = -520.0f; y <= 500.0f; y += 10.0f)
        for (float x = -940.0f; x <= 940.0f; x += 10.0f)
            if (const uint8_t* p = frame.At(x, y))
            {
                ++sampled;
                const uint8_t brightest = p[0] > p[1] ? (p[0] > p[2] ? p[0] : p[2]) : (p[1] > p[2] ? p[1] : p[2]);
                lit += brightest > 48 ? 1u : 0u;
            }
    return sampled != 0 ? float(lit) / float(sampled) : 0.0f;
}

// The share of points of the box (left, bottom, right, top in the scenes' centred units; the
// whole screen below the debug overlay's band by default) where two frames differ by more than a
// little.
inline float ChangedShareIn(const Frame& a, const Frame& b, const float (&box)[4] = {-940.0f, -520.0f, 940.0f, 500.0f})
{
    uint32_t changed = 0, sampled = 0;
    for (float y = box[1]; y <= box[3]; y += 4.0f)
        for (float x = box[0]; x <= box[2]; x += 4.0f)
        {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (p == nullptr || q == nullptr)
                continue;
            ++sampled;
            const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 60 ? 1u : 0u;
        }
    return sampled != 0 ? float(changed) / float(sampled) : 0.0f;
}

// Whether the frame shows the menus' navy panel at the point (blue well above red, green
// between), whichever order the frame keeps the red and blue bytes in.
inline bool ShowsPanel(const Frame& frame, float x, float y)
{
    const uint8_t* p = frame.At(x, y);
    if (p == nullptr)
        return false;
    const int low = std::min(p[0], p[2]), high = std::max(p[0], p[2]);
    return high > low + 40 && p[1] > low && p[1] < high;
}

// Where a point of the screen's centred units (y up) lies in the view. The scenes, the HUD and the
// touch layout all measure the design's screen (its 1080 rows, the longer axis grown), not the
// display: on a display of another height a point taken as pixels lands short of an item's
// middle, off a small item.
inline host::CGPoint ScenePoint(ViewController* controller, float x, float y)
{
    const host::CGRect bounds = controller->view()->bounds();
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    const double w = ui != nullptr ? ui->GetScreenSize().width : 1920.0,
                 h = ui != nullptr ? ui->GetScreenSize().height : 1080.0;
    return host::CGPoint{bounds.size.width / 2.0 + x * bounds.size.width / w,
                         bounds.size.height / 2.0 - y * bounds.size.height / h};
}

// A probe's finger on the shown screen and the frames it takes: a tap puts the finger on the
// middle of an item and lifts it a few frames on, a grab takes the next frame presented. Each
// display frame the probe first hands to Busy, which does the frame's part of either and is true
// while the frame is theirs.
class Hands
{
public:
    static constexpr uint32_t kHoldFrames = 3;

    bool Busy()
    {
        if (m_grabbing)
        {
            m_grabbing = false;
            frames.back().Take();
            return true;
        }
        if (m_finger)
        {
            if (++m_held == 1 && m_slide != 0.0f)
                Slide();
            if (m_held >= kHoldFrames)
                Lift();
            return true;
        }
        return false;
    }
    // False, nothing touched, when the screen or the item is missing.
    bool Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        ViewController* controller = ViewController::GetPublished();
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        const cIP2_2DP* target = scene != nullptr ? scene->GetItemByName(item) : nullptr;
        if (controller == nullptr || target == nullptr)
            return false;
        return TapAt(target->GetX(), target->GetY());
    }
    // A finger down on a point of the scenes' units; false with no view to touch. With a slide
    // the finger moves that many units down on the next frame, as a finger does on a list's row:
    // a list's highlight follows a finger that moves, not one that only presses.
    bool TapAt(float x, float y, float slide = 0.0f)
    {
        ViewController* controller = ViewController::GetPublished();
        if (controller == nullptr)
            return false;
        m_finger = std::make_unique<host::UITouch>(controller->view(), ScenePoint(controller, x, y));
        controller->touchesBegan({m_finger.get()}, nullptr);
        m_held = 0;
        m_x = x, m_y = y, m_slide = slide;
        return true;
    }
    void Grab()
    {
        frames.emplace_back();
        frames.back().Arm();
        m_grabbing = true;
    }
    bool IsGrabbing() const { return m_grabbing; }

    std::vector<Frame> frames;

private:
    void Slide()
    {
        if (ViewController* controller = ViewController::GetPublished())
        {
            m_finger->SetLocation(ScenePoint(controller, m_x, m_y - m_slide));
            controller->touchesMoved({m_finger.get()}, nullptr);
        }
    }
    void Lift()
    {
        if (ViewController* controller = ViewController::GetPublished())
            controller->touchesEnded({m_finger.get()}, nullptr);
        m_finger.reset();
    }

    bool m_grabbing = false;
    std::unique_ptr<host::UITouch> m_finger;
    uint32_t m_held = 0;
    float m_x = 0.0f, m_y = 0.0f, m_slide = 0.0f;
};

// The flow's shown screen and the frames it has been shown for, counted once a display frame.
struct ShownScreen
{
    // The flow (null before it is up), the screen's name and count brought to this frame.
    const cIP2_RFlowSystem* Frame()
    {
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_RFlowBase* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        const std::string now = shown != nullptr ? shown->GetName() : "";
        if (now != name)
        {
            name = now;
            frames = 0;
        }
        ++frames;
        return flow;
    }

    std::string name;
    uint32_t frames = 0;
};
} // namespace ScreenFrameKit
