/*
 * Saves the game's state into one flat buffer and loads it back, with requests parked in a small
 * static queue until ProcessRequests runs them. The buffer holds two flag bytes, then, if the task
 * flag is set, the 24-byte random state and the task tree, and last a stream part with world,
 * input and GUI state. Save measures the parts before it allocates, then writes them; Restore
 * checks the buffer against the present tree, keeps the live stream state aside and then loads.
 * The flags inside the buffer, not m_flags, decide how it is read.
 */
#include "Skurls/Snapshot/GameSnapshot.h"

#include <cstring>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XFakeStream.h"
#include "XBase/XStaticStream.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPool.h"

namespace
{
// A null snapshot marks an empty slot, and flags 0 marks a restore. The pointer does not own the
// snapshot, which is why ~GameSnapshot has to take itself out of the queue.
struct Request
{
    uint16_t flags;
    GameSnapshot* snapshot;
};
Request s_queue[GameSnapshot::kQueueSlots] = {};
XTThreadPoolLocal* s_pHashPool = nullptr;

// With records starting at bit 5, eleven of them end at bit 15 (0x0020 << 10 is 0x8000), so a
// twelfth would not fit the 16-bit flags.
constexpr uint32_t kGuiRecords = 11;

// Takes the first empty slot without looking for the same snapshot in the others, so one snapshot
// can wait twice, say for a save and then a restore. Callers rule out null first: a null stored
// here would leave the slot empty although S_OK is returned.
HRESULT Enqueue(GameSnapshot* snapshot, uint16_t flags)
{
    for (Request& slot : s_queue)
    {
        if (slot.snapshot == nullptr)
        {
            slot = {flags, snapshot};
            return S_OK;
        }
    }
    GameLogError("snapshot: the request queue holds %u requests already; the %s is refused",
                 GameSnapshot::kQueueSlots, flags != 0 ? "save" : "restore");
    return E_OUTOFMEMORY;
}

// The counting stream, made by class id as every program makes it (or from the class when no
// registration ran).
HuxPtr<IXStream> MakeCounter()
{
    HuxPtr<IXStream> stream;
    if (IXUnknown* object = HuxCreateInstance(&CLSID_XFakeStream))
    {
        HuxPtr<IXUnknown> hold(object);
        hold.QueryInterface(IID_IXStream, stream);
    }
    // The stream is still empty both when no object was made and when the object does not offer
    // IXStream; the direct creation covers either case.
    if (!stream)
        stream = XFakeStream::Create();
    return stream;
}

// One half of the buffer hash: every whole little-endian 64-bit word times 961748941, summed
// modulo 2^64 (so the sum of the words times the factor), folded to 32 bits; then every tail
// byte times 899809363; complemented.
uint32_t HashHalf(const uint8_t* bytes, uint32_t n)
{
    uint64_t words = 0;
    // For n = 19, whole is 2: the words at offsets 0 and 8 are summed, and bytes 16 to 18 go
    // through the tail loop. Loading the words as little-endian keeps the value equal across
    // machines of different byte order.
    const uint32_t whole = n / 8;
    for (uint32_t i = 0; i < whole; ++i)
        words += HuxLoadLE64(bytes + 8 * i);
    const uint64_t sum = words * 0x39531FCDull;
    uint32_t v = static_cast<uint32_t>(sum) + static_cast<uint32_t>(sum >> 32);
    for (uint32_t i = whole * 8; i < n; ++i)
        v += static_cast<uint32_t>(bytes[i]) * 0x35A20053u;
    return ~v;
}

// Wraps HashHalf as a pool job; the result is that weighted sum, not a polynomial CRC. It keeps a
// pointer, not a copy, so the bytes must outlive Run, and GetResult means something only once Run
// has finished.
class CRCComputeTask final : public XTTask
{
public:
    CRCComputeTask(const uint8_t* bytes, uint32_t n) : m_pBytes(bytes), m_count(n) {}
    int Run() override
    {
        m_result = HashHalf(m_pBytes, m_count);
        return 1;
    }
    uint32_t GetResult() const { return m_result; }

private:
    const uint8_t* m_pBytes;
    uint32_t m_count;
    uint32_t m_result = 0;
};
} // namespace

