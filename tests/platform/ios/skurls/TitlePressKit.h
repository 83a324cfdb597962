// Start pressed on the title as a player presses it, for the program's tests that need somebody
// signed in: once the title waits for a press, a host controller's "A" or a finger on the screen
// goes down for a few frames and comes up again, through the host's own controller and touch
// layers. A press that signs nobody in is given again once the title waits again.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Screens/TitleScenes.h"
#include "host/GCController.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"

namespace TitlePressKit
{
enum class By
{
    kTouch,
    kPad,
};

// Frames the control is held down, and frames after it is let go before another press.
constexpr uint32_t kHoldFrames = 3;
constexpr uint32_t kRestFrames = 10;

class StartPress
{
public:
    // On the pad given (by kPad; null until UsePad), or a touch at (x, y) points of the view.
    explicit StartPress(By by = By::kTouch, double x = 4.0, double y = 4.0) : m_by(by), m_x(x), m_y(y) {}

    void UsePad(std::shared_ptr<host::GCController> pad) { m_pad = std::move(pad); }

    // Called at the start of each display frame; true once the primary user is signed in.
    bool Frame() { return Frame(IsTitleWaitingForPress()); }
    // The same where the caller knows whether the title's steps wait for a press.
    bool Frame(bool waiting)
    {
        ++m_frames;
        if (!m_signedIn && UserMan::IsUserActive(UserMan::GetPrimaryUser()) && !waiting && m_presses > 0)
        {
            m_signedIn = true;
            signedInAt = m_frames;
        }
        if (m_down)
        {
            if (m_frames - m_downAt >= kHoldFrames)
                Hold(false);
            return m_signedIn;
        }
        if (!m_signedIn && waiting && m_frames - m_upAt >= kRestFrames)
            Hold(true);
        return m_signedIn;
    }

    // The control let go, if a press is under way when the run ends.
    void Release()
    {
        if (m_down)
            Hold(false);
    }

    const std::shared_ptr<host::GCController>& Pad() const { return m_pad; }
    bool SignedIn() const { return m_signedIn; }
    uint32_t Presses() const { return m_presses; }

    // The frame of the first press, and the frame the primary user was first seen signed in.
    uint32_t firstPressAt = 0, signedInAt = 0;

private:
    void Hold(bool down)
    {
        m_down = down;
        if (down)
        {
            m_downAt = m_frames;
            if (++m_presses == 1)
                firstPressAt = m_frames;
        }
        else
        {
            m_upAt = m_frames;
        }
        if (m_by == By::kPad)
        {
            if (m_pad)
                m_pad->extendedGamepad()->buttonA()->setValue(down ? 1.0f : 0.0f);
            return;
        }
        ViewController* controller = ViewController::GetPublished();
        if (controller == nullptr)
            return;
        if (down)
        {
            m_finger = std::make_unique<host::UITouch>(controller->view(), host::CGPoint{m_x, m_y});
            controller->touchesBegan({m_finger.get()}, nullptr);
        }
        else if (m_finger)
        {
            controller->touchesEnded({m_finger.get()}, nullptr);
            m_finger.reset();
        }
    }

    By m_by;
    double m_x, m_y;
    std::shared_ptr<host::GCController> m_pad;
    std::unique_ptr<host::UITouch> m_finger;
    uint32_t m_frames = 0, m_downAt = 0, m_upAt = 0, m_presses = 0;
    bool m_down = false, m_signedIn = false;
};
} // namespace TitlePressKit
