// The host's notification centre: observers register a callback for a notification name
// (and optionally one sender), posters deliver at once, on the posting thread, in the order
// the observers registered. The audio session's interruptions and the text field's changes
// reach the view controller this way. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host
{
struct NSNotification
{
    std::string name;
    const void* object = nullptr;
    // The integer entries of the user info (the phone's NSNumber values).
    std::map<std::string, int64_t> userInfo;

    // The entry for key, or fallback when the notification has none.
    int64_t IntegerFor(const std::string& key, int64_t fallback = 0) const;
};

typedef std::function<void(const NSNotification&)> NSNotificationHandler;

class NSNotificationCenter
{
public:
    static NSNotificationCenter& defaultCenter();

    // sender null: any sender. An observer may register several times.
    void addObserver(const void* observer, const std::string& name, const void* sender,
                     NSNotificationHandler handler);
    // Every registration of the observer.
    void removeObserver(const void* observer);
    // Every registration of the observer for that name.
    void removeObserver(const void* observer, const std::string& name);
    // Delivers to a snapshot of the matching registrations: handlers may add or remove.
    void postNotification(const NSNotification& notification);
    void postNotificationName(const std::string& name, const void* sender,
                              const std::map<std::string, int64_t>& userInfo = {});

    uint32_t GetObserverCount(const std::string& name) const;

private:
    struct Registration
    {
        const void* observer;
        std::string name;
        const void* sender;
        NSNotificationHandler handler;
        uint64_t serial;
    };

    std::vector<Registration> m_registrations;
    uint64_t m_nextSerial = 1;
};
} // namespace host
