// XInputEvent: the record a device builds on its stack for each piece of input it drains and
// hands by pointer to the callbacks registered with it, with the device type codes, the event
// kinds and the two callback kinds. Devices fill the fields their kind uses and leave the rest
// zero; the text is always a valid, possibly empty string.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class IHuxInputDevice;

// Device type codes: in event records, from GetDeviceType and as routing arguments.
constexpr uint32_t kInputDevice_Keyboard = 0;
constexpr uint32_t kInputDevice_Mouse = 1; // also what touch devices report from GetDeviceType
constexpr uint32_t kInputDevice_Touch = 2;
constexpr uint32_t kInputDevice_GamePad = 3;
constexpr uint32_t kInputDevice_Any = 6; // the null device; routing: every device or a position

// Event kinds.
constexpr uint32_t kInputEvent_Button = 0;       // pressed flag; touches: phase in control, slot in value
constexpr uint32_t kInputEvent_Axis = 1;         // float, the consumer applies a dead zone
constexpr uint32_t kInputEvent_RawAxis = 2;      // float, used unchanged
constexpr uint32_t kInputEvent_RelativeAxis = 3; // signed step
constexpr uint32_t kInputEvent_Pov = 4;          // radians clockwise from up, -1 centred
constexpr uint32_t kInputEvent_Position = 5;     // x in the value word, y in the second float
constexpr uint32_t kInputEvent_TouchPad = 7;
constexpr uint32_t kInputEvent_GestureIndex = 8;
constexpr uint32_t kInputEvent_Status = 9;
constexpr uint32_t kInputEvent_GamepadType = 10;

// Touch phases as the view controller queues them.
constexpr uint32_t kTouchPhase_Ended = 0;
constexpr uint32_t kTouchPhase_Began = 1;
constexpr uint32_t kTouchPhase_Moved = 2;
constexpr uint32_t kTouchPhase_Cancelled = 3;

struct XInputEvent
{
    uint32_t DeviceType = 0;
    uint32_t Kind = 0;
    uint32_t DeviceIndex = 0;
    uint32_t Control = 0; // key, button, axis or pov index, touch phase, status or pad type
    uint32_t Value = 0;   // pressed flag (first byte), float bits, signed step or touch slot
    uint32_t Extra = 0;   // touch-pad word
    uint16_t PadWordA = 0;
    uint16_t PadWordB = 0;
    uint8_t PadByte = 0;
    float SecondFloat = 0.0f; // y of a position or a touch
    float ThirdFloat = 0.0f;  // x of a touch
    XString Text;             // characters a key produced

    bool GetPressed() const { return (Value & 0xFFu) != 0; }
    void SetPressed(bool pressed) { Value = pressed ? 1u : 0u; }
    float GetFloat() const { return std::bit_cast<float>(Value); }
    void SetFloat(float value) { Value = std::bit_cast<uint32_t>(value); }
    int32_t GetInt() const { return static_cast<int32_t>(Value); }
    void SetInt(int32_t value) { Value = static_cast<uint32_t>(value); }
};

// Called by a device during its Update for every event, in registration order.
typedef HRESULT (*XInputCallback)(IHuxInputDevice* device, const XInputEvent* event);
// Watches one control named by the event's kind, device index and control; gets the control's
// value for axes and points of view (0 otherwise) and answers a value.
typedef float (*XControlCallback)(IHuxInputDevice* device, const XInputEvent* spec, float value);

struct XControlCallbackEntry
{
    XControlCallback Function = nullptr;
    XInputEvent Spec;
};

typedef std::vector<XInputCallback> XInputCallbackList;
typedef std::vector<XControlCallbackEntry> XControlCallbackList;

// Float to int32 as a cast truncates, saturating where the cast would be undefined.
inline int32_t XInputTruncate(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}
