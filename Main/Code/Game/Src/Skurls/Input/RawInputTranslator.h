// RawInputTranslator: the service that turns the engine's device messages (keys, mouse, touch,
// pad buttons, axes and hat, device status, pad and mobile input types) into the values of the
// raw input sources it owns: "Keyboard" (when that device exists), "Mouse", "GamePad0".."11"
// and "Pointer0".."11", the last twelve all showing the one shared cursor. It also keeps the
// last input method, which the prompts and touch controls read to pick their glyphs. The boot
// chain starts it once the platform is ready; at birth it heads the input service's handlers.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Gui/TouchTracker.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"
#include "XTask/TaskListenerNode.h"

class InputDevice;
class InputSource;

extern const CLSID CLSID_RawInputTranslator;

class RawInputTranslator : public PublishedService<RawInputTranslator>
{
public:
    // The last input method codes; no other is ever set.
    static constexpr uint32_t kInputMethod_None = 0;
    static constexpr uint32_t kInputMethod_TouchControls = 2;
    static constexpr uint32_t kInputMethod_GamePad = 4;
    // The virtual pad, touch, keyboard or mouse.
    static constexpr uint32_t kInputMethod_VirtualPad = 7;

    static constexpr uint32_t kPadSources = 12;
    static constexpr uint32_t kPointerSources = 12;

    // The "Pointer" device's controls, by code.
    enum PointerControl : uint32_t
    {
        kPointer_GuiPosX,
        kPointer_GuiPosY,
        kPointer_NormalisedPosX,
        kPointer_NormalisedPosY,
        kPointer_DeltaX,
        kPointer_DeltaY,
        kPointer_MouseMoved,
        kPointer_TargetWorldX,
        kPointer_TargetWorldY,
        kPointer_Count,
    };

    // The GUI frame (W x H) and the render target (rw x rh) the cursor is converted between.
    struct Frames
    {
        float guiWidth = 0.0f;
        float guiHeight = 0.0f;
        float renderWidth = 0.0f;
        float renderHeight = 0.0f;
    };
    // Where the frames come from: null reads the GUI configuration's first virtual screen and
    // the render manager's display mode. A host without a display installs its own.
    typedef void (*FrameSource)(Frames* frames);
    static void SetFrameSource(FrameSource source);
    static Frames ReadFrames();

    typedef void (*PointerListener)(void* user, float x, float y);

    RawInputTranslator();
    static HuxClass* GetStaticClass();

    // Heads the input service's handler list and adds the per-frame pointer flush.
    virtual void RegisterWithInputService();
    virtual RawInputTranslator* GetSelf() { return this; }
    // Called after each flush with the normalised cursor, in the order added. Answers 0.
    virtual HRESULT AddPointerListener(PointerListener callback, void* user);
    // The first entry with both; E_FAIL when none has.
    virtual HRESULT RemovePointerListener(PointerListener callback, void* user);

    float UpdateScheduled(float time) override;
    float UpdateEveryFrame(float time) override;
    uint32_t GetUpdateFlags() override;
    int32_t HandleMessage(Message* message) override;

    // A normalised screen point the pointer aims at, as a world point on every pointer source.
    void SetPointerTarget(float x, float y);
    void ClearPointerTarget();
    // Render pixels to the 2D UI's frame (origin bottom-left); unchanged while a size is 0.
    void RenderToViewport(float* x, float* y) const;
    // The cursor moved by the pending delta, clamped to the GUI frame, on every pointer source.
    void ApplyCursor();
    // Once per frame after the devices' messages: the cursor, the frame's delta, the listeners.
    void FlushPointer();

    TouchTracker* GetTouchTracker() { return &m_tracker; }
    float GetCursorX() const { return m_cursorX; }
    float GetCursorY() const { return m_cursorY; }
    // Written by the platform's controller housekeeping.
    int32_t GetConnectedControllerCount() const { return m_connectedControllers; }

    static uint32_t GetLastInputMethod();
    // Codes other than 0, 2, 4 and 7 are refused.
    static void SetLastInputMethod(uint32_t method);

    class LocalSource;

protected:
    ~RawInputTranslator() override;

private:
    struct Listener
    {
        PointerListener callback;
        void* user;
    };

    void SetSourceStatus(InputSource* source, int32_t status, int32_t argument);
    void SetPointerValue(uint32_t control, float value);
    InputSource* PadSource(uint32_t pad) const;
    void SetMouseValue(uint32_t index, float value);
    // The pending delta that takes the cursor to a point in render pixels.
    void MoveToward(float x, float y, const Frames& frames);
    void StepTouch();
    void HandleMouse(const Message* message);
    static void FlushThunk(void* context);

    std::vector<Listener> m_listeners;
    bool m_touchEnabledBefore = false;
    bool m_stepped = false;
    HuxPtr<InputDevice> m_pPointerDevice;
    HuxPtr<InputSource> m_pKeyboard;
    uint32_t m_mouseLeft = 0xFFFFFFFFu;
    uint32_t m_mouseMiddle = 0xFFFFFFFFu;
    uint32_t m_mouseRight = 0xFFFFFFFFu;
    uint32_t m_mouseWheel = 0xFFFFFFFFu;
    HuxPtr<InputSource> m_pMouse;
    HuxPtr<InputSource> m_pPads[kPadSources];
    uint32_t m_pointerControls[kPointer_Count] = {};
    HuxPtr<InputSource> m_pPointers[kPointerSources];
    float m_cursorX = 0.0f;
    float m_cursorY = 0.0f;
    float m_pendingX = 0.0f;
    float m_pendingY = 0.0f;
    TouchTracker m_tracker;
    TaskListenerNode m_handlerLink;
    bool m_registered = false;
    int32_t m_connectedControllers = 0;
};
