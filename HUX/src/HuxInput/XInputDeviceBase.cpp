/*
 * Keeps the user assignment in two independent fields; the index alone decides the state, so
 * reserving or clearing leaves the data pointer as it was.
 */
#include "HuxInput/XInputDeviceBase.h"

HRESULT XInputDeviceBase::SetUserData(void* data)
{
    m_pUserData = data;
    return S_OK;
}

void* XInputDeviceBase::GetUserData()
{
    return m_pUserData;
}

HRESULT XInputDeviceBase::SetUserIndex(int32_t index)
{
    m_userIndex = index;
    return S_OK;
}

int32_t XInputDeviceBase::GetUserIndex()
{
    return m_userIndex;
}

HRESULT XInputDeviceBase::ReserveUser()
{
    m_userIndex = kInputUser_Reserved;
    return S_OK;
}

HRESULT XInputDeviceBase::ClearUser()
{
    m_userIndex = kInputUser_Unassigned;
    return S_OK;
}

bool XInputDeviceBase::IsUnassigned()
{
    return m_userIndex == kInputUser_Unassigned;
}

// The reserved index -2 is negative too, so a reserved device is neither assigned nor unassigned.
bool XInputDeviceBase::IsAssigned()
{
    return m_userIndex >= 0;
}

HRESULT XInputDeviceBase::AssignUser(void* data, int32_t index)
{
    SetUserData(data);
    return SetUserIndex(index);
}
