// The loaded GUI blob (".gui64"): item records found by id, each read field by field through a
// BlobReader by the item classes' constructors. One blob is loaded at a time; the front end's
// is "bootData:/FrontEnd.gui64".
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"

namespace Gui
{
class Text;

// Replaces the loaded blob with the file's. A file that cannot be opened, or one whose header,
// index or records do not hold together, leaves no blob (the latter with one warning).
void LoadBlob(const char* path);
void UnloadBlob();
// The start-up state: no blob, native order, the cache clear.
void ResetBlob();
bool IsBlobLoaded();
// The record with the id (its length field first), or null.
const uint8_t* FindBlobRecord(uint32_t id);

// One record being read. Multi-byte values come through Read, reversed when the blob's byte
// order is not the machine's; byte strings and colours through ReadBytes, in file order. A
// read past the record's end yields zeros and spends the reader: every later read yields zeros
// too, and the record counts as broken.
class BlobReader
{
public:
    bool Open(uint32_t id);
    void Read(void* destination, int32_t count);
    void ReadBytes(void* destination, int32_t count);
    template <class T> T Read()
    {
        T value{};
        Read(&value, static_cast<int32_t>(sizeof(value)));
        return value;
    }
    Hash ReadHash() { return Hash::FromValue(Read<uint32_t>()); }
    // A u32 count and that many bytes, as a text. A count past the record's end spends the
    // reader (the item is not made) and leaves the text empty.
    void ReadString(Text* out);

    int32_t GetRemaining() const { return m_remaining; }
    bool IsSpent() const { return m_spent; }
    // A reader of a record that cannot be built (its own reader has said why): spent, so every
    // item reading it is dropped, and marked so no second warning follows.
    void Refuse()
    {
        m_spent = true;
        m_refused = true;
    }
    bool IsRefused() const { return m_refused; }

private:
    // Whether count more bytes lie inside the record; when not, the reader is spent and the
    // destination zeroed.
    bool Take(void* destination, int32_t count);

    const uint8_t* m_pCursor = nullptr;
    int32_t m_remaining = 0;
    uint8_t m_swap = 0;
    bool m_spent = false;
    bool m_refused = false;
};
} // namespace Gui
