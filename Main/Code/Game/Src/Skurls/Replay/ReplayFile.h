// ReplayFile: the in-memory form of a replay file, which records a local match so that it can
// be played again: the match description and landscape rules, then, stamped with logic
// frames, every input change, the random state at turn starts, each turn end and the quit.
// It is a list of typed chunks written to and read from one file in one go; the playback
// cursors (ReplayPlayback.h) walk the chunks of one type in step with the logic frames.
// A file is outside input: every count and size in it is checked before it is used.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxTypes.h"

class IXStream;

class ReplayFile
{
public:
    // "QYVR" as a big-endian character constant, stored little-endian.
    static constexpr uint32_t kMagic = 0x51595652u;
    static constexpr uint16_t kVersion = 1;
    static constexpr uint16_t kSubVersion = 1;
    static constexpr uint32_t kHeaderSize = 24; // 16 bytes of header, the 8-byte count
    static constexpr uint32_t kTableEntrySize = 12;
    static constexpr uint32_t kChunkHeaderSize = 8;

    enum ChunkType : uint32_t
    {
        kChunk_MatchSpec = 0,       // the match description as datum text, no terminating zero
        kChunk_TestText = 1,        // a zero-terminated text
        kChunk_Input = 2,           // u32 count n, then n x {u32 stamp, f32 value}
        kChunk_LandscapeRules = 3,  // the landscape generator's rules, zero-terminated
        kChunk_Snapshot = 4,        // u32 frame, u32 byte count s, u32 hash, s bytes of a snapshot
        kChunk_SkippedSnapshot = 5, // the same layout, skipped over
        kChunk_RandomState = 6,     // u32 frame, the random generator's 24 bytes
        kChunk_Quit = 8,            // u32 frame
        kChunk_LeaveTurn = 9,       // u32 frame, u32 turn number
        kChunk_Surrender = 11,      // u32 frame, u32 team, u32 turn number
    };

    struct Chunk
    {
        uint32_t type;
        std::vector<uint8_t> data;
        uint32_t GetSize() const { return static_cast<uint32_t>(data.size()); }
    };

    struct InputRecord
    {
        uint32_t stamp; // (input index << 24) | (logic frame & 0xFFFFFF)
        float value;
    };

    static uint32_t MakeStamp(uint32_t index, uint32_t frame) { return (index << 24) | (frame & 0xFFFFFF); }

    // Appends a chunk that owns data.
    void AddChunk(uint32_t type, std::vector<uint8_t> data);
    // The n-th chunk (from 0) of type, and its size; null and 0 when there is none.
    const uint8_t* FindChunk(uint32_t type, uint32_t n, uint32_t* outSize) const;
    // The n-th chunk whose type is either of two; null when none.
    const Chunk* FindChunkOfTypes(uint32_t first, uint32_t second, uint32_t n) const;
    uint32_t GetChunkCount() const { return static_cast<uint32_t>(m_chunks.size()); }
    const Chunk& GetChunk(uint32_t index) const { return m_chunks[index]; }
    void Clear() { m_chunks.clear(); }

    // The chunks of the table, stamped with the current logic frame where they carry one.
    void AddMatchDescription(const char* text, uint32_t length);
    void AddTestText(const char* text);
    void AddLandscapeRules(const char* text);
    void AddInput(const InputRecord* records, uint32_t n);
    void AddRandomState();
    void AddQuit();
    void AddLeaveTurn(uint32_t turn);
    // A team given up from the menu in the turn of that number.
    void AddSurrender(uint32_t team, uint32_t turn);

    // Header, count, table and chunks to the path (a new file) or the stream; the first failing
    // write's status.
    HRESULT Save(const char* path) const;
    HRESULT Write(IXStream* stream) const;
    // Frees every chunk, then reads the path or the stream of length bytes. E_FAIL for a wrong
    // magic or version, a table or chunk that does not lie inside the file, a chunk header
    // that does not match its entry, or a chunk whose own counts do not fit it; the chunks read
    // before a failure stay.
    HRESULT Load(const char* path);
    HRESULT Read(IXStream* stream, uint32_t length);

    // Whether a chunk's own layout fits its size (the types this system reads; others pass).
    static bool IsWellFormed(uint32_t type, const uint8_t* data, uint32_t size);

private:
    std::vector<Chunk> m_chunks;
};
