/*
 * Prints the id with one snprintf call that fills the buffer exactly: 32 hex digits, 4 hyphens, 2
 * braces and the terminator.
 */
#include "XBase/HuxGuidText.h"

#include <cstdio>

void HuxFormatGuid(const GUID& id, char (&out)[kHuxGuidTextLength + 1])
{
    std::snprintf(out, sizeof(out), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(id.Data1), static_cast<unsigned>(id.Data2),
                  static_cast<unsigned>(id.Data3), id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3],
                  id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
}
