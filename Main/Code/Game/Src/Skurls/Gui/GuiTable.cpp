/*
 * Loads id-to-data tables from files and finds entries in them by id. ReadHeader runs first and
 * settles byte order and blob size, leaving the file where ReadBlob carries on. ReadBlob takes in
 * the blob, has it checked in full, and only then rewrites its index in place from file offsets to
 * native ids and pointers. Search halves over a packed copy of the ids and follows the matching
 * entry's pointer. The table owns one allocation holding both blob and ids, so found pointers last
 * until Free.
 */
#include "Skurls/Gui/GuiTable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/XFile.h"

namespace Gui::Detail
{
namespace
{
// Count in the first four bytes, the index's offset in the last eight.
constexpr uint32_t kHeaderSize = 16;
// Id in the first four bytes, the target's offset in the last eight; after FixUp those eight hold
// a pointer.
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kNativeMarker = 1;

uint64_t Load64(const uint8_t* at, bool swap)
{
    uint8_t bytes[8];
    std::memcpy(bytes, at, sizeof(bytes));
    if (swap)
        std::reverse(bytes, bytes + sizeof(bytes));
    uint64_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

void Store32(uint8_t* at, uint32_t value)
{
    std::memcpy(at, &value, sizeof(value));
}

// Writes eight bytes whatever the width of a pointer, so the value fits the offset's slot exactly
// and LoadPointer can read it back.
void StorePointer(uint8_t* at, const uint8_t* pointer)
{
    const uint64_t value = reinterpret_cast<uintptr_t>(pointer);
    std::memcpy(at, &value, sizeof(value));
}

const uint8_t* LoadPointer(const uint8_t* at)
{
    uint64_t value;
    std::memcpy(&value, at, sizeof(value));
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(value));
}

// Everything that must hold before a byte is fixed up: the count, the index inside the blob and
// past its header, ids ascending, every target inside the blob and whole, and clear of the index,
// whose bytes the fix-up rewrites (a record length read from them would change under the reader).
// Null when it holds, else what is wrong.
const char* Check(const uint8_t* blob, uint32_t size, bool swap, TableKind kind)
{
    if (size < kHeaderSize)
        return "a blob too small for its header";
    const auto count = static_cast<int32_t>(ReadU32(blob, swap));
    const uint64_t index = Load64(blob + 8, swap);
    if (count < 0)
        return "a negative entry count";
    // The test against size comes before the subtraction, which would otherwise wrap. With size 64
    // and index 32, (64 - 32) / 16 leaves room for two entries. An empty table may have its index
    // right at the blob's end.
    if (index < kHeaderSize || index > size || (size - index) / kEntrySize < static_cast<uint64_t>(count))
        return "an index that does not fit the blob";
    const uint64_t indexEnd = index + static_cast<uint64_t>(count) * kEntrySize;
    uint32_t previous = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const uint8_t* entry = blob + index + static_cast<uint64_t>(i) * kEntrySize;
        const uint32_t id = ReadU32(entry, swap);
        const uint64_t target = Load64(entry + 8, swap);
        // Equal ids are refused as well, so Search has at most one match. The first entry is
        // exempt, which lets id 0 stand there.
        if (i > 0 && id <= previous)
            return "ids out of ascending order";
        previous = id;
        if (target < kHeaderSize || target >= size)
            return "an entry outside the blob";
        if (target >= index && target < indexEnd)
            return "an entry into its index";
        // A target before the index ends before it; one after it, before the blob's end.
        const uint64_t left = (target < index ? index : size) - target;
        if (kind == TableKind::kRecords)
        {
            // The length word itself takes four bytes: with 12 bytes left a record may declare up
            // to 8. Testing left < 4 first keeps both the read and the subtraction in range.
            if (left < 4 || ReadU32(blob + target, swap) > left - 4 || ReadU32(blob + target, swap) > INT32_MAX)
                return target < index ? "a record that runs into its index or past the blob"
                                      : "a record longer than the blob";
        }
        else if (std::memchr(blob + target, '\0', static_cast<size_t>(left)) == nullptr)
            return target < index ? "a string that runs into its index" : "a string without its end inside the blob";
    }
    return nullptr;
}

// Run once, and only on a blob that passed Check: a second run would take pointers for offsets.
// Only the count and the index are converted; the records keep the file's byte order, so a reader
// still needs the table's swap flag.
void FixUp(uint8_t* blob, bool swap)
{
    const auto count = static_cast<int32_t>(ReadU32(blob, swap));
    // Read before the store to blob + 8 below replaces the offset with a pointer.
    uint8_t* index = blob + Load64(blob + 8, swap);
    Store32(blob, static_cast<uint32_t>(count));
    StorePointer(blob + 8, index);
    for (int32_t i = count - 1; i >= 0; --i)
    {
        uint8_t* entry = index + static_cast<uint64_t>(i) * kEntrySize;
        const uint32_t id = ReadU32(entry, swap);
        const uint64_t target = Load64(entry + 8, swap);
        Store32(entry, id);
        StorePointer(entry + 8, blob + target);
    }
}

bool ReadExactly(XFile& file, void* buffer, uint32_t count)
{
    uint32_t read = 0;
    // A read can succeed and still deliver fewer bytes, so the count is compared too.
    return SUCCEEDED(file.Read(buffer, count, &read)) && read == count;
}
} // namespace

