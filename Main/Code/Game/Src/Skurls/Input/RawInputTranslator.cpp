/*
 * Turns device messages into values on the input sources and moves one cursor shared by every
 * pointer source. HandleMessage writes keys, buttons and axes straight through, while mouse
 * movement gathers in a pending delta and touches go to the tracker. UpdateScheduled then turns
 * the tracked touches into "MouseLeft", "MouseWheel" and cursor moves once per logic step, and
 * FlushPointer applies the pending delta once per frame and tells the listeners. The cursor is
 * kept in GUI units with y down, the pending delta in render pixels with y up, so each conversion
 * between them scales and flips y.
 */
#include "Skurls/Input/RawInputTranslator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "HuxInput/GamepadTypeMessage.h"
#include "HuxInput/InputMessageTypes.h"
#include "HuxInput/InputService.h"
#include "HuxInput/JoystickAxisMessage.h"
#include "HuxInput/JoystickButtonMessage.h"
#include "HuxInput/JoystickPovMessage.h"
#include "HuxInput/KeyboardMessage.h"
#include "HuxInput/MobileInputTypeMessage.h"
#include "HuxInput/MouseEventMessage.h"
#include "HuxInput/StatusMessage.h"
#include "HuxInput/TouchEventMessage.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"
#include "XRender/XMetalRenderManager.h"
#include "XTask/Message.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_RawInputTranslator = {
    0x5094CBA3, 0x61C1, 0x429E, {0x9A, 0xB4, 0x2D, 0xC2, 0xD9, 0x0E, 0x8A, 0xAD}};

HUX_GAME_CLASS_RECORD(RawInputTranslator, XServiceClass, Service)

class RawInputTranslator::LocalSource : public InputSource
{
public:
    using InputSource::InputSource;
};

namespace
{
// Both are static, so they can be read and set with no service alive. Relaxed order is enough for
// the method because it is a lone value that announces no other data.
constinit std::atomic<uint32_t> s_lastMethod{RawInputTranslator::kInputMethod_None};
constinit std::atomic<RawInputTranslator::FrameSource> s_frameSource{nullptr};

// The same value as the header's defaults for the mouse indices, so a control that was not looked
// up and one that was not found are skipped alike.
constexpr uint32_t kNoControl = 0xFFFFFFFFu;

// Indexed by PointerControl: the order must follow the enum, because the position in this table
// becomes the control's code.
constexpr const char* kPointerControlNames[RawInputTranslator::kPointer_Count] = {
    "GuiPosX", "GuiPosY", "NormalisedPosX", "NormalisedPosY", "DeltaX",
    "DeltaY",  "MouseMoved", "TargetWorldX", "TargetWorldY",
};

HuxPtr<InputDevice> MakePointerDevice()
{
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName("Pointer");
    for (uint32_t code = 0; code < RawInputTranslator::kPointer_Count; ++code)
        HuxScript::AddNumber(definition, kPointerControlNames[code], code);
    return HuxPtr<InputDevice>(new InputDevice(definition));
}

// Creates a source over the device and adds it to the input sources. Whatever is made here must be
// taken out again with RemoveInputSource, as the destructor does.
HuxPtr<InputSource> MakeSource(const char* name, InputDevice* device)
{
    HuxPtr<InputSource> source(new RawInputTranslator::LocalSource(name, device));
    AddInputSource(source);
    return source;
}

uint32_t ControlIndex(const InputSource* source, const char* name)
{
    uint32_t index = kNoControl;
    if (source == nullptr || source->FindControlIndex(name, &index) != S_OK)
        return kNoControl;
    return index;
}

// Writes a value by the device's control code rather than by index. A missing source or a code the
// device does not have drops the value silently, so callers pass both on unchecked.
void SetByCode(InputSource* source, uint32_t code, float value)
{
    uint32_t index = 0;
    if (source != nullptr && source->GetControlIndexByCode(code, &index) == S_OK)
        source->SetValue(index, value);
}

// Fills only what is available: without GUI parameters or a display mode the sizes keep their 0,
// which HasArea then reports as no area.
void DefaultFrames(RawInputTranslator::Frames* frames)
{
    if (const Gui::InitParams* params = Gui::GetParams())
    {
        frames->guiWidth = params->layerSize.x;
        frames->guiHeight = params->layerSize.y;
    }
    DisplayModeRecord mode;
    if (XMetalRenderManager* render = XMetalRenderManager::GetInstance();
        render != nullptr && render->GetDisplayMode(&mode) == S_OK)
    {
        frames->renderWidth = static_cast<float>(mode.Width);
        frames->renderHeight = static_cast<float>(mode.Height);
    }
}

// Without a size the conversions would divide by zero: a headless run leaves the cursor where
// it is.
bool HasArea(const RawInputTranslator::Frames& frames)
{
    return frames.guiWidth > 0.0f && frames.guiHeight > 0.0f && frames.renderWidth > 0.0f &&
           frames.renderHeight > 0.0f;
}

float WithSign(float magnitude, float sign)
{
    return sign < 0.0f ? -magnitude : magnitude;
}
} // namespace

