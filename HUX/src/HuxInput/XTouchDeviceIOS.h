// XTouchDeviceIOS: the touch surface, the second device of the iOS device manager. The view
// controller queues every touch (phase, slot 0 to 3, drawable pixels from the bottom left);
// one Update sends all of them in order, so a touch that began, moved and ended within one
// frame arrives whole. It reports device type 1 but stamps its events with type 2.
#pragma once

#include <vector>

#include "HuxInput/XInputDeviceIOS.h"

class HuxClass;

extern const CLSID CLSID_XTouchDeviceIOS;

class XTouchDeviceIOS : public XInputDeviceIOS
{
public:
    HuxClass* GetClass() override;

    // Sends every queued touch in order, then empties the queue.
    HRESULT Update(uint32_t* out = nullptr) override;
    uint32_t GetDeviceType() override { return kInputDevice_Mouse; }
    HRESULT GetName(XString& name) override;
    HRESULT QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y) override;

    uint32_t GetQueuedCount();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XTouchDeviceIOS();
    ~XTouchDeviceIOS() override = default;

private:
    struct Entry
    {
        float X;
        float Y;
        uint32_t Phase;
        uint32_t Slot;
    };
    static_assert(sizeof(Entry) == 16, "touch entries are 16 bytes");

    std::vector<Entry> m_queue;
};
