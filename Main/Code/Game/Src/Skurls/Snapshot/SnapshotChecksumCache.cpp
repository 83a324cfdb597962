/*
 * Keeps a list of entries and one buffer of block copies in step, with m_position as the cursor
 * into both. A Scope makes a cache current for its thread and rewinds the cursor; each Checksum
 * call then uses up one entry, either taking its stored hash or rewriting its copy. When the Scope
 * ends, entries the walk did not reach are dropped and the previous cache is current again.
 */
#include "Skurls/Snapshot/SnapshotChecksumCache.h"

#include <cstring>

#include "XBase/TigerHasher.h"

namespace
{
// One walk at a time a thread: the cache a task's checksum slots reach without a parameter.
thread_local SnapshotChecksumCache* t_current = nullptr;
} // namespace

SnapshotChecksumCache::Scope::Scope(SnapshotChecksumCache* cache) : m_previous(t_current), m_cache(cache)
{
    t_current = cache;
    if (cache != nullptr)
        cache->BeginWalk();
}

SnapshotChecksumCache::Scope::~Scope()
{
    if (m_cache != nullptr)
        m_cache->EndWalk();
    t_current = m_previous;
}

SnapshotChecksumCache* SnapshotChecksumCache::GetCurrent()
{
    return t_current;
}

bool SnapshotChecksumCache::Matches(const Entry& entry, const uint8_t* bytes, uint32_t length,
                                    uint32_t keptOffset, uint32_t keptEnd) const
{
    // The kept range must agree as well, because the copy holds zeros there and its hash was taken
    // over those zeros.
    if (entry.length != length || entry.keptOffset != keptOffset || entry.keptEnd != keptEnd)
        return false;
    if (length == 0)
        return true;
    const uint8_t* copy = m_bytes.data() + entry.offset;
    return std::memcmp(copy, bytes, keptOffset) == 0 &&
           std::memcmp(copy + keptEnd, bytes + keptEnd, length - keptEnd) == 0;
}

uint32_t SnapshotChecksumCache::Checksum(const void* block, uint32_t length, uint32_t keptOffset, uint32_t keptEnd)
{
    if (keptEnd > length)
        keptEnd = length;
    // A range cut to nothing becomes 0, 0: with length 16, [12, 20) turns into [12, 16), but [20,
    // 24) is cut to an end of 16, below its start, and counts as none.
    if (keptEnd <= keptOffset)
        keptOffset = keptEnd = 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(block);
    if (m_position < m_entries.size() && Matches(m_entries[m_position], bytes, length, keptOffset, keptEnd))
    {
        ++m_reused;
        return m_entries[m_position++].checksum;
    }
    // A block of another length shifts every copy after it: they go, and this walk's blocks
    // from here on are copied afresh.
    if (m_position < m_entries.size() && m_entries[m_position].length != length)
    {
        // With stored lengths 8, 16, 4 and a second block now 20 long, the buffer shrinks to 8
        // bytes and the list to one entry; the new copy then starts at offset 8.
        m_bytes.resize(m_entries[m_position].offset);
        m_entries.resize(m_position);
    }
    if (m_position == m_entries.size())
    {
        m_entries.push_back(Entry{uint32_t(m_bytes.size()), length, 0, 0, 0});
        m_bytes.resize(m_bytes.size() + length);
    }
    Entry& entry = m_entries[m_position++];
    uint8_t* copy = m_bytes.data() + entry.offset;
    if (length > 0)
        std::memcpy(copy, bytes, length);
    std::memset(copy + keptOffset, 0, keptEnd - keptOffset);
    entry.keptOffset = keptOffset;
    entry.keptEnd = keptEnd;
    entry.checksum = TigerHasher::Hash32(copy, length);
    ++m_hashed;
    return entry.checksum;
}

void SnapshotChecksumCache::Reset()
{
    m_entries.clear();
    m_bytes.clear();
    m_position = 0;
    m_hashed = 0;
    m_reused = 0;
}

void SnapshotChecksumCache::BeginWalk()
{
    m_position = 0;
}

void SnapshotChecksumCache::EndWalk()
{
    if (m_position < m_entries.size())
    {
        m_bytes.resize(m_entries[m_position].offset);
        m_entries.resize(m_position);
    }
}
