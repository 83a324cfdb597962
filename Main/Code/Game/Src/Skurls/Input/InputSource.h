// The three layers under the players' bindings: an InputDevice names one kind of hardware's
// controls (each with a numeric code), an InputSource is one live instance of a device holding
// one float per control, and an InputTarget receives a user's action values as the user layer
// hands them out. Devices and sources are counted; the services that feed them own them and
// list them in the input tables (InputTables.h) so that bindings find them by name.
#pragma once

#include <cstdint>
#include <vector>

#include "HuxScript/Token.h"
#include "XBase/HuxAutoObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

// Bit 31 marks a button (0x80000000 | button number); without it a code is an axis number.
constexpr uint32_t kInputControl_Button = 0x80000000u;
// The placeholder control "DUPLICATE": a binding that leaves its action without a control.
constexpr uint32_t kInputControl_None = 0xFFFFFFFFu;

class InputDevice : public HuxAutoObject
{
public:
    // Named after the datum; one control per child in child order, named after the child, its
    // code the child's value read as an unsigned number (kInputControl_None when it is not one).
    explicit InputDevice(const HuxScript::Datum* datum);

    const char* GetName() const { return m_name.GetText(); }
    uint32_t GetControlCount() const { return static_cast<uint32_t>(m_controls.size()); }
    // "" past the last control.
    const char* GetControlName(uint32_t index) const;
    // The first control of that name (ignoring case): its code, or its position.
    HRESULT FindControlCode(const char* name, uint32_t* code) const;
    HRESULT FindControlIndex(const char* name, uint32_t* index) const;
    // The first control carrying the code.
    HRESULT FindControlIndexByCode(uint32_t code, uint32_t* index) const;

private:
    struct Control
    {
        HuxScript::Token name;
        uint32_t code;
    };
    HuxScript::Token m_name;
    std::vector<Control> m_controls;
};

class InputSource : public HuxAutoObject
{
public:
    // A device state not yet reported: the source is not connected.
    static constexpr int32_t kDeviceState_Unknown = 2;
    static constexpr int32_t kDeviceState_Connected = 0;
    static constexpr int32_t kDeviceState_Reassigned = 3;

    // One value per control of the device, all 0.
    InputSource(const char* name, InputDevice* device);

    XString GetName() const { return m_name; }
    // Borrowed; the source holds its reference.
    InputDevice* GetDevice() const { return m_pDevice.Get(); }
    // The first control carrying the same code as the named one, so a control known under two
    // names resolves to the same value.
    HRESULT FindControlIndex(const char* name, uint32_t* index) const;
    HRESULT GetControlIndexByCode(uint32_t code, uint32_t* index) const;

    uint32_t GetValueCount() const { return static_cast<uint32_t>(m_values.size()); }
    // 0 past the end.
    float GetValue(uint32_t index) const { return index < m_values.size() ? m_values[index] : 0.0f; }
    // The feeder's store; false, with nothing changed, past the end.
    bool SetValue(uint32_t index, float value);
    void Clear();
    int32_t GetDeviceState() const { return m_deviceState; }
    // Set by whoever polls the device (0 connected).
    void SetDeviceState(int32_t state) { m_deviceState = state; }

    // The connection change the user layer takes through the binders: a report while none is
    // pending starts one; a contrary report before the take marks it reassigned. Both raise the
    // input-devices-changed flag.
    void SetConnected(bool connected);
    // A change pending that says the source moved to another owner (argument); the connection
    // state and the devices-changed flag are left alone.
    void MarkReassigned(int32_t argument);
    // Whether a change was pending; yields it and leaves none pending (connected keeps its value).
    bool TakeConnectionChange(bool* connected, bool* reassigned, int32_t* argument);

private:
    XString m_name;
    HuxPtr<InputDevice> m_pDevice;
    int32_t m_deviceState = kDeviceState_Unknown;
    std::vector<float> m_values;
    bool m_connected = false;
    bool m_changePending = false;
    bool m_reassigned = false;
    int32_t m_changeArgument = -1;
};

// A receiver of a user's action values (the online match channel, the replay recorders); the
// base ignores them.
class InputTarget : public HuxAutoObject
{
public:
    virtual void SetActionValue(uint32_t action, float value);
};

// A device with one control per registered input action, named by the action and coded by
// its index.
HuxPtr<InputDevice> MakeActionDevice(const char* name);
