/*
 * Holds messages in a fixed set of slots and passes each to the message registration service once
 * its time has passed. File moves an index from the free list to the pending list and Deliver
 * moves it back, so each index is in exactly one of the two. The relay owns a message from File
 * until Deliver or the destructor deletes it.
 */
#include "XTask/XMessageRelayService.h"

#include <atomic>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/XServiceClass.h"
#include "XTask/MessageRegistrationService.h"
#include "XTask/TaskManager.h"
#include "XTask/XTaskModule.h"

const CLSID CLSID_XMessageRelayService = {
    0x3F0C9B52, 0x7D41, 0x4E8A, {0xA3, 0x6E, 0x51, 0x0B, 0x92, 0xC4, 0x7E, 0x12}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XMessageRelayService",
                                            0,
                                            sizeof(XMessageRelayService),
                                            &CLSID_XMessageRelayService,
                                            &g_XAppModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Asking for the record here builds it, and the Service record it names as parent, during static
// initialisation.
HuxClassRegistrar s_registrar(XMessageRelayService::GetStaticClass());

// Initialised at compile time, so a relay created by another unit's static initialiser is not
// overwritten with null later.
constinit std::atomic<XMessageRelayService*> g_pInstance{nullptr};
constinit std::atomic<uint32_t> g_deliveredCount{0};
} // namespace

HuxClass* XMessageRelayService::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &XMessageRelayService::Create);
    return &record;
}

IXUnknown* XMessageRelayService::Create()
{
    return static_cast<IXSerializable*>(new XMessageRelayService);
}

XMessageRelayService* XMessageRelayService::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

uint32_t XMessageRelayService::GetDeliveredCount()
{
    return g_deliveredCount.load(std::memory_order_relaxed);
}

XMessageRelayService::XMessageRelayService() : Service(GetStaticClass())
{
    m_freeIndices.reserve(kSlots);
    for (uint32_t i = 0; i < kSlots; ++i)
        m_freeIndices.push_back(i);
    m_pending.reserve(kSlots);
    // Published last: the release store pairs with the acquire load in GetInstance, so a reader
    // that sees the pointer also sees the filled free list.
    g_pInstance.store(this, std::memory_order_release);
}

XMessageRelayService::~XMessageRelayService()
{
    for (Slot& slot : m_slots)
    {
        delete slot.Held;
        slot.Held = nullptr;
    }
    m_freeIndices.clear();
    m_pending.clear();
    XMessageRelayService* self = this;
    // Clears the pointer only if it still names this relay; a newer instance that replaced it
    // stays published.
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// Ownership passes on success and on a full relay alike, so the caller must not use the message
// after either.
HRESULT XMessageRelayService::File(Message* message, float dueTime)
{
    if (message == nullptr)
        return E_POINTER;
    if (m_freeIndices.empty())
    {
        XTaskLogWarning("XMessageRelayService: all %u slots are in use; type %u is dropped", kSlots,
                        message->Type);
        delete message;
        return E_OUTOFMEMORY;
    }
    // Lowest free index first, the order the relay was built in.
    const uint32_t index = m_freeIndices.front();
    m_freeIndices.erase(m_freeIndices.begin());
    m_slots[index] = Slot{dueTime, message};
    m_pending.push_back(index);
    return S_OK;
}

// With time 2.0 and pending due times 1.5, 2.0 and 1.0, the first and third go out in that order
// and the second stays. The scan restarts after every message because a receiver may file more
// while one is being sent.
void XMessageRelayService::Deliver(float time)
{
    for (;;)
    {
        size_t at = 0;
        // Strictly earlier: a message due at time waits for a later update.
        while (at < m_pending.size() && !(m_slots[m_pending[at]].DueTime < time))
            ++at;
        if (at == m_pending.size())
            return;
        const uint32_t index = m_pending[at];
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(at));
        // The slot is given back before sending, so a receiver can file a new message even when
        // the relay was full.
        m_freeIndices.push_back(index);
        Message* message = m_slots[index].Held;
        m_slots[index] = Slot{};

        MessageRegistrationService* registration = MessageRegistrationService::GetInstance();
        TaskManager* manager = TaskManager::GetInstance();
        // If the service or manager is absent, or the service is not a live task, the message is
        // not sent but is still counted and deleted.
        if (registration != nullptr && manager != nullptr &&
            manager->IsValidHandle(registration->GetHandle()))
            manager->SendMessage(registration, message);
        g_deliveredCount.fetch_add(1, std::memory_order_relaxed);
        // Receivers must not keep the pointer beyond SendMessage.
        delete message;
    }
}

float XMessageRelayService::Update(float time)
{
    Deliver(time);
    return kTaskLogicStep;
}

float XMessageRelayService::UpdateScheduled(float time)
{
    Deliver(time);
    return kTaskLogicStep;
}
