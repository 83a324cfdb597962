#include "Skurls/Gui/OverlayMan.h"

namespace
{
OverlayMan* g_instance = nullptr;
}

OverlayMan::OverlayMan()
{
    g_instance = this;
}

OverlayMan::~OverlayMan()
{
    if (g_instance == this)
        g_instance = nullptr;
}

OverlayMan* OverlayMan::GetInstance()
{
    return g_instance;
}

void OverlayMan::Push(uint32_t kind, const XString& title, const XString& body, const Images& images, float current,
                      float minimum, float target)
{
    if (kind >= kQueueCount || !m_enabled)
        return;
    m_queues[kind].push_back({title, body, images, current, minimum, target, target - minimum > 1e-9f});
}

const std::vector<OverlayMan::Notification>& OverlayMan::GetQueue(uint32_t kind) const
{
    static const std::vector<Notification> s_none;
    return kind < kQueueCount ? m_queues[kind] : s_none;
}