// ---- construction -------------------------------------------------------------------------

GameSnapshot::GameSnapshot(uint32_t frameCount, uint32_t size, uint32_t hash, const void* bytes,
                           float gameTime)
    : m_frameCount(frameCount), m_gameTime(gameTime), m_flags(kSnapshot_ReplayFileCheck), m_hash(hash)
{
    // The layout and size flag keep their defaults, so CheckBuffer later judges these bytes by
    // length alone, with size flag 0. Null bytes or size 0 leave the buffer empty, which
    // CheckBuffer refuses.
    if (bytes != nullptr && size != 0)
    {
        const uint8_t* first = static_cast<const uint8_t*>(bytes);
        m_buffer.assign(first, first + size);
    }
}

GameSnapshot::~GameSnapshot()
{
    uint32_t kept = 0;
    // Slides the surviving slots down over the removed ones: A, B, A, C becomes B, C when A is
    // destroyed, and the freed tail is cleared. For a snapshot that was never queued, such as the
    // local one in Restore, each slot is copied onto itself, so the queue is unchanged even while
    // ProcessRequests is walking it.
    for (uint32_t i = 0; i < kQueueSlots; ++i)
    {
        if (s_queue[i].snapshot != this)
            s_queue[kept++] = s_queue[i];
    }
    for (; kept < kQueueSlots; ++kept)
        s_queue[kept] = {0, nullptr};
}

// ---- the queue ----------------------------------------------------------------------------

HRESULT GameSnapshot::RequestSave(GameSnapshot* snapshot, uint16_t flags)
{
    // A slot with flags 0 is a restore: a save must ask for something.
    if (snapshot == nullptr || flags == 0)
        return E_INVALIDARG;
    return Enqueue(snapshot, flags);
}

HRESULT GameSnapshot::RequestRestore(GameSnapshot* snapshot)
{
    if (snapshot == nullptr)
        return E_INVALIDARG;
    // Whether the snapshot can be restored is not checked here; that happens when the request
    // runs, and the outcome is then read through GetLastResult.
    return Enqueue(snapshot, 0);
}

bool GameSnapshot::IsPending(const GameSnapshot* snapshot)
{
    for (const Request& slot : s_queue)
    {
        // The null test keeps a null argument from matching an empty slot.
        if (slot.snapshot != nullptr && slot.snapshot == snapshot)
            return true;
    }
    return false;
}

uint32_t GameSnapshot::GetQueuedCount()
{
    uint32_t count = 0;
    for (const Request& slot : s_queue)
        count += slot.snapshot != nullptr ? 1 : 0;
    return count;
}

void GameSnapshot::ProcessRequests()
{
    // Results of Save and Restore are not looked at here, so a failed request does not stop the
    // ones behind it; each snapshot keeps its own result.
    for (Request& slot : s_queue)
    {
        GameSnapshot* snapshot = slot.snapshot;
        if (snapshot == nullptr)
            continue;
        if (slot.flags != 0)
        {
            const uint16_t flags = slot.flags;
            slot.flags &= static_cast<uint16_t>(~kSnapshot_SizeFlag);
            snapshot->Save(flags);
        }
        else
        {
            snapshot->Restore();
        }
        // Cleared only after the call returns, so IsPending stays true, and GetQueuedCount still
        // counts the request, while it runs.
        slot = {0, nullptr};
    }
}

// ---- buffer access ------------------------------------------------------------------------

uint8_t* GameSnapshot::GetRandomState(GameSnapshot* snapshot)
{
    // The random state occupies bytes 2 to 25, so at least 26 bytes are needed. The flags are not
    // consulted: in a buffer saved without the task flag, these bytes belong to the stream part.
    if (snapshot == nullptr || snapshot->m_buffer.size() < kSnapshotTaskOffset)
        return nullptr;
    return snapshot->m_buffer.data() + kSnapshotRandomOffset;
}

