/*
 * Owns the input devices of an iOS program, routes requests to them and tracks which are
 * connected. m_devices holds the references at fixed positions: keyboard 0, touch 1, game pads
 * from 2. m_active runs parallel to it, with a plain pointer or null at the same position, and
 * m_pads lists the pads once more. The constructor fills all three and nothing here resizes them
 * later. Refresh brings the connection state into m_active, Update refreshes everything before
 * updating, callback registration goes by m_devices, and queued platform events go only to devices
 * in m_active.
 */
#include "HuxInput/HuxInputDeviceManagerIOS.h"

#include <atomic>

#include "HuxInput/HuxInputModule.h"
#include "HuxInput/XJoystickDeviceIOS.h"
#include "HuxInput/XKeyboardDeviceIOS.h"
#include "HuxInput/XMouseDeviceIOS.h"
#include "HuxInput/XTouchDeviceIOS.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"

const CLSID CLSID_HuxInputDeviceManagerIOS = {
    0x967D6F26, 0x9972, 0x4F0A, {0xAD, 0xD5, 0x16, 0x77, 0x8D, 0x34, 0x4E, 0x28}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"HuxInputDeviceManagerIOS",
                                            0,
                                            sizeof(HuxInputDeviceManagerIOS),
                                            &CLSID_HuxInputDeviceManagerIOS,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(HuxInputDeviceManagerIOS::GetStaticClass());

// Shared by every manager, as the one-device refresh has always counted.
constinit std::atomic<uint32_t> g_refreshCounter{0};

// Positions in m_devices and m_active. Pad positions and pad device indexes both start at 2, so
// for a pad the two numbers are the same.
constexpr uint32_t kKeyboardPosition = 0;
constexpr uint32_t kSecondPosition = 1;
constexpr uint32_t kFirstPadPosition = 2;
constexpr uint32_t kFirstPadIndex = 2;

// A device of class T made through the object registry, with one reference held by the
// pointer; empty when the registry cannot make one of exactly that class.
template <class T> HuxPtr<T> CreateDevice(const CLSID* classId)
{
    // The class is compared before the cast because static_cast checks nothing: a registry
    // answering with another class gives an empty pointer rather than a wrongly typed one.
    HuxPtr<IHuxInputDevice> device;
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(classId, &IID_IHuxInputDevice, device.ReceiveVoid())) ||
        !device || device->GetClass() != T::GetStaticClass())
        return HuxPtr<T>();
    return HuxPtr<T>(static_cast<T*>(device.Get()));
}

HRESULT Worst(HRESULT so_far, HRESULT next)
{
    // Keeps the latest failure: S_OK then E_FAIL gives E_FAIL, and a following S_OK leaves it.
    // This lets loops go on after an error and still report it.
    return FAILED(next) ? next : so_far;
}
} // namespace

HuxClass* HuxInputDeviceManagerIOS::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &HuxInputDeviceManagerIOS::Create);
    return &record;
}

uint32_t HuxInputDeviceManagerIOS::GetRefreshCounter()
{
    return g_refreshCounter.load(std::memory_order_relaxed);
}

void HuxInputDeviceManagerIOS::SetRefreshCounter(uint32_t value)
{
    // The counter is shared, so this affects every manager. A value of kInputRefreshPeriod or more
    // makes the next one-device refresh test a device at once.
    g_refreshCounter.store(value, std::memory_order_relaxed);
}

IXUnknown* HuxInputDeviceManagerIOS::Create()
{
    return static_cast<IHuxInputDeviceManager*>(new HuxInputDeviceManagerIOS);
}

