/*
 * Runs the application's sleep state machine and tells registered listeners about each change.
 * Requests from outside move the state under a spin lock, and the per-frame update finishes the
 * two states that wait: a sleep request until listeners are ready or time runs out, and a suspend
 * until the next update. Every change goes through Enter, which expects the lock to be held.
 * Registering is allowed from inside a listener's callback because those calls accept a lock this
 * thread already holds.
 */
#include "Skurls/App/SleepService.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxClock.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_SleepService = {
    0x6E0B3A57, 0x91D4, 0x4C2F, {0xA8, 0x3E, 0x17, 0x5D, 0xC2, 0x90, 0x4B, 0x6A}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "SleepService", 0, sizeof(SleepService), &CLSID_SleepService, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(SleepService::GetStaticClass());
} // namespace

HuxClass* SleepService::GetStaticClass()
{
    // Built on the first call, so the base class's record exists before this one whatever order
    // the files' statics are initialised in.
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &SleepService::Create);
    return &record;
}

SleepService::SleepService() : PublishedService(GetStaticClass()) {}

// ---- the lock ----------------------------------------------------------------------------------

void SleepService::AcquireLock()
{
    // A spin lock that does not nest: the holder taking it again here would wait for itself
    // forever.
    while (m_lock.exchange(1, std::memory_order_acquire) != 0)
        std::this_thread::yield();
    m_lockOwner.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

void SleepService::ReleaseLock()
{
    // Cleared before the lock is let go. Done afterwards, it could wipe the id the next holder has
    // just stored, and that holder's nested Lock would then spin on its own lock.
    m_lockOwner.store(std::thread::id(), std::memory_order_relaxed);
    m_lock.exchange(0, std::memory_order_release);
}

// A nested Lock takes nothing and leaves m_pTaken unset, so its destructor leaves the release to
// the outer one.
SleepService::Lock::Lock(SleepService& service, bool heldHereIsEnough)
{
    // Only the holder stores its own id, so no other thread can see it here.
    if (heldHereIsEnough && service.m_lockOwner.load(std::memory_order_relaxed) == std::this_thread::get_id())
        return;
    service.AcquireLock();
    m_pTaken = &service;
}

SleepService::Lock::~Lock()
{
    if (m_pTaken != nullptr)
        m_pTaken->ReleaseLock();
}

// ---- the update --------------------------------------------------------------------------------

float SleepService::Update(float)
{
    // Reads the state without the lock, so frames in the other states never contend for it; the
    // two helpers check again once they hold it.
    switch (GetState())
    {
    case kSleepState_WaitingForListeners:
        CheckSleep();
        break;
    case kSleepState_Suspending:
        ResolveSuspend();
        break;
    default:
        break;
    }
    return 0.0f;
}

float SleepService::UpdateEveryFrame(float time)
{
    return Update(time);
}

uint32_t SleepService::GetUpdateFlags()
{
    return kTaskUpdateFlag_EveryFrame;
}

void SleepService::CheckSleep()
{
    Lock lock(*this);
    // Another thread may have moved on since the update looked.
    if (GetState() != kSleepState_WaitingForListeners)
        return;
    const float now = HuxGetTimeSeconds();
    uint32_t notReady = 0;
    // The listeners as they were: one asked may register or unregister listeners meanwhile.
    const std::vector<HuxPtr<ISleepObserver>> asked = m_listeners;
    for (const HuxPtr<ISleepObserver>& listener : asked)
        notReady += listener->IsReady() ? 0 : 1;
    // With a request at 100 s and a timeout of 5, an unready listener holds sleep back at 103 s
    // but no longer at 105 s. Without listeners the next update goes to sleep.
    if (notReady > 0 && now < m_deadline)
        return;
    Enter(kSleepState_Asleep);
}

void SleepService::ResolveSuspend()
{
    Lock lock(*this);
    if (GetState() != kSleepState_Suspending)
        return;
    if (m_goToBackground)
        Enter(kSleepState_Background);
    else
        Enter(kSleepState_Awake);
}

void SleepService::Enter(int32_t state)
{
    // Stored before anyone is told, so a listener registered from a callback is given the new
    // state at registration and needs no call from this round.
    m_state.store(state, std::memory_order_release);
    // The listeners as they were: one told may register or unregister listeners meanwhile.
    const std::vector<HuxPtr<ISleepObserver>> told = m_listeners;
    for (const HuxPtr<ISleepObserver>& listener : told)
    {
        // Skips a listener that an earlier one unregistered during this round; the copy still
        // holds a reference, so the pointer is valid.
        if (IsRegistered(listener.Get()))
            listener->OnStateChanged(state);
    }
}

// ---- the operations ----------------------------------------------------------------------------

void SleepService::Reset()
{
    Lock lock(*this);
    m_goToBackground = true;
}

bool SleepService::IsRegistered(const ISleepObserver* listener) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [listener](const HuxPtr<ISleepObserver>& held) { return held.Get() == listener; });
}

