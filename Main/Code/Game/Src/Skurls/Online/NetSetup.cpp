#include "Skurls/Online/NetSetup.h"

namespace
{
uint32_t s_matchKind = 0;
}

namespace NetSetup
{
void SetMatchKind(uint32_t kind)
{
    s_matchKind = kind;
}

uint32_t GetMatchKind()
{
    return s_matchKind;
}
} // namespace NetSetup
