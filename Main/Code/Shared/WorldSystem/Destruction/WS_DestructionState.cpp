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

// n bytes as they lie, or in reverse order for a stream of the other byte order. The size is
// fixed where it is used, so the copy is a few moves and not a library call.
template <uint32_t n> [[gnu::always_inline]] inline void Put(uint8_t* to, const void* from, bool swap)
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
    template <class T> void Value(const T& value) { Add<sizeof(T)>(&value, m_swap); }
    template <uint32_t n> void Raw(const void* bytes) { Add<n>(bytes, false); }
    // What was gathered, to the stream; false when it (or anything before) failed.
    bool Flush()
    {
        if (m_ok && m_size > 0)
            m_ok = SUCCEEDED(m_writer->Write(m_bytes, m_size));
        m_size = 0;
        return m_ok;
    }

private:
    template <uint32_t n> void Add(const void* from, bool swap)
    {
        if (m_size + n > kBlockBytes && !Flush())
            return;
        Put<n>(m_bytes + m_size, from, swap);
        m_size += n;
    }

    StreamWriter* m_writer;
    bool m_swap;
    bool m_ok = true;
    uint32_t m_size = 0;
    uint8_t m_bytes[kBlockBytes];
};

} // namespace

namespace
{
// Bytes already known to be at hand, taken apart value by value with no check each: the
// cursor lives in a register, so the values of a record do not wait on one another.
class Fields
{
public:
    Fields(const uint8_t* at, bool swap) : m_at(at), m_swap(swap) {}
    explicit operator bool() const { return m_at != nullptr; }
    template <class T> [[gnu::always_inline]] void Value(T* value) { Take<sizeof(T)>(value, m_swap); }
    template <uint32_t n> [[gnu::always_inline]] void Raw(void* bytes) { Take<n>(bytes, false); }

private:
    template <uint32_t n> [[gnu::always_inline]] void Take(void* to, bool swap)
    {
        Put<n>(static_cast<uint8_t*>(to), m_at, swap);
        m_at += n;
    }

    const uint8_t* m_at;
    bool m_swap;
};
} // namespace

// The history read from the stream in blocks, never past its end: each read goes only as far
// as the least the items still to come must take (every item is at least a kind and a blast).
// So the stream is left right after the history and a short stream fails like before.
class WS_DestructionStateIn
{
public:
    explicit WS_DestructionStateIn(StreamReader* reader) : m_reader(reader), m_swap(reader->IsSwapping()) {}
    // The next n bytes (at most an item's), reading on up to `least`, what the history is sure
    // to hold from here; none on a short stream, here and after.
    Fields Next(uint32_t n, uint64_t least)
    {
        const uint8_t* at = Peek(n, least);
        Skip(at != nullptr ? n : 0);
        return Fields(at, m_swap);
    }
    // The same without moving on; the bytes stay valid until the next Next or Peek.
    const uint8_t* Peek(uint32_t n, uint64_t least) { return Need(n, least) ? m_bytes + m_position : nullptr; }
    // Past n bytes a Peek made sure of.
    void Skip(uint32_t n) { m_position += n; }
    bool Swapping() const { return m_swap; }

private:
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

template <class T> [[gnu::always_inline]] inline void ReadHeader(Fields& in, T* record)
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
        out.Raw<8>(&r.width);
    out.Raw<12>(&r.x);
    if (!sizeFirst)
        out.Raw<8>(&r.width);
}

[[gnu::always_inline]] inline void ReadRect(Fields& in, WS_DamageRect* r, bool sizeFirst)
{
    in.Value(&r->angle);
    if (sizeFirst)
        in.Raw<8>(&r->width);
    in.Raw<12>(&r->x);
    if (!sizeFirst)
        in.Raw<8>(&r->width);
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
        out.Raw<12>(&record->gpu.x);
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
        out.Raw<sizeof(WS_GirderData)>(&record->girder);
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
    Fields header = in.Next(8, 8);
    int32_t sequence = 0;
    int32_t count = 0;
    if (header)
    {
        header.Value(&sequence);
        header.Value(&count);
    }
    bool ok = header && count >= 0;
    if (ok)
        m_sequence = sequence;
    if (ok)
        ok = ReadItems(in, count);
    if (!ok)
    {
        Clear();
        return false;
    }
    m_stateLoaded = 1;
    return true;
}

// Inlined into the loop below: a load calls it thousands of times in a row.
[[gnu::always_inline]] inline bool WS_DestructionManager::ReadItem(WS_DestructionStateIn& in, uint64_t rest)
{
    // Every item holds at least a kind and a blast: a blast is read from one look.
    const uint8_t* at = in.Peek(kLeastItemBytes, rest + kLeastItemBytes);
    if (at == nullptr)
        return false;
    int32_t kind = kWSDamage_Pooled;
    Fields(at, in.Swapping()).Value(&kind);
    in.Skip(kind == kWSDamage_Blast ? kLeastItemBytes : 4);
    switch (kind)
    {
    case kWSDamage_Blast:
    {
        Fields fields(at + 4, in.Swapping());
        WS_ExplosionRecord* record = m_explosions.Take();
        if (record == nullptr)
            return false;
        ReadHeader(fields, record);
        fields.Value(&record->drawnWhenSaved);
        fields.Raw<12>(&record->gpu.x);
        fields.Value(&record->gpu.radius);
        fields.Value(&record->gpu.angleDegrees);
        fields.Value(&record->gpu.cutOut);
        return Enqueue(kind, record->time, record, record->drawnWhenSaved);
    }
    case kWSDamage_OMG:
    {
        Fields fields = in.Next(kShapeBytes, rest + kShapeBytes);
        WS_DamageShapeRecord* record = fields ? m_shapes.Take() : nullptr;
        if (record == nullptr)
            return false;
        ReadHeader(fields, record);
        fields.Value(&record->drawnWhenSaved);
        ReadRect(fields, &record->shape.header, true);
        fields.Value(&record->shape.occluderCount);
        // The record was taken fresh: its rectangles are zero. The count names how many
        // follow and are later drawn.
        const uint32_t occluders = record->shape.occluderCount;
        if (occluders > WS_DamageShape::kMaxOccluders)
            return false;
        Fields rects = in.Next(occluders * kOccluderBytes, rest + occluders * kOccluderBytes);
        if (!rects)
            return false;
        for (uint32_t i = 0; i < occluders; ++i)
            ReadRect(rects, &record->shape.occluders[i], false);
        return Enqueue(kind, record->time, record, record->drawnWhenSaved);
    }
    case kWSDamage_Girder:
    {
        Fields fields = in.Next(kGirderBytes, rest + kGirderBytes);
        if (!fields)
            return false;
        WS_GirderRecord record;
        ReadHeader(fields, &record);
        fields.Value(&record.reserved[0]);
        fields.Value(&record.reserved[1]);
        fields.Value(&record.drawnWhenSaved);
        fields.Raw<sizeof(WS_GirderData)>(&record.girder);
        record.queued = 1;
        if (!IsGirderAcceptable(record.girder))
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

bool WS_DestructionManager::ReadItems(WS_DestructionStateIn& in, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        if (!ReadItem(in, uint64_t(count - i - 1) * kLeastItemBytes))
            return false;
    return true;
}
