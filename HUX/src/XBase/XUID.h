// XUID: hands out small unique positive ids from a bit set and takes them back. Displays, world
// objects and UI items and flows are numbered with one; the allocator is a plain value inside
// its owner and is used from the owner's thread. Id 0 is taken at initialisation and never
// handed out, so 0 can mean "no id". Bookkeeping mode also counts the ids and tracks the highest;
// bits-only mode just flips bits. Both refuse ids outside 1 to the capacity.
#pragma once

#include <cstdint>

class XUID
{
public:
    // Answered by AllocateID while the allocator is locked.
    static constexpr uint32_t kLockedID = 0xFFFFFFFFu;
    static constexpr uint32_t kMinCapacity = 32;

    // Receives the text of a refused reservation; none by default. Process-wide.
    typedef void (*DiagnosticFunc)(const char* text);

    XUID() = default;
    ~XUID() { Shutdown(); }
    XUID(const XUID&) = delete;
    XUID& operator=(const XUID&) = delete;

    // Drops any previous state, then room for ids 1 to max(n, 32) and id 0 taken. Answers 1,
    // or 0 when the bits cannot be allocated (the allocator is then not initialised).
    int Initialise(uint32_t n, bool bitsOnly);
    bool IsInitialised() const { return m_pBits != nullptr && m_capacity != 0; }
    // Releases the bits and the remap table and clears every field.
    void Shutdown();

    // The lowest free id, now used; 0 when 1 to the capacity are all used; kLockedID when locked.
    uint32_t AllocateID();
    // Marks the id used. Ids 0 and above the capacity are refused with a diagnostic.
    void ReserveID(uint32_t id);
    // Ids 0 and above the capacity are ignored.
    void FreeID(uint32_t id);
    // The id's bit; false above the capacity; true for 0.
    bool IsIDUsed(uint32_t id) const;
    // What the next AllocateID would answer (it allocates and frees that id).
    uint32_t PeekNextID();
    // Recounts 1 to the highest id and stores the result; 0 without bits or in bits-only mode.
    uint32_t CountUsed();
    // Every id free again except 0.
    void Reset();

    // Entry i of the remap table when 1 <= i <= the highest id (and a table exists), else 0.
    uint32_t GetIDAt(uint32_t i) const;
    // The remap table (capacity + 1 entries indexed by id, zeroed on creation), made on first
    // call for the owner to fill; null when not initialised or out of memory.
    uint32_t* GetRemapTable();
    // highest + 1 when initialised, else 0: the exclusive bound of a loop over used ids.
    uint32_t GetOptimizedLoopMax() const { return IsInitialised() ? m_highest + 1 : 0; }

    // Locked: AllocateID answers kLockedID and, in bookkeeping mode, frees and reserves do nothing.
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    bool IsLocked() const { return m_locked != 0; }
    bool IsBitsOnly() const { return m_bitsOnly != 0; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetHighestID() const { return m_highest; }
    uint32_t GetUsedCount() const { return m_used; }

    static void SetDiagnosticHandler(DiagnosticFunc handler);

private:
    uint32_t GetWordCount() const { return m_capacity / 32 + 1; }
    bool TestBit(uint32_t id) const { return (m_pBits[id >> 5] >> (id & 31)) & 1u; }
    void SetBit(uint32_t id) { m_pBits[id >> 5] |= 1u << (id & 31); }
    void ClearBit(uint32_t id) { m_pBits[id >> 5] &= ~(1u << (id & 31)); }
    // The largest used id below `below`, 0 when none.
    uint32_t FindHighestBelow(uint32_t below) const;
    // False (with a diagnostic when asked) for 0 and ids above the capacity.
    bool IsValidID(uint32_t id, bool report) const;

    uint8_t m_locked = 0;
    uint8_t m_bitsOnly = 0;
    uint32_t* m_pBits = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_highest = 0;
    uint32_t m_used = 0;
    uint32_t* m_pRemap = nullptr;
    uint32_t m_searchStart = 0;
};
