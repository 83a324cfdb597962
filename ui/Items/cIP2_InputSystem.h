// cIP2_InputSystem: turns the control values the user manager reports into the 2D UI's actions.
// One record a local user slot, each with 33 actions bound to input actions; a button action
// goes pressed, held, released and is dispatched to the focused item with key repeat and a dead
// zone, moving the focus when the item does not take it and playing a scene event when nobody
// does. The pointer axes and the scroll wheel are analog. Once a frame it tells the flow's
// pointer tracker about the pointer. The 2D system owns one. The repeat state (held type,
// counter, delay, the block table by which a held repeating input keeps the others from acting,
// and the input-enabled byte) is process-wide. Main thread only.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_InputUser.h"

class cIP2_2DP;
class cIP2_2DScene;
class cIP2_InputTracker;

class cIP2_InputSystem
{
public:
    static constexpr int32_t kDispatchTypes = 35;
    static constexpr int32_t kRepeatDelay = 10;
    static constexpr int32_t kUsers = 12;
    static constexpr float kDeadZone = 0.55f;
    static constexpr float kDoubleTapSeconds = 0.25f;
    // Held bits.
    static constexpr uint32_t kHeld_PointerMoved = 1u << 0;
    static constexpr uint32_t kHeld_Scroll = 1u << 1;
    static constexpr uint32_t kHeld_Left = 1u << 2;
    static constexpr uint32_t kHeld_Right = 1u << 3;
    // The UI actions with a role of their own.
    static constexpr int32_t kAction_MouseDouble = 6;
    static constexpr int32_t kAction_MouseLeft = 7;
    static constexpr int32_t kAction_MouseRight = 8;
    static constexpr int32_t kAction_PointerX = 9;
    static constexpr int32_t kAction_PointerY = 10;
    static constexpr int32_t kAction_Scroll = 22;
    // The dispatch types with a role of their own.
    static constexpr int32_t kType_Accept = 11;
    static constexpr int32_t kType_Back = 12;
    static constexpr int32_t kType_NoFocusNeeded = 18;
    static constexpr int32_t kType_Scroll = 28;
    // Item event numbers the pointer buttons play.
    static constexpr int32_t kEvent_AcceptReleased = 30;
    static constexpr int32_t kEvent_BackReleased = 42;
    static constexpr int32_t kEvent_MouseLeftPressed = 67;
    static constexpr int32_t kEvent_MouseLeftReleased = 68;
    static constexpr int32_t kEvent_MouseRightPressed = 69;
    static constexpr int32_t kEvent_MouseRightReleased = 70;
    static constexpr int32_t kEvent_DoubleClick = 71;
    // XID types of the events' senders and targets.
    static constexpr uint32_t kXID_Global = 7001;
    static constexpr uint32_t kXID_User = 7007;
    static constexpr uint32_t kXID_FocusMessage = 7008;

    // How a UI action dispatches: its type, its press and release events (-1 none) and the
    // click flag it passes.
    struct Mapping
    {
        int32_t type;
        int32_t pressEvent;
        int32_t releaseEvent;
        bool click;
    };
    // The mapping of a UI action; null for the actions that do not dispatch.
    static const Mapping* FindMapping(int32_t action);

    cIP2_InputSystem();

    // Once: the repeat state reset, then each user's actions linked. True.
    bool Initialise();
    bool IsInitialised() const { return m_bInitialised != 0; }
    // Back to the constructed state: nothing bound, no values, every user heard; an initialised
    // system stays initialised.
    void Clear();
    // Binds that UI action of all 12 users. True; an index past the 33 binds nothing.
    bool BindAction(int32_t action, int32_t inputAction, bool digital);
    // A user's value of an input action: kept, and handed to the first action bound to it.
    void OnControlValue(int32_t user, int32_t inputAction, float value);
    void DisableAction(int32_t action);
    void EnableAction(int32_t action);
    void EnableAllActions();
    // The per-frame pointer step.
    void Update();
    // The press and then the release of that action of that user, as a held-back input replayed
    // (the 2D system's click mode 2 during each).
    void ReplayAction(cIP2_InputUser& user, int32_t action);
    // Whether the input was handled.
    bool Dispatch(int32_t type, bool pressed, int32_t user, bool click, float x);