void RawInputTranslator::SetFrameSource(FrameSource source)
{
    s_frameSource.store(source, std::memory_order_relaxed);
}

// Read anew at each use instead of being stored, so a change of the layer or display size takes
// effect at the next conversion.
RawInputTranslator::Frames RawInputTranslator::ReadFrames()
{
    Frames frames;
    const FrameSource source = s_frameSource.load(std::memory_order_relaxed);
    (source != nullptr ? source : &DefaultFrames)(&frames);
    return frames;
}

// Builds the sources for the devices that exist. The pointer controls must be looked up before the
// first SetPointerValue, because until then every entry of m_pointerControls is 0, which is a real
// index.
RawInputTranslator::RawInputTranslator() : PublishedService(GetStaticClass())
{
    m_pPointerDevice = MakePointerDevice();
    if (InputDevice* keyboard = FindInputDevice("Keyboard"))
        m_pKeyboard = MakeSource("Keyboard", keyboard);
    s_lastMethod.store(kInputMethod_None, std::memory_order_relaxed);
    if (InputDevice* mouse = FindInputDevice("Mouse"))
    {
        m_pMouse = MakeSource("Mouse", mouse);
        m_mouseLeft = ControlIndex(m_pMouse, "MouseLeft");
        m_mouseMiddle = ControlIndex(m_pMouse, "MouseMiddle");
        m_mouseRight = ControlIndex(m_pMouse, "MouseRight");
        m_mouseWheel = ControlIndex(m_pMouse, "MouseWheel");
    }
    char name[32];
    if (InputDevice* pad = FindInputDevice("GamePad"))
    {
        for (uint32_t i = 0; i < kPadSources; ++i)
        {
            std::snprintf(name, sizeof(name), "GamePad%u", i);
            m_pPads[i] = MakeSource(name, pad);
        }
    }
    for (uint32_t code = 0; code < kPointer_Count; ++code)
    {
        if (m_pPointerDevice->FindControlIndex(kPointerControlNames[code], &m_pointerControls[code]) != S_OK)
            m_pointerControls[code] = kNoControl;
    }
    // The cursor starts in the middle of the GUI frame, for example at (640, 360) in a 1280 x 720
    // one, or at the origin when there is no size yet. The normalised positions are first written
    // by ApplyCursor.
    const Frames frames = ReadFrames();
    m_cursorX = frames.guiWidth / 2.0f;
    m_cursorY = frames.guiHeight / 2.0f;
    for (uint32_t i = 0; i < kPointerSources; ++i)
    {
        std::snprintf(name, sizeof(name), "Pointer%u", i);
        m_pPointers[i] = MakeSource(name, m_pPointerDevice);
    }
    SetPointerValue(kPointer_GuiPosX, m_cursorX);
    SetPointerValue(kPointer_GuiPosY, m_cursorY);
    SetPointerValue(kPointer_DeltaX, 0.0f);
    SetPointerValue(kPointer_DeltaY, 0.0f);
    // The platform keeps the address of this member and writes the count through it, so the
    // destructor has to take it back.
    if (IGameControllerPlatform* platform = GetGameControllerPlatform())
        platform->SetControllerCountTarget(&m_connectedControllers);
}

