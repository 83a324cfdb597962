// ControlLayoutEditor: the screen on which a touch player drags and pinches the eight buttons
// of the virtual game pad and saves where they go. The editor works on its own copy of the
// buttons, filled from the live virtual d-pad settings when its scene is entered; only
// SaveLayout writes the settings back (and asks for a save). One instance lives for the whole
// run; the scene callback, the placement-valid activator and the accept and reset fields of
// the screen all reach it. Main thread only.
#pragma once

#include <cstdint>

#include "Skurls/Input/VirtualDPadSettings.h"
#include "XMath/XVector.h"

class cIP2_2DP;
class cIP2_2DScene;
class TouchTracker;

class ControlLayoutEditor
{
public:
    static constexpr uint32_t kButtonCount = kVDPadEntryCount;
    // The layout frame the settings are written in.
    static constexpr float kLayoutWidth = 1920.0f;
    static constexpr float kLayoutHeight = 1080.0f;
    static constexpr float kWideAspect = 1.7777778f;
    static constexpr uint32_t kQuadFlags = 4;
    static constexpr int32_t kDrawPriority = 500;

    // One editable button. Positions are screen units, origin at the screen centre, y up.
    struct LayoutButton
    {
        XVector2f position{0.0f, 0.0f};
        float depth = 0.0f;
        float scale = 1.0f;
        XVector2f rectOrigin{0.0f, 0.0f};
        XVector2f size{1.0f, 1.0f};
        // The UI resource's id (0: none), looked up afresh at each draw.
        uint32_t texture = 0;
        float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        bool pinched = false;
    };

    // The one instance.
    static ControlLayoutEditor& Get();

    // The scene callback's body: 0 outside messages 1..9, else 1.
    uint32_t HandleMessage(cIP2_2DP* item, uint32_t message);

    // What the screen's other callbacks call.
    static bool IsPlacementValid();
    static void ResetToDefaults();
    static void SaveLayout();

    const LayoutButton& GetButton(uint32_t i) const { return m_buttons[i % kButtonCount]; }
    // The index of the button being dragged or pinched, -1 for none.
    int32_t GetSelectedIndex() const;
    XVector2f GetScreenScale() const { return m_screenScale; }
    // Back to the state of start-up (for a run that starts over).
    void Clear();

private:
    ControlLayoutEditor() = default;

    void Enter(cIP2_2DP* item);
    void ReadVariables();
    void UpdateTouch(TouchTracker* tracker);
    void UpdateDrag(const TouchTracker* tracker);
    void EndGesture();
    void CheckPlacement();
    void DrawButton(uint32_t i) const;
    void DoReset();
    void DoSave();

    cIP2_2DScene* m_scene = nullptr;
    XVector2f m_screenScale{1.0f, 1.0f};
    XVector2f m_displaySize{kLayoutWidth, kLayoutHeight};
    cIP2_2DP* m_exclusionZone = nullptr;
    LayoutButton m_buttons[kButtonCount];
    LayoutButton* m_selected = nullptr;
    XVector2f m_savedPosition{0.0f, 0.0f};
    float m_savedDepth = 0.0f;
    float m_savedScale = 1.0f;
    float m_pinchTotal = 0.0f;
    bool m_placementValid = true;
    bool m_hasTouch = false;
    XVector2f m_touchPosition{0.0f, 0.0f};
    XVector2f m_grabPosition{0.0f, 0.0f};
    float m_gridSize = 0.0f;
    float m_scaleSnap = 0.0f;
    float m_maxScale = 0.0f;
    float m_minScale = 0.0f;
    float m_pinchFactor = 0.0f;
    XVector2f m_defaultPositions[kButtonCount] = {};
    float m_defaultScale = 0.0f;
};
