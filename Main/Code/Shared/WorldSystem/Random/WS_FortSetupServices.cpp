/*
 * Keeps one process-wide pointer to the installed services, null at first and not owned.
 */
#include "WorldSystem/Random/WS_FortSetupServices.h"

namespace
{
WS_FortSetupServices* s_pServices = nullptr;
}

void WS_FortSetupServices::Install(WS_FortSetupServices* services)
{
    s_pServices = services;
}

WS_FortSetupServices* WS_FortSetupServices::Get()
{
    return s_pServices;
}
