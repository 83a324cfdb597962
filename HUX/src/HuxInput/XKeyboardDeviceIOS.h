// XKeyboardDeviceIOS: the iOS keyboard, the first device of the iOS device manager. Key input
// queued by the platform waits in a double-ended queue and is sent one key per Update, so that
// a press and its release never reach the game in the same tick. Its button states are the
// key states, one entry for every 8-bit key code; the platform code may write them.
#pragma once

#include <deque>

#include "HuxInput/XInputDeviceIOS.h"

class HuxClass;

extern const CLSID CLSID_XKeyboardDeviceIOS;

// Scan codes of set 1; extended keys carry bit 7.
constexpr uint8_t kKey_Escape = 0x01;
constexpr uint8_t kKey_Enter = 0x1C;
constexpr uint8_t kKey_RightShift = 0x36;
constexpr uint8_t kKey_RightAlt = 0xB8;
// One key state for every code a u8 can carry.
constexpr uint32_t kKeyboardKeyStates = 256;

class XKeyboardDeviceIOS : public XInputDeviceIOS
{
public:
    HuxClass* GetClass() override;

    // Sends the front entry, if any, and removes it.
    HRESULT Update(uint32_t* out = nullptr) override;
    uint32_t GetDeviceType() override { return kInputDevice_Keyboard; }
    HRESULT GetName(XString& name) override;
    // Queues right Shift released, with no text.
    HRESULT ReleaseShiftKey() override;
    // Queues {hasCode ? keyCode : 0, its own copy of text, pressed} at the back.
    HRESULT QueueKeyEvent(uint8_t keyCode, bool pressed, bool hasCode, const char* text) override;

    // Stores the index and sizes the key states, all released.
    virtual HRESULT Initialise(uint32_t deviceIndex);

    uint32_t GetQueuedCount();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XKeyboardDeviceIOS();
    ~XKeyboardDeviceIOS() override = default;

private:
    struct Entry
    {
        uint8_t KeyCode = 0;
        XString Text;
        uint8_t Pressed = 0;
    };

    std::deque<Entry> m_queue;
};
