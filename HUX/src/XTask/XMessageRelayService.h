// XMessageRelayService: holds messages until a given time, then hands them to the message
// registration service for routing. It keeps at most 256 messages, each in a block of its
// own that it frees once the message is delivered or the relay goes. One instance, reachable
// through GetInstance; it delivers in both scheduling modes.
#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include "XTask/Message.h"
#include "XTask/Service.h"

extern const CLSID CLSID_XMessageRelayService;

class XMessageRelayService : public Service
{
public:
    static constexpr uint32_t kSlots = 256;

    // 256 empty slots, every index free; publishes the instance.
    XMessageRelayService();

    // Delivers the due messages; answers 1/60 s (kind-driven mode).
    float Update(float time) override;
    // The same delivery in the flag-driven mode; answers 1/60 s.
    float UpdateScheduled(float time) override;

    // Takes over a message made with new: delivered by the first update whose time is later
    // than dueTime. E_OUTOFMEMORY (and the message deleted) when all 256 slots are in use.
    HRESULT File(Message* message, float dueTime);
    // Files a copy of message.
    template <class M> HRESULT Relay(const M& message, float dueTime)
    {
        M* copy = new (std::nothrow) M(message);
        return copy != nullptr ? File(copy, dueTime) : E_OUTOFMEMORY;
    }

    // Delivers every message due before time, in filing order.
    void Deliver(float time);
    uint32_t GetPendingCount() const { return static_cast<uint32_t>(m_pending.size()); }

    // Messages every relay has delivered since the process began.
    static uint32_t GetDeliveredCount();
    static XMessageRelayService* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Frees every held message undelivered.
    ~XMessageRelayService() override;

private:
    struct Slot
    {
        float DueTime = 0.0f;
        Message* Held = nullptr; // the message and its block
    };

    Slot m_slots[kSlots];
    std::vector<uint32_t> m_freeIndices;
    std::vector<uint32_t> m_pending;
};
