/*
 * Buffers pad input under the device lock and turns it into events when Update runs.
 * QueueJoystickEvent only appends; Update, holding the same lock, sends a pending status first and
 * then drains the queue up to the second button. SetConnectionState and AnnounceConnection send
 * nothing themselves: they raise a flag that Update consumes. Control callbacks are kept in a list
 * of their own, which queueing and draining do not touch.
 */
#include "HuxInput/XJoystickDeviceIOS.h"

#include "HuxInput/HuxInputModule.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_XJoystickDeviceIOS = {
    0xA4C8E915, 0x729C, 0x47F3, {0x96, 0x7F, 0xF3, 0xA3, 0xA4, 0x19, 0xFA, 0xBE}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XJoystickDeviceIOS",
                                            0,
                                            sizeof(XJoystickDeviceIOS),
                                            &CLSID_XJoystickDeviceIOS,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XJoystickDeviceIOS::GetStaticClass());
} // namespace

HuxClass* XJoystickDeviceIOS::GetStaticClass()
{
    // The registrar above calls this during static initialisation, so the record is a
    // function-local static, built on first use, rather than a global whose turn might come later.
    // It can pass its own address because only the address is needed before it is complete.
    static HuxClass record(&kDescriptor, &record, &XJoystickDeviceIOS::Create);
    return &record;
}

IXUnknown* XJoystickDeviceIOS::Create()
{
    return static_cast<IHuxInputDevice*>(new XJoystickDeviceIOS);
}

XJoystickDeviceIOS::XJoystickDeviceIOS()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* XJoystickDeviceIOS::GetClass()
{
    return GetStaticClass();
}

HRESULT XJoystickDeviceIOS::GetName(XString& name)
{
    name = "GamePad";
    return S_OK;
}

HRESULT XJoystickDeviceIOS::SetRange(float low, float high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
    return S_OK;
}

HRESULT XJoystickDeviceIOS::ReleaseControls()
{
    return ReleaseAll(this, m_deviceIndex, kInputDevice_GamePad, &m_controlCallbacks, &m_callbacks);
}

bool XJoystickDeviceIOS::AcceptsSpec(const XInputEvent* spec)
{
    return spec != nullptr &&
           (spec->DeviceType == kInputDevice_GamePad || spec->DeviceType == kInputDevice_Any);
}

HRESULT XJoystickDeviceIOS::AddControlCallback(XControlCallback function, const XInputEvent* spec)
{
    if (!AcceptsSpec(spec))
        return E_FAIL;
    XControlCallbackEntry entry;
    entry.Function = function;
    entry.Spec = *spec;
    // A spec given with type 6 is held as type 3, so RemoveControlCallback finds it whichever of
    // the two types its caller passes. Duplicates are not filtered: adding the same pair twice
    // needs two removals.
    entry.Spec.DeviceType = kInputDevice_GamePad;
    m_controlCallbacks.push_back(entry);
    return S_OK;
}

HRESULT XJoystickDeviceIOS::RemoveControlCallback(XControlCallback function, const XInputEvent* spec)
{
    if (!AcceptsSpec(spec))
        return E_FAIL;
    for (auto it = m_controlCallbacks.begin(); it != m_controlCallbacks.end(); ++it)
    {
        const XInputEvent& held = it->Spec;
        if (it->Function == function && held.DeviceType == kInputDevice_GamePad && held.Kind == spec->Kind &&
            held.DeviceIndex == spec->DeviceIndex && held.Control == spec->Control)
        {
            // The erase invalidates the iterator, so the loop must end here.
            m_controlCallbacks.erase(it);
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT XJoystickDeviceIOS::QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control, float value)
{
    Guard guard(m_lock);
    m_queue.push_back(
        {value, control, static_cast<uint8_t>(isButton ? 1 : 0), static_cast<uint8_t>(isRawAxis ? 1 : 0)});
    return S_OK;
}

void XJoystickDeviceIOS::SetConnectionState(int32_t state, bool announce)
{
    Guard guard(m_lock);
    if (state == m_connection)
        return;
    m_connection = state;
    // The flag is only ever raised here, so a quiet change does not cancel an announcement already
    // waiting. Several changes before one Update merge: 2 to 0 and back to 2 sends a single status
    // with code 2.
    m_statusPending = m_statusPending || announce;
}

void XJoystickDeviceIOS::AnnounceConnection()
{
    Guard guard(m_lock);
    m_statusPending = true;
}

uint32_t XJoystickDeviceIOS::GetQueuedCount()
{
    Guard guard(m_lock);
    return static_cast<uint32_t>(m_queue.size());
}

HRESULT XJoystickDeviceIOS::Update(uint32_t* out)
{
    if (out != nullptr)
        *out = 0;
    Guard guard(m_lock);
    if (m_statusPending)
    {
        // Cleared before Send, so a request that a callback makes while handling the status is
        // kept for the next Update.
        m_statusPending = false;
        // The status code is the connection state; no reassignment goes with it.
        XInputEvent status = MakeEvent(kInputDevice_GamePad, kInputEvent_Status, static_cast<uint32_t>(m_connection));
        status.SetInt(-1);
        Send(status);
    }
    if (!IsConnected())
        return S_OK;
    // Entries queued by a callback during this Update lie behind the n taken here and wait.
    const size_t count = m_queue.size();
    bool buttonSent = false;
    // The emptiness test matters if a callback runs Update again and drains entries itself, as
    // front() needs a non-empty queue.
    for (size_t i = 0; i < count && !m_queue.empty(); ++i)
    {
        const Entry entry = m_queue.front();
        // The entry is tested before it is popped, so the button that ends this pass stays at the
        // front. With press, axis, release, axis queued, one Update sends the press and the first
        // axis, the next sends the release and the second axis.
        if (entry.IsButton != 0 && buttonSent)
            break; // the second button starts the next Update
        m_queue.pop_front();
        XInputEvent event;
        if (entry.IsButton != 0)
        {
            event = MakeEvent(kInputDevice_GamePad, kInputEvent_Button, static_cast<uint32_t>(entry.Control));
            // Buttons are reduced to a flag: 0.1 counts as pressed just as 1.0 does, and only zero
            // is a release.
            event.SetPressed(entry.Value != 0.0f);
            buttonSent = true;
        }
        else
        {
            event =
                MakeEvent(kInputDevice_GamePad, entry.IsRawAxis != 0 ? kInputEvent_RawAxis : kInputEvent_Axis,
                          static_cast<uint32_t>(entry.Control));
            event.SetFloat(entry.Value);
        }
        Send(event);
    }
    return S_OK;
}
