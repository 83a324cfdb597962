/*
 * Stores touches in a locked vector and sends the whole batch as button events at the next Update,
 * then clears it. Unlike the keyboard and the game pad, it sets no limit per tick.
 */
#include "HuxInput/XTouchDeviceIOS.h"

#include "HuxInput/HuxInputModule.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_XTouchDeviceIOS = {
    0xF5713A3F, 0x48B1, 0x476F, {0x87, 0x7E, 0x2D, 0x35, 0xE9, 0x7A, 0xD4, 0xD0}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XTouchDeviceIOS",
                                            0,
                                            sizeof(XTouchDeviceIOS),
                                            &CLSID_XTouchDeviceIOS,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XTouchDeviceIOS::GetStaticClass());
} // namespace

HuxClass* XTouchDeviceIOS::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XTouchDeviceIOS::Create);
    return &record;
}

IXUnknown* XTouchDeviceIOS::Create()
{
    return static_cast<IHuxInputDevice*>(new XTouchDeviceIOS);
}

XTouchDeviceIOS::XTouchDeviceIOS()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* XTouchDeviceIOS::GetClass()
{
    return GetStaticClass();
}

HRESULT XTouchDeviceIOS::GetName(XString& name)
{
    name = "Touch";
    return S_OK;
}

HRESULT XTouchDeviceIOS::QueueTouchEvent(uint32_t phase, uint32_t slot, float x, float y)
{
    Guard guard(m_lock);
    // The entry starts with the coordinates, so the order here differs from that of the
    // parameters.
    m_queue.push_back({x, y, phase, slot});
    return S_OK;
}

uint32_t XTouchDeviceIOS::GetQueuedCount()
{
    Guard guard(m_lock);
    return static_cast<uint32_t>(m_queue.size());
}

HRESULT XTouchDeviceIOS::Update(uint32_t* out)
{
    if (out != nullptr)
        *out = 0;
    Guard guard(m_lock);
    // Touches a callback queues meanwhile are dropped with the rest.
    const size_t count = m_queue.size();
    for (size_t i = 0; i < count; ++i)
    {
        // A copy, since a callback that queues a touch may reallocate the vector.
        const Entry entry = m_queue[i];
        XInputEvent event = MakeEvent(kInputDevice_Touch, kInputEvent_Button, entry.Phase);
        // The value word holds the slot, not a pressed flag, so GetPressed would be false for slot
        // 0; consumers must read the phase from Control. A touch that began in slot 2 at x 100, y
        // 40 has Control 1, Value 2, SecondFloat 40 and ThirdFloat 100.
        event.Value = entry.Slot;
        event.SecondFloat = entry.Y;
        event.ThirdFloat = entry.X;
        Send(event);
    }
    m_queue.clear();
    return S_OK;
}
