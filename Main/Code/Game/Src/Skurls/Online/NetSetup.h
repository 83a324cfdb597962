// NetSetup: the lobby service. A loaded replay file sets its match kind to 5.
#pragma once

#include <cstdint>

namespace NetSetup
{
void SetMatchKind(uint32_t kind);
uint32_t GetMatchKind();
} // namespace NetSetup
