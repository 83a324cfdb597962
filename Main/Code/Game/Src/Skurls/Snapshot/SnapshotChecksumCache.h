// SnapshotChecksumCache: the blocks' checksums of one tree walk, kept for the next walk of the
// same tree. A walk meets its blocks in the same order frame after frame and most of them do
// not change between frames, so each block met is compared with an exact copy of the bytes the
// walk met at its place last time: equal bytes take the checksum hashed then, any difference
// (or a block of another length) is hashed again and its copy replaces the old one. The value is
// therefore always the block's own hash; only the work is saved. Owned by whoever walks one tree
// frame after frame (a match's stepper), never shared between trees or threads, and installed
// for one walk at a time on the walking thread (Scope): every block checksum the thread takes
// while the scope lasts (Snapshot::Checksum, Snapshot::ChecksumKeeping, so every task's
// GetSnapshotChecksum and TaskMan::GetTreeChecksum) goes through it. Reset forgets every copy.
#pragma once

#include <cstdint>
#include <vector>

class SnapshotChecksumCache
{
public:
    // Installs cache (null: none) as the one this thread's checksums go through until the scope
    // ends; the previous one is back after it, and the walk starts again at the first block.
    class Scope
    {
    public:
        explicit Scope(SnapshotChecksumCache* cache);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SnapshotChecksumCache* m_previous;
        SnapshotChecksumCache* m_cache;
    };

    // The cache of this thread's running walk, null outside one.
    static SnapshotChecksumCache* GetCurrent();

    // The checksum of the next block of the walk, whose bytes [keptOffset, keptEnd) are read as
    // zero (keptEnd <= keptOffset: none).
    uint32_t Checksum(const void* block, uint32_t length, uint32_t keptOffset = 0, uint32_t keptEnd = 0);

    // Forgets every copy: the next walk hashes each block.
    void Reset();

    // Blocks hashed and blocks whose checksum was taken from the copy, since the last Reset.
    uint64_t GetHashed() const { return m_hashed; }
    uint64_t GetReused() const { return m_reused; }

private:
    struct Entry
    {
        uint32_t offset;
        uint32_t length;
        uint32_t checksum;
        uint32_t keptOffset;
        uint32_t keptEnd;
    };

    // Back to the first block; copies past where the last walk ended are let go.
    void BeginWalk();
    void EndWalk();
    bool Matches(const Entry& entry, const uint8_t* bytes, uint32_t length, uint32_t keptOffset,
                 uint32_t keptEnd) const;

    std::vector<Entry> m_entries;
    std::vector<uint8_t> m_bytes; // the copies end to end, in walk order
    uint32_t m_position = 0;
    uint64_t m_hashed = 0;
    uint64_t m_reused = 0;
};
