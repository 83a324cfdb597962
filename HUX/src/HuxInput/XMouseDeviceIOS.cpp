/*
 * Collects mouse input in a locked vector and sends the whole batch at the next Update, which then
 * clears it. QueueMouseEvent stores buttons and motion in one entry layout, and SendEntry works
 * out from the flag and the button field which events an entry becomes: one, two or, for surplus
 * wheel steps, none.
 */
#include "HuxInput/XMouseDeviceIOS.h"

#include "HuxInput/HuxInputModule.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_XMouseDeviceIOS = {
    0xDAE37FCC, 0x9E36, 0x43AC, {0xB6, 0xA6, 0x64, 0x9A, 0xD1, 0x4D, 0x31, 0x7C}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMouseDeviceIOS",
                                            0,
                                            sizeof(XMouseDeviceIOS),
                                            &CLSID_XMouseDeviceIOS,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XMouseDeviceIOS::GetStaticClass());
} // namespace

HuxClass* XMouseDeviceIOS::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XMouseDeviceIOS::Create);
    return &record;
}

IXUnknown* XMouseDeviceIOS::Create()
{
    return static_cast<IHuxInputDevice*>(new XMouseDeviceIOS);
}

XMouseDeviceIOS::XMouseDeviceIOS()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* XMouseDeviceIOS::GetClass()
{
    return GetStaticClass();
}

HRESULT XMouseDeviceIOS::GetName(XString& name)
{
    name = "Mouse";
    return S_OK;
}

HRESULT XMouseDeviceIOS::QueueMouseEvent(int32_t button, bool pressed, bool isMotion, float x, float y)
{
    Guard guard(m_lock);
    m_queue.push_back(
        {x, y, button, static_cast<uint8_t>(pressed ? 1 : 0), static_cast<uint8_t>(isMotion ? 1 : 0)});
    return S_OK;
}

void XMouseDeviceIOS::SendEntry(const Entry& entry, uint32_t& wheelEntries)
{
    // The flag has to be tested first because the button field has two meanings: 1 is a button
    // number when the flag is clear, but relative movement when it is set.
    if (entry.IsMotion == 0)
    {
        XInputEvent event =
            MakeEvent(kInputDevice_Mouse, kInputEvent_Button, static_cast<uint32_t>(entry.Button));
        event.SetPressed(entry.Pressed != 0);
        Send(event);
        return;
    }
    if (entry.Button == kMouseMotion_Relative)
    {
        XInputEvent dx = MakeEvent(kInputDevice_Mouse, kInputEvent_RelativeAxis, 0);
        // Each entry is truncated towards zero by itself and the fraction is not carried over: 3.9
        // gives 3, -3.9 gives -3, and two entries of 0.6 give two steps of 0.
        dx.SetInt(XInputTruncate(entry.X));
        Send(dx);
        XInputEvent dy = MakeEvent(kInputDevice_Mouse, kInputEvent_RelativeAxis, 1);
        dy.SetInt(XInputTruncate(entry.Y));
        Send(dy);
        return;
    }
    if (entry.Button == kMouseMotion_Wheel)
    {
        // A burst of wheel steps within one tick is cut to two.
        if (wheelEntries >= kMouseWheelEntriesPerUpdate)
            return;
        // Counts only the steps that are sent. Five wheel entries in one Update produce two
        // events; the other three are lost when the queue is cleared, not postponed.
        ++wheelEntries;
        XInputEvent wheel = MakeEvent(kInputDevice_Mouse, kInputEvent_RelativeAxis, 2);
        wheel.SetInt(XInputTruncate(entry.Y));
        Send(wheel);
        return;
    }
    XInputEvent position = MakeEvent(kInputDevice_Mouse, kInputEvent_Position, 0);
    // Positions keep their fractions, unlike the truncated steps above.
    position.SetFloat(entry.X);
    position.SecondFloat = entry.Y;
    Send(position);
}

HRESULT XMouseDeviceIOS::Update(uint32_t* out)
{
    if (out != nullptr)
        *out = 0;
    Guard guard(m_lock);
    // Entries a callback queues meanwhile are dropped with the rest.
    const size_t count = m_queue.size();
    // Lives for one Update and is passed by reference, so the wheel limit covers the whole batch
    // and starts afresh next time.
    uint32_t wheelEntries = 0;
    for (size_t i = 0; i < count; ++i)
    {
        // Copied because a callback that queues input can make the vector reallocate, which would
        // leave a reference dangling.
        const Entry entry = m_queue[i];
        SendEntry(entry, wheelEntries);
    }
    m_queue.clear();
    return S_OK;
}
