// WS_FileStream: a thin wrapper over the C library's buffered files for the world system's own
// text files: open by path and mode, read the whole file into a buffer, write, close. The theme
// manager writes its theme file through it and the ticket-file reader reads with it; readers
// that only read use WS_ReadWholeFile. Paths are used as given, past the mounts, so a path
// that climbs with a ".." component is refused.
#pragma once

#include <cstdint>
#include <cstdio>

#include "WorldSystem/Files/WSRM_String.h"

class WS_FileStream
{
public:
    enum Mode : uint32_t
    {
        kModeNone = 0,
        kModeReadText = 1,    // "rt"
        kModeReadBinary = 2,  // "rb"
        kModeWriteText = 3,   // "wt"
        kModeWriteBinary = 4, // "wb"
        kModeAppend = 5,      // "a"
    };

    WS_FileStream();
    ~WS_FileStream();
    WS_FileStream(const WS_FileStream&) = delete;
    WS_FileStream& operator=(const WS_FileStream&) = delete;

    // Frees an owned buffer, closes an open file, empties the paths, back to mode 0.
    void Reset();
    // Opens path (null or "": the stored path) in a mode 1..5; the file or null. An empty name
    // leaves the stream as it was; any other failure leaves it reset.
    FILE* Open(const char* path, uint32_t mode);
    // Flushes a file open for writing, then closes it; the close's result, non-zero when either
    // failed. 0 when closed.
    int Close();
    // Reads the whole file, opening path in mode first when closed, then closes it. Into buffer
    // when given (the caller makes room for the length), else into a zeroed buffer of length + 4
    // that the stream owns. Null for an empty file (which stays open), a short read, or a file too
    // large for that buffer.
    uint8_t* Read(const char* path, uint8_t* buffer, uint32_t mode);
    // count items of size bytes; opens the stored path "wb" when closed. True when every item
    // was written (and for size or count 0, which writes nothing).
    bool Write(const void* bytes, uint32_t size, uint32_t count);
    // The file's length; a closed stream that knows none opens its stored path to learn it.
    uint32_t GetLength();

    bool IsOpen() const { return m_open; }
    uint32_t GetMode() const { return m_mode; }
    const WSRM_String& GetPath() const { return m_path; }
    const WSRM_String& GetFileName() const { return m_fileName; }
    const WSRM_String& GetRelativePath() const { return m_relativePath; }
    const uint8_t* GetBuffer() const { return m_buffer; }

private:
    bool m_ownsBuffer = false;
    bool m_open = false;
    bool m_memoryMode = false; // never set: every operation works on the file
    WSRM_String m_relativePath;
    WSRM_String m_path;
    WSRM_String m_fileName;
    FILE* m_file = nullptr;
    uint32_t m_length = 0;
    uint8_t* m_buffer = nullptr;
    uint32_t m_mode = kModeNone;
    uint32_t m_position = 0;
};
