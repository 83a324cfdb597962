/*
 * Keeps one borrowed, process-wide keyboard link, never deleted here, and closes requests through
 * it, zeroing the caller's number so a repeated Close does nothing.
 */
#include "ui/Widgets/cIP2_KeyboardLink.h"

namespace
{
cIP2_KeyboardLink* g_link = nullptr;
} // namespace

cIP2_KeyboardLink* cIP2_KeyboardLink::Get()
{
    return g_link;
}

void cIP2_KeyboardLink::Install(cIP2_KeyboardLink* link)
{
    g_link = link;
}

void cIP2_KeyboardLink::Close(uint32_t& request)
{
    if (request == 0)
        return;
    if (g_link != nullptr)
    {
        g_link->Kill(request);
        g_link->Release(request);
    }
    request = 0;
}
