// PublishedService: the base of the game's services that exist one at a time: the newest
// publishes itself as it is made and withdraws as it goes, and the class record's factory
// makes them in the game's allocator. T names the service class itself.
#pragma once

#include <atomic>

#include "Skurls/TaskTree/GameAllocator.h"
#include "XTask/Service.h"

template <class T> class PublishedService : public Service, public GameAllocated
{
public:
    // The service, or null while none exists.
    static T* GetInstance() { return static_cast<T*>(s_pInstance.load(std::memory_order_acquire)); }
    // The record's factory: a new service with count 0, or null when the allocator is spent.
    static IXUnknown* Create()
    {
        T* service = new T;
        return service != nullptr ? static_cast<IXSerializable*>(service) : nullptr;
    }

protected:
    explicit PublishedService(HuxClass* record) : Service(record)
    {
        s_pInstance.store(this, std::memory_order_release);
    }
    ~PublishedService() override
    {
        PublishedService* self = this;
        s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }

private:
    static inline constinit std::atomic<PublishedService*> s_pInstance{nullptr};
};
