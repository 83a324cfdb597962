// The shape records of XCullSortAction and the chunks they come from. A record is what a bin
// holds for a filed shape: its sort key and depth, the matrix and light scope it was filed
// with and, below a detail switch, the depth range it is drawn in. Chunks are kept across
// frames and rewound at every frame start, so filing allocates nothing once warm.
#pragma once

#include <cstdint>

class XNode;

struct XCullSortRecord
{
    static constexpr uint32_t kMatrixMask = 0x0000FFFFu;
    static constexpr uint32_t kScopeShift = 16;
    static constexpr uint32_t kScopeMask = 0x7FFFu;
    static constexpr uint32_t kRanged = 0x80000000u;

    uint32_t key;
    XNode* node; // not counted: the scene holds it for the frame
    float depth;
    uint32_t packed; // bits 0-15 matrix index, 16-30 light-scope index, 31 ranged
    float rangeMinimum;
    float rangeMaximum;

    uint32_t GetMatrixIndex() const { return packed & kMatrixMask; }
    uint32_t GetScopeIndex() const { return (packed >> kScopeShift) & kScopeMask; }
    bool IsRanged() const { return (packed & kRanged) != 0; }
};

class XCullSortRecordChunks
{
public:
    // Record places per chunk; the last place of each is never handed out.
    static constexpr uint32_t kChunkCapacity = 256;

    XCullSortRecordChunks() = default;
    ~XCullSortRecordChunks();
    XCullSortRecordChunks(const XCullSortRecordChunks&) = delete;
    XCullSortRecordChunks& operator=(const XCullSortRecordChunks&) = delete;

    // A record from the first chunk with room for more than one, or from a new chunk put at the
    // head of the list; null when memory runs out. Its contents are those it was last left with.
    XCullSortRecord* Take();
    // Every chunk handed out again from its first place.
    void Rewind();
    uint32_t GetChunkCount() const { return m_chunkCount; }
    // Puts a new empty chunk at the head; false when memory runs out.
    bool AddChunk();

private:
    struct Chunk
    {
        Chunk* next;
        XCullSortRecord* begin;
        XCullSortRecord* end;
        XCullSortRecord* cursor;
    };

    Chunk* m_pHead = nullptr;
    // Chunks fill in list order from the head and none empties before a rewind, so the first
    // with room is never before this one.
    Chunk* m_pFirstWithRoom = nullptr;
    uint32_t m_chunkCount = 0;
};
