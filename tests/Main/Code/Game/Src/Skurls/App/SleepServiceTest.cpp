/*
 * Takes SleepService through its states and checks what it tells its listeners. Operations such as
 * RequestSleep, Suspend and Wake change the state at once and notify, while Update later resolves
 * the waiting and suspending states. Listener records what it hears and can run a hook from inside
 * a callback, which lets a test call back into the service in the middle of a notification. The
 * last two tests cover the locking: one changes state on a second thread while listeners come and
 * go, the other changes the list of listeners from within callbacks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <utility>
#include <thread>
#include <vector>

#include "Skurls/App/SleepService.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"

namespace
{
// Remembers what the service told it, in order.
class Listener final : public HuxObject<ISleepObserver, HUX::OnHeap>
{
public:
    // Ready unless told otherwise, so only a test about waiting has to ask for a busy listener.
    explicit Listener(bool isReady = true) : ready(isReady) {}
    // The starting state goes into initial and heard but not into changes. That way changes holds
    // notifications alone, while heard is the whole sequence from the state at registration
    // onwards.
    void SetInitialState(int32_t state) override
    {
        initial = state;
        heard.push_back(state);
    }
    void OnStateChanged(int32_t state) override
    {
        changes.push_back(state);
        heard.push_back(state);
        // The exchange empties the member before the hook runs, so a notification that arrives
        // while it is running does not start it again. The function being run lives in a temporary
        // until the call is over.
        if (onChange)
            std::exchange(onChange, nullptr)();
    }
    const char* GetName() override { return "Listener"; }
    // -1 stands for a listener that has not been told anything yet.
    int32_t GetState() override { return heard.empty() ? -1 : heard.back(); }
    // The hook runs before the answer is read, so it may still change ready. It may also
    // unregister this listener; the object must then be kept alive by another reference, as the
    // members are used after the hook returns.
    bool IsReady() override
    {
        if (onAsked)
            std::exchange(onAsked, nullptr)();
        return ready;
    }

    HUX_BEGIN_INTERFACE_TABLE(Listener)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, ISleepObserver)
    HUX_END_INTERFACE_TABLE()

    bool ready;
    int32_t initial = -1;
    std::vector<int32_t> changes;
    std::vector<int32_t> heard;
    // Run once, at the next change it hears, or the next time it is asked whether it is ready.
    std::function<void()> onChange;
    std::function<void()> onAsked;
};

// Goes through the class's own creation function rather than a plain new. The returned pointer
// holds the reference that keeps the service alive.
HuxPtr<SleepService> MakeService()
{
    HuxPtr<SleepService> service = HuxCreateObjectOf<SleepService>();
    return service;
}

// The service brought to a state the way the application would.
void BringTo(SleepService& service, int32_t state)
{
    // Awake needs no step, because a new service starts there. None of the steps calls Update, so
    // the waiting and suspending states stay as they are until the test goes on.
    switch (state)
    {
    case kSleepState_WaitingForListeners:
        service.RequestSleep(1000.0f);
        break;
    case kSleepState_Asleep:
        service.ForceAsleep();
        break;
    case kSleepState_Suspending:
        service.Suspend(true);
        break;
    case kSleepState_Background:
        service.EnterBackground();
        break;
    default:
        break;
    }
}

enum class Operation
{
    RequestSleep,
    SuspendToBackground,
    SuspendToWake,
    EnterBackground,
    Wake,
    ForceAsleep,
};

// RequestSleep is the one operation here that reports a result. For the others S_OK is filled in,
// so their result column in the table says nothing about the service.
HRESULT Apply(SleepService& service, Operation operation)
{
    switch (operation)
    {
    case Operation::RequestSleep:
        return service.RequestSleep(1000.0f);
    case Operation::SuspendToBackground:
        service.Suspend(true);
        break;
    case Operation::SuspendToWake:
        service.Suspend(false);
        break;
    case Operation::EnterBackground:
        service.EnterBackground();
        break;
    case Operation::Wake:
        service.Wake();
        break;
    case Operation::ForceAsleep:
        service.ForceAsleep();
        break;
    }
    return S_OK;
}
} // namespace

TEST(SleepServiceTest, EachOperationFromEachStateGivesItsStateResultAndNotifications)
{
    struct Case
    {
        int32_t from;
        Operation operation;
        int32_t to;
        HRESULT result;
        std::vector<int32_t> told;
    };
    constexpr int32_t kAwake = kSleepState_Awake, kWaiting = kSleepState_WaitingForListeners,
                      kAsleep = kSleepState_Asleep, kSuspending = kSleepState_Suspending,
                      kBackground = kSleepState_Background;
    // A sleep can be requested only when awake or in the background; elsewhere it fails and tells
    // nobody. Wake leaves the suspending and background states but not waiting or asleep. An
    // operation that would lead to the state already held succeeds without a notification, hence
    // the empty lists.
    const Case cases[] = {
        {kAwake, Operation::RequestSleep, kWaiting, S_OK, {kWaiting}},
        {kBackground, Operation::RequestSleep, kWaiting, S_OK, {kWaiting}},
        {kWaiting, Operation::RequestSleep, kWaiting, E_FAIL, {}},
        {kAsleep, Operation::RequestSleep, kAsleep, E_FAIL, {}},
        {kSuspending, Operation::RequestSleep, kSuspending, E_FAIL, {}},
        {kAwake, Operation::SuspendToBackground, kSuspending, S_OK, {kSuspending}},
        {kWaiting, Operation::SuspendToBackground, kSuspending, S_OK, {kSuspending}},
        {kAsleep, Operation::SuspendToWake, kSuspending, S_OK, {kSuspending}},
        {kBackground, Operation::SuspendToBackground, kSuspending, S_OK, {kSuspending}},
        {kSuspending, Operation::SuspendToWake, kSuspending, S_OK, {}},
        {kAwake, Operation::EnterBackground, kBackground, S_OK, {kBackground}},
        {kWaiting, Operation::EnterBackground, kBackground, S_OK, {kBackground}},
        {kAsleep, Operation::EnterBackground, kBackground, S_OK, {kBackground}},
        {kSuspending, Operation::EnterBackground, kBackground, S_OK, {kBackground}},
        {kBackground, Operation::EnterBackground, kBackground, S_OK, {}},
        {kSuspending, Operation::Wake, kAwake, S_OK, {kAwake}},
        {kBackground, Operation::Wake, kAwake, S_OK, {kAwake}},
        {kAwake, Operation::Wake, kAwake, S_OK, {}},
        {kWaiting, Operation::Wake, kWaiting, S_OK, {}},
        {kAsleep, Operation::Wake, kAsleep, S_OK, {}},
        {kAwake, Operation::ForceAsleep, kAsleep, S_OK, {kAsleep}},
        {kWaiting, Operation::ForceAsleep, kAsleep, S_OK, {kAsleep}},
        {kBackground, Operation::ForceAsleep, kAsleep, S_OK, {kAsleep}},
        {kAsleep, Operation::ForceAsleep, kAsleep, S_OK, {}},
    };
    for (const Case& c : cases)
    {
        HuxPtr<SleepService> service = MakeService();
        ASSERT_TRUE(service);
        BringTo(*service, c.from);
        ASSERT_EQ(service->GetState(), c.from);
        // Registered after the service has reached its starting state, so the steps that led there
        // are not counted among the changes. From waiting, for example, ForceAsleep must leave
        // exactly one entry, asleep.
        HuxPtr<Listener> listener(new Listener);
        ASSERT_EQ(service->RegisterListener(listener), S_OK);
        EXPECT_EQ(listener->initial, c.from) << "a listener starts with the state it finds";
        EXPECT_EQ(Apply(*service, c.operation), c.result)
            << c.from << " op " << static_cast<int>(c.operation);
        EXPECT_EQ(service->GetState(), c.to) << c.from << " op " << static_cast<int>(c.operation);
        EXPECT_EQ(listener->changes, c.told) << c.from << " op " << static_cast<int>(c.operation);
    }
}

// The update resolves the two passing states: a sleep waits for its listeners until they are
// ready or the deadline passes; a suspend goes to the background or wakes, as its flag says.
TEST(SleepServiceTest, TheUpdateResolvesTheSleepCheckAndTheSuspend)
{
    {
        HuxPtr<SleepService> service = MakeService();
        ASSERT_EQ(service->RequestSleep(1000.0f), S_OK);
        // No time has to pass for this: with nobody to wait for, an update of zero length is
        // enough, long before the 1000 given as the limit.
        service->Update(0.0f);
        EXPECT_EQ(service->GetState(), kSleepState_Asleep) << "no listener: asleep at the first update";
    }
    {
        HuxPtr<SleepService> service = MakeService();
        HuxPtr<Listener> busy(new Listener(false));
        service->RegisterListener(busy);
        service->RequestSleep(1000.0f);
        service->Update(0.0f);
        // Neither of the two update calls may end the wait while the listener is busy and the
        // limit has not been reached.
        service->UpdateEveryFrame(0.0f);
        EXPECT_EQ(service->GetState(), kSleepState_WaitingForListeners) << "a listener not ready holds it";
        busy->ready = true;
        service->Update(0.0f);
        EXPECT_EQ(service->GetState(), kSleepState_Asleep);
        // Two entries only: the updates that changed nothing told nothing.
        EXPECT_EQ(busy->changes, (std::vector<int32_t>{kSleepState_WaitingForListeners, kSleepState_Asleep}));
    }
    {
        HuxPtr<SleepService> service = MakeService();
        HuxPtr<Listener> busy(new Listener(false));
        service->RegisterListener(busy);
        // A negative limit has already passed when the first update comes, so the service falls
        // asleep although the listener still says it is not ready.
        service->RequestSleep(-1.0f);
        service->Update(0.0f);
        EXPECT_EQ(service->GetState(), kSleepState_Asleep) << "the deadline passed";
    }
    // Run with both flags, as the state is suspending in either case and only the flag decides
    // where the update leads.
    for (bool background : {true, false})
    {
        HuxPtr<SleepService> service = MakeService();
        service->Suspend(background);
        service->Update(0.0f);
        EXPECT_EQ(service->GetState(), background ? kSleepState_Background : kSleepState_Awake);
    }
}

TEST(SleepServiceTest, ABackgroundDuringASuspendStopsTheNextResolutionGoingThere)
{
    HuxPtr<SleepService> service = MakeService();
    service->Suspend(true);
    service->EnterBackground();
    // Suspend(true) asked for the background, but going there directly leaves the flag false.
    // Reset puts it back to true, its value for a service started afresh.
    EXPECT_FALSE(service->GetGoToBackground());
    service->Reset();
    EXPECT_TRUE(service->GetGoToBackground());
}

TEST(SleepServiceTest, ListenersRegisterOnceAndLeaveInOrder)
{
    HuxPtr<SleepService> service = MakeService();
    HuxPtr<Listener> first(new Listener), second(new Listener), third(new Listener);
    EXPECT_EQ(service->RegisterListener(nullptr), E_FAIL);
    ASSERT_EQ(service->RegisterListener(first), S_OK);
    EXPECT_EQ(service->RegisterListener(first), E_FAIL) << "twice";
    // Neither the null nor the second attempt left an entry behind.
    EXPECT_EQ(service->GetListenerCount(), 1u);
    service->RegisterListener(second);
    service->RegisterListener(third);
    // Takes out the middle one, so that the notification below shows both neighbours still in the
    // list and each told once.
    EXPECT_EQ(service->UnregisterListener(second), S_OK);
    EXPECT_EQ(service->UnregisterListener(second), E_FAIL);
    EXPECT_EQ(service->UnregisterListener(nullptr), E_FAIL);
    service->ForceAsleep();
    EXPECT_EQ(first->changes, std::vector<int32_t>{kSleepState_Asleep});
    EXPECT_TRUE(second->changes.empty());
    EXPECT_EQ(third->changes, std::vector<int32_t>{kSleepState_Asleep});
}

TEST(SleepServiceTest, TheServiceIsMadeByItsClassAndPublishedWhileItLives)
{
    {
        // The local pointer holds the last reference, so the service ends with this block.
        // GetInstance therefore lends a pointer that does not keep the service alive.
        HuxPtr<SleepService> service = MakeService();
        EXPECT_EQ(SleepService::GetInstance(), service.Get());
        EXPECT_STREQ(service->GetClass()->GetDescriptor()->name, "SleepService");
    }
    EXPECT_EQ(SleepService::GetInstance(), nullptr);
}

// The platform's thread sends the application to the background and back while the game
// registers and lets go of listeners: every listener hears a consistent story, each change
// once, from the state it started with.
TEST(SleepServiceTest, BackgroundAndWakeOnOneThreadAgainstRegistrationsOnAnother)
{
    HuxPtr<SleepService> service = MakeService();
    // Atomic because the platform thread writes it while this thread polls it.
    std::atomic<bool> done{false};
    std::thread platform(
        [&]
        {
            for (int i = 0; i < 4000; ++i)
            {
                service->EnterBackground();
                service->Wake();
            }
            done = true;
        });
    std::vector<HuxPtr<Listener>> heard;
    while (!done)
    {
        HuxPtr<Listener> listener(new Listener);
        service->RegisterListener(listener);
        // Gives the other thread a chance to change the state while this listener is registered.
        std::this_thread::yield();
        service->UnregisterListener(listener);
        // Kept for later and inspected only after the join, when no thread can still be writing to
        // the lists.
        heard.push_back(listener);
    }
    platform.join();
    ASSERT_FALSE(heard.empty());
    for (const HuxPtr<Listener>& listener : heard)
    {
        // The state only alternates between background and awake, so two equal neighbours mean a
        // change was repeated or lost. Awake, background, awake is right; awake, awake misses the
        // background between them. The starting state is part of the list, so a change slipping in
        // during registration shows as well.
        for (size_t i = 1; i < listener->heard.size(); ++i)
            ASSERT_NE(listener->heard[i], listener->heard[i - 1]) << "a change told twice or one missed";
    }
    // Each round ends with Wake, so the last state is awake whatever the timing was.
    EXPECT_EQ(service->GetState(), kSleepState_Awake);
    EXPECT_EQ(service->GetListenerCount(), 0u);
}

// A listener told of a change may leave the list, take another off it or bring a new one in:
// its own thread holds the lock already, so none of that waits for itself. One taken off is not
// told any more; one brought in starts with the new state and hears the next change.
TEST(SleepServiceTest, AListenerToldOfAChangeMayRegisterAndUnregisterListeners)
{
    HuxPtr<SleepService> service = MakeService();
    HuxPtr<Listener> leaving(new Listener), first(new Listener), second(new Listener), late(new Listener);
    SleepService* sleep = service.Get();
    leaving->onChange = [sleep, &leaving] { sleep->UnregisterListener(leaving); };
    // Works only because first is registered ahead of second: its hook takes second off before
    // second's turn has come.
    first->onChange = [sleep, &second, &late]
    {
        sleep->UnregisterListener(second);
        sleep->RegisterListener(late);
    };
    for (Listener* listener : {leaving.Get(), first.Get(), second.Get()})
        ASSERT_EQ(sleep->RegisterListener(listener), S_OK);

    // Waiting for itself would never end: give up on the run rather than hang it.
    std::future<void> told = std::async(std::launch::async, [sleep] { sleep->EnterBackground(); });
    // The notification runs on a thread of its own so that this one can stop waiting after ten
    // seconds.
    if (told.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        std::fprintf(stderr, "a listener's registration waited for the notification it was called from\n");
        // Returning or failing the test would not help, since the destructor of a future made by
        // std::async waits for its task. Ending the process at once avoids that wait.
        std::_Exit(1);
    }
    EXPECT_EQ(leaving->changes, std::vector<int32_t>{kSleepState_Background});
    EXPECT_EQ(first->changes, std::vector<int32_t>{kSleepState_Background});
    EXPECT_TRUE(second->changes.empty()) << "taken off before its turn";
    EXPECT_EQ(late->initial, kSleepState_Background);
    EXPECT_TRUE(late->changes.empty());
    // Three were registered, leaving and second went, and late came: two remain.
    EXPECT_EQ(sleep->GetListenerCount(), 2u);

    sleep->Wake();
    EXPECT_EQ(leaving->changes.size(), 1u);
    // The hooks were used up by the first notification, so this one changes nothing in the list.
    EXPECT_EQ(first->changes, (std::vector<int32_t>{kSleepState_Background, kSleepState_Awake}));
    EXPECT_EQ(late->changes, std::vector<int32_t>{kSleepState_Awake});

    // Asked whether it is ready, a listener may take itself and the others off too.
    first->onAsked = [sleep, &first, &late]
    {
        sleep->UnregisterListener(late);
        sleep->UnregisterListener(first);
    };
    ASSERT_EQ(sleep->RequestSleep(1000.0f), S_OK);
    sleep->Update(0.0f);
    // With the list empty there is nobody left to wait for, so the same update completes the
    // sleep.
    EXPECT_EQ(sleep->GetState(), kSleepState_Asleep);
    EXPECT_EQ(sleep->GetListenerCount(), 0u);
}
