/*
 * Turns input device events into task messages for the service's listeners. A birth message
 * creates the device manager and registers the static event callbacks; the manager's updates run
 * them, and they find the published instance, translate the event in a Handle method and pass a
 * message to Deliver, which walks the listener list. When an update of the manager fails, the
 * scheduled update replaces it at once, while Update sets a flag that the next scheduled one acts
 * on. The instance, application and manager class id pointers are process-wide atomics.
 */
#include "HuxInput/InputService.h"

#include <cmath>
#include <utility>

#include "HuxInput/GamepadTypeMessage.h"
#include "HuxInput/GestureIndexMessage.h"
#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/HuxInputModule.h"
#include "HuxInput/IHuxInputDevice.h"
#include "HuxInput/IXDeviceState.h"
#include "HuxInput/IXInputApplication.h"
#include "HuxInput/JoystickAxisMessage.h"
#include "HuxInput/JoystickButtonMessage.h"
#include "HuxInput/JoystickPovMessage.h"
#include "HuxInput/KeyboardMessage.h"
#include "HuxInput/MobileInputTypeMessage.h"
#include "HuxInput/MouseEventMessage.h"
#include "HuxInput/StatusMessage.h"
#include "HuxInput/TouchEventMessage.h"
#include "HuxInput/TouchPadMessage.h"
#include "HuxInput/XKeyboardDeviceIOS.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XBase/XServiceClass.h"
#include "XTask/TaskListenerNode.h"
#include "XTask/TaskManager.h"

const CLSID CLSID_InputService = {
    0x6D248ABC, 0xFBF8, 0x409E, {0x93, 0xC9, 0xA4, 0x0B, 0x15, 0xE6, 0x44, 0x70}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "InputService", 0, sizeof(InputService), &CLSID_InputService, &g_HuxInputModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(InputService::GetStaticClass());

// These pointers are stored with release and loaded with acquire, so a thread that sees a new
// pointer also sees what was written before it was published.
constinit std::atomic<InputService*> g_pInstance{nullptr};
constinit std::atomic<IXInputApplication*> g_pApplication{nullptr};
constinit std::atomic<const CLSID*> g_pManagerClassId{&CLSID_HuxInputDeviceManagerIOS};

// Sent as the value of keyboard and mouse status messages; a game pad's status carries the event's
// own value instead.
constexpr uint32_t kStatusValueNone = 0xFFFFFFFFu;
// Indexed by the device's button number: buttons 1 and 2 change places and the others map to
// themselves.
constexpr uint32_t kMouseButtonMap[8] = {0, 2, 1, 3, 4, 5, 6, 7};

// The upper bounds of directions 1 to 8, in single precision.
constexpr float kPovThresholds[8] = {0.3926991f, 1.1780972f, 1.9634955f, 2.7488937f,
                                     3.5342917f, 4.31969f,   5.105088f,  5.8904862f};

float Clamp(float value)
{
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

// Keeps the low 16 bits as a signed number, so a motion beyond that range wraps: 40000 becomes
// -25536.
int16_t Low16(uint32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}
} // namespace

// ---- the class and its instance -----------------------------------------------------------

HuxClass* InputService::GetStaticClass()
{
    // A function-local static, built on first use, so the registrar above can ask for it during
    // static initialisation without depending on the order of other objects.
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &InputService::Create);
    return &record;
}

IXUnknown* InputService::Create()
{
    return static_cast<IXSerializable*>(new InputService);
}

InputService* InputService::GetInstance()
{
    // Null before the first service is made and after the published one is destroyed. No reference
    // is taken for the caller.
    return g_pInstance.load(std::memory_order_acquire);
}

void InputService::SetApplication(IXInputApplication* application)
{
    g_pApplication.store(application, std::memory_order_release);
}

IXInputApplication* InputService::GetApplication()
{
    return g_pApplication.load(std::memory_order_acquire);
}

void InputService::SetDeviceManagerClassId(const CLSID* classId)
{
    // Null selects the iOS manager again. The pointer is stored, not the id, so the id must stay
    // in place. It is read when a manager is next acquired; one already held is not replaced.
    g_pManagerClassId.store(classId != nullptr ? classId : &CLSID_HuxInputDeviceManagerIOS,
                            std::memory_order_release);
}

const CLSID* InputService::GetDeviceManagerClassId()
{
    return g_pManagerClassId.load(std::memory_order_acquire);
}