RawInputTranslator::~RawInputTranslator()
{
    // Without this the input service would go on calling FlushThunk with a destroyed object.
    if (InputService* input = InputService::GetInstance(); input != nullptr && m_registered)
        input->RemoveFrameCallback(&RawInputTranslator::FlushThunk, this);
    m_handlerLink.Unlink();
    if (IGameControllerPlatform* platform = GetGameControllerPlatform())
        platform->SetControllerCountTarget(nullptr);
    if (m_pKeyboard)
        RemoveInputSource(m_pKeyboard);
    if (m_pMouse)
        RemoveInputSource(m_pMouse);
    for (HuxPtr<InputSource>& pad : m_pPads)
    {
        if (pad)
            RemoveInputSource(pad);
    }
    for (HuxPtr<InputSource>& pointer : m_pPointers)
    {
        if (pointer)
            RemoveInputSource(pointer);
    }
}

void RawInputTranslator::FlushThunk(void* context)
{
    static_cast<RawInputTranslator*>(context)->FlushPointer();
}

// Does its work once: m_registered makes later calls return at once, and with no input service yet
// it leaves the flag clear so that UpdateEveryFrame tries again.
void RawInputTranslator::RegisterWithInputService()
{
    InputService* input = InputService::GetInstance();
    if (input == nullptr || m_registered)
        return;
    BaseTask::AddListener(input, this, &m_handlerLink, 0);
    input->AddFrameCallback(&RawInputTranslator::FlushThunk, this);
    m_registered = true;
    // The pads told their connection before this service listened: they tell it again, so the
    // "GamePad%u" sources start from what is connected.
    InputService::AnnouncePadStates(input);
}

// The same pair may be added more than once. It is then called once per entry at each flush and
// needs as many removals.
HRESULT RawInputTranslator::AddPointerListener(PointerListener callback, void* user)
{
    m_listeners.push_back({callback, user});
    return S_OK;
}

HRESULT RawInputTranslator::RemovePointerListener(PointerListener callback, void* user)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    {
        if (it->callback == callback && it->user == user)
        {
            m_listeners.erase(it);
            return S_OK;
        }
    }
    return E_FAIL;
}

uint32_t RawInputTranslator::GetUpdateFlags()
{
    return 3;
}

float RawInputTranslator::UpdateEveryFrame(float time)
{
    // The input service may come up after this service's birth; the handler joins it then.
    if (!m_registered)
        RegisterWithInputService();
    return Service::UpdateEveryFrame(time);
}

uint32_t RawInputTranslator::GetLastInputMethod()
{
    return s_lastMethod.load(std::memory_order_relaxed);
}

// A refused code leaves the previous method in place.
void RawInputTranslator::SetLastInputMethod(uint32_t method)
{
    if (method == kInputMethod_None || method == kInputMethod_TouchControls || method == kInputMethod_GamePad ||
        method == kInputMethod_VirtualPad)
        s_lastMethod.store(method, std::memory_order_relaxed);
}

// Null for an index past the last pad or when no "GamePad" device was found; the handlers that use
// the result accept null.
InputSource* RawInputTranslator::PadSource(uint32_t pad) const
{
    return pad < kPadSources ? m_pPads[pad].Get() : nullptr;
}

// Gives all pointer sources the same value, which is what keeps them showing one cursor. The
// control must be below kPointer_Count, since it indexes the table unchecked.
void RawInputTranslator::SetPointerValue(uint32_t control, float value)
{
    const uint32_t index = m_pointerControls[control];
    if (index == kNoControl)
        return;
    for (HuxPtr<InputSource>& pointer : m_pPointers)
    {
        if (pointer)
            pointer->SetValue(index, value);
    }
}

void RawInputTranslator::SetMouseValue(uint32_t index, float value)
{
    if (m_pMouse && index != kNoControl)
        m_pMouse->SetValue(index, value);
}