void GameSnapshot::Resize(GameSnapshot* snapshot, uint32_t size)
{
    if (snapshot == nullptr)
        return;
    // Swapping with an empty vector gives the memory back, whereas resize(0) would keep the
    // capacity. The other branch keeps the old bytes that still fit and fills any growth with
    // zeros.
    if (size == 0)
        std::vector<uint8_t>().swap(snapshot->m_buffer);
    else
        snapshot->m_buffer.resize(size);
    // New content from a peer: its own checks decide whether it can be read.
    snapshot->m_unusable = false;
    snapshot->m_sizeFlag = 0;
    snapshot->m_hasLayout = false;
}

// Writes streamOffset only from the point where the flags are known, so callers may use it only on
// success. Success with the task flag set also proves that TaskMan exists, which Compare and
// Restore rely on.
HRESULT GameSnapshot::CheckBuffer(uint32_t* streamOffset) const
{
    const uint32_t size = GetSize();
    if (size < kSnapshotRandomOffset)
        return E_INVALIDARG;
    const uint16_t flags = HuxLoadLE16(m_buffer.data());
    *streamOffset = kSnapshotRandomOffset;
    if ((flags & kSnapshot_Tasks) == 0)
        return S_OK;
    TaskMan* tasks = TaskMan::GetInstance();
    if (tasks == nullptr)
        return E_FAIL;
    // Added in 64 bits so that a large tree cannot wrap the sum. With a tree of 1000 bytes, the
    // stream part starts at 1026: a buffer of 1025 bytes is refused, and one of 1026 passes with
    // an empty stream part.
    const uint64_t expected = uint64_t{kSnapshotTaskOffset} + tasks->GetSnapshotSize(m_sizeFlag);
    if (size < expected)
        return E_INVALIDARG;
    // A snapshot saved here knows the tree it holds: a tree edited since then would read the
    // stream part from the wrong place and the tasks' bytes into the wrong tasks.
    if (m_hasLayout &&
        (m_streamOffset != expected || tasks->GetSnapshotLayout(m_sizeFlag) != m_layout))
        return E_INVALIDARG;
    *streamOffset = static_cast<uint32_t>(expected);
    return S_OK;
}

uint32_t GameSnapshot::Compare(const GameSnapshot* a, const GameSnapshot* b, uint32_t flags)
{
    if (a == nullptr || b == nullptr)
        return kSnapshotCompare_Refused;
    uint32_t offsetA = 0;
    uint32_t offsetB = 0;
    if (!a->IsUsable() || !b->IsUsable() || FAILED(a->CheckBuffer(&offsetA)) ||
        FAILED(b->CheckBuffer(&offsetB)))
    {
        GameLogError(
            "snapshot compare: a snapshot that is unusable or too short for this tree is not compared");
        return kSnapshotCompare_Refused;
    }
    const uint16_t flagsA = HuxLoadLE16(a->GetBuffer());
    const uint16_t flagsB = HuxLoadLE16(b->GetBuffer());
    // Zero here means there was no task data to compare, which a caller cannot tell from two equal
    // task parts.
    if ((flagsA & kSnapshot_Tasks) == 0 || (flagsB & kSnapshot_Tasks) == 0)
        return 0;
    return TaskMan::GetInstance()->CompareSnapshot(a->GetBuffer() + kSnapshotTaskOffset,
                                                   b->GetBuffer() + kSnapshotTaskOffset, flags);
}

// ---- the hash -----------------------------------------------------------------------------

void GameSnapshot::SetHashPool(XTThreadPoolLocal* pool)
{
    s_pHashPool = pool;
}