HRESULT SleepService::RegisterListener(ISleepObserver* listener)
{
    if (listener == nullptr)
        return E_FAIL;
    Lock lock(*this, true);
    if (IsRegistered(listener))
    {
        const char* name = listener->GetName();
        GameLogError("sleep listener \"%s\" is registered already", name != nullptr ? name : "");
        return E_FAIL;
    }
    // State and list are handled under one lock, so no change can slip in between the initial
    // state and the first notification.
    listener->SetInitialState(GetState());
    m_listeners.emplace_back(listener);
    return S_OK;
}

HRESULT SleepService::UnregisterListener(ISleepObserver* listener)
{
    HuxPtr<ISleepObserver> removed;
    {
        Lock lock(*this, true);
        auto found =
            std::find_if(m_listeners.begin(), m_listeners.end(),
                         [listener](const HuxPtr<ISleepObserver>& held) { return held.Get() == listener; });
        if (listener == nullptr || found == m_listeners.end())
            return E_FAIL;
        // Moved out first so that erasing the entry does not release the listener inside this
        // scope.
        removed = std::move(*found);
        m_listeners.erase(found);
    }
    // Its last reference may go here: a listener that unregisters others as it is freed should
    // not have to wait for the lock.
    removed.Reset();
    return S_OK;
}

HRESULT SleepService::RequestSleep(float timeout)
{
    Lock lock(*this);
    const int32_t state = GetState();
    // Refused while a request is already waiting, so a second call cannot extend the running
    // deadline.
    if (state != kSleepState_Awake && state != kSleepState_Background)
        return E_FAIL;
    m_deadline = HuxGetTimeSeconds() + timeout;
    Enter(kSleepState_WaitingForListeners);
    return S_OK;
}

void SleepService::Suspend(bool goToBackground)
{
    Lock lock(*this);
    // A repeated suspend tells the listeners nothing new and just replaces the destination. The
    // lock keeps the update from reading the flag before it is set below.
    if (GetState() != kSleepState_Suspending)
        Enter(kSleepState_Suspending);
    m_goToBackground = goToBackground;
}

void SleepService::EnterBackground()
{
    Lock lock(*this);
    const int32_t state = GetState();
    if (state == kSleepState_Background)
        return;
    if (state == kSleepState_Suspending)
        m_goToBackground = false;
    Enter(kSleepState_Background);
}

void SleepService::Wake()
{
    Lock lock(*this);
    const int32_t state = GetState();
    // A waiting sleep request and the asleep state are left alone.
    if (state == kSleepState_Suspending || state == kSleepState_Background)
        Enter(kSleepState_Awake);
}

// Skips both the readiness check and the deadline, from any state.
void SleepService::ForceAsleep()
{
    Lock lock(*this);
    if (GetState() != kSleepState_Asleep)
        Enter(kSleepState_Asleep);
}
