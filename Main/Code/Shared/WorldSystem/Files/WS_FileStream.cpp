#include "WorldSystem/Files/WS_FileStream.h"

#include <cstring>
#include <new>

#include "WorldSystem/Files/WSRM_RootPrefix.h"
#include "XBase/HuxStringHelpers.h"

namespace
{
// The largest length whose owned buffer, length + 4 bytes, a 32-bit size still holds.
constexpr uint32_t kLargestReadable = 0xFFFFFFFFu - 4u;

const char* ModeString(uint32_t mode)
{
    switch (mode)
    {
    case WS_FileStream::kModeReadText:
        return "rt";
    case WS_FileStream::kModeReadBinary:
        return "rb";
    case WS_FileStream::kModeWriteText:
        return "wt";
    case WS_FileStream::kModeWriteBinary:
        return "wb";
    case WS_FileStream::kModeAppend:
        return "a";
    default:
        return "";
    }
}

bool IsWriteMode(uint32_t mode)
{
    return mode == WS_FileStream::kModeWriteText || mode == WS_FileStream::kModeWriteBinary ||
           mode == WS_FileStream::kModeAppend;
}

// True when a component between separators is "..": the path would climb out of the folder it
// names, which the mounts refuse as well.
bool ClimbsUp(const char* path)
{
    const char* start = path;
    for (const char* p = path;; ++p)
    {
        if (*p == '/' || *p == '\\' || *p == '\0')
        {
            if (p - start == 2 && start[0] == '.' && start[1] == '.')
                return true;
            if (*p == '\0')
                return false;
            start = p + 1;
        }
    }
}

// The size of an open file, held at the largest u32 rather than wrapped; 0 when unknown.
uint32_t FileLength(FILE* file)
{
    if (fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const off_t size = ftello(file);
    fseeko(file, 0, SEEK_SET);
    if (size <= 0)
        return 0;
    return static_cast<uint64_t>(size) > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}
} // namespace

WS_FileStream::WS_FileStream()
{
    Reset();
}

WS_FileStream::~WS_FileStream()
{
    Reset();
}

void WS_FileStream::Reset()
{
    if (m_ownsBuffer)
        delete[] m_buffer;
    m_buffer = nullptr;
    m_length = 0;
    if (m_open)
        Close();
    m_file = nullptr;
    m_ownsBuffer = false;
    m_open = false;
    m_memoryMode = false;
    m_path.Clear();
    m_fileName.Clear();
    m_relativePath.Clear();
    m_mode = kModeNone;
    m_position = 0;
}

FILE* WS_FileStream::Open(const char* path, uint32_t mode)
{
    // The reset empties the stored path: keep the name first.
    const WSRM_String name(path != nullptr && path[0] != '\0' ? path : m_path.GetBuffer());
    if (name.IsEmpty())
        return nullptr;
    Reset();

    const char* modeString = ModeString(mode);
    if (modeString[0] == '\0' || ClimbsUp(name.GetBuffer()))
        return nullptr;
    FILE* file = std::fopen(name.GetBuffer(), modeString);
    if (file == nullptr)
        return nullptr;

    m_open = true;
    m_file = file;
    m_path = name;
    m_path.NormaliseSeparators();
    m_path.GetFileName(m_fileName);
    m_relativePath = m_path;
    m_relativePath.Replace(WSRM_GetRootPrefix().GetBuffer(), "");
    m_memoryMode = false;
    m_mode = mode;
    m_position = 0;
    m_length = FileLength(file);
    return file;
}

int WS_FileStream::Close()
{
    if (!m_open)
        return 0;
    int result = 0;
    if (m_file != nullptr)
    {
        // Data that cannot be flushed is lost: that close is no success, whatever fclose says.
        const bool flushed = !IsWriteMode(m_mode) || std::fflush(m_file) == 0;
        result = HuxFclose(m_file);
        if (!flushed && result == 0)
            result = EOF;
    }
    m_open = false;
    m_file = nullptr;
    m_mode = kModeNone;
    return result;
}

uint8_t* WS_FileStream::Read(const char* path, uint8_t* buffer, uint32_t mode)
{
    if (!m_open)
        Open(path, mode);
    if (!m_open)
        return nullptr;
    // An empty file stays open; a file too large for a 32-bit buffer is never wrapped into a
    // small one.
    if (m_length == 0 || m_length > kLargestReadable)
        return nullptr;

    if (m_ownsBuffer)
    {
        delete[] m_buffer;
        m_buffer = nullptr;
        m_ownsBuffer = false;
    }
    if (buffer != nullptr)
    {
        m_buffer = buffer;
    }
    else if (m_buffer == nullptr)
    {
        // Four zero bytes past the data terminate a text read into it.
        m_buffer = new (std::nothrow) uint8_t[m_length + 4u]();
        if (m_buffer == nullptr)
        {
            Close();
            return nullptr;
        }
        m_ownsBuffer = true;
    }

    const bool whole = m_file != nullptr && std::fread(m_buffer, m_length, 1, m_file) == 1;
    Close();
    if (!whole)
    {
        // Never hand out a buffer the file did not fill.
        if (m_ownsBuffer)
            delete[] m_buffer;
        m_buffer = nullptr;
        m_ownsBuffer = false;
        return nullptr;
    }
    return m_buffer;
}

bool WS_FileStream::Write(const void* bytes, uint32_t size, uint32_t count)
{
    if (bytes == nullptr)
        return false;
    if (size == 0 || count == 0)
        return true;
    if (!m_open && Open(nullptr, kModeWriteBinary) == nullptr)
        return false;
    if (m_file == nullptr)
        return false;
    return std::fwrite(bytes, size, count, m_file) == count;
}

uint32_t WS_FileStream::GetLength()
{
    if (!m_open && m_length == 0 && Open(nullptr, kModeReadBinary) != nullptr)
        Close();
    return m_length;
}
