// FM_FontFile: one TrueType file read whole into memory, kept for the whole run because the
// FreeType faces made from it read from that memory. FM_GetFontFile answers the entry of a
// name, reading the file under the font root the first time the name is asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XString.h"

struct FM_FontFile
{
    XString name;
    uint64_t nameHash = 0;
    std::vector<uint8_t> contents;
    uint32_t size = 0;

    // 5381, then for each byte c: hash x 33 XOR c.
    static uint64_t HashName(const char* name);
};

// The entry of the name (made on first use; size 0 when the file cannot be read).
const FM_FontFile& FM_GetFontFile(const char* name);
