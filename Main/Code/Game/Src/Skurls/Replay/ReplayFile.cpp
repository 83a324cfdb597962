/*
 * Builds, writes and reads a list of typed chunks, each owning its bytes. The Add methods encode a
 * payload little-endian and append it through AddChunk; Write lays out header, table and chunks
 * from that list. Read runs the other way in two passes: it first checks the whole table against
 * the stream's length, then loads each chunk, compares it with its entry, tests it with
 * IsWellFormed and appends it. Lookups walk the list in order, so the order of adding is the order
 * of playback.
 */
#include "Skurls/Replay/ReplayFile.h"

#include <cstring>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxPtr.h"
#include "XBase/XFile.h"
#include "XBase/XStreamReadAt.h"

namespace
{
// Without a task manager the stamp is frame 0.
uint32_t CurrentFrame()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetFrameCount() : 0;
}

void Put32(std::vector<uint8_t>& out, uint32_t value)
{
    const size_t at = out.size();
    out.resize(at + 4);
    HuxStoreLE32(out.data() + at, value);
}

// A null text gives a single zero byte, the smallest chunk IsWellFormed accepts for the text
// types.
std::vector<uint8_t> ZeroEnded(const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    std::vector<uint8_t> bytes(length + 1, 0);
    if (length != 0)
        std::memcpy(bytes.data(), text, length);
    return bytes;
}

HRESULT WriteAll(IXStream* stream, const void* bytes, uint32_t count)
{
    uint32_t written = 0;
    const HRESULT hr = stream->Write(bytes, count, &written);
    if (FAILED(hr))
        return hr;
    // A short write that reports success still counts as a failure, as the table's offsets would
    // no longer fit the file.
    return written == count ? S_OK : E_FAIL;
}
} // namespace

// ---- building -----------------------------------------------------------------------------

void ReplayFile::AddChunk(uint32_t type, std::vector<uint8_t> data)
{
    m_chunks.push_back(Chunk{type, std::move(data)});
}

const uint8_t* ReplayFile::FindChunk(uint32_t type, uint32_t n, uint32_t* outSize) const
{
    uint32_t seen = 0;
    for (const Chunk& chunk : m_chunks)
    {
        if (chunk.type != type)
            continue;
        // The counter rises only on chunks of the wanted type: among types 2, 6, 2, asking for
        // type 2 with n = 1 gives the third chunk. The pointer leads into the chunk's own buffer
        // and dies with Clear, Load or Read.
        if (seen++ == n)
        {
            if (outSize != nullptr)
                *outSize = chunk.GetSize();
            return chunk.data.data();
        }
    }
    if (outSize != nullptr)
        *outSize = 0;
    return nullptr;
}

const ReplayFile::Chunk* ReplayFile::FindChunkOfTypes(uint32_t first, uint32_t second, uint32_t n) const
{
    uint32_t seen = 0;
    for (const Chunk& chunk : m_chunks)
    {
        // Both types share one count: among types 4, 5, 4, n = 1 gives the chunk of type 5. The
        // result points into the list itself, so a later AddChunk may move it away.
        if ((chunk.type == first || chunk.type == second) && seen++ == n)
            return &chunk;
    }
    return nullptr;
}

void ReplayFile::AddMatchDescription(const char* text, uint32_t length)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    AddChunk(kChunk_MatchSpec, std::vector<uint8_t>(bytes, bytes + (text != nullptr ? length : 0)));
}

void ReplayFile::AddTestText(const char* text)
{
    AddChunk(kChunk_TestText, ZeroEnded(text));
}

void ReplayFile::AddLandscapeRules(const char* text)
{
    AddChunk(kChunk_LandscapeRules, ZeroEnded(text));
}

void ReplayFile::AddInput(const InputRecord* records, uint32_t n)
{
    std::vector<uint8_t> bytes;
    // Four bytes of count and eight per record: three records make 28 bytes, the exact size
    // IsWellFormed demands on reading.
    bytes.reserve(4 + 8 * static_cast<size_t>(n));
    Put32(bytes, n);
    for (uint32_t i = 0; i < n; ++i)
    {
        Put32(bytes, records[i].stamp);
        uint32_t bits = 0;
        // The float travels as its bit pattern, so playback gets exactly the recorded value, with
        // no rounding.
        std::memcpy(&bits, &records[i].value, 4);
        Put32(bytes, bits);
    }
    AddChunk(kChunk_Input, std::move(bytes));
}

