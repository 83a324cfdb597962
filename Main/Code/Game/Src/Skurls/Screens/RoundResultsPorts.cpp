/*
 * Keeps one pointer that Install replaces and Get reads on each call, without ever deleting what
 * it points to.
 */
#include "Skurls/Screens/RoundResultsPorts.h"

#include "Skurls/Screens/ProgramRoundResultsPorts.h"

namespace
{
RoundResultsPorts* s_installed = nullptr;
} // namespace

RoundResultsPorts& RoundResultsPorts::Get()
{
    return s_installed != nullptr ? *s_installed : GetProgramRoundResultsPorts();
}

void RoundResultsPorts::Install(RoundResultsPorts* ports)
{
    s_installed = ports;
}
