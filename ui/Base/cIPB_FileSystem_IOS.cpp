#include "ui/Base/cIPB_FileSystem_IOS.h"

#include "XBase/IXStorage.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_String.h"

namespace
{
bool AcceptWriteOpen(const char*)
{
    return true;
}

cIPB_FileSystem_IOS* s_pInstance = nullptr;

uint64_t Product(uint32_t size, uint32_t count)
{
    return static_cast<uint64_t>(size) * count;
}
} // namespace

cIPB_WriteOpenCallbackFunc cIPB_WriteOpenCallback = &AcceptWriteOpen;

cIPB_FileSystem_IOS::cIPB_FileSystem_IOS() = default;

cIPB_FileSystem_IOS::~cIPB_FileSystem_IOS()
{
    m_file.Close();
}

cIPB_FileSystem_IOS* cIPB_FileSystem_IOS::GetInstance()
{
    if (s_pInstance == nullptr)
        s_pInstance = new cIPB_FileSystem_IOS;
    return s_pInstance;
}

uint32_t cIPB_FileSystem_IOS::GetOpenFlags(uint32_t mode)
{
    switch (mode)
    {
    case kMode_Read:
    case kMode_ReadText:
        return kXStorage_Read;
    case kMode_Write:
    case kMode_WriteText:
        return kXStorage_Write;
    case kMode_Append:
        return kXStorage_Append;
    default:
        return 0;
    }
}

cIPB_FileHandle cIPB_FileSystem_IOS::Open(const char* path, uint32_t mode)
{
    const uint32_t flags = GetOpenFlags(mode);
    if (flags == kXStorage_Write || flags == kXStorage_Append)
        cIPB_WriteOpenCallback(path);
    if (path == nullptr || FAILED(m_file.Open(path, flags)))
        return nullptr;
    return &m_file;
}

void cIPB_FileSystem_IOS::Close()
{
    m_file.Close();
}

bool cIPB_FileSystem_IOS::Exists(const char* path)
{
    XFile probe;
    if (path == nullptr || FAILED(probe.Open(path, kXStorage_Read)))
        return false;
    probe.Close();
    return true;
}

uint32_t cIPB_FileSystem_IOS::GetSize()
{
    XStreamStat stat;
    return SUCCEEDED(m_file.Stat(&stat)) ? stat.size : 0;
}

int32_t cIPB_FileSystem_IOS::Seek(cIPB_FileHandle handle, int32_t offset, int32_t origin)
{
    uint32_t position = 0;
    if (handle == nullptr || FAILED(handle->Seek(offset, origin, &position)))
        return -1;
    return 0;
}

uint32_t cIPB_FileSystem_IOS::Tell()
{
    uint32_t position = 0;
    return SUCCEEDED(m_file.Seek(0, kXSeek_Current, &position)) ? position : 0;
}

bool cIPB_FileSystem_IOS::Read(cIPB_FileHandle handle, void* buffer, uint32_t size, uint32_t count)
{
    const uint64_t wanted = Product(size, count);
    if (handle == nullptr || buffer == nullptr || wanted > UINT32_MAX)
        return false;
    uint32_t got = 0;
    // A short read leaves bytes of the buffer unfilled: the caller must not take them as read.
    return SUCCEEDED(handle->Read(buffer, static_cast<uint32_t>(wanted), &got)) && got == wanted;
}

bool cIPB_FileSystem_IOS::Write(cIPB_FileHandle handle, const void* data, uint32_t size, uint32_t count)
{
    const uint64_t wanted = Product(size, count);
    if (handle == nullptr || data == nullptr || wanted > UINT32_MAX)
        return false;
    uint32_t written = 0;
    return SUCCEEDED(handle->Write(data, static_cast<uint32_t>(wanted), &written)) && written == wanted;
}

bool cIPB_FileSystem_IOS::ReadWith(uint32_t mode, const char* path, void* buffer, uint32_t size, uint32_t count)
{
    if (path == nullptr || buffer == nullptr)
        return false;
    cIPB_FileHandle handle = Open(path, mode);
    return handle != nullptr && Read(handle, buffer, size, count);
}

bool cIPB_FileSystem_IOS::WriteWith(uint32_t mode, const char* path, const void* data, uint32_t size,
                                    uint32_t count)
{
    if (path == nullptr || data == nullptr)
        return false;
    cIPB_FileHandle handle = Open(path, mode);
    return handle != nullptr && Write(handle, data, size, count);
}

bool cIPB_FileSystem_IOS::ReadFile(const char* path, void* buffer, uint32_t size, uint32_t count)
{
    return ReadWith(kMode_ReadText, path, buffer, size, count);
}

bool cIPB_FileSystem_IOS::ReadBinaryFile(const char* path, void* buffer, uint32_t size, uint32_t count)
{
    return ReadWith(kMode_Read, path, buffer, size, count);
}

bool cIPB_FileSystem_IOS::WriteFile(const char* path, const void* data, uint32_t size, uint32_t count)
{
    return WriteWith(kMode_WriteText, path, data, size, count);
}

bool cIPB_FileSystem_IOS::WriteBinaryFile(const char* path, const void* data, uint32_t size, uint32_t count)
{
    return WriteWith(kMode_Write, path, data, size, count);
}

cIPB_FileHandle cIPB_OpenFile(const char* path, uint32_t mode)
{
    cIPB_String normalised(path);
    if (normalised.IsEmpty())
        return nullptr;
    normalised.NormalisePath();
    return cIPB_FileSystem_IOS::GetInstance()->Open(normalised.GetString(), mode);
}

void cIPB_CloseFile(cIPB_FileHandle handle)
{
    if (handle != nullptr)
        handle->Close();
}

char* cIPB_LoadFile(const char* path, uint32_t* size)
{
    if (size != nullptr)
        *size = 0;
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    XFile file;
    if (FAILED(file.Open(path, kXStorage_Read)))
        return nullptr;
    XStreamStat stat;
    const uint32_t length = SUCCEEDED(file.Stat(&stat)) ? stat.size : 0;
    char* buffer = length != 0 ? new char[length] : nullptr;
    uint32_t got = 0;
    if (buffer == nullptr || FAILED(file.Read(buffer, length, &got)) || got != length)
    {
        cIPB_LogWarning("Problem Reading File [%s]", path);
        delete[] buffer;
        return nullptr;
    }
    file.Close();
    if (size != nullptr)
        *size = length;
    return buffer;
}
