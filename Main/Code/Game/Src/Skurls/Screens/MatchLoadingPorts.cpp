/*
 * Holds one pointer to the ports the loading scenes use, falling back to the program's own while
 * it is null.
 */
#include "Skurls/Screens/MatchLoadingPorts.h"

#include "Skurls/Screens/ProgramMatchLoadingPorts.h"

namespace
{
MatchLoadingPorts* s_installed = nullptr;
} // namespace

MatchLoadingPorts& MatchLoadingPorts::Get()
{
    return s_installed != nullptr ? *s_installed : GetProgramMatchLoadingPorts();
}

void MatchLoadingPorts::Install(MatchLoadingPorts* ports)
{
    s_installed = ports;
}