void ReplayFile::AddRandomState()
{
    std::vector<uint8_t> bytes;
    Put32(bytes, CurrentFrame());
    const uint8_t* state = reinterpret_cast<const uint8_t*>(LogicalRandom::GetState());
    // The state is copied as it lies in memory, after the little-endian frame; its size is what
    // IsWellFormed adds to the 4 bytes.
    bytes.insert(bytes.end(), state, state + sizeof(LogicalRandomState));
    AddChunk(kChunk_RandomState, std::move(bytes));
}

void ReplayFile::AddQuit()
{
    std::vector<uint8_t> bytes;
    Put32(bytes, CurrentFrame());
    AddChunk(kChunk_Quit, std::move(bytes));
}

void ReplayFile::AddSurrender(uint32_t team, uint32_t turn)
{
    std::vector<uint8_t> bytes;
    Put32(bytes, CurrentFrame());
    Put32(bytes, team);
    Put32(bytes, turn);
    AddChunk(kChunk_Surrender, std::move(bytes));
}

void ReplayFile::AddLeaveTurn(uint32_t turn)
{
    std::vector<uint8_t> bytes;
    Put32(bytes, CurrentFrame());
    Put32(bytes, turn);
    AddChunk(kChunk_LeaveTurn, std::move(bytes));
}

// ---- writing ------------------------------------------------------------------------------

HRESULT ReplayFile::Save(const char* path) const
{
    HuxPtr<XFile> file(new XFile);
    HRESULT hr = file->Open(path, kXStorage_Write | kXStorage_OpenMark);
    if (FAILED(hr))
        return hr;
    hr = Write(file);
    file->Close();
    return hr;
}

HRESULT ReplayFile::Write(IXStream* stream) const
{
    if (stream == nullptr)
        return E_POINTER;
    // Zeroed first, so bytes 8 to 15, which no store below fills, are written as zeros.
    uint8_t header[kHeaderSize] = {};
    HuxStoreLE32(header, kMagic);
    HuxStoreLE16(header + 4, kVersion);
    HuxStoreLE16(header + 6, kSubVersion);
    HuxStoreLE64(header + 16, m_chunks.size());
    HRESULT hr = WriteAll(stream, header, kHeaderSize);

    uint32_t offset = 0;
    for (size_t i = 0; i < m_chunks.size() && SUCCEEDED(hr); ++i)
    {
        uint8_t entry[kTableEntrySize];
        HuxStoreLE32(entry, m_chunks[i].type);
        HuxStoreLE32(entry + 4, m_chunks[i].GetSize());
        // Offsets count from the end of the table, not the start of the file, and include each
        // earlier chunk's header: chunks of 5 and 12 bytes get offsets 0 and 13. Read insists on
        // these very sums.
        HuxStoreLE32(entry + 8, offset);
        hr = WriteAll(stream, entry, kTableEntrySize);
        offset += m_chunks[i].GetSize() + kChunkHeaderSize;
    }
    for (size_t i = 0; i < m_chunks.size() && SUCCEEDED(hr); ++i)
    {
        uint8_t chunkHeader[kChunkHeaderSize];
        HuxStoreLE32(chunkHeader, m_chunks[i].type);
        HuxStoreLE32(chunkHeader + 4, m_chunks[i].GetSize());
        hr = WriteAll(stream, chunkHeader, kChunkHeaderSize);
        if (SUCCEEDED(hr) && m_chunks[i].GetSize() != 0)
            hr = WriteAll(stream, m_chunks[i].data.data(), m_chunks[i].GetSize());
    }
    return hr;
}

// ---- reading ------------------------------------------------------------------------------

bool ReplayFile::IsWellFormed(uint32_t type, const uint8_t* data, uint32_t size)
{
    switch (type)
    {
    case kChunk_TestText:
    case kChunk_LandscapeRules:
        return size >= 1 && data[size - 1] == 0;
    case kChunk_Input:
        // The size test comes first, or the load would pass the end and the subtraction wrap. The
        // product is 64 bits wide: a count of 0x20000000 times 8 would be 0 in 32 bits and match
        // an empty record list.
        return size >= 4 && uint64_t{HuxLoadLE32(data)} * 8 == size - 4u;
    case kChunk_Snapshot:
    case kChunk_SkippedSnapshot:
        // The count at byte 4 must fit behind the 12 fixed bytes; spare bytes after the snapshot
        // are allowed.
        return size >= 12 && uint64_t{HuxLoadLE32(data + 4)} <= size - 12u;
    case kChunk_RandomState:
        return size >= 4 + sizeof(LogicalRandomState);
    case kChunk_Quit:
        return size >= 4;
    case kChunk_LeaveTurn:
        return size >= 8;
    case kChunk_Surrender:
        return size >= 12;
    default:
        return true;
    }
}

