// InputDevice and InputSource: a named device with named controls, and a source of one float
// value per control of its device, to which users' actions are bound. The replays feed the
// recorded input to the game through a device and a source of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"

class InputDevice : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(InputDevice)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    InputDevice(const char* name, std::vector<std::string> controls)
        : m_name(name), m_controls(std::move(controls))
    {
    }
    const std::string& GetName() const { return m_name; }
    uint32_t GetControlCount() const { return static_cast<uint32_t>(m_controls.size()); }
    const std::string& GetControlName(uint32_t index) const { return m_controls[index]; }

private:
    std::string m_name;
    std::vector<std::string> m_controls;
};

class InputSource : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(InputSource)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    // One value per control of device, all 0.
    InputSource(const char* name, InputDevice* device)
        : m_name(name), m_pDevice(device), m_values(device != nullptr ? device->GetControlCount() : 0, 0.0f)
    {
    }
    const std::string& GetName() const { return m_name; }
    uint32_t GetValueCount() const { return static_cast<uint32_t>(m_values.size()); }
    // 0 past the end.
    float GetValue(uint32_t index) const { return index < m_values.size() ? m_values[index] : 0.0f; }
    // False, with nothing changed, past the end.
    bool SetValue(uint32_t index, float value)
    {
        if (index >= m_values.size())
            return false;
        m_values[index] = value;
        return true;
    }
    void Clear() { m_values.assign(m_values.size(), 0.0f); }

private:
    std::string m_name;
    HuxPtr<InputDevice> m_pDevice;
    std::vector<float> m_values;
};

// A receiver told of every change of a bound user's action value.
class InputTarget : public HuxObject<IXUnknown, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(InputTarget)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    virtual void OnValueChanged(uint32_t action, float value) = 0;
};

// A device with one control per input action, named by the actions.
HuxPtr<InputDevice> MakeActionDevice(const char* name);
// The engine's tables of input devices and sources (each entry takes a reference).
void AddInputDevice(InputDevice* device);
void RemoveInputDevice(InputDevice* device);
void AddInputSource(InputSource* source);
void RemoveInputSource(InputSource* source);
