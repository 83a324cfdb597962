#include "Skurls/Online/Platform.h"

namespace Platform
{
void Pump(uint32_t) {}
} // namespace Platform