HRESULT ReplayFile::Load(const char* path)
{
    // Cleared before the open, so a missing file also leaves an empty list and not the previous
    // replay.
    m_chunks.clear();
    HuxPtr<XFile> file(new XFile);
    HRESULT hr = file->Open(path, kXStorage_Read);
    if (FAILED(hr))
        return hr;
    XStreamStat stat;
    hr = file->Stat(&stat);
    if (SUCCEEDED(hr))
        hr = Read(file, stat.size);
    file->Close();
    return hr;
}

HRESULT ReplayFile::Read(IXStream* stream, uint32_t length)
{
    m_chunks.clear();
    if (stream == nullptr)
        return E_POINTER;
    uint8_t header[kHeaderSize];
    if (length < kHeaderSize)
        return E_FAIL;
    HRESULT hr = XStreamReadExactly(stream, header, kHeaderSize);
    if (FAILED(hr))
        return hr;
    if (HuxLoadLE32(header) != kMagic || HuxLoadLE16(header + 4) != kVersion ||
        HuxLoadLE16(header + 6) != kSubVersion)
    {
        GameLogError("replay file: not a replay file of version 1.1");
        return E_FAIL;
    }
    const uint32_t count = static_cast<uint32_t>(HuxLoadLE64(header + 16));
    if (count == 0)
        return S_OK;

    // The table and every chunk it names must lie inside the file before anything is made.
    const uint64_t dataStart = uint64_t{kHeaderSize} + uint64_t{kTableEntrySize} * count;
    if (dataStart > length)
    {
        GameLogError("replay file: a table of %u chunks does not fit a file of %u bytes", count, length);
        return E_FAIL;
    }
    // The test above bounds the table by the file's length, so neither this allocation nor the
    // 32-bit size below can overflow.
    std::vector<uint8_t> table(static_cast<size_t>(kTableEntrySize) * count);
    hr = XStreamReadExactly(stream, table.data(), static_cast<uint32_t>(table.size()));
    if (FAILED(hr))
        return hr;
    // Chunks lie one after the other in table order: each entry's offset is the sum of the
    // chunks before it, so no two entries share bytes and one small file cannot have its
    // chunks allocated many times over.
    uint64_t running = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = table.data() + kTableEntrySize * i;
        if (HuxLoadLE32(entry + 8) != running)
        {
            GameLogError("replay file: chunk %u starts at %u, not after the chunk before it (%llu)", i,
                         HuxLoadLE32(entry + 8), static_cast<unsigned long long>(running));
            return E_FAIL;
        }
        // Two chunks of 5 and 12 bytes put dataStart at 48; running becomes 13, then 33, so the
        // ends are 61 and 81 and the file needs at least 81 bytes. The sum is 64-bit so that large
        // sizes cannot wrap past the test.
        running += uint64_t{kChunkHeaderSize} + HuxLoadLE32(entry + 4);
        const uint64_t end = dataStart + running;
        if (end > length || end > 0x7FFFFFFFu)
        {
            GameLogError("replay file: chunk %u does not lie inside the file", i);
            return E_FAIL;
        }
    }

    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = table.data() + kTableEntrySize * i;
        const uint32_t type = HuxLoadLE32(entry);
        const uint32_t size = HuxLoadLE32(entry + 4);
        uint8_t chunkHeader[kChunkHeaderSize];
        // The cast loses nothing, as the first pass kept every end within 0x7FFFFFFF. The payload
        // is then read from where this header read stops.
        hr = XStreamReadExactlyAt(stream, static_cast<uint32_t>(dataStart + HuxLoadLE32(entry + 8)), chunkHeader,
                                  kChunkHeaderSize);
        if (FAILED(hr))
            return hr;
        if (HuxLoadLE32(chunkHeader) != type || HuxLoadLE32(chunkHeader + 4) != size)
        {
            GameLogError("replay file: chunk %u does not match its table entry", i);
            return E_FAIL;
        }
        // The size was already held against the file's length, so a short file cannot ask for a
        // huge buffer.
        std::vector<uint8_t> data(size);
        if (size != 0)
        {
            hr = XStreamReadExactly(stream, data.data(), size);
            if (FAILED(hr))
                return hr;
        }
        if (!IsWellFormed(type, data.data(), size))
        {
            GameLogError("replay file: chunk %u of type %u does not hold what its counts say", i, type);
            return E_FAIL;
        }
        // Appended only after all checks, so each chunk in the list is complete and fits its own
        // counts, even when a later one fails.
        AddChunk(type, std::move(data));
    }
    return S_OK;
}
