// SleepService: the engine service that tracks whether the application is awake, waiting for
// its listeners before a sleep, asleep, suspending or in the background, and tells its
// listeners of every change. The application feeds it the engine's background and wake
// messages; the game flow listens. Made by the application's start-up under the task
// manager's root; one at a time, published by its constructor. The platform's thread may
// call it too: a spin lock guards the state, the deadline, the flag and the listener list,
// and listeners are told while it is held. A listener told of a change (or asked whether it is
// ready) may register and unregister listeners, as its own thread holds the lock already; it
// must not change the state.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "Skurls/App/ISleepObserver.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"

extern const CLSID CLSID_SleepService;

enum : int32_t
{
    kSleepState_Awake = 0,
    kSleepState_WaitingForListeners = 1,
    kSleepState_Asleep = 2,
    kSleepState_Suspending = 3,
    kSleepState_Background = 4,
};

class SleepService : public PublishedService<SleepService>
{
public:
    SleepService();
    static HuxClass* GetStaticClass();

    // Every frame: the sleep check while waiting for listeners, the suspend resolution while
    // suspending; nothing otherwise.
    float Update(float time) override;
    float UpdateEveryFrame(float time) override;
    uint32_t GetUpdateFlags() override;

    // Going to the background on the next suspend resolution again.
    void Reset();
    // E_FAIL for null or a listener registered already; else the listener hears the current
    // state, joins the list last with a reference of its own, and 0.
    HRESULT RegisterListener(ISleepObserver* listener);
    // E_FAIL when not registered; else out of the list (the others keep their order), 0.
    HRESULT UnregisterListener(ISleepObserver* listener);
    // From awake or the background only: waits at most timeout seconds for the listeners, 0;
    // E_FAIL and nothing changed from any other state.
    HRESULT RequestSleep(float timeout);
    // Suspending; the next update goes to the background when the flag says so, else wakes.
    void Suspend(bool goToBackground);
    // In the background; a suspend in progress will not go there again by itself.
    void EnterBackground();
    // Awake again from suspending or the background.
    void Wake();
    // Asleep at once.
    void ForceAsleep();

    int32_t GetState() const { return m_state.load(std::memory_order_acquire); }
    bool GetGoToBackground() const { return m_goToBackground; }
    uint32_t GetListenerCount() const { return static_cast<uint32_t>(m_listeners.size()); }

protected:
    ~SleepService() override = default;

private:
    // Holds the spin lock for its lifetime. The listener list's operations may find their own
    // thread holding it already (a listener registering from a notification): they then take
    // nothing and give nothing back.
    class Lock
    {
    public:
        explicit Lock(SleepService& service, bool heldHereIsEnough = false);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SleepService* m_pTaken = nullptr;
    };

    // The new state, and every listener told of it in registration order (the lock held); one
    // unregistered meanwhile is not told, one registered meanwhile started with the new state.
    void Enter(int32_t state);
    // The spin lock itself: exchanging 1 until the old value is 0, and 0 back.
    void AcquireLock();
    void ReleaseLock();
    // All listeners ready, or the deadline passed: asleep.
    void CheckSleep();
    void ResolveSuspend();
    bool IsRegistered(const ISleepObserver* listener) const;

    std::vector<HuxPtr<ISleepObserver>> m_listeners;
    std::atomic<int32_t> m_state{kSleepState_Awake};
    float m_deadline = 0.0f;
    bool m_goToBackground = true;
    std::atomic<int32_t> m_lock{0};
    // The thread holding the lock; none while it is free.
    std::atomic<std::thread::id> m_lockOwner{};
};