uint32_t GameSnapshot::Hash(const void* bytes, uint32_t size)
{
    // Every peer splits at size / 2: the value depends on where the halves meet.
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    // An odd size gives the extra byte to the second half: 21 bytes split into 10 and 11. The tail
    // loop in HashHalf then runs in both halves.
    const uint32_t half = size / 2;
    CRCComputeTask first(data, half);
    CRCComputeTask second(data + half, size - half);
    XTThreadPoolLocal* pool = s_pHashPool != nullptr ? s_pHashPool : XTThreadPool::GetInstance();
    pool->Wait();
    // A job the pool would not take is hashed here; one it took is kicked and waited for
    // before this frame's jobs go out of scope, never left queued behind.
    const bool firstQueued = SUCCEEDED(pool->AddTask(&first));
    // If the first job is refused, the second is not offered, and both run on this thread. The
    // value is the same whichever thread hashes a half.
    const bool secondQueued = firstQueued && SUCCEEDED(pool->AddTask(&second));
    if (firstQueued)
    {
        pool->Kick();
        // Run here between Kick and Wait, so this thread hashes the second half while the pool has
        // the first.
        if (!secondQueued)
            second.Run();
        pool->Wait();
    }
    else
    {
        first.Run();
        second.Run();
    }
    // The sum wraps at 32 bits. For size 0 both halves are 0xFFFFFFFF, their sum is 0xFFFFFFFE,
    // and the result is 1.
    return ~(first.GetResult() + second.GetResult());
}

// ---- save and restore ---------------------------------------------------------------------