// Applies a device status to a source. A repeated status is ignored, so being told twice that a
// pad is connected does not wipe the buttons held on it.
void RawInputTranslator::SetSourceStatus(InputSource* source, int32_t status, int32_t argument)
{
    if (source == nullptr || status == source->GetDeviceState())
        return;
    // On connection the values are cleared, so nothing held before a disconnect is still pressed
    // afterwards.
    if (status != InputSource::kDeviceState_Reassigned)
    {
        source->SetDeviceState(status);
        if (status == InputSource::kDeviceState_Connected)
            source->Clear();
        source->SetConnected(status == InputSource::kDeviceState_Connected);
        return;
    }
    // A reassigned device passes to another holder while staying usable: old values are cleared,
    // the argument is recorded, and the state stored is Connected. As Reassigned itself is not
    // what is stored last, a second reassignment is not mistaken for a repeat.
    if (source->GetDeviceState() == InputSource::kDeviceState_Connected)
        source->Clear();
    source->MarkReassigned(argument);
    source->SetDeviceState(InputSource::kDeviceState_Connected);
    source->SetConnected(true);
}

// Replaces the pending delta instead of adding to it, so several calls before one flush do not add
// up. With a 1280 x 720 GUI on a 2560 x 1440 target and the cursor at (640, 360), the point (1600,
// 900) gives a pending delta of (320, -180), and ApplyCursor then lands on (800, 450).
void RawInputTranslator::MoveToward(float x, float y, const Frames& frames)
{
    if (!HasArea(frames))
        return;
    const float sx = frames.guiWidth / frames.renderWidth;
    const float sy = frames.guiHeight / frames.renderHeight;
    m_pendingX = (x * sx - m_cursorX) / sx;
    m_pendingY = -(y * sy - m_cursorY) / sy;
}

void RawInputTranslator::HandleMouse(const Message* message)
{
    const MouseEventMessage* mouse = static_cast<const MouseEventMessage*>(message);
    switch (mouse->Action)
    {
    case 0:
        // Movement adds up over the messages of a frame until FlushPointer consumes it. Y is
        // subtracted because the pending delta counts upwards.
        m_pendingX += static_cast<float>(mouse->Dx);
        m_pendingY -= static_cast<float>(mouse->Dy);
        break;
    case 2:
    case 3:
    {
        const float value = mouse->Action == 2 ? 1.0f : 0.0f;
        const uint32_t controls[3] = {m_mouseLeft, m_mouseMiddle, m_mouseRight};
        // Buttons from 3 up have no control here and are dropped.
        if (mouse->Button < 3)
            SetMouseValue(controls[mouse->Button], value);
        break;
    }
    case 5:
        // An absolute position overrides whatever relative movement was pending.
        MoveToward(mouse->X, mouse->Y, ReadFrames());
        break;
    default:
        break;
    }
    // Reached by every mouse message, including actions the switch does not handle.
    s_lastMethod.store(kInputMethod_VirtualPad, std::memory_order_relaxed);
}