uint32_t ReadU32(const uint8_t* at, bool swap)
{
    // Copied out byte by byte, so the address needs no alignment.
    uint8_t bytes[4];
    std::memcpy(bytes, at, sizeof(bytes));
    if (swap)
        std::reverse(bytes, bytes + sizeof(bytes));
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

const uint8_t* Table::Search(uint32_t id) const
{
    if (data == nullptr || count <= 0)
        return nullptr;
    // The last id not above the one sought, halving without a branch to mispredict.
    const uint32_t* at = ids;
    for (uint32_t left = static_cast<uint32_t>(count); left > 1;)
    {
        // Seeking 9 in {3, 7, 9, 12, 20}: half 2 moves to 9, then half 1 meets 12 twice and stays.
        // An id below the first never moves, and the last comparison rejects it.
        const uint32_t half = left / 2;
        at = at[half] <= id ? at + half : at;
        left -= half;
    }
    // Position n in ids belongs to entry n of the index, whose pointer sits 8 bytes in.
    return *at == id ? LoadPointer(index + static_cast<uint64_t>(at - ids) * kEntrySize + 8) : nullptr;
}

bool Table::ContainsStrictly(const void* pointer) const
{
    const auto at = reinterpret_cast<uintptr_t>(pointer);
    const auto start = reinterpret_cast<uintptr_t>(data);
    // Excludes the blob's first byte, and also the packed ids, which lie past size.
    return data != nullptr && at > start && at < start + size;
}

void Table::Free()
{
    // Pointers obtained from Search die here, so a Cache slot that holds one has to be cleared as
    // well. Resetting the table makes a second Free harmless.
    delete[] data;
    *this = Table{};
}

void Cache::Clear()
{
    std::fill(std::begin(slots), std::end(slots), Slot{});
}

void Cache::Store(uint32_t id, const uint8_t* target)
{
    // The low six bits pick the slot, so ids 5 and 69 share slot 5 and the later one replaces the
    // earlier. The id is kept beside the target so that a lookup can tell them apart.
    slots[id & 63u] = {id, target};
}

bool ReadHeader(XFile& file, const char* path, bool leadingByte, const bool* forcedSwap, Header* header)
{
    uint8_t bytes[9];
    const uint32_t headerSize = leadingByte ? 9u : 8u;
    if (!ReadExactly(file, bytes, headerSize))
    {
        GameLogWarning("gui: %s is too short for its header; nothing of it is loaded", path);
        return false;
    }
    const uint8_t* at = bytes + (leadingByte ? 1 : 0);
    // Without a forced choice, a marker that doesn't read as 1 natively means the bytes are
    // reversed. The size below is read with the same decision.
    header->swap = forcedSwap != nullptr ? *forcedSwap : ReadU32(at, false) != kNativeMarker;
    header->size = ReadU32(at + 4, header->swap);
    // A size past the file's end is refused before anything is allocated for it.
    XStreamStat stat;
    // The first comparison guards the subtraction against wrapping. When Stat fails the test is
    // skipped, and ReadBlob's exact reads still catch a short file.
    if (SUCCEEDED(file.Stat(&stat)) && (stat.size < headerSize || stat.size - headerSize < header->size))
    {
        GameLogWarning("gui: %s declares a blob of %u bytes past its end; nothing of it is loaded", path,
                       header->size);
        return false;
    }
    return true;
}

bool ReadBlob(XFile& file, const char* path, const Header& header, TableKind kind, Table* table)
{
    *table = Table{};
    // The count comes first, so that the one allocation can hold the ids packed after the blob
    // as well (a search over them touches a quarter of the memory the entries take).
    uint8_t head[kHeaderSize] = {};
    // Reads no further than the declared blob, so a tiny blob is told apart from a truncated file.
    const uint32_t headRead = header.size < kHeaderSize ? header.size : kHeaderSize;
    const char* problem = nullptr;
    if (!ReadExactly(file, head, headRead))
        problem = "a file shorter than its blob";
    else if (header.size < kHeaderSize)
        problem = "a blob too small for its header";
    const auto count = static_cast<int32_t>(ReadU32(head, header.swap));
    // Bounds the count before it sizes an allocation: the ids can then add at most a quarter of
    // the blob's size.
    if (problem == nullptr && (count < 0 || static_cast<uint64_t>(count) * kEntrySize > header.size))
        problem = count < 0 ? "a negative entry count" : "an index that does not fit the blob";
    uint8_t* blob = nullptr;
    // Rounded up to a multiple of four so that the ids are aligned: a 41-byte blob puts them at
    // 44.
    const uint64_t packedAt = (static_cast<uint64_t>(header.size) + 3u) & ~uint64_t{3};
    if (problem == nullptr)
    {
        blob = new (std::nothrow) uint8_t[packedAt + static_cast<uint64_t>(count) * 4u];
        if (blob == nullptr)
            problem = "no memory for its blob";
    }
    if (problem == nullptr)
    {
        std::memcpy(blob, head, kHeaderSize);
        if (!ReadExactly(file, blob + kHeaderSize, header.size - kHeaderSize))
            problem = "a file shorter than its blob";
        else
            problem = Check(blob, header.size, header.swap, kind);
    }
    if (problem != nullptr)
    {
        GameLogWarning("gui: %s has %s; nothing of it is loaded", path, problem);
        // Null when the trouble came before the allocation, which delete[] accepts. The table is
        // still empty at this point, as it is filled only after every check.
        delete[] blob;
        return false;
    }
    FixUp(blob, header.swap);
    table->data = blob;
    table->size = header.size;
    table->swap = header.swap;
    table->count = count;
    table->index = LoadPointer(blob + 8);
    auto* ids = reinterpret_cast<uint32_t*>(blob + packedAt);
    // Copied after FixUp, so the ids are already in native order.
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(&ids[i], table->index + static_cast<uint64_t>(i) * kEntrySize, sizeof(uint32_t));
    table->ids = ids;
    return true;
}
} // namespace Gui::Detail
