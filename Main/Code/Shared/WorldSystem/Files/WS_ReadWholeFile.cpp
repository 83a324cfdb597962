#include "WorldSystem/Files/WS_ReadWholeFile.h"

#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "XBase/XFile.h"

namespace
{
// A stream's size is 32 bits, so a larger file can report a small one: a byte left after the
// size means the size was not the file's.
bool NothingBeyond(XFile& file)
{
    uint8_t beyond = 0;
    uint32_t more = 0;
    file.Read(&beyond, 1, &more);
    return more == 0;
}
} // namespace

uint8_t* WS_ReadWholeFile(const char* path, uint32_t& length)
{
    length = 0;
    if (path == nullptr || path[0] == '\0')
        return nullptr;

    XFile file;
    if (FAILED(file.Open(path, kXStorage_Read)))
        return nullptr;

    XStreamStat stat;
    const uint32_t size = SUCCEEDED(file.Stat(&stat)) ? stat.size : 0;
    uint8_t* buffer = size != 0 ? new (std::nothrow) uint8_t[size] : nullptr;
    uint32_t got = 0;
    // A short read would hand out bytes the file never filled.
    if (buffer == nullptr || FAILED(file.Read(buffer, size, &got)) || got == 0 || got != size ||
        !NothingBeyond(file))
    {
        WSRM_Printf("Problem Reading File [%s]", path);
        delete[] buffer;
        return nullptr;
    }
    file.Close();
    length = size;
    return buffer;
}
