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
