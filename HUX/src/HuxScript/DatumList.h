// HuxScript::DatumList: the growable array of child pointers inside a datum. Each entry holds
// one reference, which the owning datum takes and drops; the list itself only stores. It grows
// to 2 * count + 1 entries when full and shrinks only when freed. Used under the datum lock:
// short lists keep their entries in the datum system's pool.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;

class DatumList
{
public:
    DatumList() = default;
    DatumList(const DatumList&) = delete;
    DatumList& operator=(const DatumList&) = delete;
    ~DatumList() { Free(); }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_end - m_begin); }
    uint32_t GetCapacity() const { return static_cast<uint32_t>(m_capacityEnd - m_begin); }
    Datum* operator[](uint32_t index) const { return m_begin[index]; }
    Datum*& At(uint32_t index) { return m_begin[index]; }
    Datum* const* begin() const { return m_begin; }
    Datum* const* end() const { return m_end; }

    // False when no room could be had; the list is then unchanged.
    bool PushBack(Datum* datum);
    // Appends count entries at once, into the capacity their pushes one by one would have
    // grown the list to. False when no room could be had; the list is then unchanged.
    bool Append(Datum* const* entries, uint32_t count);
    // index at most the count; later entries move up one place.
    bool Insert(uint32_t index, Datum* datum);
    // Closes the gap, keeping the order of the rest.
    void Erase(uint32_t index);
    // Moves the last entry into index and drops the last place (order not kept).
    void EraseByMovingLast(uint32_t index);
    void PopBack() { --m_end; }
    // Room for at least capacity entries.
    bool Reserve(uint32_t capacity);
    // Entries forgotten, storage kept.
    void Reset() { m_end = m_begin; }
    // Entries forgotten, storage freed.
    void Free();

private:
    bool Grow();

    Datum** m_begin = nullptr;
    Datum** m_end = nullptr;
    Datum** m_capacityEnd = nullptr;
};
} // namespace HuxScript
