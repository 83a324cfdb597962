/*
 * Keeps one loaded table of records with a lookup cache, and reads a record's fields in sequence.
 * LoadBlob fills the table, FindBlobRecord finds a record in it, and BlobReader.Open places a
 * cursor behind the record's length field. Reads then pass through a shared bounds check. Readers
 * and cache entries point into the table's memory, so neither may be used past an unload.
 */
#include "Skurls/Gui/GuiBlob.h"

#include <algorithm>
#include <cstring>

#include "Skurls/Gui/GuiTable.h"
#include "Skurls/Gui/GuiText.h"
#include "XBase/XFile.h"

namespace Gui
{
namespace
{
struct LoadedBlob
{
    Detail::Table table;
    Detail::Cache cache;
};

LoadedBlob& Loaded()
{
    static LoadedBlob loaded;
    return loaded;
}
} // namespace

void LoadBlob(const char* path)
{
    UnloadBlob();
    if (path == nullptr)
        return;
    XFile file;
    if (FAILED(file.Open(path, kXStorage_Read)))
        return;
    Detail::Header header;
    if (!Detail::ReadHeader(file, path, true, nullptr, &header))
        return;
    LoadedBlob& loaded = Loaded();
    Detail::ReadBlob(file, path, header, Detail::TableKind::kRecords, &loaded.table);
    loaded.cache.Clear();
}

void UnloadBlob()
{
    LoadedBlob& loaded = Loaded();
    loaded.table.Free();
    loaded.cache.Clear();
}

void ResetBlob()
{
    UnloadBlob();
}

bool IsBlobLoaded()
{
    return Loaded().table.IsLoaded();
}

const uint8_t* FindBlobRecord(uint32_t id)
{
    LoadedBlob& loaded = Loaded();
    // The cache holds entries only while a blob is loaded.
    if (const uint8_t* cached = loaded.cache.Find(id))
        return cached;
    if (!loaded.table.IsLoaded())
        return nullptr;
    const uint8_t* record = loaded.table.Search(id);
    if (record != nullptr)
        loaded.cache.Store(id, record);
    return record;
}

bool BlobReader::Open(uint32_t id)
{
    *this = BlobReader{};
    // The reader is already reset here, so after a failed open the first read gives zeros and
    // spends it.
    const uint8_t* record = FindBlobRecord(id);
    if (record == nullptr)
        return false;
    m_swap = Loaded().table.swap ? 1 : 0;
    // The loader checked that the length fits the blob and an i32.
    m_remaining = static_cast<int32_t>(Detail::ReadU32(record, m_swap != 0));
    m_pCursor = record + 4;
    return true;
}

bool BlobReader::Take(void* destination, int32_t count)
{
    // A count of zero or less neither writes the destination nor spends the reader.
    if (count <= 0)
        return false;
    // With 10 bytes left, two 4-byte reads leave 2; a third is refused whole, zeroed, and drops
    // the remainder to 0.
    if (m_spent || m_pCursor == nullptr || count > m_remaining)
    {
        std::memset(destination, 0, static_cast<size_t>(count));
        m_spent = true;
        m_remaining = 0;
        return false;
    }
    return true;
}

void BlobReader::Read(void* destination, int32_t count)
{
    if (!Take(destination, count))
        return;
    auto* out = static_cast<uint8_t*>(destination);
    std::memcpy(out, m_pCursor, static_cast<size_t>(count));
    // Reverses the whole span, so each call must read a single scalar; a struct or array would
    // come out with its elements in reverse order.
    if (m_swap != 0)
        std::reverse(out, out + count);
    m_pCursor += count;
    m_remaining -= count;
}

void BlobReader::ReadBytes(void* destination, int32_t count)
{
    if (!Take(destination, count))
        return;
    std::memcpy(destination, m_pCursor, static_cast<size_t>(count));
    m_pCursor += count;
    m_remaining -= count;
}

void BlobReader::ReadString(Text* out)
{
    *out = Text();
    const uint32_t count = Read<uint32_t>();
    if (count == 0 || m_spent)
        return;
    if (count > static_cast<uint32_t>(m_remaining))
    {
        m_spent = true;
        m_remaining = 0;
        return;
    }
    // A name holding a NUL ends there, as the C string it is used as.
    const auto* begin = reinterpret_cast<const char*>(m_pCursor);
    // The kept length may be shorter than the stored one, but the cursor moves by the full count
    // to reach the next field: a count of 6 over "ab", a NUL and three more bytes keeps 2 and
    // skips 6.
    const size_t length = std::min<size_t>(strnlen(begin, count), Text::kMaxLength);
    std::memcpy(out->Reserve(static_cast<uint32_t>(length)), begin, length);
    m_pCursor += count;
    m_remaining -= static_cast<int32_t>(count);
}
} // namespace Gui
