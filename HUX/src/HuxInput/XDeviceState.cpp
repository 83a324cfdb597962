/*
 * Hands out pointers into the control arrays and brings those arrays back to rest. ReleaseAll runs
 * ReleaseArray over the four arrays in turn. For an element off rest, the matching control
 * callbacks run first, then the general callbacks get an event with the rest value, and only then
 * is the element itself reset. A callback that reads the state therefore still finds the old value
 * of the control being released.
 */
#include "HuxInput/XDeviceState.h"

namespace
{
// The pointer goes straight into the vector's storage, so writes through it change the state and a
// resize can leave it dangling. An empty array gives null and a count of 0; count itself may be
// null.
template <class T> T* Expose(std::vector<T>& array, uint32_t* count)
{
    if (count != nullptr)
        *count = static_cast<uint32_t>(array.size());
    return array.empty() ? nullptr : array.data();
}

// Step 1 of a release: the control callbacks watching (kind, control), in list order.
void CallControlCallbacks(IHuxInputDevice* device, const XControlCallbackList* entries, uint32_t kind,
                          uint32_t control, float value)
{
    if (entries == nullptr)
        return;
    for (size_t i = 0; i < entries->size(); ++i)
    {
        const XControlCallbackEntry& entry = (*entries)[i];
        if (entry.Function != nullptr && entry.Spec.Kind == kind && entry.Spec.Control == control)
            entry.Function(device, &entry.Spec, value);
    }
}

// Step 2: the released event to every callback, in list order.
void SendReleased(IHuxInputDevice* device, const XInputCallbackList* callbacks, const XInputEvent& event)
{
    if (callbacks == nullptr)
        return;
    for (size_t i = 0; i < callbacks->size(); ++i)
        if ((*callbacks)[i] != nullptr)
            (*callbacks)[i](device, &event);
}

// Walks one array: every element off rest is announced and then set to rest.
template <class T, class MakeValue>
void ReleaseArray(std::vector<T>& array, T rest, uint32_t kind, bool passValue, IHuxInputDevice* device,
                  uint32_t deviceIndex, uint32_t deviceType, const XControlCallbackList* controlCallbacks,
                  const XInputCallbackList* callbacks, MakeValue setRestValue)
{
    // The size is read again on each pass, because the callbacks below may shrink the array.
    for (size_t i = 0; i < array.size(); ++i)
    {
        // Elements at rest are skipped silently, so a second release with no input in between
        // announces nothing.
        if (array[i] == rest)
            continue;
        const uint32_t control = static_cast<uint32_t>(i);
        // With passValue the control callbacks get the value still held, otherwise 0: an axis at
        // 0.75 passes 0.75 here, while its event below carries 0.
        CallControlCallbacks(device, controlCallbacks, kind, control,
                             passValue ? static_cast<float>(array[i]) : 0.0f);
        XInputEvent event;
        event.DeviceType = deviceType;
        event.Kind = kind;
        event.DeviceIndex = deviceIndex;
        event.Control = control;
        setRestValue(event);
        SendReleased(device, callbacks, event);
        // A callback may have resized the array; only an element still there is reset.
        if (i < array.size())
            array[i] = rest;
    }
}
} // namespace

uint8_t* XDeviceState::GetButtonStates(uint32_t* count)
{
    return Expose(m_buttons, count);
}

// Keys and buttons share one array, so this is the same storage as GetButtonStates.
uint8_t* XDeviceState::GetKeyStates(uint32_t* count)
{
    return Expose(m_buttons, count);
}

float* XDeviceState::GetAxes(uint32_t* count)
{
    return Expose(m_axes, count);
}

int32_t* XDeviceState::GetRelativeAxes(uint32_t* count)
{
    return Expose(m_relativeAxes, count);
}

float* XDeviceState::GetPovs(uint32_t* count)
{
    return Expose(m_povs, count);
}

HRESULT XDeviceState::ReleaseAll(IHuxInputDevice* device, uint32_t deviceIndex, uint32_t deviceType,
                                 const XControlCallbackList* controlCallbacks,
                                 const XInputCallbackList* callbacks)
{
    ReleaseArray<uint8_t>(m_buttons, 0, kInputEvent_Button, false, device, deviceIndex, deviceType,
                          controlCallbacks, callbacks, [](XInputEvent& event) { event.SetPressed(false); });
    ReleaseArray<float>(m_axes, 0.0f, kInputEvent_Axis, true, device, deviceIndex, deviceType,
                        controlCallbacks, callbacks, [](XInputEvent& event) { event.SetFloat(0.0f); });
    // Rest is -1 here, not 0, because 0 is a real angle (up): a point of view held at 0 is off
    // rest and gets released.
    ReleaseArray<float>(m_povs, kPovCentred, kInputEvent_Pov, true, device, deviceIndex, deviceType,
                        controlCallbacks, callbacks, [](XInputEvent& event) { event.SetFloat(kPovCentred); });
    ReleaseArray<int32_t>(m_relativeAxes, 0, kInputEvent_RelativeAxis, false, device, deviceIndex, deviceType,
                          controlCallbacks, callbacks, [](XInputEvent& event) { event.SetInt(0); });
    return S_OK;
}
