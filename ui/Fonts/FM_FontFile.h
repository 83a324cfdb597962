// FM_FontFile: one TrueType file read whole into memory, kept for the whole run because the
// FreeType faces made from it read from that memory. FM_GetFontFile answers the entry of a
// name under the font root in use, reading the file the first time the file that path names
// under the mounts of the moment is asked for: a UI started again under another root, or on
// another bundle mounted under the same names, reads its own files, not what the first held; a
// file that could not be read is tried again the next time it is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/XString.h"

struct FM_FontFile
{
    XString name;
    uint64_t nameHash = 0;
    // The file it was read from (or could not be): the font root of its time and the name, as
    // the default storage resolved them then.
    std::string path;
    std::vector<uint8_t> contents;
    uint32_t size = 0;

    // 5381, then for each byte c: hash x 33 XOR c.
    static uint64_t HashName(const char* name);
};

// The entry of the name under the font root in use (made on the file's first use; size 0 when
// the file cannot be read).
const FM_FontFile& FM_GetFontFile(const char* name);
