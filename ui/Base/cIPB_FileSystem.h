// cIPB_FileSystem: the UI base library's abstract file interface. One file is open at a time per
// file system: the handle Open answers designates that file, and opening another path closes the
// one before. The UI resource manager is set up on it; cIPB_FileSystem_IOS is the one the
// program uses, and cIPB_LoadFile reads a whole file on its own, from any thread.
#pragma once

#include <cstdint>

class XFile;
typedef XFile* cIPB_FileHandle;

class cIPB_FileSystem
{
public:
    // Open modes: 1 and 2 read, 3 and 4 write (truncating), 5 appends.
    static constexpr uint32_t kMode_Read = 1;
    static constexpr uint32_t kMode_ReadText = 2;
    static constexpr uint32_t kMode_Write = 3;
    static constexpr uint32_t kMode_WriteText = 4;
    static constexpr uint32_t kMode_Append = 5;

    cIPB_FileSystem() = default;
    virtual ~cIPB_FileSystem() = default;
    cIPB_FileSystem(const cIPB_FileSystem&) = delete;
    cIPB_FileSystem& operator=(const cIPB_FileSystem&) = delete;

    virtual void Update() {}
    virtual bool IsUsable() { return false; }
    // The handle of the opened file, or null when it cannot be opened.
    virtual cIPB_FileHandle Open(const char* path, uint32_t mode) = 0;
    virtual void Close() = 0;
    // Whether the path opens for reading (with a file of its own; the open file is untouched).
    virtual bool Exists(const char* path) = 0;
    virtual int32_t GetStatus() = 0;
    virtual uint32_t GetSize() = 0;
    // C origins (start, current, end); 0 on success.
    virtual int32_t Seek(cIPB_FileHandle handle, int32_t offset, int32_t origin) = 0;
    virtual uint32_t Tell() = 0;
    // True only when all size x count bytes came.
    virtual bool Read(cIPB_FileHandle handle, void* buffer, uint32_t size, uint32_t count) = 0;
    // Open in mode 2 and Read; false without a path or buffer, or when the open fails.
    virtual bool ReadFile(const char* path, void* buffer, uint32_t size, uint32_t count) = 0;
    // The same in mode 1.
    virtual bool ReadBinaryFile(const char* path, void* buffer, uint32_t size, uint32_t count) = 0;
    // True when all count items of size bytes were written.
    virtual bool Write(cIPB_FileHandle handle, const void* data, uint32_t size, uint32_t count) = 0;
    // Open in mode 4 and Write; false without a path or data, or when the open fails.
    virtual bool WriteFile(const char* path, const void* data, uint32_t size, uint32_t count) = 0;
    // The same in mode 3.
    virtual bool WriteBinaryFile(const char* path, const void* data, uint32_t size, uint32_t count) = 0;
    virtual bool IsValidPath(const char* path) { return path != nullptr && path[0] != '\0'; }
};