InputService::InputService() : Service(GetStaticClass())
{
    // The latest instance constructed replaces any earlier one as the target of the static event
    // callbacks.
    g_pInstance.store(this, std::memory_order_release);
}

InputService::~InputService()
{
    m_frameCallbacks.clear();
    ReleaseDeviceManager();
    // The view controller's touch handlers reach the service through the published pointer:
    // it must not outlive the object. A newer instance keeps its own.
    InputService* self = this;
    // Comparing and clearing are one atomic step, so an instance published by another thread in
    // between is not wiped out.
    if (g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel))
    {
        if (TaskManager* manager = TaskManager::GetInstance())
            manager->SetInput(nullptr);
    }
}

// ---- the device manager -------------------------------------------------------------------

void InputService::ReleaseDeviceManager()
{
    m_pDeviceManager.Reset();
}

void InputService::AcquireDeviceManager()
{
    HuxPtr<IHuxInputDeviceManager> manager;
    const CLSID* classId = GetDeviceManagerClassId();
    // A success result that leaves the pointer null is treated as a failure too.
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(classId, &IID_IHuxInputDeviceManager,
                                                      manager.ReceiveVoid())) ||
        !manager)
    {
        // Nothing to hold: leave the flag set so that the next scheduled update tries again.
        ReleaseDeviceManager();
        m_reacquire.store(true, std::memory_order_release);
        // Each scheduled update retries while the flag is set, so the warning is written once per
        // run of failures; a success arms it again.
        if (!m_acquireFailureLogged)
            HuxInputLogWarning("InputService: the input device manager could not be created");
        m_acquireFailureLogged = true;
        return;
    }
    m_acquireFailureLogged = false;
    m_pDeviceManager = manager;
    m_pDeviceManager->Refresh(false);
    // A type the manager does not route gives no messages; that is all a failure here means.
    m_pDeviceManager->RegisterCallback(&InputService::OnKeyboardEvent, kInputDevice_Keyboard);
    m_pDeviceManager->RegisterCallback(&InputService::OnJoystickEvent, kInputDevice_GamePad);
    m_pDeviceManager->RegisterCallback(&InputService::OnMouseEvent, kInputDevice_Mouse);
    m_pDeviceManager->RegisterCallback(&InputService::OnTouchEvent, kInputDevice_Touch);
    m_reacquire.store(false, std::memory_order_release);
}

// ---- task operations ----------------------------------------------------------------------

float InputService::Update(float)
{
    // A failure is only noted here; UpdateScheduled replaces the manager when it next runs.
    if (m_pDeviceManager && FAILED(m_pDeviceManager->Update()))
        m_reacquire.store(true, std::memory_order_release);
    return 0.0f;
}

float InputService::UpdateScheduled(float)
{
    // Read once, so both tests below act on the same answer. With the flag set, the old manager
    // goes first, the update in the middle is skipped for want of one, and the new manager is made
    // at the end.
    const bool reacquire = m_reacquire.load(std::memory_order_acquire);
    if (reacquire)
        ReleaseDeviceManager();
    if (m_pDeviceManager && FAILED(m_pDeviceManager->Update()))
    {
        // Let go before the replacement is created, so that the service does not hold two managers
        // at once.
        ReleaseDeviceManager();
        AcquireDeviceManager();
        return kTaskLogicStep;
    }
    if (reacquire)
        AcquireDeviceManager();
    return kTaskLogicStep;
}

float InputService::UpdateEveryFrame(float)
{
    // Nothing to do here: the per-frame device update is in Tick.
    return 0.0f;
}

float InputService::PollEveryFrame(float time)
{
    return UpdateEveryFrame(time);
}

uint32_t InputService::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

int32_t InputService::HandleMessage(Message* message)
{
    if (message != nullptr && message->Type == kTaskMsg_Birth)
    {
        AcquireDeviceManager();
        // The task manager ticks its input neighbour once per frame.
        if (TaskManager* manager = TaskManager::GetInstance())
            manager->SetInput(this);
    }
    else if (message != nullptr && message->Type == kTaskMsg_Death)
    {
        // Only the published instance clears the slot, so an older service that dies late does not
        // unhook its successor.
        if (TaskManager* manager = TaskManager::GetInstance(); manager != nullptr && GetInstance() == this)
            manager->SetInput(nullptr);
    }
    // Every message goes on to the base class, birth, death and null included.
    Service::HandleMessage(message);
    return 0;
}

