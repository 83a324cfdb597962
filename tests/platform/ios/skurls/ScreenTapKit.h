// A player's walk through the menus for the program's tests: which screen the flow shows and
// for how many display frames, and a host finger tapping a named item of that screen, sent to
// the view as the phone sends touches. Called from a probe's display frame.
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
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace ScreenTapKit
{
// Frames a finger stays down for a tap.
constexpr uint32_t kTapFrames = 3;

// The flow once it runs; null before.
inline cIP2_RFlowSystem* Flow()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
    return flow != nullptr && flow->IsInitialised() ? flow : nullptr;
}

// The scene on show; null while there is none.
inline cIP2_2DScene* ShownScene()
{
    cIP2_RFlowSystem* flow = Flow();
    return flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
}

// The row count of the shown scene's list of that name; -1 without one.
inline int32_t ListRows(const cIP2_2DScene* scene, const char* name)
{
    const auto* list = scene != nullptr ? dynamic_cast<const cIP2_2DList*>(scene->GetItemByName(name)) : nullptr;
    return list != nullptr ? static_cast<int32_t>(list->GetEntryCount()) : -1;
}

// The text of the scene's text item of that name; "<none>" without one.
inline std::string ItemText(const cIP2_2DScene* scene, const char* name)
{
    const auto* text = scene != nullptr ? dynamic_cast<const cIP2_2DTxt*>(scene->GetItemByName(name)) : nullptr;
    return text != nullptr ? text->GetText() : "<none>";
}

// The flow itself shows the flow item of the id (a screen no way in the running program reaches
// yet).
inline void ShowByFlow(uint32_t id)
{
    if (cIP2_RFlowSystem* flow = Flow())
        if (cIP2_RFlowBase* screen = flow->FindFlowItem(id))
            flow->GetNavigation().Navigate(screen, nullptr, 0);
}

inline std::string ShownName()
{
    const cIP2_RFlowSystem* flow = Flow();
    const cIP2_RFlowBase* shown = flow != nullptr ? flow->GetCurrentScene() : nullptr;
    return shown != nullptr ? shown->GetName() : "";
}

class Walk
{
public:
    // Once per display frame, first: notes a change of screen.
    void Frame()
    {
        const std::string shown = ShownName();
        if (shown != m_shown)
        {
            m_shown = shown;
            m_since = 0;
            if (!shown.empty())
                reached.push_back(shown);
        }
        ++m_since;
    }
    // Frames the named screen has been on show, this one counted; 0 while another is.
    uint32_t OnShow(const char* name) const { return m_shown == name ? m_since : 0; }
    // A tap on the named item of the screen on show: down on the frame `at` of its show, up
    // kTapFrames later. False when the screen has no such item.
    bool Tap(const char* name, uint32_t at)
    {
        const cIP2_2DScene* scene = ShownScene();
        const cIP2_2DP* item = scene != nullptr ? scene->GetItemByName(name) : nullptr;
        if (item == nullptr)
            return false;
        TapAt(item->GetX(), item->GetY(), at);
        return true;
    }
    // A tap at a point of the scenes' centred units: down on the frame `at` of the show, up
    // kTapFrames later.
    void TapAt(float x, float y, uint32_t at)
    {
        if (m_since == at)
            Down(x, y);
        if (m_since == at + kTapFrames)
            Up();
    }
    // The finger lifted, if one is down.
    void Up()
    {
        if (m_finger == nullptr)
            return;
        ViewController::GetPublished()->touchesEnded({m_finger.get()}, nullptr);
        m_finger.reset();
    }

    // The screens shown, in order, each once as it came.
    std::vector<std::string> reached;

private:
    void Down(float x, float y)
    {
        ViewController* controller = ViewController::GetPublished();
        m_finger = std::make_unique<host::UITouch>(controller->view(), ScreenFrameKit::ScenePoint(controller, x, y));
        controller->touchesBegan({m_finger.get()}, nullptr);
    }

    std::string m_shown;
    uint32_t m_since = 0;
    std::unique_ptr<host::UITouch> m_finger;
};
} // namespace ScreenTapKit