int32_t RawInputTranslator::HandleMessage(Message* message)
{
    if (message == nullptr)
        return 0;
    // Device messages are consumed here and answer 0 without reaching the base. Pad buttons, axes
    // and the hat leave the last input method alone; pads change it only through the type
    // messages.
    switch (message->Type)
    {
    case kInputMsg_Keyboard:
    {
        const KeyboardMessage* key = static_cast<const KeyboardMessage*>(message);
        // The key code serves directly as the control code, and without a keyboard source the call
        // does nothing.
        SetByCode(m_pKeyboard, key->KeyCode, key->Pressed ? 1.0f : 0.0f);
        s_lastMethod.store(kInputMethod_VirtualPad, std::memory_order_relaxed);
        return 0;
    }
    case kInputMsg_KeyboardStatus:
    case kInputMsg_MouseStatus:
    {
        const StatusMessage* status = static_cast<const StatusMessage*>(message);
        InputSource* source = message->Type == kInputMsg_KeyboardStatus ? m_pKeyboard.Get() : m_pMouse.Get();
        SetSourceStatus(source, static_cast<int32_t>(status->StatusCode), -1);
        return 0;
    }
    case kInputMsg_JoystickStatus:
    {
        const StatusMessage* status = static_cast<const StatusMessage*>(message);
        SetSourceStatus(PadSource(status->DeviceIndex), static_cast<int32_t>(status->StatusCode),
                        static_cast<int32_t>(status->Value));
        return 0;
    }
    case kInputMsg_JoystickButton:
    {
        const JoystickButtonMessage* button = static_cast<const JoystickButtonMessage*>(message);
        // The kInputControl_Button bits keep button codes apart from axis codes, which are used as
        // they come: button 0 and axis 0 are different controls.
        SetByCode(PadSource(button->DeviceIndex), kInputControl_Button | button->Button,
                  button->Pressed ? 1.0f : 0.0f);
        return 0;
    }
    case kInputMsg_JoystickAxis:
    {
        const JoystickAxisMessage* axis = static_cast<const JoystickAxisMessage*>(message);
        SetByCode(PadSource(axis->DeviceIndex), axis->Axis, axis->Value);
        return 0;
    }
    case kInputMsg_MouseEvent:
        HandleMouse(message);
        return 0;
    case kInputMsg_TouchEvent:
    {
        const TouchEventMessage* touch = static_cast<const TouchEventMessage*>(message);
        // The view queues its touches in drawable pixels from the bottom left; the tracker and
        // everyone reading it (the cursor, the touch controls' viewport conversion) count y down
        // from the top, so the flip happens once, here.
        const float height = ReadFrames().renderHeight;
        const float y = height > 0.0f ? height - touch->Y : touch->Y;
        // The touch is only recorded here. Its effect on the cursor and the buttons comes in the
        // next UpdateScheduled.
        m_tracker.HandleTouch(touch->Slot, touch->Phase, touch->X, y);
        s_lastMethod.store(kInputMethod_VirtualPad, std::memory_order_relaxed);
        return 0;
    }
    case kInputMsg_JoystickPov:
    {
        const JoystickPovMessage* pov = static_cast<const JoystickPovMessage*>(message);
        InputSource* source = PadSource(pov->DeviceIndex);
        if (source == nullptr)
            return 0;
        // Directions run clockwise from 1 for up to 8 for up-left, so the even ones are diagonals:
        // 2 presses both "DpadUp" and "DpadRight". Any value outside 1 to 8 presses none.
        const uint32_t d = PovAngleToDirection(pov);
        const struct
        {
            const char* name;
            bool on;
        } directions[4] = {{"DpadLeft", d >= 6 && d <= 8},
                           {"DpadRight", d >= 2 && d <= 4},
                           {"DpadUp", d == 1 || d == 2 || d == 8},
                           {"DpadDown", d >= 4 && d <= 6}};
        // All four are written each time, so moving from one direction to another releases the old
        // one without a separate message.
        for (const auto& direction : directions)
        {
            uint32_t index = 0;
            if (source->FindControlIndex(direction.name, &index) == S_OK)
                source->SetValue(index, direction.on ? 1.0f : 0.0f);
        }
        return 0;
    }
    case kInputMsg_GamepadType:
    {
        const GamepadTypeMessage* type = static_cast<const GamepadTypeMessage*>(message);
        // Other pad types keep the current method, unlike an unknown mobile input type below,
        // which resets it to none.
        if (type->PadType == 4)
            s_lastMethod.store(kInputMethod_GamePad, std::memory_order_relaxed);
        else if (type->PadType == 5)
            s_lastMethod.store(kInputMethod_VirtualPad, std::memory_order_relaxed);
        return 0;
    }
    case kInputMsg_MobileInputType:
    {
        constexpr uint32_t kByType[3] = {kInputMethod_GamePad, kInputMethod_VirtualPad, kInputMethod_TouchControls};
        const uint32_t type = static_cast<const MobileInputTypeMessage*>(message)->InputType;
        s_lastMethod.store(type < 3 ? kByType[type] : kInputMethod_None, std::memory_order_relaxed);
        return 0;
    }
    case kInputMsg_TouchPad:
    case kInputMsg_GestureIndex:
        return 0;
    case kTaskMsg_Birth:
        // Birth is the one message whose failure is passed on, and a failed birth must not hook
        // the service into the input service.
        if (Service::HandleMessage(message) < 0)
            return E_FAIL;
        RegisterWithInputService();
        return 0;
    default:
        Service::HandleMessage(message);
        return 0;
    }
}

