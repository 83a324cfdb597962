/*
 * Keeps the callback list and gives the derived devices the means to build an event and send it.
 * Callbacks run in the order they were added, and one added twice runs twice per event.
 */
#include "HuxInput/XInputDeviceIOS.h"

#include <algorithm>

XInputDeviceIOS::XInputDeviceIOS()
{
    // Base constructors run first, so the lock is ready before a derived device's constructor body
    // could take it.
    m_lock.Initialise();
}

HRESULT XInputDeviceIOS::AddControlCallback(XControlCallback, const XInputEvent*)
{
    return S_OK;
}

HRESULT XInputDeviceIOS::RemoveControlCallback(XControlCallback, const XInputEvent*)
{
    return S_OK;
}

HRESULT XInputDeviceIOS::AddCallback(XInputCallback function)
{
    m_callbacks.push_back(function);
    return S_OK;
}

HRESULT XInputDeviceIOS::RemoveCallback(XInputCallback function)
{
    // Only the first match goes; a function added twice needs two removals.
    const auto found = std::find(m_callbacks.begin(), m_callbacks.end(), function);
    if (found == m_callbacks.end())
        return E_FAIL;
    m_callbacks.erase(found);
    return S_OK;
}

void XInputDeviceIOS::Send(const XInputEvent& event)
{
    for (size_t i = 0; i < m_callbacks.size(); ++i)
        if (m_callbacks[i] != nullptr)
            m_callbacks[i](this, &event);
}

XInputEvent XInputDeviceIOS::MakeEvent(uint32_t eventDeviceType, uint32_t kind, uint32_t control) const
{
    // The value is not set here; the caller fills it in before sending.
    XInputEvent event;
    event.DeviceType = eventDeviceType;
    event.Kind = kind;
    event.DeviceIndex = m_deviceIndex;
    event.Control = control;
    return event;
}
