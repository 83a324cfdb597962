/*
 * Resolves control names to positions in a device's list, keeps one float per position for each
 * source, and holds a connection change until it is taken. A device's list is filled once, in its
 * constructor, and a source sizes its values from it, so an index found through the device fits
 * the source's array. SetConnected and MarkReassigned write into one shared pending record, which
 * TakeConnectionChange reads and resets.
 */
#include "Skurls/Input/InputSource.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputTables.h"

InputDevice::InputDevice(const HuxScript::Datum* datum)
{
    if (datum == nullptr)
        return;
    m_name = datum->GetName();
    const uint32_t count = datum->GetChildCount();
    m_controls.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const HuxScript::Datum* child = datum->GetChild(i);
        uint32_t code = kInputControl_None;
        // A child without a numeric value still takes a place in the list, which keeps control
        // indexes equal to child positions.
        if (FAILED(child->GetValue().ToNumber(&code)))
            code = kInputControl_None;
        m_controls.push_back(Control{child->GetName(), code});
    }
}

const char* InputDevice::GetControlName(uint32_t index) const
{
    return index < m_controls.size() ? m_controls[index].name.GetText() : "";
}

HRESULT InputDevice::FindControlIndex(const char* name, uint32_t* index) const
{
    if (name == nullptr)
        return E_FAIL;
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        if (m_controls[i].name == name)
        {
            *index = static_cast<uint32_t>(i);
            return S_OK;
        }
    }
    return E_FAIL;
}

HRESULT InputDevice::FindControlCode(const char* name, uint32_t* code) const
{
    uint32_t index = 0;
    if (FAILED(FindControlIndex(name, &index)))
        return E_FAIL;
    *code = m_controls[index].code;
    return S_OK;
}

HRESULT InputDevice::FindControlIndexByCode(uint32_t code, uint32_t* index) const
{
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        if (m_controls[i].code == code)
        {
            *index = static_cast<uint32_t>(i);
            return S_OK;
        }
    }
    return E_FAIL;
}

InputSource::InputSource(const char* name, InputDevice* device)
    : m_name(name), m_pDevice(device), m_values(device != nullptr ? device->GetControlCount() : 0, 0.0f)
{
}

// Goes from name to code and back to an index. If controls 1 and 4 both carried code 7, asking for
// the name of control 4 would give 1, so both names read the one slot.
HRESULT InputSource::FindControlIndex(const char* name, uint32_t* index) const
{
    uint32_t code = 0;
    if (!m_pDevice || FAILED(m_pDevice->FindControlCode(name, &code)))
        return E_FAIL;
    return m_pDevice->FindControlIndexByCode(code, index);
}

HRESULT InputSource::GetControlIndexByCode(uint32_t code, uint32_t* index) const
{
    return m_pDevice ? m_pDevice->FindControlIndexByCode(code, index) : E_FAIL;
}

bool InputSource::SetValue(uint32_t index, float value)
{
    if (index >= m_values.size())
        return false;
    m_values[index] = value;
    return true;
}

void InputSource::Clear()
{
    m_values.assign(m_values.size(), 0.0f);
}

void InputSource::SetConnected(bool connected)
{
    // Only a take ends the pending state. Reports of true then false before it leave connected
    // false and reassigned true, while a repeated true changes nothing.
    if (!m_changePending)
    {
        m_connected = connected;
        m_changePending = true;
        SetInputDevicesChanged(true);
    }
    else if (m_connected != connected)
    {
        // Connected and gone again (or the reverse) before anyone looked: whoever held the
        // controller may no longer be the one holding it.
        m_connected = connected;
        m_reassigned = true;
        SetInputDevicesChanged(true);
    }
}

void InputSource::MarkReassigned(int32_t argument)
{
    m_changePending = true;
    m_reassigned = true;
    m_changeArgument = argument;
}

// The outputs are written even when nothing was pending: the last connection state, then false and
// -1.
bool InputSource::TakeConnectionChange(bool* connected, bool* reassigned, int32_t* argument)
{
    const bool pending = m_changePending;
    *connected = m_connected;
    *reassigned = m_reassigned;
    *argument = m_changeArgument;
    m_changePending = false;
    m_reassigned = false;
    m_changeArgument = -1;
    return pending;
}

void InputTarget::SetActionValue(uint32_t, float) {}

// Index, code and action number are equal here, but only actions registered before the call are
// covered; later ones get no control.
HuxPtr<InputDevice> MakeActionDevice(const char* name)
{
    HuxPtr<HuxScript::Datum> definition(HuxScript::Datum::Create());
    definition->SetName(name);
    for (uint32_t i = 0; i < GetInputActionCount(); ++i)
        HuxScript::AddNumber(definition, GetInputActionName(i), i);
    return HuxPtr<InputDevice>(new InputDevice(definition));
}