float RawInputTranslator::UpdateScheduled(float time)
{
    Service::UpdateScheduled(time);
    // The tracker is brought up to date first, because the pinch and touch states read below
    // belong to this step.
    m_tracker.Update();
    if (m_tracker.IsEnabled())
    {
        // The wheel is cleared at every step, so a pinch turns it only in the steps where the
        // fingers' distance changes.
        SetMouseValue(m_mouseWheel, 0.0f);
        // With two or more fingers StepTouch is skipped: a pinch neither moves the cursor nor
        // changes "MouseLeft".
        if (m_tracker.GetTouchCount() >= 2)
        {
            const float current = m_tracker.GetPinch();
            const float previous = m_tracker.GetPreviousPinch();
            const TouchTracker::PinchSettings& pinch = m_tracker.GetPinchSettings();
            // A previous distance of 0 means there is nothing to compare with; taking it as real
            // would turn the first step of a pinch into a large jump.
            if (previous != 0.0f && current - previous != 0.0f)
            {
                float d = pinch.scale * (current - previous);
                // A limit of 0 is off. With scale 0.1, minimum 2 and maximum 10, a pinch from 100
                // to 110 gives 1 and is raised to 2, while one from 300 to 100 gives -20 and is
                // held at -10. The maximum is applied last, so it wins if the two conflict.
                if (pinch.minSpeed != 0.0f && std::fabs(d) < pinch.minSpeed)
                    d = WithSign(pinch.minSpeed, d);
                if (pinch.maxSpeed != 0.0f && std::fabs(d) > pinch.maxSpeed)
                    d = WithSign(pinch.maxSpeed, d);
                SetMouseValue(m_mouseWheel, d);
            }
        }
        else
        {
            StepTouch();
        }
    }
    // Saved after StepTouch has run, which needs the previous step's value to notice that the
    // tracker has just been switched on.
    m_touchEnabledBefore = m_tracker.IsEnabled();
    // Every logic step, not the base's "never", or no touch after the first step would press
    // "MouseLeft" or move the cursor. The service starts after the game's task tree, which
    // reads the users' input at the start of its step: the first answer is half a step, so
    // from then on each step's writes come before those reads in the same step.
    const bool first = !m_stepped;
    m_stepped = true;
    return first ? kTaskLogicStep / 2.0f : kTaskLogicStep;
}

// Plays the first finger as the left mouse button. A press or release puts the cursor under the
// finger at once, while a held finger only leaves a pending delta that the next FlushPointer
// applies and reports as a drag.
void RawInputTranslator::StepTouch()
{
    const TouchTracker::Touch* touch = m_tracker.GetFirstTouch();
    if (touch == nullptr)
    {
        // The last fingers left together during a pinch, so no step saw one of them end:
        // "MouseLeft" would stay pressed with nothing on the screen.
        if (m_tracker.HasChanged())
            SetMouseValue(m_mouseLeft, 0.0f);
        return;
    }
    const Frames frames = ReadFrames();
    MoveToward(touch->x, touch->y, frames);
    // A finger already down when the tracker is switched on, or when the tracker reports a change,
    // counts as a new press even though its own state is past Began.
    if (touch->state == TouchTracker::kState_Began || !m_touchEnabledBefore || m_tracker.HasChanged())
        SetMouseValue(m_mouseLeft, 1.0f);
    else if (touch->state == TouchTracker::kState_Ended || touch->state == TouchTracker::kState_Tapped)
        SetMouseValue(m_mouseLeft, 0.0f);
    else
        return; // held: the next flush applies the drag
    if (!HasArea(frames))
        return;
    // The position is set directly and the pending delta dropped, so a tap far from the old cursor
    // is not reported as a long drag. ApplyCursor then has no movement to add and just clamps and
    // publishes.
    m_cursorX = touch->x * frames.guiWidth / frames.renderWidth;
    m_cursorY = touch->y * frames.guiHeight / frames.renderHeight;
    m_pendingX = m_pendingY = 0.0f;
    ApplyCursor();
}

