// The destruction history in a snapshot: the sequence counter and the queue, oldest first, each
// item its kind and its record. Single values go through the stream's byte order; the blocks of
// coordinates, sizes and girder data are written as they lie in memory and never swapped, so a
// snapshot holds them in the writer's own order. A load rebuilds the queue on a cleared manager
// and the next updates redraw it on a cleared destruction surface.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace
{
constexpr int32_t kBlastVersion = 0;
constexpr int32_t kShapeVersion = 1;
constexpr int32_t kGirderVersion = 2;

// Values gathered and handed to the stream in blocks: a stream call per value costs far more
// than the copy. Single values are reversed here when the writer swaps. A reader takes blocks
// too; an item's fixed part (at most kItemBytes) is at hand at once.
constexpr uint32_t kItemBytes = 2048;
constexpr uint32_t kBlockBytes = 16384;

// n bytes as they lie, or in reverse order for a stream of the other byte order.
inline void Put(uint8_t* to, const void* from, uint32_t n, bool swap)
{
    if (!swap)
    {
        std::memcpy(to, from, n);
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(from);
    for (uint32_t i = 0; i < n; ++i)
        to[i] = bytes[n - 1 - i];
}

class Out
{
public:
    explicit Out(StreamWriter* writer) : m_writer(writer), m_swap(writer->IsSwapping()) {}
    template <class T> void Value(const T& value) { Add(&value, sizeof(T), m_swap); }
    void Raw(const void* bytes, uint32_t n) { Add(bytes, n, false); }
    // What was gathered, to the stream; false when it (or anything before) failed.
    bool Flush()
    {
        if (m_ok && m_size > 0)
            m_ok = SUCCEEDED(m_writer->Write(m_bytes, m_size));
        m_size = 0;
        return m_ok;
    }

private:
    void Add(const void* from, uint32_t n, bool swap)
    {
        if (m_size + n > kBlockBytes && !Flush())
            return;
        Put(m_bytes + m_size, from, n, swap);
        m_size += n;
    }

    StreamWriter* m_writer;
    bool m_swap;
    bool m_ok = true;
    uint32_t m_size = 0;
    uint8_t m_bytes[kBlockBytes];
};

} // namespace

// The history read from the stream in blocks, never past its end: each read goes only as far
// as the least the items still to come must take (every item is at least a kind and a blast).
// So the stream is left right after the history and a short stream fails like before.
class WS_DestructionStateIn
{
public:
    explicit WS_DestructionStateIn(StreamReader* reader) : m_reader(reader), m_swap(reader->IsSwapping()) {}
    // At least n bytes at hand (at most an item's), reading on up to `least`, what the history
    // is sure to hold from here; a short stream fails here and every value after.
    bool Need(uint32_t n, uint64_t least)
    {
        const uint32_t held = m_size - m_position;
        if (!m_ok || held >= n)
            return m_ok;
        if (n > kItemBytes)
            return m_ok = false;
        std::memmove(m_bytes, m_bytes + m_position, held);
        m_position = 0;
        const auto want = uint32_t(std::min<uint64_t>(std::max<uint64_t>(n, least), kBlockBytes));
        m_ok = SUCCEEDED(m_reader->Read(m_bytes + held, want - held));
        m_size = m_ok ? want : 0;
        return m_ok;
    }
    template <class T> void Value(T* value) { Take(value, sizeof(T), m_swap); }
    void Raw(void* bytes, uint32_t n) { Take(bytes, n, false); }
    bool Ok() const { return m_ok; }
    bool Swapping() const { return m_swap; }

private:
    void Take(void* to, uint32_t n, bool swap)
    {
        if (!m_ok || m_position + n > m_size)
        {
            m_ok = false;
            return;
        }
        Put(static_cast<uint8_t*>(to), m_bytes + m_position, n, swap);
        m_position += n;
    }

    StreamReader* m_reader;
    bool m_swap;
    bool m_ok = true;
    uint32_t m_position = 0;
    uint32_t m_size = 0;
    uint8_t m_bytes[kBlockBytes];
};

namespace
{
using In = WS_DestructionStateIn;

// The bytes each record's fixed part takes after its kind, and each occluder.
constexpr uint32_t kBlastBytes = 37;
constexpr uint32_t kShapeBytes = 41;
constexpr uint32_t kOccluderBytes = 24;
constexpr uint32_t kGirderBytes = 73;
// The least bytes an item takes: its kind and the smallest record.
constexpr uint32_t kLeastItemBytes = 4 + kBlastBytes;
static_assert(kBlastBytes <= kShapeBytes && kBlastBytes <= kGirderBytes);

template <class T> void WriteHeader(Out& out, int32_t version, const T& record)
{
    out.Value(version);
    out.Value(record.time);
    out.Value(record.id);
}

template <class T> void ReadHeader(In& in, T* record)
{
    int32_t version = 0;
    in.Value(&version);
    in.Value(&record->time);
    in.Value(&record->id);
}

// A rectangle as the shape record orders it after its angle: size first for the main one.
void WriteRect(Out& out, const WS_DamageRect& r, bool sizeFirst)
{
    out.Value(r.angle);
    if (sizeFirst)
        out.Raw(&r.width, 8);
    out.Raw(&r.x, 12);
    if (!sizeFirst)
        out.Raw(&r.width, 8);
}

void ReadRect(In& in, WS_DamageRect* r, bool sizeFirst)
{
    in.Value(&r->angle);
    if (sizeFirst)
        in.Raw(&r->width, 8);
    in.Raw(&r->x, 12);
    if (!sizeFirst)
        in.Raw(&r->width, 8);
}
} // namespace

namespace
{
void WriteItem(Out& out, WS_DamageQueueItem& item)
{
    out.Value(item.kind);
    switch (item.kind)
    {
    case kWSDamage_Blast:
    {
        auto* record = static_cast<WS_ExplosionRecord*>(item.record);
        record->drawnWhenSaved = item.drawn;
        WriteHeader(out, kBlastVersion, *record);
        out.Value(record->drawnWhenSaved);
        out.Raw(&record->gpu.x, 12);
        out.Value(record->gpu.radius);
        out.Value(record->gpu.angleDegrees);
        out.Value(record->gpu.cutOut);
        break;
    }
    case kWSDamage_OMG:
    {
        auto* record = static_cast<WS_DamageShapeRecord*>(item.record);
        record->drawnWhenSaved = item.drawn;
        WriteHeader(out, kShapeVersion, *record);
        out.Value(record->drawnWhenSaved);
        WriteRect(out, record->shape.header, true);
        out.Value(int32_t(record->shape.occluderCount));
        const uint32_t count = std::min(record->shape.occluderCount, WS_DamageShape::kMaxOccluders);
        for (uint32_t i = 0; i < count; ++i)
            WriteRect(out, record->shape.occluders[i], false);
        break;
    }
    case kWSDamage_Girder:
    {
        auto* record = static_cast<WS_GirderRecord*>(item.record);
        record->drawnWhenSaved = item.drawn;
        WriteHeader(out, kGirderVersion, *record);
        out.Value(record->reserved[0]);
        out.Value(record->reserved[1]);
        out.Value(record->drawnWhenSaved);
        out.Raw(&record->girder, sizeof(WS_GirderData));
        break;
    }
    default:
        break;
    }
}

} // namespace

bool WS_DestructionManager::WriteState(StreamWriter* writer)
{
    if (writer == nullptr)
        return false;
    Out out(writer);
    out.Value(m_sequence);
    out.Value(int32_t(m_queue.count));
    for (WS_DamageQueueItem* item = m_queue.head; item != nullptr; item = item->next)
        WriteItem(out, *item);
    return out.Flush();
}

bool WS_DestructionManager::ReadState(StreamReader* reader)
{
    Clear();
    if (reader == nullptr)
        return false;
    In in(reader);
    int32_t sequence = 0;
    int32_t count = 0;
    in.Need(8, 8);
    in.Value(&sequence);
    in.Value(&count);
    bool ok = in.Ok() && count >= 0;
    if (ok)
        m_sequence = sequence;
    for (int32_t i = 0; i < count && ok; ++i)
        ok = ReadItem(in, uint64_t(count - i - 1) * kLeastItemBytes);
    if (!ok)
    {
        Clear();
        return false;
    }
    m_stateLoaded = 1;
    return true;
}

bool WS_DestructionManager::ReadItem(WS_DestructionStateIn& in, uint64_t rest)
{
    int32_t kind = kWSDamage_Pooled;
    if (!in.Need(kLeastItemBytes, rest + kLeastItemBytes))
        return false;
    in.Value(&kind);
    switch (kind)
    {
    case kWSDamage_Blast:
    {
        WS_ExplosionRecord record;
        ReadHeader(in, &record);
        in.Value(&record.drawnWhenSaved);
        in.Raw(&record.gpu.x, 12);
        in.Value(&record.gpu.radius);
        in.Value(&record.gpu.angleDegrees);
        in.Value(&record.gpu.cutOut);
        // Made whole here and copied into the pool at once: the record is written once.
        WS_ExplosionRecord* taken = in.Ok() ? m_explosions.Take(record) : nullptr;
        return taken != nullptr && Enqueue(kind, taken->time, taken, taken->drawnWhenSaved);
    }
    case kWSDamage_OMG:
    {
        // Large (its rectangles): taken fresh and filled where it lies.
        if (!in.Need(kShapeBytes, rest + kShapeBytes))
            return false;
        WS_DamageShapeRecord* record = m_shapes.Take();
        if (record == nullptr)
            return false;
        ReadHeader(in, record);
        in.Value(&record->drawnWhenSaved);
        ReadRect(in, &record->shape.header, true);
        in.Value(&record->shape.occluderCount);
        // The record was taken fresh: its rectangles are zero. The count names how many
        // follow and are later drawn.
        const uint32_t occluders = record->shape.occluderCount;
        if (!in.Ok() || occluders > WS_DamageShape::kMaxOccluders ||
            !in.Need(occluders * kOccluderBytes, rest + occluders * kOccluderBytes))
            return false;
        for (uint32_t i = 0; i < occluders; ++i)
            ReadRect(in, &record->shape.occluders[i], false);
        return in.Ok() && Enqueue(kind, record->time, record, record->drawnWhenSaved);
    }
    case kWSDamage_Girder:
    {
        if (!in.Need(kGirderBytes, rest + kGirderBytes))
            return false;
        WS_GirderRecord record;
        ReadHeader(in, &record);
        in.Value(&record.reserved[0]);
        in.Value(&record.reserved[1]);
        in.Value(&record.drawnWhenSaved);
        in.Raw(&record.girder, sizeof(WS_GirderData));
        record.queued = 1;
        if (!in.Ok() || !IsGirderAcceptable(record.girder))
            return false;
        WS_GirderRecord* taken = m_girders.Take(record);
        if (taken == nullptr)
            return false;
        // The tiles come from the bake where the snapshot is loaded: a girder over sky must
        // mark its own, or no later hole in it is read back.
        MarkGirderTiles(taken->girder);
        return Enqueue(kind, taken->time, taken, taken->drawnWhenSaved);
    }
    default:
        // An unknown kind would leave the rest of the stream out of step.
        return false;
    }
}
