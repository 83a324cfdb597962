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

bool WS_ReadOpenFile(XFile& file, uint8_t*& bytes, uint32_t& size)
{
    bytes = nullptr;
    XStreamStat stat;
    size = SUCCEEDED(file.Stat(&stat)) ? stat.size : 0;
    uint8_t* buffer = size != 0 ? new (std::nothrow) uint8_t[size] : nullptr;
    uint32_t got = 0;
    // A short read would hand out bytes the file never filled.
    const bool whole = (size == 0 || (buffer != nullptr && SUCCEEDED(file.Read(buffer, size, &got)) && got == size)) &&
                       NothingBeyond(file);
    if (!whole)
    {
        delete[] buffer;
        size = 0;
        return false;
    }
    bytes = buffer;
    return true;
}

uint8_t* WS_ReadWholeFile(const char* path, uint32_t& length)
{
    length = 0;
    if (path == nullptr || path[0] == '\0')
        return nullptr;

    XFile file;
    if (FAILED(file.Open(path, kXStorage_Read)))
        return nullptr;
    uint32_t size = 0;
    uint8_t* buffer = nullptr;
    if (!WS_ReadOpenFile(file, buffer, size) || buffer == nullptr)
    {
        WSRM_Printf("Problem Reading File [%s]", path);
        return nullptr;
    }
    file.Close();
    length = size;
    return buffer;
}