HRESULT GameSnapshot::WriteStreamPart(StreamWriter* writer, uint16_t flags, bool* worldFailed)
{
    // Save calls this twice, first to count and then to write, so both passes must produce the
    // same number of bytes. The order of world, input and GUI records is the format itself:
    // ReadStreamPart has to match it step for step. A world failure returns S_OK with worldFailed
    // set, so callers must test both.
    const bool network = MatchSpec::IsNetworkGame();
    if (!network && (flags & kSnapshot_World) != 0)
    {
        WS_System* world = WS_System::GetInstance();
        if (world != nullptr && !world->WriteState(writer))
        {
            *worldFailed = true;
            return S_OK;
        }
    }
    HRESULT hr = LogicalGuiInput::SaveSnapshot(writer);
    if (FAILED(hr))
        return hr;
    m_inputText = LogicalGuiInput::ToString();
    // A network game stores neither world nor GUI records, even when the flags ask for them.
    if (network)
        return S_OK;
    for (uint32_t k = 0; k < kGuiRecords; ++k)
    {
        if ((flags & (kSnapshot_GuiRecord0 << k)) == 0)
            continue;
        hr = Gui::SaveUserState(k, writer);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Mirrors WriteStreamPart. The stream carries no markers between its parts, so reading needs the
// same flags, and the same answer from IsNetworkGame, as the write had. It changes live state as
// it goes, and a failure part way leaves the earlier parts already replaced.
HRESULT GameSnapshot::ReadStreamPart(StreamReader* reader, uint16_t flags, bool* worldFailed)
{
    const bool network = MatchSpec::IsNetworkGame();
    if (!network && (flags & kSnapshot_World) != 0)
    {
        WS_System* world = WS_System::GetInstance();
        if (world != nullptr && !world->ReadState(reader))
        {
            *worldFailed = true;
            return S_OK;
        }
    }
    HRESULT hr = LogicalGuiInput::LoadSnapshot(reader);
    if (FAILED(hr))
        return hr;
    if (network)
        return S_OK;
    for (uint32_t k = 0; k < kGuiRecords; ++k)
    {
        if ((flags & (kSnapshot_GuiRecord0 << k)) == 0)
            continue;
        hr = Gui::LoadUserState(k, reader);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT GameSnapshot::Save(uint16_t requestFlags)
{
    // Unusable until the save completes: a save that stops half way leaves nothing to restore.
    m_unusable = true;
    m_lastResult = E_FAIL;
    // The size flag is split off and kept in m_sizeFlag instead of the buffer, so that CheckBuffer
    // can later ask the tree for its size in the same way.
    const uint8_t sizeFlag = (requestFlags & kSnapshot_SizeFlag) != 0 ? 1 : 0;
    const uint16_t flags = static_cast<uint16_t>(requestFlags & ~kSnapshot_SizeFlag);
    TaskMan* tasks = TaskMan::GetInstance();
    if ((flags & kSnapshot_Tasks) != 0 && tasks == nullptr)
    {
        GameLogError("snapshot: no task tree to save");
        return m_lastResult;
    }

    uint32_t streamOffset = kSnapshotRandomOffset;
    if ((flags & kSnapshot_Tasks) != 0)
        streamOffset = kSnapshotTaskOffset + tasks->MeasureSnapshotSize(sizeFlag);

    // The counting pass sizes the stream part.
    HuxPtr<IXStream> counter = MakeCounter();
    if (!counter)
        return m_lastResult = E_OUTOFMEMORY;
    StreamWriter counting;
    bool worldFailed = false;
    HRESULT hr = counting.Attach(counter, 0);
    if (SUCCEEDED(hr))
        hr = WriteStreamPart(&counting, flags, &worldFailed);
    counting.Detach();
    if (FAILED(hr) || worldFailed)
    {
        GameLogError(
            worldFailed ? "snapshot: the world's state could not be written; the snapshot is unusable"
                        : "snapshot: the stream part could not be written (0x%08X); the snapshot is unusable",
            static_cast<unsigned>(hr));
        return m_lastResult = FAILED(hr) ? hr : E_FAIL;
    }
    XStreamStat stat = {};
    counter->Stat(&stat);
    // With a tree of 1000 bytes and 200 counted stream bytes, streamOffset is 1026 and total is
    // 1226. Sizes and offsets are 32-bit throughout, so a larger total is refused before anything
    // is allocated.
    const uint64_t total = uint64_t{streamOffset} + stat.size;
    if (total > 0xFFFFFFFFu)
        return m_lastResult = E_OUTOFMEMORY;

    // Zero filling gives any byte that no writer touches a fixed value, so it cannot vary the hash
    // or a compare.
    m_buffer.assign(static_cast<size_t>(total), 0);
    HuxStoreLE16(m_buffer.data(), flags);
    m_hasLayout = false;
    if ((flags & kSnapshot_Tasks) != 0)
    {
        std::memcpy(m_buffer.data() + kSnapshotRandomOffset, LogicalRandom::GetState(), kSnapshotRandomSize);
        hr = tasks->SaveSnapshot(m_buffer.data() + kSnapshotTaskOffset, streamOffset - kSnapshotTaskOffset, sizeFlag,
                                 nullptr, &m_layout);
        if (FAILED(hr))
        {
            GameLogError("snapshot: the task tree did not fit the buffer sized for it; the snapshot is unusable");
            return m_lastResult = hr;
        }
        // Set only after SaveSnapshot has succeeded, so CheckBuffer does not test against a layout
        // that was never filled in.
        m_hasLayout = true;
    }

    // Covers exactly the bytes the first pass counted, from the end of the task part to the end of
    // the buffer.
    HuxPtr<XStaticStream> target =
        XStaticStream::Create(m_buffer.data() + streamOffset, static_cast<uint32_t>(total) - streamOffset);
    if (!target)
        return m_lastResult = E_OUTOFMEMORY;
    StreamWriter writing;
    hr = writing.Attach(target, 0);
    if (SUCCEEDED(hr))
        hr = WriteStreamPart(&writing, flags, &worldFailed);
    writing.Detach();
    if (FAILED(hr) || worldFailed)
    {
        GameLogError(
            "snapshot: the stream part could not be written again (0x%08X); the snapshot is unusable",
            static_cast<unsigned>(hr));
        return m_lastResult = FAILED(hr) ? hr : E_FAIL;
    }

    m_streamOffset = streamOffset;
    m_sizeFlag = sizeFlag;
    // Hashed last, once flags, tasks and stream part are all in place, because the hash covers the
    // whole buffer. Without the hash flag it is 0.
    m_hash = (flags & kSnapshot_Hash) != 0 ? Hash(m_buffer.data(), GetSize()) : 0;
    m_flags = flags;
    m_gameTime = tasks != nullptr ? tasks->GetGameTime() : 0.0f;
    m_frameCount = tasks != nullptr ? tasks->GetFrameCount() : 0;
    m_unusable = false;
    return m_lastResult = S_OK;
}

HRESULT GameSnapshot::ReadStreamFrom(uint32_t streamOffset, uint16_t flags, bool* worldFailed)
{
    // The stream lies directly over m_buffer, so the buffer must not be resized while it is being
    // read.
    HuxPtr<XStaticStream> source =
        XStaticStream::Create(m_buffer.data() + streamOffset, GetSize() - streamOffset);
    if (!source)
        return E_OUTOFMEMORY;
    StreamReader reader;
    HRESULT hr = reader.Attach(source);
    if (SUCCEEDED(hr))
        hr = ReadStreamPart(&reader, flags, worldFailed);
    reader.Detach();
    return hr;
}

HRESULT GameSnapshot::Restore()
{
    if (m_unusable)
    {
        GameLogError("snapshot: an unusable snapshot (its save did not complete) is not restored");
        return m_lastResult = E_FAIL;
    }
    uint32_t streamOffset = 0;
    HRESULT hr = CheckBuffer(&streamOffset);
    if (FAILED(hr))
    {
        GameLogError("snapshot: a buffer of %u bytes does not fit this tree; it is not restored", GetSize());
        return m_lastResult = hr;
    }
    const uint16_t flags = HuxLoadLE16(m_buffer.data());

    // The stream part's readers change the game as they read, and the tree may still refuse
    // the task part after them: what they replace is kept first, so that a restore that fails
    // at any point puts it back and leaves the game as it was.
    GameSnapshot kept;
    // Dropping the task and hash bits turns 0x001D into 0x0018 and 0x0005 into 0. Save accepts 0,
    // unlike RequestSave, and still writes the input state, which no flag controls. Without the
    // task bit the kept stream part starts at offset 2, where PutBack reads it.
    hr = kept.Save(static_cast<uint16_t>(flags & ~(kSnapshot_Tasks | kSnapshot_Hash)));
    if (FAILED(hr))
    {
        GameLogError(
            "snapshot: the state a restore would replace could not be kept (0x%08X); nothing is restored",
            static_cast<unsigned>(hr));
        return m_lastResult = hr;
    }
    bool worldFailed = false;
    hr = ReadStreamFrom(streamOffset, flags, &worldFailed);
    if (FAILED(hr) || worldFailed)
    {
        GameLogError(
            worldFailed
                ? "snapshot: the world's state could not be read; the game state is not restored"
                : "snapshot: the stream part could not be read (0x%08X); the game state is not restored",
            static_cast<unsigned>(hr));
        kept.PutBack();
        return m_lastResult = FAILED(hr) ? hr : E_FAIL;
    }
    if ((flags & kSnapshot_Tasks) != 0)
    {
        // Held by value, so the SetState below cannot alter it. The saved state is copied out with
        // memcpy because offset 2 in the buffer need not be aligned for the struct.
        const LogicalRandomState before = *LogicalRandom::GetState();
        LogicalRandomState random;
        std::memcpy(&random, m_buffer.data() + kSnapshotRandomOffset, kSnapshotRandomSize);
        LogicalRandom::SetState(random);
        // A refused task part changes no task.
        hr = TaskMan::GetInstance()->LoadSnapshot(m_buffer.data() + kSnapshotTaskOffset,
                                                  streamOffset - kSnapshotTaskOffset, m_sizeFlag,
                                                  m_hasLayout ? &m_layout : nullptr);
        if (FAILED(hr))
        {
            // By now both the random state and the stream part have been replaced, so both have to
            // go back.
            LogicalRandom::SetState(before);
            kept.PutBack();
        }
    }
    return m_lastResult = hr;
}

void GameSnapshot::PutBack()
{
    bool worldFailed = false;
    // The flags come from this snapshot's own buffer, so exactly the parts it saved are read.
    // m_lastResult stays untouched, and Restore reports the error that led here.
    const HRESULT hr = ReadStreamFrom(kSnapshotRandomOffset, HuxLoadLE16(m_buffer.data()), &worldFailed);
    if (FAILED(hr) || worldFailed)
        GameLogError("snapshot: the state a failed restore replaced could not be put back (0x%08X)",
                     static_cast<unsigned>(hr));
}
