// XGameDisplay: the game's logical display "Destruction", under the physical display. The land
// destruction and collision passes draw for it: its render makes it current for one frame of
// the render manager and steps back to the physical display. Its update runs the world's
// pending destruction. The UI start-up makes it; the display manager owns it.
#pragma once

#include "XRender/display/XDisplayLogical.h"

class XGameDisplay : public XDisplayLogical
{
public:
    // The name and parent it is registered under.
    static constexpr const char* kName = "Destruction";
    static constexpr const char* kParentName = "HuxManualDisplay";

    // The inner display's, when one is set; else the logical display's (the parent's).
    XDisplayBase* GetDeviceDisplay() override;
    int32_t SetSize(float width, float height) override;
    XDisplayContext* GetContext() override;
    void BeginFrame() override;
    // The world's queued destruction, when it has any.
    void Update() override;

    // One frame of every layer for this display, with the frame time; the resource manager
    // held still meanwhile. Nothing when the display cannot be selected (its parent is not
    // current). Answers whether it drew.
    bool Render(float frameTime);

    void SetInner(XDisplayBase* inner) { m_pInner = inner; }
    XDisplayBase* GetInner() const { return m_pInner; }

private:
    XDisplayBase* m_pInner = nullptr;
};
