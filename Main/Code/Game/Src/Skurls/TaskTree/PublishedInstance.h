// PublishedInstance: how the game's objects that exist one at a time publish themselves (the
// statistics, the enders, the in-match managers): the newest publishes itself as it is made and
// withdraws as it goes, unless a newer one has taken its place; other code reaches it only
// through GetInstance and tolerates its absence. T names the class itself; it derives from
// PublishedInstance<T> beside its task base. Any thread may read the publication.
#pragma once

#include <atomic>

template <class T> class PublishedInstance
{
public:
    // The instance, or null while none exists.
    static T* GetInstance()
    {
        PublishedInstance* published = s_pInstance.load(std::memory_order_acquire);
        return published != nullptr ? static_cast<T*>(published) : nullptr;
    }

protected:
    PublishedInstance() { s_pInstance.store(this, std::memory_order_release); }
    ~PublishedInstance() { Withdraw(); }
    // Withdraws now, unless a newer one has taken the place: for a destructor that must leave
    // the publication before its members go (they go before this base does).
    void Withdraw()
    {
        PublishedInstance* self = this;
        s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    }
    // Gives the publication back to the one it replaced (an instance made for a private world
    // rather than for the match), unless a newer one has taken the place since.
    void HandBackPublication(T* previous)
    {
        PublishedInstance* self = this;
        s_pInstance.compare_exchange_strong(self, previous, std::memory_order_acq_rel);
    }
    PublishedInstance(const PublishedInstance&) = delete;
    PublishedInstance& operator=(const PublishedInstance&) = delete;

private:
    static inline constinit std::atomic<PublishedInstance*> s_pInstance{nullptr};
};
