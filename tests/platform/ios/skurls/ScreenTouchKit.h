// A host finger on the front end's screens, as the program's tests reach a screen the way a
// player does: which screen the flow shows (and the screens reached, in order), a finger put
// down, moved and lifted at points of the display's pixels (the touch layout's controls), and
// taps at points of the scenes' units and on a named item of the screen on show.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace ScreenTouchKit
{
inline cIP2_RFlowSystem* Flow()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
    return flow != nullptr && flow->IsInitialised() ? flow : nullptr;
}

inline std::string Shown()
{
    const cIP2_RFlowSystem* flow = Flow();
    const cIP2_RFlowBase* shown = flow != nullptr ? flow->GetCurrentScene() : nullptr;
    return shown != nullptr ? shown->GetName() : "";
}

inline cIP2_2DScene* ShownScene()
{
    const cIP2_RFlowSystem* flow = Flow();
    return flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
}

class Finger
{
public:
    // What the run reached, by screen name, in order.
    std::vector<std::string> reached;

    // Frames the named screen has been on show, counting this call; 0 when another is. Called
    // once a frame.
    uint32_t OnShow(const char* name)
    {
        const std::string shown = Shown();
        if (shown != m_shown)
        {
            m_shown = shown;
            m_since = 0;
            if (!shown.empty())
                reached.push_back(shown);
        }
        return shown == name ? ++m_since : 0;
    }
    uint32_t Since() const { return m_since; }

    // Down and a move at points of the screen's centred units (y up), as the touch layout
    // measures its controls.
    void Down(float x, float y) { Press(ScreenFrameKit::ScenePoint(ViewController::GetPublished(), x, y)); }
    void Move(float x, float y) { Slide(ScreenFrameKit::ScenePoint(ViewController::GetPublished(), x, y)); }
    void Up()
    {
        if (m_finger == nullptr)
            return;
        ViewController::GetPublished()->touchesEnded({m_finger.get()}, nullptr);
        m_finger.reset();
    }
    // A tap at a point of the scenes' units, down at frame `at` and up three frames later; `now`
    // is the caller's frame count.
    void TapAt(float x, float y, uint32_t at, uint32_t now)
    {
        if (now == at)
            Press(ScenePoint(x, y));
        if (now == at + 3)
            Up();
    }
    // A tap on a list's row: a list's highlight follows the finger only once the press's frame
    // is past, so the finger settles a little before it is lifted.
    void TapRowAt(float x, float y, uint32_t at, uint32_t now)
    {
        if (now == at)
            Press(ScenePoint(x, y));
        if (now == at + 2)
            Slide(ScenePoint(x, y + 2.0f));
        if (now == at + 5)
            Up();
    }
    // The same on the named item of the screen on show; false when it has none.
    bool Tap(const char* name, uint32_t at, uint32_t now)
    {
        const cIP2_2DScene* scene = ShownScene();
        const cIP2_2DP* item = scene != nullptr ? scene->GetItemByName(name) : nullptr;
        if (item == nullptr)
            return false;
        TapAt(item->GetX(), item->GetY(), at, now);
        return true;
    }

private:
    static host::CGPoint ScenePoint(float x, float y)
    {
        return ScreenFrameKit::ScenePoint(ViewController::GetPublished(), x, y);
    }
    void Press(const host::CGPoint& at)
    {
        m_finger = std::make_unique<host::UITouch>(ViewController::GetPublished()->view(), at);
        ViewController::GetPublished()->touchesBegan({m_finger.get()}, nullptr);
    }
    void Slide(const host::CGPoint& at)
    {
        m_finger->SetLocation(at);
        ViewController::GetPublished()->touchesMoved({m_finger.get()}, nullptr);
    }

    std::string m_shown;
    uint32_t m_since = 0;
    std::unique_ptr<host::UITouch> m_finger;
};
} // namespace ScreenTouchKit
