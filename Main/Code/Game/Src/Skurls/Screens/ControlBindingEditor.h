// ControlBindingEditor: the press-a-control prompt of the controls screen. Entered for one
// action of the working copy of the player's bindings (kept by NUI_Cache), it listens to the
// keyboard or every game pad, and writes the first control pushed and let go into that
// action's binding, clearing the same control from the actions it would clash with. Escape,
// or the pads going away, closes it unchanged. The scene callback owns the one instance; it
// holds the Gui input of every user while the prompt listens. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Gui/FrontEnd/FeInputCapture.h"
#include "XBase/HuxPtr.h"

class cIP2_2DP;
class cIP2_2DScene;

class ControlBindingEditor
{
public:
    enum Mode : int32_t
    {
        kMode_Idle = 0,
        kMode_FullAxis = 1,
        kMode_HalfAxis = 2,
        kMode_ButtonMap = 3,
        kMode_Plain = 4,
    };
    static constexpr uint32_t kNoDevice = 2;
    static constexpr int32_t kCloseEvent = 9;

    static ControlBindingEditor& Get();

    // The scene callback's body: 1 enter, 2 update, 3 and 9 leave (the state reset); answers 1.
    uint32_t HandleMessage(cIP2_2DP* item, uint32_t message);

    int32_t GetMode() const { return m_mode; }
    bool IsInputSuspended() const { return m_inputSuspended; }
    const FeInputCapture& GetCapture() const { return m_capture; }
    // Every field back to its initial value; the Gui input given back when this held it.
    void Reset();

private:
    ControlBindingEditor() = default;

    void Enter(cIP2_2DP* item);
    void ChooseTargets();
    void Update();
    void Apply(const std::string& control, float value);
    void WriteHalfAxis(HuxScript::Datum* map, const std::string& control, float value);
    void WriteButton(HuxScript::Datum* target, const std::string& control);
    void ClearClashes(const std::string& control, float min, float max);
    void Restart();
    void Close();
    bool IsPad() const { return m_deviceKind == 1; }
    bool AnyPadConnected() const;

    cIP2_2DScene* m_scene = nullptr;
    cIP2_2DP* m_menu = nullptr;
    uint32_t m_deviceKind = kNoDevice;
    const char* m_deviceName = "";
    HuxPtr<HuxScript::Datum> m_bindingCopy;
    HuxPtr<HuxScript::Datum> m_entry;
    HuxScript::Datum* m_targets[3] = {};
    int32_t m_mode = kMode_Idle;
    FeInputCapture m_capture;
    bool m_inputSuspended = false;
    // The close event is started once a visit: started again by each later update it would
    // begin anew every frame and never reach the screen's way out.
    bool m_closeStarted = false;
};