HRESULT InputService::Tick(float)
{
    // The devices come first, so the frame callbacks run after the events of this update have been
    // delivered.
    if (m_pDeviceManager)
        m_pDeviceManager->Update();
    // By position: a callback may remove itself or add another meanwhile.
    for (size_t i = 0; i < m_frameCallbacks.size(); ++i)
    {
        // A copy, because adding an entry may reallocate the vector while the callback runs. The
        // size is read again on each turn, so an entry added meanwhile still runs in this tick.
        const FrameCallback callback = m_frameCallbacks[i];
        if (callback.Function != nullptr)
            callback.Function(callback.Context);
    }
    return S_OK;
}

HRESULT InputService::AddFrameCallback(InputFrameCallback function, void* context)
{
    // Duplicates are kept and run once per entry. A null function is accepted, and Tick passes
    // over it.
    m_frameCallbacks.push_back({function, context});
    return S_OK;
}

HRESULT InputService::RemoveFrameCallback(InputFrameCallback function, void* context)
{
    for (auto it = m_frameCallbacks.begin(); it != m_frameCallbacks.end(); ++it)
    {
        // Function and context must both match. Only the first match goes, so a pair added twice
        // needs two removals.
        if (it->Function == function && it->Context == context)
        {
            m_frameCallbacks.erase(it);
            return S_OK;
        }
    }
    return E_FAIL;
}

// ---- delivery -----------------------------------------------------------------------------

void InputService::DeliverToListeners(Message* message)
{
    for (TaskListenerNode* node = GetListeners(); node != nullptr;)
    {
        // Taken first: a handler may unlink its own node.
        TaskListenerNode* next = node->Next;
        // A negative answer ends the walk, so a listener can keep a message from those after it.
        if (node->Invoke(message) < 0)
            return;
        node = next;
    }
}

// Delivery is synchronous and the message is destroyed before this returns, so a listener must
// copy whatever it wants to keep.
template <class M, class... Args> void InputService::Deliver(Args&&... args)
{
    // The ring refuses room still held by queued messages, so an input record never overwrites
    // them when it wraps; with no room left the message lives on the stack instead. A message
    // sent from inside a delivery also takes the stack: a wrap must not reach the record whose
    // delivery is still running.
    TaskManager* manager = TaskManager::GetInstance();
    // The arguments are passed as they are, not forwarded, because they must still be intact for
    // the stack message if the ring refuses.
    M* message = manager != nullptr && m_deliveryDepth == 0 ? manager->NewMessage<M>(args...) : nullptr;
    // Raised after the ring was tried and lowered after the destructor has run. The outermost
    // delivery therefore sees 0 and may use the ring, while one started by a listener sees at
    // least 1 and may not.
    ++m_deliveryDepth;
    if (message == nullptr)
    {
        M local(std::forward<Args>(args)...);
        DeliverToListeners(&local);
    }
    else
    {
        DeliverToListeners(message);
        // The ring never runs destructors and reuses the record later: this is the one run.
        message->~M();
    }
    --m_deliveryDepth;
}

HRESULT InputService::QueueJoystickInput(InputService* service, bool isButton, bool isRawAxis,
                                         int32_t control, float value)
{
    // Without a service or manager the input is lost and still answers S_OK, as it does when the
    // manager has no matching device.
    if (service == nullptr || !service->m_pDeviceManager)
        return S_OK;
    return service->m_pDeviceManager->QueueJoystickEvent(isButton, isRawAxis, control, value);
}

HRESULT InputService::SetPadConnected(InputService* service, uint32_t pad, bool connected)
{
    // Unlike queued input, a report that nobody can take fails, so the caller can tell that the
    // pad's state was not recorded.
    if (service == nullptr || !service->m_pDeviceManager)
        return E_FAIL;
    return service->m_pDeviceManager->SetPadConnected(pad, connected);
}

HRESULT InputService::AnnouncePadStates(InputService* service)
{
    if (service == nullptr || !service->m_pDeviceManager)
        return E_FAIL;
    return service->m_pDeviceManager->AnnouncePadStates();
}

HRESULT InputService::BroadcastMobileInputType(InputService* service, uint32_t inputType)
{
    if (service == nullptr)
        return E_POINTER;
    // Goes straight to the listeners on the calling thread and needs no device manager.
    service->Deliver<MobileInputTypeMessage>(inputType);
    return S_OK;
}

