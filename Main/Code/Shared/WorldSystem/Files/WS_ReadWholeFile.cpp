#include "WorldSystem/Files/WS_ReadWholeFile.h"

#include <new>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "XBase/XFile.h"

uint8_t* WS_ReadOpenFile(XFile& file, uint32_t& size)
{
    XStreamStat stat;
    size = SUCCEEDED(file.Stat(&stat)) ? stat.size : 0;
    uint8_t* buffer = size != 0 ? new (std::nothrow) uint8_t[size] : nullptr;
    uint32_t got = 0;
    // A short read would hand out bytes the file never filled.
    if (buffer == nullptr || FAILED(file.Read(buffer, size, &got)) || got != size)
    {
        delete[] buffer;
        return nullptr;
    }
    return buffer;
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
    uint8_t* buffer = WS_ReadOpenFile(file, size);
    if (buffer == nullptr)
    {
        WSRM_Printf("Problem Reading File [%s]", path);
        return nullptr;
    }
    file.Close();
    length = size;
    return buffer;
}