// Leaves the pending delta in place, since FlushPointer still has to publish it. The caller must
// clear it afterwards, or the next call would apply the same movement again.
void RawInputTranslator::ApplyCursor()
{
    const Frames frames = ReadFrames();
    if (!HasArea(frames))
        return;
    m_cursorX += m_pendingX * frames.guiWidth / frames.renderWidth;
    m_cursorY -= m_pendingY * frames.guiHeight / frames.renderHeight;
    // Only the cursor is clamped, not the delta. In a 1280 wide GUI on a 2560 wide target, a
    // cursor at 1270 with 40 pending reaches 1290 and stops at 1280, yet DeltaX still reports 40.
    m_cursorX = m_cursorX < 0.0f ? 0.0f : (m_cursorX > frames.guiWidth ? frames.guiWidth : m_cursorX);
    m_cursorY = m_cursorY < 0.0f ? 0.0f : (m_cursorY > frames.guiHeight ? frames.guiHeight : m_cursorY);
    SetPointerValue(kPointer_GuiPosX, m_cursorX);
    SetPointerValue(kPointer_GuiPosY, m_cursorY);
    SetPointerValue(kPointer_NormalisedPosX, m_cursorX / frames.guiWidth);
    SetPointerValue(kPointer_NormalisedPosY, m_cursorY / frames.guiHeight);
}

// Runs every frame, moved or not, which is what brings the deltas back to 0 once the input stops.
// The deltas are published in render pixels with y up.
void RawInputTranslator::FlushPointer()
{
    ApplyCursor();
    SetPointerValue(kPointer_DeltaX, m_pendingX);
    SetPointerValue(kPointer_DeltaY, m_pendingY);
    // Cleared before the listeners are called, so movement that a listener causes counts for the
    // next frame.
    m_pendingX = m_pendingY = 0.0f;
    const Frames frames = ReadFrames();
    const float x = frames.guiWidth > 0.0f ? m_cursorX / frames.guiWidth : 0.0f;
    const float y = frames.guiHeight > 0.0f ? m_cursorY / frames.guiHeight : 0.0f;
    // A listener may add or remove listeners, itself included: those registered at the start
    // are called in order while they stay registered.
    const std::vector<Listener> listeners = m_listeners;
    for (const Listener& listener : listeners)
    {
        // Looked up in the live list, not the copy: a listener removed by an earlier one in this
        // flush must not be called, as its user pointer may no longer be valid.
        if (std::find_if(m_listeners.begin(), m_listeners.end(), [&](const Listener& entry) {
                return entry.callback == listener.callback && entry.user == listener.user;
            }) != m_listeners.end())
            listener.callback(listener.user, x, y);
    }
}

// MouseMoved serves as the flag that a target is set. It is raised here and lowered in
// ClearPointerTarget, and mouse messages do not touch it.
void RawInputTranslator::SetPointerTarget(float x, float y)
{
    const XVector2f world = ScreenToWorld(x, y);
    SetPointerValue(kPointer_MouseMoved, 1.0f);
    SetPointerValue(kPointer_TargetWorldX, world.x);
    SetPointerValue(kPointer_TargetWorldY, world.y);
}

void RawInputTranslator::ClearPointerTarget()
{
    SetPointerValue(kPointer_MouseMoved, 0.0f);
    SetPointerValue(kPointer_TargetWorldX, 0.0f);
    SetPointerValue(kPointer_TargetWorldY, 0.0f);
}

// Takes y counted down from the top and flips it. On a 2560 x 1440 target with a 1024 x 768 screen
// size, (640, 360) becomes (256, 576).
void RawInputTranslator::RenderToViewport(float* x, float* y) const
{
    const Frames frames = ReadFrames();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || frames.renderWidth <= 0.0f || frames.renderHeight <= 0.0f)
        return;
    *x = *x / frames.renderWidth * system->GetScreenSize().width;
    *y = (1.0f - *y / frames.renderHeight) * system->GetScreenSize().height;
}
