// What the GUI blob and the language tables share: one blob read whole behind a small header,
// checked before use, its offsets turned into pointers once, and an index of 16-byte entries
// sorted by id, searched by binary search behind a 64-slot cache. The GUI's own files only.
#pragma once

#include <cstdint>

class XFile;

namespace Gui::Detail
{
// What an entry points at, which decides how its target is checked.
enum class TableKind
{
    kRecords, // a length, then that many bytes
    kStrings, // NUL-terminated
};

// One loaded blob: the bytes (owned), their size and the byte order the file was in. Once
// loaded, the header holds the count in native order and a pointer to the index, and every
// entry its id in native order and a pointer into the blob.
struct Table
{
    uint8_t* data = nullptr;
    uint32_t size = 0;
    bool swap = false;
    int32_t count = 0;
    const uint8_t* index = nullptr;
    // The entries' ids packed, in the same allocation after the blob: a search over them
    // touches a quarter of the memory the entries take.
    const uint32_t* ids = nullptr;

    bool IsLoaded() const { return data != nullptr; }
    // The target of the entry with the id, or null.
    const uint8_t* Search(uint32_t id) const;
    // Strictly inside the blob.
    bool ContainsStrictly(const void* pointer) const;
    void Free();
};

// Found ids by id & 63; a slot with no pointer matches nothing.
struct Cache
{
    struct Slot
    {
        uint32_t id = 0;
        const uint8_t* target = nullptr;
    };
    Slot slots[64] = {};

    void Clear();
    const uint8_t* Find(uint32_t id) const
    {
        const Slot& slot = slots[id & 63u];
        return slot.id == id ? slot.target : nullptr;
    }
    void Store(uint32_t id, const uint8_t* target);
};

// The file's header after the optional leading byte: the byte-order marker (or, with
// forcedSwap set, the order given, the marker read and ignored) and the blob's size, which must
// fit the bytes left in the file. False, with one warning naming the path, when it does not.
struct Header
{
    bool swap = false;
    uint32_t size = 0;
};
bool ReadHeader(XFile& file, const char* path, bool leadingByte, const bool* forcedSwap, Header* header);
// The blob the header announced, read and checked whole, then fixed up. False, with one
// warning naming the path and nothing kept, when the file is short or the blob's count, index,
// entries, ids or targets do not hold.
bool ReadBlob(XFile& file, const char* path, const Header& header, TableKind kind, Table* table);

// 4 bytes from a record, reversed when the blob's order differs from the machine's.
uint32_t ReadU32(const uint8_t* at, bool swap);
} // namespace Gui::Detail
