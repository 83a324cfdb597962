// The text form of a class or interface id, braced and upper-case:
// "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}". The XML object archives store ids this
// way and the binary archive's error lines name classes by it; both call this one formatter.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

// 38 characters; the buffer holds them and the terminator.
constexpr uint32_t kHuxGuidTextLength = 38;
void HuxFormatGuid(const GUID& id, char (&out)[kHuxGuidTextLength + 1]);
