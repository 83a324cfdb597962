#include "WorldSystem/Files/WSRM_RootPrefix.h"

#include "WorldSystem/Files/WSRM_String.h"

namespace
{
// Held behind a function so that it exists before any static object asks for it.
WSRM_String& Prefix()
{
    static WSRM_String prefix;
    return prefix;
}
} // namespace

const WSRM_String& WSRM_GetRootPrefix()
{
    return Prefix();
}

void WSRM_SetRootPrefix(const char* prefix)
{
    Prefix().Set(prefix);
}
