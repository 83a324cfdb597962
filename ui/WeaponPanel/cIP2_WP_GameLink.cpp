/*
 * Holds the single link pointer; Get falls back to a base-class object, so callers never receive
 * null.
 */
#include "ui/WeaponPanel/cIP2_WP_GameLink.h"

namespace
{
cIP2_WP_GameLink s_nothing;
cIP2_WP_GameLink* s_link = nullptr;
} // namespace

cIP2_WP_GameLink& cIP2_WP_GameLink::Get()
{
    return s_link != nullptr ? *s_link : s_nothing;
}

void cIP2_WP_GameLink::Install(cIP2_WP_GameLink* link)
{
    s_link = link;
}

bool cIP2_WP_GameLink::IsInstalled()
{
    return s_link != nullptr;
}
