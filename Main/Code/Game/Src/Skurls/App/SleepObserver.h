// SleepObserver: a listener of the sleep service on behalf of an owner. It keeps the last state
// the service told it (-1 until the service gives it the state it registers in) and hands the
// owner the states that matter to it, awake (0) and background (4), through the owner's
// StoreSleepState, which may run on the platform's notification thread. The owner lets go of
// it with Detach before the owner goes, since the service may still hold it.
#pragma once

#include <atomic>
#include <cstdint>

#include "Skurls/App/ISleepObserver.h"
#include "Skurls/App/SleepService.h"
#include "XBase/HuxObject.h"

template <class Owner> class SleepObserver final : public HuxObject<ISleepObserver, HUX::OnHeap>
{
public:
    SleepObserver(Owner* owner, const char* name) : m_pOwner(owner), m_pName(name) {}

    HUX_BEGIN_INTERFACE_TABLE(SleepObserver)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, ISleepObserver)
    HUX_END_INTERFACE_TABLE()

    // Only the first state counts: the one the listener registered in.
    void SetInitialState(int32_t state) override
    {
        int32_t unset = -1;
        m_state.compare_exchange_strong(unset, state, std::memory_order_acq_rel);
    }
    void OnStateChanged(int32_t state) override
    {
        m_state.store(state, std::memory_order_release);
        if (state != kSleepState_Awake && state != kSleepState_Background)
            return;
        if (Owner* owner = m_pOwner.load(std::memory_order_acquire))
            owner->StoreSleepState(state);
    }
    const char* GetName() override { return m_pName; }
    int32_t GetState() override { return m_state.load(std::memory_order_acquire); }
    bool IsReady() override { return m_ready.load(std::memory_order_acquire) != 0; }
    void SetReady(uint32_t ready) { m_ready.store(ready, std::memory_order_release); }

    // The owner goes: later states reach nobody.
    void Detach() { m_pOwner.store(nullptr, std::memory_order_release); }

private:
    std::atomic<Owner*> m_pOwner;
    const char* m_pName;
    std::atomic<int32_t> m_state{-1};
    std::atomic<uint32_t> m_ready{1};
};
