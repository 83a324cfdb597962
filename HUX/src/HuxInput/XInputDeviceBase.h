// XInputDeviceBase: what every input device shares whatever its platform: the object part
// (HuxObject over IHuxInputDevice, on the heap) and the user assignment, a user-data pointer
// and a user index (-1 unassigned, -2 reserved, 0 and up a user). The null device and the
// platform devices derive from it; nothing reads the assignment before a caller has set it.
#pragma once

#include "HuxInput/IHuxInputDevice.h"
#include "XBase/HuxObject.h"

class XInputDeviceBase : public HuxObject<IHuxInputDevice, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XInputDeviceBase)
    HUX_INTERFACE_ENTRY(IHuxInputDevice)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IHuxInputDevice)
    HUX_END_INTERFACE_TABLE()

    HRESULT SetUserData(void* data) override;
    void* GetUserData() override;
    HRESULT SetUserIndex(int32_t index) override;
    int32_t GetUserIndex() override;
    HRESULT ReserveUser() override;
    HRESULT ClearUser() override;
    bool IsUnassigned() override;
    bool IsAssigned() override;
    HRESULT AssignUser(void* data, int32_t index) override;

protected:
    XInputDeviceBase() = default;
    ~XInputDeviceBase() override = default;

private:
    void* m_pUserData = nullptr;
    int32_t m_userIndex = kInputUser_Unassigned;
};
