/*
 * Keeps one ordered list of registrations and delivers each post by calling matching handlers
 * directly, before the post returns. Every registration gets its own serial, which lets a post in
 * progress tell whether a copied entry is still registered.
 */
#include "host/NSNotificationCenter.h"

#include <algorithm>

namespace host
{
int64_t NSNotification::IntegerFor(const std::string& key, int64_t fallback) const
{
    const auto found = userInfo.find(key);
    return found != userInfo.end() ? found->second : fallback;
}

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

void NSNotificationCenter::addObserver(const void* observer, const std::string& name, const void* sender,
                                       NSNotificationHandler handler)
{
    // Without an observer pointer the entry could not be told apart for removal, and calling an
    // empty handler would throw, so either is dropped silently.
    if (observer == nullptr || !handler)
        return;
    m_registrations.push_back(Registration{observer, name, sender, std::move(handler), m_nextSerial++});
}

void NSNotificationCenter::removeObserver(const void* observer)
{
    // remove_if keeps the survivors in their relative order, on which the delivery order depends.
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [observer](const Registration& r)
                                         { return r.observer == observer; }),
                          m_registrations.end());
}

void NSNotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    m_registrations.erase(std::remove_if(m_registrations.begin(), m_registrations.end(),
                                         [&](const Registration& r)
                                         { return r.observer == observer && r.name == name; }),
                          m_registrations.end());
}

void NSNotificationCenter::postNotification(const NSNotification& notification)
{
    // The copies keep the loop valid when a handler changes m_registrations, and keep a handler
    // alive while it removes itself. A registration added during the post is not called until the
    // next one.
    std::vector<Registration> matching;
    for (const Registration& r : m_registrations)
    {
        // A post with a null object reaches only the registrations that accept any sender.
        if (r.name == notification.name && (r.sender == nullptr || r.sender == notification.object))
            matching.push_back(r);
    }
    for (const Registration& r : matching)
    {
        // A handler earlier in this post may have removed a later registration.
        const bool stillThere =
            std::any_of(m_registrations.begin(), m_registrations.end(),
                        [&](const Registration& live) { return live.serial == r.serial; });
        // The serial decides, not the observer: one removed and added again by an earlier handler
        // has a new serial, so its old copy is skipped.
        if (stillThere)
            r.handler(notification);
    }
}

void NSNotificationCenter::postNotificationName(const std::string& name, const void* sender,
                                                const std::map<std::string, int64_t>& userInfo)
{
    NSNotification notification;
    notification.name = name;
    notification.object = sender;
    notification.userInfo = userInfo;
    postNotification(notification);
}

uint32_t NSNotificationCenter::GetObserverCount(const std::string& name) const
{
    return static_cast<uint32_t>(std::count_if(m_registrations.begin(), m_registrations.end(),
                                               [&](const Registration& r) { return r.name == name; }));
}
} // namespace host
