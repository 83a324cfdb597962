// XJoystickDeviceIOS: one game pad of the iOS device manager, which makes four and connects
// the first; the others connect while the platform reports a controller for them. The game
// queues pad input (hardware controllers and its on-screen pad); Update sends the queue in
// order but at most one button per tick, so a press and its release land in different ticks;
// axis entries before the second button go out with the first. A change of its connection
// (and a request to announce it again) goes out as a status event at its next Update, before
// any input, whether it is connected or not.
#pragma once

#include <deque>

#include "HuxInput/XInputDeviceIOS.h"

class HuxClass;

extern const CLSID CLSID_XJoystickDeviceIOS;

// Connection states.
constexpr int32_t kPadConnection_Connected = 0;
constexpr int32_t kPadConnection_Disconnected = 2;

class XJoystickDeviceIOS : public XInputDeviceIOS
{
public:
    HuxClass* GetClass() override;

    // A pending status first; then nothing while not connected (the queue waits), otherwise see
    // the class comment.
    HRESULT Update(uint32_t* out = nullptr) override;
    // Specs of device type 3 or 6, stored as type 3; E_FAIL for other types.
    HRESULT AddControlCallback(XControlCallback function, const XInputEvent* spec) override;
    // The first entry with the function, type 3 and the event's kind, index and control.
    HRESULT RemoveControlCallback(XControlCallback function, const XInputEvent* spec) override;
    uint32_t GetDeviceType() override { return kInputDevice_GamePad; }
    bool IsConnected() override { return m_connection == kPadConnection_Connected; }
    HRESULT GetName(XString& name) override;
    HRESULT QueueJoystickEvent(bool isButton, bool isRawAxis, int32_t control, float value) override;

    // Stored; nothing in the engine reads the pair.
    virtual HRESULT SetRange(float low, float high);
    float GetRangeLow() const { return m_rangeLow; }
    float GetRangeHigh() const { return m_rangeHigh; }
    // ReleaseAll on its own state with itself, its index, type 3 and its own lists.
    virtual HRESULT ReleaseControls();

    // A new state is announced at the next Update (unless announce is false); the same state
    // again announces nothing.
    void SetConnectionState(int32_t state, bool announce = true);
    int32_t GetConnectionState() const { return m_connection; }
    // The current state goes out again at the next Update (for a listener that came late).
    void AnnounceConnection();
    bool IsStatusPending() const { return m_statusPending; }
    const XControlCallbackList& GetControlCallbacks() const { return m_controlCallbacks; }
    uint32_t GetQueuedCount();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XJoystickDeviceIOS();
    ~XJoystickDeviceIOS() override = default;

private:
    struct Entry
    {
        float Value;
        int32_t Control;
        uint8_t IsButton;
        uint8_t IsRawAxis;
    };
    static_assert(sizeof(Entry) == 12, "game-pad entries are 12 bytes");

    static bool AcceptsSpec(const XInputEvent* spec);

    std::deque<Entry> m_queue;
    XControlCallbackList m_controlCallbacks;
    int32_t m_connection = kPadConnection_Disconnected;
    bool m_statusPending = false;
    float m_rangeLow = 0.0f;
    float m_rangeHigh = 1.0f;
};
