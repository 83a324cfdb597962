/*
 * Key input is appended to a locked queue, and each Update turns the front entry into one button
 * event with its key code, pressed flag and text. ReleaseShiftKey takes the same path as ordinary
 * keys. The key states are separate: Initialise sizes them, and neither queueing nor Update
 * changes them.
 */
#include "HuxInput/XKeyboardDeviceIOS.h"

#include "HuxInput/HuxInputModule.h"
#include "XBase/HuxClassRegistrar.h"

const CLSID CLSID_XKeyboardDeviceIOS = {
    0xD2A514B2, 0xFE46, 0x470A, {0x90, 0x30, 0xD3, 0x26, 0x7C, 0x65, 0x48, 0xBE}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XKeyboardDeviceIOS",
                                            0,
                                            sizeof(XKeyboardDeviceIOS),
                                            &CLSID_XKeyboardDeviceIOS,
                                            &g_HuxInputModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
HuxClassRegistrar s_registrar(XKeyboardDeviceIOS::GetStaticClass());
} // namespace

HuxClass* XKeyboardDeviceIOS::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XKeyboardDeviceIOS::Create);
    return &record;
}

IXUnknown* XKeyboardDeviceIOS::Create()
{
    return static_cast<IHuxInputDevice*>(new XKeyboardDeviceIOS);
}

XKeyboardDeviceIOS::XKeyboardDeviceIOS()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

HuxClass* XKeyboardDeviceIOS::GetClass()
{
    return GetStaticClass();
}

HRESULT XKeyboardDeviceIOS::Initialise(uint32_t deviceIndex)
{
    SetDeviceIndex(deviceIndex);
    // Indexed by the key code itself, so every value of a u8 needs its entry (0xFF included).
    ButtonStates().assign(kKeyboardKeyStates, 0);
    return S_OK;
}

HRESULT XKeyboardDeviceIOS::GetName(XString& name)
{
    name = "KeyBoard";
    return S_OK;
}

HRESULT XKeyboardDeviceIOS::ReleaseShiftKey()
{
    // Goes to the back of the queue, so the release keeps its place behind keys already waiting:
    // with two queued, it leaves on the third Update.
    return QueueKeyEvent(kKey_RightShift, false, true, "");
}

HRESULT XKeyboardDeviceIOS::QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text)
{
    Entry entry;
    // An entry without a code still goes out, as control 0, so that its text reaches the
    // callbacks.
    entry.KeyCode = hasCode ? keyCode : 0;
    // A fresh representation: string counts are not shared across threads.
    entry.Text = XString(text);
    entry.Pressed = pressed ? 1 : 0;
    // Taken only once the entry is complete, which keeps the string's construction outside the
    // lock.
    Guard guard(m_lock);
    m_queue.push_back(std::move(entry));
    return S_OK;
}

uint32_t XKeyboardDeviceIOS::GetQueuedCount()
{
    Guard guard(m_lock);
    return static_cast<uint32_t>(m_queue.size());
}

HRESULT XKeyboardDeviceIOS::Update(uint32_t* out)
{
    if (out != nullptr)
        *out = 0;
    Guard guard(m_lock);
    if (m_queue.empty())
        return S_OK;
    // One key per tick: the rest wait for the next ones.
    Entry entry = std::move(m_queue.front());
    // The entry is moved out and removed before Send, so a key queued by a callback joins the back
    // and waits for a later Update.
    m_queue.pop_front();
    XInputEvent event = MakeEvent(kInputDevice_Keyboard, kInputEvent_Button, entry.KeyCode);
    event.SetPressed(entry.Pressed != 0);
    event.Text = entry.Text;
    Send(event);
    return S_OK;
}
