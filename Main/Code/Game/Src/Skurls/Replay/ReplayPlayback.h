// The playback cursors of a replay file: each walks the chunks (or, for input, the records) of
// one type in step with the logic frames and applies each record when its frame comes. A
// record whose frame has passed is never applied and holds the cursor where it is.
#pragma once

#include <cstdint>

#include "Skurls/Replay/ReplayFile.h"

class GameSnapshot;

class PlaybackChunk
{
public:
    // Positioned on the first chunk of type.
    PlaybackChunk(const ReplayFile* file, uint32_t type);
    virtual ~PlaybackChunk() = default;

    virtual void Next();
    // At index 0 the cursor becomes empty.
    virtual void Prev();
    // The n-th chunk of the cursor's type.
    virtual const uint8_t* Find(uint32_t n, uint32_t* outSize);
    // Applies every current record of exactly frame, moving past each.
    virtual void Advance(uint32_t frame);
    // The current record's logic frame.
    virtual uint32_t GetFrame() = 0;
    virtual void Apply() = 0;
    virtual void Rewind();

    // Whether there is a current record.
    virtual bool HasRecord() const { return m_pData != nullptr; }
    uint32_t GetType() const { return m_type; }
    uint32_t GetIndex() const { return m_index; }

protected:
    // The current chunk's u32 at offset (its size is checked on load; 0 past its end).
    uint32_t Read32(uint32_t offset) const;

    const ReplayFile* m_pFile;
    uint32_t m_type;
    const uint8_t* m_pData = nullptr;
    uint32_t m_size = 0;
    uint32_t m_index = 0;
};

class PlaybackInput : public PlaybackChunk
{
public:
    explicit PlaybackInput(const ReplayFile* file);
    // Through the records of a chunk, and on to the next or previous input chunk at its ends.
    void Next() override;
    void Prev() override;
    void Rewind() override;
    bool HasRecord() const override;
    // The record's stamp AND 0xFFFFFF.
    uint32_t GetFrame() override;
    // The replay input source's value (stamp >> 24) becomes the record's value.
    void Apply() override;

    uint32_t GetStamp() const;
    float GetValue() const;

private:
    uint32_t RecordCount() const;
    // From the current chunk on, the first that holds a record (null at the end).
    void SkipEmptyForward();

    uint32_t m_record = 0;
};

class PlaybackRandomState : public PlaybackChunk
{
public:
    explicit PlaybackRandomState(const ReplayFile* file) : PlaybackChunk(file, ReplayFile::kChunk_RandomState)
    {
    }
    uint32_t GetFrame() override { return Read32(0); }
    // Looks the state up; changes nothing.
    void Apply() override {}
};

class PlaybackSnapshot : public PlaybackChunk
{
public:
    // Compares recorded snapshots with live, the state saved at their frames.
    PlaybackSnapshot(const ReplayFile* file, GameSnapshot* live);
    // Snapshot chunks of both types together; the type becomes the chunk's (10 when none).
    const uint8_t* Find(uint32_t n, uint32_t* outSize) override;
    void Next() override;
    void Prev() override;
    void Rewind() override;
    // The base's walk; then, when the current chunk is one frame ahead, a save of the live
    // state is queued for the end of this frame.
    void Advance(uint32_t frame) override;
    uint32_t GetFrame() override { return Read32(0); }
    // Compares the recorded snapshot with the live one (not for skipped chunks, nor while the
    // live save waits). The differing bytes are kept.
    void Apply() override;

    uint32_t GetLastDifference() const { return m_lastDifference; }

private:
    void Select(uint32_t n);

    GameSnapshot* m_pLive;
    uint32_t m_lastDifference = 0;
};

class PlaybackQuit : public PlaybackChunk
{
public:
    explicit PlaybackQuit(const ReplayFile* file) : PlaybackChunk(file, ReplayFile::kChunk_Quit) {}
    uint32_t GetFrame() override { return Read32(0); }
    // Halts the application and asks it to stop its run.
    void Apply() override;
};

class PlaybackSurrender : public PlaybackChunk
{
public:
    explicit PlaybackSurrender(const ReplayFile* file) : PlaybackChunk(file, ReplayFile::kChunk_Surrender) {}
    uint32_t GetFrame() override { return Read32(0); }
    // The recorded team gives up as it did from the menu, when the turn is the recorded one and
    // the team one of the match; a file naming another team or turn changes nothing.
    void Apply() override;
};

class PlaybackLeaveTurn : public PlaybackChunk
{
public:
    explicit PlaybackLeaveTurn(const ReplayFile* file) : PlaybackChunk(file, ReplayFile::kChunk_LeaveTurn) {}
    uint32_t GetFrame() override { return Read32(0); }
    // A turn number that differs from the current one sets the application's host value 100.
    void Apply() override;
};
