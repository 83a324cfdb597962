// cIPB_FileSystem_IOS: the UI file system the program uses, over one engine file of the default
// storage. Created on first use and never destroyed. Also here: the open and close helpers the
// log uses, the write-open callback, and cIPB_LoadFile, the whole-file read every UI reader uses.
#pragma once

#include "XBase/XFile.h"
#include "ui/Base/cIPB_FileSystem.h"

typedef bool (*cIPB_WriteOpenCallbackFunc)(const char* path);

// Called before a file is opened for writing or appending; its answer is not used.
extern cIPB_WriteOpenCallbackFunc cIPB_WriteOpenCallback;

class cIPB_FileSystem_IOS : public cIPB_FileSystem
{
public:
    cIPB_FileSystem_IOS();
    ~cIPB_FileSystem_IOS() override;

    static cIPB_FileSystem_IOS* GetInstance();
    // The engine open flags of an open mode: read, write or append; 0 for an unknown mode.
    static uint32_t GetOpenFlags(uint32_t mode);

    bool IsUsable() override { return true; }
    cIPB_FileHandle Open(const char* path, uint32_t mode) override;
    void Close() override;
    bool Exists(const char* path) override;
    int32_t GetStatus() override { return 0; }
    uint32_t GetSize() override;
    int32_t Seek(cIPB_FileHandle handle, int32_t offset, int32_t origin) override;
    uint32_t Tell() override;
    bool Read(cIPB_FileHandle handle, void* buffer, uint32_t size, uint32_t count) override;
    bool ReadFile(const char* path, void* buffer, uint32_t size, uint32_t count) override;
    bool ReadBinaryFile(const char* path, void* buffer, uint32_t size, uint32_t count) override;
    bool Write(cIPB_FileHandle handle, const void* data, uint32_t size, uint32_t count) override;
    bool WriteFile(const char* path, const void* data, uint32_t size, uint32_t count) override;
    bool WriteBinaryFile(const char* path, const void* data, uint32_t size, uint32_t count) override;

private:
    bool ReadWith(uint32_t mode, const char* path, void* buffer, uint32_t size, uint32_t count);
    bool WriteWith(uint32_t mode, const char* path, const void* data, uint32_t size, uint32_t count);

    XFile m_file;
};

// Opens a path with its separators normalised on the UI file system; null for an empty path.
cIPB_FileHandle cIPB_OpenFile(const char* path, uint32_t mode);
void cIPB_CloseFile(cIPB_FileHandle handle);
// The whole file as a new array (array delete) of exactly its size, no terminator added; null,
// size 0, when it cannot be opened (silently) or read whole or is empty (with a warning).
char* cIPB_LoadFile(const char* path, uint32_t* size);