// ---- translation --------------------------------------------------------------------------

float InputService::ApplyDeadZone(float value)
{
    const float magnitude = std::fabs(value);
    if (magnitude < kInputDeadZone)
        return 0.0f;
    // Stretches the range beyond the dead zone to start at 0, so the output does not jump at the
    // edge. If the zone were 0.2, an input of -0.6 would give (0.6 - 0.2) / 0.8 = 0.5 and return
    // -0.5.
    const float stretched = (magnitude - kInputDeadZone) / (1.0f - kInputDeadZone);
    return value < 0.0f ? -stretched : stretched;
}

uint32_t InputService::RemapMouseButton(uint32_t button)
{
    // Numbers from 8 up lie past the table and are returned unchanged.
    return button < 8 ? kMouseButtonMap[button] : button;
}

// The callback signature has no context argument, so the service is found through the published
// instance. With none, the event is dropped and the answer is still S_OK.
HRESULT InputService::OnKeyboardEvent(IHuxInputDevice* device, const XInputEvent* event)
{
    if (InputService* service = GetInstance(); service != nullptr && event != nullptr)
        service->HandleKeyboard(device, *event);
    return S_OK;
}

HRESULT InputService::OnJoystickEvent(IHuxInputDevice*, const XInputEvent* event)
{
    if (InputService* service = GetInstance(); service != nullptr && event != nullptr)
        service->HandleJoystick(*event);
    return S_OK;
}

HRESULT InputService::OnMouseEvent(IHuxInputDevice*, const XInputEvent* event)
{
    if (InputService* service = GetInstance(); service != nullptr && event != nullptr)
        service->HandleMouse(*event);
    return S_OK;
}

HRESULT InputService::OnTouchEvent(IHuxInputDevice*, const XInputEvent* event)
{
    if (InputService* service = GetInstance(); service != nullptr && event != nullptr)
        service->HandleTouch(*event);
    return S_OK;
}

void InputService::HandleKeyboard(IHuxInputDevice* device, const XInputEvent& event)
{
    if (event.Kind == kInputEvent_Status)
    {
        Deliver<StatusMessage>(kInputMsg_KeyboardStatus, 0u, event.Control, kStatusValueNone);
        return;
    }
    const uint32_t key = event.Control;
    const bool pressed = event.GetPressed();
    // Only a press is tested for the combination; the release of Escape or Enter goes to the
    // listeners like that of another key.
    if (pressed && (key == kKey_Escape || key == kKey_Enter) && device != nullptr)
    {
        uint32_t count = 0;
        IXDeviceState* state = device->GetState();
        const uint8_t* keys = state != nullptr ? state->GetButtonStates(&count) : nullptr;
        // The length is checked before the entry is read. A device with no state, or with too
        // short an array, counts as having right Alt up.
        if (keys != nullptr && count > kKey_RightAlt && keys[kKey_RightAlt] != 0)
        {
            Message message(key == kKey_Escape ? kAppMsg_AltEscape : kAppMsg_AltEnter);
            if (IXInputApplication* application = GetApplication())
                application->HandleMessage(&message);
            // Leaves even when no application is installed, so the listeners do not see the press
            // of a combination.
            return;
        }
    }
    Deliver<KeyboardMessage>(key, pressed, event.Text);
}

void InputService::HandleJoystick(const XInputEvent& event)
{
    // Button, axis and point of view messages take the index as one byte, the rest take it whole.
    // The iOS manager's pads are 2 to 5, so the narrowing loses nothing there.
    const uint8_t index = static_cast<uint8_t>(event.DeviceIndex);
    switch (event.Kind)
    {
    case kInputEvent_Button:
        Deliver<JoystickButtonMessage>(event.Control, index, event.GetPressed());
        break;
    case kInputEvent_Axis:
        // Only this kind goes through the dead zone; a raw axis is passed on as the device gave
        // it.
        Deliver<JoystickAxisMessage>(event.Control, index, ApplyDeadZone(event.GetFloat()));
        break;
    case kInputEvent_RawAxis:
        Deliver<JoystickAxisMessage>(event.Control, index, event.GetFloat());
        break;
    case kInputEvent_Pov:
        Deliver<JoystickPovMessage>(event.Control, index, event.GetFloat());
        break;
    case kInputEvent_TouchPad:
        Deliver<TouchPadMessage>(event.DeviceIndex, event.Control, event.Value, event.Extra, event.PadWordA,
                                 event.PadWordB, event.PadByte);
        break;
    case kInputEvent_GestureIndex:
        Deliver<GestureIndexMessage>(event.DeviceIndex, event.Control, event.Value);
        break;
    case kInputEvent_Status:
        Deliver<StatusMessage>(kInputMsg_JoystickStatus, event.DeviceIndex, event.Control, event.Value);
        break;
    case kInputEvent_GamepadType:
        Deliver<GamepadTypeMessage>(event.DeviceIndex, event.Control);
        break;
    default:
        break;
    }
}

