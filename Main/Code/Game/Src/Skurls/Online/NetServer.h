// NetServer: the online server service, which reaches the game's servers. The "/DEVSERVER"
// switch points it at the development server before it starts.
#pragma once

namespace NetServer
{
// From now on the development server is the one reached.
void UseDevelopmentServer();
bool IsDevelopmentServer();
} // namespace NetServer
