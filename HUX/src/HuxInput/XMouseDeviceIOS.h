// XMouseDeviceIOS: the mouse of the iOS device set. The device manager creates one and lets
// it go again (no iOS input feeds a mouse), but the class works: queued buttons, relative
// motion, wheel steps and absolute positions are all sent in one Update, at most two wheel
// steps per Update.
#pragma once

#include <vector>

#include "HuxInput/XInputDeviceIOS.h"

class HuxClass;

extern const CLSID CLSID_XMouseDeviceIOS;

// Motion "buttons": relative movement and the wheel; any other is an absolute position.
constexpr int32_t kMouseMotion_Relative = 1;
constexpr int32_t kMouseMotion_Wheel = 2;
constexpr uint32_t kMouseWheelEntriesPerUpdate = 2;

class XMouseDeviceIOS : public XInputDeviceIOS
{
public:
    HuxClass* GetClass() override;

    // Sends every queued entry in order, then empties the queue.
    HRESULT Update(uint32_t* out = nullptr) override;
    uint32_t GetDeviceType() override { return kInputDevice_Mouse; }
    HRESULT GetName(XString& name) override;
    HRESULT QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x, float y) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XMouseDeviceIOS();
    ~XMouseDeviceIOS() override = default;

private:
    struct Entry
    {
        float X;
        float Y;
        int32_t Button;
        uint8_t Pressed;
        uint8_t IsMotion;
    };
    static_assert(sizeof(Entry) == 16, "mouse entries are 16 bytes");

    void SendEntry(const Entry& entry, uint32_t& wheelEntries);

    std::vector<Entry> m_queue;
};