HuxInputDeviceManagerIOS::HuxInputDeviceManagerIOS()
{
    HuxClass::AddInstance(GetStaticClass(), this);

    HuxPtr<XKeyboardDeviceIOS> keyboard = CreateDevice<XKeyboardDeviceIOS>(&CLSID_XKeyboardDeviceIOS);
    // Made and let go again below: nothing on iOS produces mouse input.
    HuxPtr<XMouseDeviceIOS> mouse = CreateDevice<XMouseDeviceIOS>(&CLSID_XMouseDeviceIOS);

    // Positions are fixed (keyboard first, touch second), so a device that could not be made
    // keeps its place as a null entry.
    const bool keyboardReady = keyboard && SUCCEEDED(keyboard->Initialise(0));
    // A keyboard that failed Initialise stays in m_devices but starts inactive; the next refresh
    // of its position goes by IsConnected instead.
    m_devices.emplace_back(keyboard.Get());
    m_active.push_back(keyboardReady ? keyboard.Get() : nullptr);

    m_nextDeviceIndex = kFirstPadIndex;

    HuxPtr<XTouchDeviceIOS> touch = CreateDevice<XTouchDeviceIOS>(&CLSID_XTouchDeviceIOS);
    if (touch)
        touch->SetDeviceIndex(1);
    // The list keeps its own reference; the local pointers, the mouse's included, release theirs
    // when they go out of scope.
    m_devices.emplace_back(touch.Get());
    m_active.push_back(touch.Get());

    for (uint32_t i = 0; i < kInputManagerPads; ++i)
    {
        HuxPtr<XJoystickDeviceIOS> pad = CreateDevice<XJoystickDeviceIOS>(&CLSID_XJoystickDeviceIOS);
        if (!pad)
        {
            // A pad that fails uses up neither a position nor an index: if the second cannot be
            // made, the third gets position 3 and device index 3, right after the first at 2.
            HuxInputLogWarning("HuxInputDeviceManagerIOS: a game pad could not be made");
            continue;
        }
        pad->SetDeviceIndex(m_nextDeviceIndex);
        m_devices.emplace_back(pad.Get());
        m_pads.push_back(pad.Get());
        if (m_nextDeviceIndex == kFirstPadIndex)
        {
            // Connected from the start, it tells so when asked (AnnouncePadStates).
            pad->SetConnectionState(kPadConnection_Connected, false);
            m_active.push_back(pad.Get());
        }
        else
        {
            // Later pads start inactive; the null keeps m_active the same length as m_devices,
            // which Refresh relies on when it uses one index for both.
            m_active.push_back(nullptr);
        }
        ++m_nextDeviceIndex;
    }
    // Both cursors start together and step over lists of equal length, so they name the same
    // position.
    m_deviceCursor = 0;
    m_activeCursor = 0;
}

HuxClass* HuxInputDeviceManagerIOS::GetClass()
{
    return GetStaticClass();
}

IHuxInputDevice* HuxInputDeviceManagerIOS::GetDevice(uint32_t position) const
{
    return position < m_devices.size() ? m_devices[position].Get() : nullptr;
}

IHuxInputDevice* HuxInputDeviceManagerIOS::Tested(IHuxInputDevice* device)
{
    return device != nullptr && device->IsConnected() ? device : nullptr;
}

