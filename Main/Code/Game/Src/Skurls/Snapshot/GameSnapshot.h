// GameSnapshot: one saved state of the whole game: the logical random generator, the task
// tree and the streamed parts (the world's runtime state, the logical input graph and the GUI
// framework's state records). Saves and restores are queued and run by TaskMan at the end of
// the logic step, after every task has been updated; a requester polls IsPending. The round
// logic, the online synchronisation, the instant replays and replay-file checks own theirs.
// Buffers that come from peers or files are checked against this tree before they are read.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class XTThreadPoolLocal;

// Request flags.
constexpr uint16_t kSnapshot_Tasks = 0x0001;      // the random state and the task tree
constexpr uint16_t kSnapshot_SizeFlag = 0x0002;   // handed to the tasks' size query; never stored
constexpr uint16_t kSnapshot_Hash = 0x0004;       // hash the buffer after saving
constexpr uint16_t kSnapshot_Carried = 0x0008;    // carried, not interpreted
constexpr uint16_t kSnapshot_World = 0x0010;      // the world's runtime state (not online)
constexpr uint16_t kSnapshot_GuiRecord0 = 0x0020; // GUI record k is bit k + 5 (not online)
// The flag sets in use.
constexpr uint16_t kSnapshot_RoundOpen = 0x001D;
constexpr uint16_t kSnapshot_OnlineSync = 0xF80D;
constexpr uint16_t kSnapshot_ReplayLive = 0xF81D;
constexpr uint16_t kSnapshot_ReplayFileCheck = 0x0005;

// Where the random state and the task part lie in the buffer.
constexpr uint32_t kSnapshotRandomOffset = 2;
constexpr uint32_t kSnapshotRandomSize = 24;
constexpr uint32_t kSnapshotTaskOffset = 26;
// What Compare answers for a snapshot it refuses to read (unusable or damaged).
constexpr uint32_t kSnapshotCompare_Refused = 0xFFFFFFFFu;

class GameSnapshot
{
public:
    static constexpr uint32_t kQueueSlots = 8;

    // Every field zero.
    GameSnapshot() = default;
    // A copy of size bytes with flags 5 and the given frame, time and hash, for Compare.
    GameSnapshot(uint32_t frameCount, uint32_t size, uint32_t hash, const void* bytes, float gameTime);
    // Leaves the request queue, the later requests moving forward in their order.
    ~GameSnapshot();
    GameSnapshot(const GameSnapshot&) = delete;
    GameSnapshot& operator=(const GameSnapshot&) = delete;

    // Queue a save with the request flags, or a restore, for the end of the logic step.
    // E_OUTOFMEMORY, with an error logged and nothing queued, when all 8 slots are taken.
    static HRESULT RequestSave(GameSnapshot* snapshot, uint16_t flags);
    static HRESULT RequestRestore(GameSnapshot* snapshot);
    static bool IsPending(const GameSnapshot* snapshot);
    // Slot 0 to 7 in order: a save or a restore each; the result lands in the snapshot.
    static void ProcessRequests();
    // Requests waiting.
    static uint32_t GetQueuedCount();

    // The random state's 24 bytes at buffer offset 2.
    static uint8_t* GetRandomState(GameSnapshot* snapshot);
    // The buffer becomes size bytes (0 frees it); the content is the caller's to fill.
    static void Resize(GameSnapshot* snapshot, uint32_t size);
    // The differing bytes of the two task parts; 0 unless both hold the task tree;
    // kSnapshotCompare_Refused when either is unusable or too short for this tree.
    static uint32_t Compare(const GameSnapshot* a, const GameSnapshot* b, uint32_t flags);
    // Two halves hashed in parallel on the general job pool (see the file).
    static uint32_t Hash(const void* bytes, uint32_t size);
    // The pool Hash runs its jobs on; null: the general pool.
    static void SetHashPool(XTThreadPoolLocal* pool);

    // Runs a save or restore now (what ProcessRequests does for one slot). A restore is whole
    // or nothing: one that fails leaves the game as it was.
    HRESULT Save(uint16_t flags);
    HRESULT Restore();

    uint32_t GetFrameCount() const { return m_frameCount; }
    void SetFrameCount(uint32_t frame) { m_frameCount = frame; }
    float GetGameTime() const { return m_gameTime; }
    uint16_t GetFlags() const { return m_flags; }
    uint32_t GetSize() const { return static_cast<uint32_t>(m_buffer.size()); }
    const uint8_t* GetBuffer() const { return m_buffer.data(); }
    uint8_t* GetBuffer() { return m_buffer.data(); }
    uint32_t GetStreamOffset() const { return m_streamOffset; }
    uint32_t GetHash() const { return m_hash; }
    const XString& GetInputText() const { return m_inputText; }
    // False after a save that did not complete: such a snapshot is never restored or compared.
    bool IsUsable() const { return !m_unusable; }
    // A completed save (or a buffer filled from a peer) to restore: usable and not empty.
    bool HoldsState() const { return !m_unusable && !m_buffer.empty(); }
    // The result of the last save or restore that ran.
    HRESULT GetLastResult() const { return m_lastResult; }

private:
    // Checks a buffer against this tree: its flags, its length and where its stream part starts.
    HRESULT CheckBuffer(uint32_t* streamOffset) const;
    HRESULT WriteStreamPart(class StreamWriter* writer, uint16_t flags, bool* worldFailed);
    HRESULT ReadStreamPart(class StreamReader* reader, uint16_t flags, bool* worldFailed);
    // ReadStreamPart over the buffer from streamOffset to its end.
    HRESULT ReadStreamFrom(uint32_t streamOffset, uint16_t flags, bool* worldFailed);
    // Reads back the stream part of a snapshot saved without the task tree, which a failed
    // restore took before it changed anything; a failure is logged.
    void PutBack();

    uint32_t m_frameCount = 0;
    float m_gameTime = 0.0f;
    uint16_t m_flags = 0;
    std::vector<uint8_t> m_buffer;
    uint32_t m_streamOffset = 0;
    uint32_t m_hash = 0;
    XString m_inputText;
    // The size flag the task part was measured with (never stored in the buffer).
    uint8_t m_sizeFlag = 0;
    // The layout of the tree a save here met (TaskMan::SaveSnapshot); a buffer from a peer has
    // none and is checked by its length alone.
    uint64_t m_layout = 0;
    bool m_hasLayout = false;
    bool m_unusable = false;
    HRESULT m_lastResult = S_OK;
};
