#include "XBase/XUID.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace
{
constinit XUID::DiagnosticFunc g_diagnostic = nullptr;

void Report(const char* text)
{
    if (g_diagnostic != nullptr)
        g_diagnostic(text);
}

// Lowest clear bit of a word that has one: the low half unless it is full, then that half's
// low byte unless it is full, then the bit within the byte.
uint32_t LowestClearBit(uint32_t word)
{
    uint32_t base = 0;
    if ((word & 0xFFFFu) == 0xFFFFu)
    {
        word >>= 16;
        base = 16;
    }
    if ((word & 0xFFu) == 0xFFu)
    {
        word >>= 8;
        base += 8;
    }
    uint32_t bit = 0;
    while ((word >> bit) & 1u)
        ++bit;
    return base + bit;
}
} // namespace

void XUID::SetDiagnosticHandler(DiagnosticFunc handler)
{
    g_diagnostic = handler;
}

int XUID::Initialise(uint32_t n, bool bitsOnly)
{
    Shutdown();
    const uint32_t capacity = n > kMinCapacity ? n : kMinCapacity;
    const uint32_t words = capacity / 32 + 1;
    uint32_t* bits = new (std::nothrow) uint32_t[words];
    if (bits == nullptr)
        return 0;
    std::memset(bits, 0, sizeof(uint32_t) * words);
    m_pBits = bits;
    m_capacity = capacity;
    m_bitsOnly = bitsOnly ? 1 : 0;
    // The first allocation takes id 0 for good.
    AllocateID();
    return 1;
}

void XUID::Shutdown()
{
    delete[] m_pBits;
    delete[] m_pRemap;
    m_locked = 0;
    m_bitsOnly = 0;
    m_pBits = nullptr;
    m_capacity = 0;
    m_highest = 0;
    m_used = 0;
    m_pRemap = nullptr;
    m_searchStart = 0;
}

bool XUID::IsValidID(uint32_t id, bool report) const
{
    if (id == 0)
    {
        if (report)
            Report("ID is ZERO bad Index for UID system");
        return false;
    }
    if (id > m_capacity)
    {
        if (report)
        {
            char text[64];
            std::snprintf(text, sizeof(text), "ID is too high for the UID System [%d]", static_cast<int>(id));
            Report(text);
        }
        return false;
    }
    return true;
}

uint32_t XUID::AllocateID()
{
    if (m_locked != 0)
        return kLockedID;
    if (m_pBits == nullptr)
        return 0;

    // Words before the search start are full: the search start only ever sits at or below the
    // lowest free id.
    const uint32_t lastWord = m_capacity >> 5;
    for (uint32_t word = m_searchStart >> 5; word <= lastWord; ++word)
    {
        const uint32_t bits = m_pBits[word];
        if (bits == 0xFFFFFFFFu)
            continue;
        const uint32_t id = (word << 5) + LowestClearBit(bits);
        if (id > m_capacity)
            return 0;
        SetBit(id);
        m_searchStart = id;
        if (id != 0)
        {
            ++m_used;
            if (id > m_highest)
                m_highest = id;
        }
        return id;
    }
    return 0;
}

void XUID::ReserveID(uint32_t id)
{
    if (m_pBits == nullptr)
        return;
    if (m_bitsOnly != 0)
    {
        // Bits-only mode counts nothing, but a bit outside the set would be outside the block.
        if (IsValidID(id, true))
            SetBit(id);
        return;
    }
    if (m_locked != 0 || !IsValidID(id, true))
        return;
    if (!TestBit(id))
    {
        SetBit(id);
        ++m_used;
    }
    if (id > m_highest)
        m_highest = id;
}

void XUID::FreeID(uint32_t id)
{
    if (m_pBits == nullptr)
        return;
    if (m_bitsOnly != 0)
    {
        // Clearing bit 0 would let id 0 be handed out; bits past the capacity are not ours.
        if (IsValidID(id, false))
        {
            ClearBit(id);
            if (id < m_searchStart)
                m_searchStart = id;
        }
        return;
    }
    if (m_locked != 0 || !IsValidID(id, false))
        return;
    if (TestBit(id))
    {
        ClearBit(id);
        --m_used;
    }
    if (id < m_searchStart)
        m_searchStart = id;
    if (id == m_highest)
        m_highest = FindHighestBelow(id);
}

uint32_t XUID::FindHighestBelow(uint32_t below) const
{
    // Word by word downwards, masking the first word to the ids under `below`.
    if (below <= 1)
        return 0;
    uint32_t word = (below - 1) >> 5;
    const uint32_t topBit = (below - 1) & 31;
    uint32_t bits = m_pBits[word] & (topBit == 31 ? 0xFFFFFFFFu : ((2u << topBit) - 1u));
    for (;;)
    {
        if (word == 0)
            bits &= ~1u; // id 0 is not an id
        if (bits != 0)
            return (word << 5) + (31u - static_cast<uint32_t>(__builtin_clz(bits)));
        if (word == 0)
            return 0;
        bits = m_pBits[--word];
    }
}

bool XUID::IsIDUsed(uint32_t id) const
{
    if (m_pBits == nullptr || id > m_capacity)
        return false;
    return TestBit(id);
}

uint32_t XUID::PeekNextID()
{
    const uint32_t id = AllocateID();
    FreeID(id);
    return id;
}

uint32_t XUID::CountUsed()
{
    if (m_pBits == nullptr || m_bitsOnly != 0)
        return 0;
    const uint32_t last = m_highest < m_capacity ? m_highest : m_capacity;
    uint32_t count = 0;
    for (uint32_t id = 1; id <= last; ++id)
        count += TestBit(id);
    m_used = count;
    return count;
}

void XUID::Reset()
{
    m_used = 0;
    m_highest = 0;
    m_searchStart = 0;
    if (m_pBits == nullptr)
        return;
    std::memset(m_pBits, 0, sizeof(uint32_t) * GetWordCount());
    // Taken directly: a locked allocator would not hand it out.
    SetBit(0);
}

uint32_t XUID::GetIDAt(uint32_t i) const
{
    if (m_pRemap == nullptr || i < 1 || i > m_highest || i > m_capacity)
        return 0;
    return m_pRemap[i];
}

uint32_t* XUID::GetRemapTable()
{
    if (m_pRemap == nullptr && IsInitialised() && m_capacity < 0xFFFFFFFFu)
    {
        // Sized by the allocator, so no id it can hold reads past the end.
        const uint32_t entries = m_capacity + 1;
        m_pRemap = new (std::nothrow) uint32_t[entries];
        if (m_pRemap != nullptr)
            std::memset(m_pRemap, 0, sizeof(uint32_t) * entries);
    }
    return m_pRemap;
}
