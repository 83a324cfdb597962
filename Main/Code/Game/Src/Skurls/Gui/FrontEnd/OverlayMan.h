// OverlayMan: the notification overlay of the front end, four queues of short notices (a title,
// a text, images and a progress bar) shown over play. The milestone service queues its
// threshold notices here. Until the overlay is drawn the service only keeps the queues; it
// exists while something has made it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "XBase/XString.h"

class OverlayMan
{
public:
    static constexpr uint32_t kQueueCount = 3;
    using Images = std::array<XString, 4>;
    struct Notification
    {
        XString title;
        XString body;
        Images images;
        float current = 0.0f;
        float minimum = 0.0f;
        float target = 0.0f;
        bool barShown = false;
    };

    OverlayMan();
    ~OverlayMan();
    OverlayMan(const OverlayMan&) = delete;
    OverlayMan& operator=(const OverlayMan&) = delete;

    // The overlay, or null while none exists.
    static OverlayMan* GetInstance();

    void SetNotificationsEnabled(bool enabled) { m_enabled = enabled; }
    // Queues a notice of kind 0..2 while notifications are on; kind 3 and above queue nothing.
    void Push(uint32_t kind, const XString& title, const XString& body, const Images& images, float current,
              float minimum, float target);
    const std::vector<Notification>& GetQueue(uint32_t kind) const;

private:
    bool m_enabled = true;
    std::vector<Notification> m_queues[kQueueCount];
};