    // -1: every user's input counts; else only that slot's.
    void SetExclusiveUser(int32_t user) { m_ExclusiveUser = user; }
    int32_t GetExclusiveUser() const { return m_ExclusiveUser; }
    // While set, no value is delivered and no button action dispatched.
    void SetInputHeld(bool held) { m_bInputHeld = held ? 1 : 0; }
    bool IsInputHeld() const { return m_bInputHeld != 0; }
    cIP2_InputUser* GetUser(int32_t slot) { return slot >= 0 && slot < kUsers ? &m_Users[slot] : nullptr; }
    // The pointer tracker told of the pointer each frame: the one set, else the flow system's
    // (null: none).
    void SetTracker(cIP2_InputTracker* tracker) { m_pTracker = tracker; }
    cIP2_InputTracker* GetTracker() const;

    float GetPointerX() const { return m_Normalised[0]; }
    float GetPointerY() const { return m_Normalised[1]; }
    const float* GetPointerPosition() const { return m_Position; }
    const float* GetPointerDelta() const { return m_Delta; }
    uint32_t GetHeldBits() const { return m_HeldBits; }
    bool IsPointerDown() const { return m_bPointerDown != 0; }
    bool IsPointerHeld() const { return m_bPointerHeld != 0; }
    bool IsRightDown() const { return m_bRightDown != 0; }
    bool IsDoubleTap() const { return m_bDoubleTap != 0; }

    // The time the double tap measures in (null: the engine's clock); tests step their own.
    typedef float (*Clock)();
    static void SetClock(Clock clock);
    static float Now();

    // ---- the process-wide repeat state ----
    // The block table, the global focused item and the repeat counter cleared, the repeat
    // delay back to 10; the held type stays.
    static void ResetRepeat();
    // The block table cleared.
    static void ClearRepeatBlocks();
    // Everything back to its start (the 2D system does it when it is made).
    static void ClearRepeatState();
    // Whether the last released dispatch type was an accept.
    static bool WasLastReleaseClick();
    // Forgets the last released dispatch type and the 2D system's last input type (a back
    // navigation's screen starts afresh).
    static void ClearLastReleasedType();
    static int32_t GetLastReleasedUser();
    static bool IsReleasePending();
    static void SetReleasePending(bool pending);
    static void SetInputEnabled(bool enabled);
    static bool IsInputEnabled();

    // Types outside 0 to 34 are never blocked and are not written.
    static bool IsBlocked(int32_t type);
    static void SetBlocked(int32_t type, bool blocked);
    static int32_t GetHeldType();
    static void SetHeldType(int32_t type);
    static int32_t GetRepeatCounter();
    static void SetRepeatCounter(int32_t count);
    static int32_t GetRepeatDelay();
    static void SetRepeatDelay(int32_t delay);

private:
    void ProcessDigital(cIP2_InputAction& action, bool pressed);
    void ProcessAnalog(cIP2_InputAction& action, float value);
    void PointerButton(bool pressed);
    // Whether the action is held back for the scene's interception target (then queued).
    bool HoldBack(cIP2_2DScene& scene, cIP2_InputAction& action, bool pressed);
    bool DispatchTo(cIP2_2DP* focused, int32_t type, bool pressed, bool click, float x);
    void AfterAccept(cIP2_2DP* focused, int32_t type);

    float m_Normalised[2] = {};
    float m_Position[2] = {};
    float m_Previous[2] = {};
    float m_Delta[2] = {};
    cIP2_2DP* m_pLastTapped = nullptr;
    float m_LastTapTime = -1.0f;
    uint32_t m_HeldBits = 0;
    uint8_t m_bPointerDown = 0;
    uint8_t m_bPointerHeld = 0;
    uint8_t m_bLastPointerDown = 0;
    uint8_t m_bRightDown = 0;
    uint8_t m_bLastRightDown = 0;
    uint8_t m_bDoubleTap = 0;
    uint8_t m_bInputHeld = 0;
    uint8_t m_bInitialised = 0;
    cIP2_InputUser m_Users[kUsers];
    int32_t m_ExclusiveUser = -1;
    cIP2_InputTracker* m_pTracker = nullptr;
};
