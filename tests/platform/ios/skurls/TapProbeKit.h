// A probe of the running program that signs a player in on the title and then works the shown
// screens with a finger: each display frame goes to the finger or a frame grab while one is on,
// else to the probe with the shown screen's name and the frames it has been shown for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/DisplayLink.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

class TapProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() final
    {
        ++SteppedClockKit::DisplayFrames();
        if (hands.Busy())
            return;
        press.Frame();
        const cIP2_RFlowSystem* flow = shown.Frame();
        OnScreenFrame(flow, shown.name, shown.frames);
    }

    TitlePressKit::StartPress press;
    ScreenFrameKit::Hands hands;

protected:
    // The flow is null until it is up; the name is empty while no screen shows.
    virtual void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) = 0;

private:
    ScreenFrameKit::ShownScreen shown;
};

// The same, tapping a screen's items and list rows by name and keeping what it tapped in order.
class ItemTapProbe : public TapProbe
{
public:
    std::vector<std::string> tapped;

protected:
    void Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        if (hands.Tap(flow, item))
            tapped.push_back(item);
    }
    static cIP2_2DList* List(const cIP2_RFlowSystem* flow, const char* name)
    {
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        return scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName(name)) : nullptr;
    }
    // The middle of the row's place in the list (rows counted from the top); nothing for a row
    // the list has no item for.
    void TapRow(const cIP2_RFlowSystem* flow, const char* name, int32_t row)
    {
        cIP2_2DList* list = List(flow, name);
        if (list == nullptr || list->GetRowItem(row) == nullptr)
            return;
        const float y =
            list->GetY() + list->GetHeight() / 2.0f - float(list->GetRowHeight()) * (float(row) + 0.5f);
        if (hands.TapAt(list->GetX(), y))
            tapped.push_back(name);
    }
    // A row chosen as a finger chooses it: the finger slides a little down the row, so the
    // list's highlight follows it there and the tap picks the row. False when nothing was touched.
    bool PickRow(const cIP2_RFlowSystem* flow, const char* name, int32_t row)
    {
        cIP2_2DList* list = List(flow, name);
        if (list == nullptr || list->GetRowItem(row) == nullptr)
            return false;
        const float h = float(list->GetRowHeight());
        const float y = list->GetY() + list->GetHeight() / 2.0f - h * (float(row) + 0.5f);
        if (!hands.TapAt(list->GetX(), y + h * 0.2f, h * 0.3f))
            return false;
        tapped.push_back(name);
        return true;
    }
    // The screens shown, each once as it comes, logged with the display frame it came on.
    static void NoteScreen(std::vector<std::string>& screens, const std::string& name)
    {
        if (!screens.empty() && screens.back() == name)
            return;
        std::fprintf(stderr, "frame %u: screen %s\n", unsigned(SteppedClockKit::DisplayFrames()), name.c_str());
        screens.push_back(name);
    }
};

// A start that only reads, once the player is in at the master menu and it has stood for the
// given frames, and then stops the run.
class MasterMenuReadProbe : public TapProbe
{
public:
    explicit MasterMenuReadProbe(uint32_t settle) : m_settle(settle) {}

    bool done = false;

protected:
    virtual void Read() = 0;

private:
    void OnScreenFrame(const cIP2_RFlowSystem*, const std::string& name, uint32_t shownFor) final
    {
        if (done || name != "MasterMenu" || shownFor < m_settle)
            return;
        Read();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    uint32_t m_settle;
};