HRESULT HuxInputDeviceManagerIOS::Refresh(bool pollOne)
{
    if (!pollOne)
    {
        for (size_t i = 0; i < m_devices.size(); ++i)
            m_active[i] = Tested(m_devices[i].Get());
        return S_OK;
    }
    // Tests one device each time the count reaches the period, moving round the list. The count
    // restarts at 0 and is raised to 1 in the same call, so with a single manager the tests come
    // kInputRefreshPeriod calls apart. With six devices the cursor goes from 0 to 5 and back to 0,
    // so a changed connection can take six tests to show.
    if (g_refreshCounter.load(std::memory_order_relaxed) >= kInputRefreshPeriod)
    {
        g_refreshCounter.store(0, std::memory_order_relaxed);
        if (!m_devices.empty())
        {
            m_active[m_activeCursor] = Tested(m_devices[m_deviceCursor].Get());
            m_deviceCursor = (m_deviceCursor + 1) % static_cast<uint32_t>(m_devices.size());
            m_activeCursor = (m_activeCursor + 1) % static_cast<uint32_t>(m_active.size());
        }
    }
    g_refreshCounter.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::Update()
{
    // The full refresh comes first, so that the loop below leaves out a device that has gone and
    // includes one that has come back.
    Refresh(false);
    HRESULT result = S_OK;
    for (size_t i = 0; i < m_active.size(); ++i)
        if (m_active[i] != nullptr)
            result = Worst(result, m_active[i]->Update());
    // A pad that went is no longer connected, but its going is still to be told.
    for (XJoystickDeviceIOS* pad : m_pads)
        if (!pad->IsConnected() && pad->IsStatusPending())
            result = Worst(result, pad->Update());
    return result;
}

HRESULT HuxInputDeviceManagerIOS::SetPadConnected(uint32_t pad, bool connected)
{
    if (pad >= m_pads.size())
        return E_FAIL;
    // The first pad counts as permanently connected: requests to change it succeed without effect.
    // The number counts within m_pads, so pad 1 is the one at position 3.
    if (pad == 0)
        return S_OK;
    m_pads[pad]->SetConnectionState(connected ? kPadConnection_Connected : kPadConnection_Disconnected);
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::AnnouncePadStates()
{
    for (XJoystickDeviceIOS* pad : m_pads)
        pad->AnnounceConnection();
    return S_OK;
}

IHuxInputDevice** HuxInputDeviceManagerIOS::GetActiveDevices(uint32_t* count)
{
    Refresh(true);
    // The count covers every position, null ones included, so callers must test each entry. The
    // list is the manager's own storage, and later refreshes change it in place.
    if (count != nullptr)
        *count = static_cast<uint32_t>(m_active.size());
    return m_active.empty() ? nullptr : m_active.data();
}

IHuxInputDevice* HuxInputDeviceManagerIOS::GetActiveDevice(uint32_t position)
{
    // Answers from the last refresh without testing the connection again.
    return position < m_active.size() ? m_active[position] : nullptr;
}

int32_t HuxInputDeviceManagerIOS::GetHighestContiguousUserIndex()
{
    return HuxHighestContiguousUserIndex(m_active.data(), static_cast<uint32_t>(m_active.size()));
}

// ---- selecting devices --------------------------------------------------------------------

IHuxInputDevice* HuxInputDeviceManagerIOS::SelectOne(uint32_t deviceType, uint32_t index,
                                                     uint32_t* position) const
{
    // Turns a type and an index into a position, whether or not the device is connected. Keyboard
    // and mouse ignore the index. With six devices, game pad 0 becomes position 2 and game pad 3
    // position 5, while index 4 fails because it is not below 6 - 2. For kInputDevice_Any the
    // index is the position itself.
    const uint32_t count = static_cast<uint32_t>(m_devices.size());
    uint32_t chosen = count;
    switch (deviceType)
    {
    case kInputDevice_Keyboard:
        chosen = kKeyboardPosition;
        break;
    case kInputDevice_Mouse:
        chosen = kSecondPosition;
        break;
    case kInputDevice_GamePad:
        // count is tested first because the subtraction is unsigned and would wrap to a huge value
        // for a shorter list.
        if (count > kFirstPadPosition && index < count - kFirstPadPosition)
            chosen = index + kFirstPadPosition;
        break;
    case kInputDevice_Any:
        if (index < count)
            chosen = index;
        break;
    default:
        break;
    }
    // count marks that nothing was chosen, so unknown types and bad indexes end here. A valid
    // position can still answer null below if its device was never made.
    if (chosen >= count)
        return nullptr;
    if (position != nullptr)
        *position = chosen;
    return m_devices[chosen].Get();
}

IHuxInputDevice* HuxInputDeviceManagerIOS::FirstActiveOfType(uint32_t deviceType) const
{
    for (IHuxInputDevice* device : m_active)
        if (device != nullptr && device->GetDeviceType() == deviceType)
            return device;
    return nullptr;
}

HRESULT HuxInputDeviceManagerIOS::ForEachRouted(uint32_t deviceType, uint32_t secondDeviceType,
                                                XInputCallback function,
                                                HRESULT (IHuxInputDevice::*operation)(XInputCallback))
{
    // Chooses a range of positions, then calls the operation on each device in it. The range is
    // over m_devices, so pads that are not connected take part too. With six devices, game pads
    // cover 2 to 5 and kInputDevice_Any 0 to 5.
    size_t first = 0;
    size_t end = 0;
    if (deviceType == kInputDevice_Keyboard)
    {
        first = kKeyboardPosition;
        end = first + 1;
    }
    else if (deviceType == secondDeviceType)
    {
        first = kSecondPosition;
        end = first + 1;
    }
    else if (deviceType == kInputDevice_GamePad)
    {
        first = kFirstPadPosition;
        end = m_devices.size();
    }
    else if (deviceType == kInputDevice_Any)
    {
        first = 0;
        end = m_devices.size();
    }
    else
    {
        return E_FAIL;
    }
    // One named device that is not there is a failure; an empty range of pads is not.
    if ((deviceType == kInputDevice_Keyboard || deviceType == secondDeviceType) &&
        (first >= m_devices.size() || !m_devices[first]))
        return E_FAIL;
    // Null entries are skipped, and one device's failure does not keep the others from being
    // called.
    HRESULT result = S_OK;
    for (size_t i = first; i < end && i < m_devices.size(); ++i)
        if (m_devices[i])
            result = Worst(result, (m_devices[i].Get()->*operation)(function));
    return result;
}

HRESULT HuxInputDeviceManagerIOS::RegisterCallback(XInputCallback function, uint32_t deviceType)
{
    return ForEachRouted(deviceType, kInputDevice_Touch, function, &IHuxInputDevice::AddCallback);
}

HRESULT HuxInputDeviceManagerIOS::UnregisterCallback(XInputCallback function, uint32_t deviceType)
{
    return ForEachRouted(deviceType, kInputDevice_Mouse, function, &IHuxInputDevice::RemoveCallback);
}

HRESULT HuxInputDeviceManagerIOS::AddControlCallback(XControlCallback function, const XInputEvent* spec)
{
    if (spec == nullptr)
        return E_POINTER;
    uint32_t position = 0;
    IHuxInputDevice* device = SelectOne(spec->DeviceType, spec->DeviceIndex, &position);
    if (device == nullptr)
        return E_FAIL;
    // spec is read-only, so the device gets a changed copy, in which DeviceIndex is a position
    // instead of an index within the type. Game pad 1 is passed on as 3, the device index that pad
    // was given in the constructor.
    XInputEvent copy = *spec;
    copy.DeviceIndex = position;
    return device->AddControlCallback(function, &copy);
}

HRESULT HuxInputDeviceManagerIOS::RemoveControlCallback(XControlCallback function, const XInputEvent* spec)
{
    if (spec == nullptr)
        return E_POINTER;
    uint32_t position = 0;
    IHuxInputDevice* device = SelectOne(spec->DeviceType, spec->DeviceIndex, &position);
    if (device == nullptr)
        return E_FAIL;
    // The same translation as in AddControlCallback, so both calls give the device the same index
    // for the same spec.
    XInputEvent copy = *spec;
    copy.DeviceIndex = position;
    return device->RemoveControlCallback(function, &copy);
}

HRESULT HuxInputDeviceManagerIOS::GetDeviceState(uint32_t deviceType, uint32_t index, IXDeviceState** state)
{
    // S_OK says only that a device was found; what is stored is GetState's answer. On failure
    // *state is left as it was.
    if (state == nullptr)
        return E_POINTER;
    IHuxInputDevice* device = SelectOne(deviceType, index, nullptr);
    if (device == nullptr)
        return E_FAIL;
    *state = device->GetState();
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::CallReservedA(uint32_t deviceType, uint32_t index, void* argument)
{
    IHuxInputDevice* device = SelectOne(deviceType, index, nullptr);
    return device != nullptr ? device->ReservedA(argument) : E_FAIL;
}

HRESULT HuxInputDeviceManagerIOS::GetDeviceName(uint32_t deviceType, uint32_t index, XString& name)
{
    IHuxInputDevice* device = SelectOne(deviceType, index, nullptr);
    return device != nullptr ? device->GetName(name) : E_FAIL;
}

HRESULT HuxInputDeviceManagerIOS::BroadcastReservedE(void* argument)
{
    // Reaches the devices active at the last refresh; it does not refresh first.
    HRESULT result = S_OK;
    for (IHuxInputDevice* device : m_active)
        if (device != nullptr)
            result = Worst(result, device->ReservedE(argument));
    return result;
}

HRESULT HuxInputDeviceManagerIOS::ReleaseShiftKeys()
{
    HRESULT result = S_OK;
    for (IHuxInputDevice* device : m_active)
        if (device != nullptr && device->GetDeviceType() == kInputDevice_Keyboard)
            result = Worst(result, device->ReleaseShiftKey());
    return result;
}

// ---- platform input -----------------------------------------------------------------------

HRESULT HuxInputDeviceManagerIOS::QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x,
                                                  float y)
{
    // The device's result is dropped, and with no active match the event is lost and S_OK is still
    // returned.
    if (IHuxInputDevice* device = FirstActiveOfType(kInputDevice_Mouse))
        device->QueueMouseEvent(button, pressed, isMotion, x, y);
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y)
{
    for (IHuxInputDevice* device : m_active)
        if (device != nullptr && device->GetDeviceType() == kInputDevice_Mouse)
            device->QueueTouchEvent(phase, slot, x, y);
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text)
{
    if (IHuxInputDevice* device = FirstActiveOfType(kInputDevice_Keyboard))
        device->QueueKeyEvent(keyCode, pressed, hasCode, text);
    return S_OK;
}

HRESULT HuxInputDeviceManagerIOS::QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control,
                                                     float value)
{
    // The event carries no pad number, so the first active pad in position order receives it.
    if (IHuxInputDevice* device = FirstActiveOfType(kInputDevice_GamePad))
        device->QueueJoystickEvent(isButton, isRawAxis, control, value);
    return S_OK;
}
