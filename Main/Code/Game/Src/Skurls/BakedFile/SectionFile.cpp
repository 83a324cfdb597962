/*
 * Keeps a file's leading directory in memory as a map from section id to offset, which SeekSection
 * uses to place the file's one stream. Opening closes the previous file first, so entries of two
 * files never mix. In write mode the directory goes out at open and again at close, each time from
 * the start of the file.
 */
#include "Skurls/BakedFile/SectionFile.h"

#include "XBase/HuxByteOrder.h"

SectionFile::~SectionFile()
{
    Close();
}

HRESULT SectionFile::Open(const char* path, int32_t mode)
{
    // Must run before m_mode changes: Close decides by the old mode whether to rewrite the old
    // file's directory.
    Close();
    m_mode = mode;
    const uint32_t flags = mode == kMode_Write ? kXStorage_Write : kXStorage_Read;
    if (path == nullptr || FAILED(m_file.Open(path, flags)))
        return E_FAIL;
    if (mode == kMode_Write)
        return WriteDirectory();
    // A header that cannot be read still gives S_OK; SeekSection then answers null for the missing
    // ids.
    ReadDirectory();
    return S_OK;
}

bool SectionFile::ReadWord(uint32_t* out)
{
    uint8_t bytes[4];
    uint32_t read = 0;
    if (FAILED(m_file.Read(bytes, sizeof(bytes), &read)) || read != sizeof(bytes))
        return false;
    *out = HuxLoadLE32(bytes);
    return true;
}

void SectionFile::ReadDirectory()
{
    m_directory.clear();
    if (FAILED(m_file.Seek(0, 0, nullptr)))
        return;
    uint32_t version = 0;
    uint32_t count = 0;
    if (!ReadWord(&version) || !ReadWord(&count))
        return;
    // The count comes from the file: the file's own size bounds the entries it can hold.
    XStreamStat stat;
    uint32_t room = UINT32_MAX;
    if (SUCCEEDED(m_file.Stat(&stat)))
        room = stat.size > kHeaderBytes ? (stat.size - kHeaderBytes) / kEntryBytes : 0;
    // Starts at 1 because the count is one more than the entries: 7 means six. A 40-byte file has
    // room for (40 - 8) / 8 = 4, so the loop stops there.
    for (uint32_t i = 1; i < count && i - 1 < room; ++i)
    {
        uint32_t id = 0;
        uint32_t offset = 0;
        if (!ReadWord(&id) || !ReadWord(&offset))
            break;
        m_directory[static_cast<int32_t>(id)] = static_cast<int32_t>(offset);
    }
}

HRESULT SectionFile::WriteDirectory()
{
    if (FAILED(m_file.Seek(0, 0, nullptr)))
        return E_FAIL;
    uint8_t header[kHeaderBytes + kEntryBytes * (kLastSectionId - kFirstSectionId + 1)];
    HuxStoreLE32(header, kVersion);
    HuxStoreLE32(header + 4, kLastSectionId - kFirstSectionId + 2);
    uint8_t* entry = header + kHeaderBytes;
    for (int32_t id = kFirstSectionId; id <= kLastSectionId; ++id, entry += kEntryBytes)
    {
        HuxStoreLE32(entry, static_cast<uint32_t>(id));
        // An id without an entry is added here with offset 0.
        HuxStoreLE32(entry + 4, static_cast<uint32_t>(m_directory[id]));
    }
    uint32_t written = 0;
    const HRESULT hr = m_file.Write(header, sizeof(header), &written);
    return SUCCEEDED(hr) && written == sizeof(header) ? S_OK : E_FAIL;
}

IXStream* SectionFile::SeekSection(int32_t id)
{
    if (m_mode != kMode_Read || !m_file.IsOpen())
        return nullptr;
    // An unlisted id has no section: offset 0 would hand the caller the directory as one.
    const auto found = m_directory.find(id);
    if (found == m_directory.end())
        return nullptr;
    // The offset comes from the file: one past its end (or negative) is no section of it.
    XStreamStat stat;
    if (found->second < 0 ||
        (SUCCEEDED(m_file.Stat(&stat)) && static_cast<uint32_t>(found->second) > stat.size))
        return nullptr;
    if (FAILED(m_file.Seek(found->second, 0, nullptr)))
        return nullptr;
    // The file's own stream, not a copy: the next SeekSection moves it.
    return m_file.GetStream();
}

void SectionFile::Close()
{
    if (m_file.IsOpen())
    {
        if (m_mode == kMode_Write)
            WriteDirectory();
        m_file.Close();
    }
    m_directory.clear();
}
