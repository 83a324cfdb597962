#include "Skurls/Online/NetServer.h"

namespace
{
bool s_developmentServer = false;
} // namespace

namespace NetServer
{
void UseDevelopmentServer()
{
    s_developmentServer = true;
}

bool IsDevelopmentServer()
{
    return s_developmentServer;
}
} // namespace NetServer
