// SectionFile: a baked level file that starts with a directory of numbered sections. The
// front end's world loading opens one, seeks each section it needs and reads it from the
// stream it is given. The header is little-endian: a version (3), a count one more than the
// directory's entries, then {u32 id, u32 offset from the start of the file} per entry. The
// writer lays out ids 1 to 6. A plain object owned by its user; the destructor closes it.
#pragma once

#include <cstdint>
#include <map>

#include "XBase/XFile.h"

class IXStream;

class SectionFile
{
public:
    enum Mode : int32_t
    {
        kMode_Read = 0,
        kMode_Write = 1,
    };
    static constexpr uint32_t kVersion = 3;
    static constexpr int32_t kFirstSectionId = 1;
    static constexpr int32_t kLastSectionId = 6;
    // The version and the count before the entries.
    static constexpr uint32_t kHeaderBytes = 8;
    static constexpr uint32_t kEntryBytes = 8;

    SectionFile() = default;
    ~SectionFile();
    SectionFile(const SectionFile&) = delete;
    SectionFile& operator=(const SectionFile&) = delete;

    // Closes what was open, then opens the path: reading reads the directory, writing writes
    // one with every offset 0. A file that does not open leaves an empty directory (E_FAIL).
    HRESULT Open(const char* path, int32_t mode);
    // Read mode: the stream placed at the section's offset; null for an id the directory does
    // not list, in write mode, or when the file is not open or the offset cannot be reached.
    IXStream* SeekSection(int32_t id);
    // Write mode rewrites the directory (the offsets recorded for ids 1 to 6) first; then the
    // file is closed and the directory emptied.
    void Close();

    bool IsOpen() const { return m_file.IsOpen(); }
    int32_t GetMode() const { return m_mode; }
    // Section id to offset, ordered by id.
    const std::map<int32_t, int32_t>& GetDirectory() const { return m_directory; }

private:
    // Entries until the count ends, a read fails or the file's size would be passed; a later
    // entry of an id replaces an earlier one.
    void ReadDirectory();
    HRESULT WriteDirectory();
    bool ReadWord(uint32_t* out);

    int32_t m_mode = kMode_Read;
    XFile m_file;
    std::map<int32_t, int32_t> m_directory;
};