// The pointer position is kept between events, because button and wheel events carry none and
// their messages still report it.
void InputService::HandleMouse(const XInputEvent& event)
{
    switch (event.Kind)
    {
    case kInputEvent_Button:
        Deliver<MouseEventMessage>(event.GetPressed() ? kMouseAction_ButtonDown : kMouseAction_ButtonUp,
                                   RemapMouseButton(event.Control), int16_t{0}, int16_t{0}, m_pointerX,
                                   m_pointerY, 0.0f);
        break;
    case kInputEvent_RelativeAxis:
    {
        const int32_t step = event.GetInt();
        const int16_t low = Low16(event.Value);
        // Control 0 is x, 1 is y and the rest are the wheel. An event moves one axis, so the other
        // motion field is sent as 0.
        if (event.Control == 0)
        {
            // With x at 0.95 and a scale of 0.01, a step of 10 comes to 1.05 and is held at 1,
            // while the message still reports a motion of 10.
            m_pointerX = Clamp(m_pointerX + m_xMotionScale * static_cast<float>(step));
            Deliver<MouseEventMessage>(kMouseAction_Motion, kMouseButton_None, low, int16_t{0}, m_pointerX,
                                       m_pointerY, 0.0f);
        }
        else if (event.Control == 1)
        {
            // The pointer's y grows upwards, the device's downwards.
            m_pointerY = Clamp(m_pointerY - m_yMotionScale * static_cast<float>(step));
            // The motion field keeps the device's sign; only the stored pointer position is
            // flipped.
            Deliver<MouseEventMessage>(kMouseAction_Motion, kMouseButton_None, int16_t{0}, low, m_pointerX,
                                       m_pointerY, 0.0f);
        }
        else
        {
            Deliver<MouseEventMessage>(kMouseAction_Wheel, kMouseButton_None, int16_t{0}, int16_t{0},
                                       m_pointerX, m_pointerY, m_wheelScale * static_cast<float>(step));
        }
        break;
    }
    case kInputEvent_Position:
        // An absolute position is stored as given; the clamp is applied to relative steps alone.
        m_pointerX = event.GetFloat();
        m_pointerY = event.SecondFloat;
        Deliver<MouseEventMessage>(kMouseAction_Position, kMouseButton_None, int16_t{0}, int16_t{0},
                                   m_pointerX, m_pointerY, 0.0f);
        break;
    case kInputEvent_Status:
        Deliver<StatusMessage>(kInputMsg_MouseStatus, event.DeviceIndex, event.Control, kStatusValueNone);
        break;
    default:
        break;
    }
}

void InputService::HandleTouch(const XInputEvent& event)
{
    // Touches arrive as button events; other kinds, status included, give no message.
    if (event.Kind != kInputEvent_Button)
        return;
    // ThirdFloat goes before SecondFloat; exchanging them would swap the two values in the
    // message.
    Deliver<TouchEventMessage>(event.Control, event.Value, event.ThirdFloat, event.SecondFloat);
}

// ---- points of view -----------------------------------------------------------------------

uint32_t PovAngleToDirection(float angle)
{
    // A negative angle gives 0, which stays distinct from the directions 1 to 8.
    if (angle < 0.0f)
        return 0;
    // The first bound is pi/8 and the others follow every pi/4, so each direction is centred on a
    // multiple of pi/4. An angle of 1.57 is past 0.39 and 1.18 but below 1.96, so it stops at i =
    // 2 and gives direction 3.
    for (uint32_t i = 0; i < 8; ++i)
        if (angle < kPovThresholds[i])
            return i + 1;
    // From 15/8 pi round to up again.
    return 1;
}

uint32_t PovAngleToDirection(const JoystickPovMessage* message)
{
    // A null message reads the same as a negative angle.
    return message != nullptr ? PovAngleToDirection(message->Angle) : 0;
}
