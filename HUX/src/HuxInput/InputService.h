// InputService: the engine service that turns input device events into input messages. It owns
// the platform's device manager, ticks it once per frame (the task manager calls Tick), turns
// every event the devices send into one message and hands it at once to the tasks listening to
// it; it also runs a few per-frame callbacks and relays the game's synthetic pad input. One
// instance, created through the application's input switch and added under the root task.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "HuxInput/IHuxInputDeviceManager.h"
#include "XBase/HuxPtr.h"
#include "XTask/Service.h"
#include "XTask/TaskManagerNeighbours.h"

class IHuxInputDevice;
class IXInputApplication;
class JoystickPovMessage;

extern const CLSID CLSID_InputService;

typedef void (*InputFrameCallback)(void* context);

// Axis values closer to 0 than this are 0; the rest is stretched back to [-1, 1].
constexpr float kInputDeadZone = 0.125f;
constexpr float kInputWheelScale = 0.01f;
constexpr float kInputXMotionScale = 0.003125f; // 1/320
constexpr float kInputYMotionScale = 1.0f / 240.0f;

class InputService : public Service, public IXTaskInput
{
public:
    // Publishes the instance process-wide.
    InputService();

    // Kind-driven mode: ticks the manager; a failed tick marks it for replacement. Answers 0.
    float Update(float time) override;
    // Flag-driven mode, at 60 Hz: replaces a failed manager. Answers 1/60 s.
    float UpdateScheduled(float time) override;
    // Answers 0: stays in the every-frame list.
    float UpdateEveryFrame(float time) override;
    // Timed and every frame (3).
    uint32_t GetUpdateFlags() override;
    // Birth acquires the device manager first; then the service's own handling. Answers 0.
    int32_t HandleMessage(Message* message) override;
    virtual float PollEveryFrame(float time);
    // Once per frame from the task manager: ticks the manager (result ignored), then every frame
    // callback in insertion order. Answers 0.
    HRESULT Tick(float now) override;
    virtual HRESULT AddFrameCallback(InputFrameCallback function, void* context);
    // The first equal pair; E_FAIL when there is none.
    virtual HRESULT RemoveFrameCallback(InputFrameCallback function, void* context);
    virtual void* GetExtension() { return nullptr; }
    virtual InputService* GetSelf() { return this; }

    // The game's pad input (on-screen controls, polled controllers) for the first connected pad.
    static HRESULT QueueJoystickInput(InputService* service, bool isButton, bool isRawAxis, int32_t control,
                                      float value);
    // The platform's controller for game pad number pad came or went (the device manager's pad
    // announces it); E_FAIL without a manager or that pad.
    static HRESULT SetPadConnected(InputService* service, uint32_t pad, bool connected);
    // Every game pad's connection is announced again at the next tick (a late listener's ask).
    static HRESULT AnnouncePadStates(InputService* service);
    // A MobileInputTypeMessage to the listeners.
    static HRESULT BroadcastMobileInputType(InputService* service, uint32_t inputType);

    // The device callbacks (device, event) -> 0, registered for types 0, 3, 1 and 2.
    static HRESULT OnKeyboardEvent(IHuxInputDevice* device, const XInputEvent* event);
    static HRESULT OnJoystickEvent(IHuxInputDevice* device, const XInputEvent* event);
    static HRESULT OnMouseEvent(IHuxInputDevice* device, const XInputEvent* event);
    static HRESULT OnTouchEvent(IHuxInputDevice* device, const XInputEvent* event);

    static float ApplyDeadZone(float value);
    // Buttons 1 and 2 trade places; 0 and 3 to 7 stay.
    static uint32_t RemapMouseButton(uint32_t button);

    IHuxInputDeviceManager* GetDeviceManager() const { return m_pDeviceManager.Get(); }
    float GetPointerX() const { return m_pointerX; }
    float GetPointerY() const { return m_pointerY; }
    bool IsReacquirePending() const { return m_reacquire.load(std::memory_order_acquire); }
    uint32_t GetFrameCallbackCount() const { return static_cast<uint32_t>(m_frameCallbacks.size()); }

    // The live instance, or null.
    static InputService* GetInstance();
    // The application told of Escape and Enter with right Alt; null takes it off.
    static void SetApplication(IXInputApplication* application);
    static IXInputApplication* GetApplication();
    // The device manager class acquired at birth (the iOS manager unless a platform says other).
    static void SetDeviceManagerClassId(const CLSID* classId);
    static const CLSID* GetDeviceManagerClassId();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Frees the frame callbacks, releases the manager; forgets the published instance.
    ~InputService() override;

private:
    struct FrameCallback
    {
        InputFrameCallback Function;
        void* Context;
    };

    // A new manager replaces the held one, is refreshed and gets the four device callbacks.
    void AcquireDeviceManager();
    void ReleaseDeviceManager();
    // Builds M in the task manager's message ring (on the stack when it has no free room), hands
    // it to the listeners and destroys it.
    template <class M, class... Args> void Deliver(Args&&... args);
    // Every listener in list order until one answers a negative result.
    void DeliverToListeners(Message* message);
    void HandleKeyboard(IHuxInputDevice* device, const XInputEvent& event);
    void HandleJoystick(const XInputEvent& event);
    void HandleMouse(const XInputEvent& event);
    void HandleTouch(const XInputEvent& event);

    HuxPtr<IHuxInputDeviceManager> m_pDeviceManager;
    float m_pointerX = 0.0f;
    float m_pointerY = 0.0f;
    float m_wheelScale = kInputWheelScale;
    float m_xMotionScale = kInputXMotionScale;
    float m_yMotionScale = kInputYMotionScale;
    std::atomic<bool> m_reacquire{false};
    bool m_acquireFailureLogged = false;
    // Deliveries in progress on this service (a listener may cause another input message).
    uint32_t m_deliveryDepth = 0;
    std::vector<FrameCallback> m_frameCallbacks;
};

// The direction of a point-of-view message: 0 centred, 1 up, 3 right, 5 down, 7 left, the even
// values the diagonals between them.
uint32_t PovAngleToDirection(const JoystickPovMessage* message);
uint32_t PovAngleToDirection(float angle);
