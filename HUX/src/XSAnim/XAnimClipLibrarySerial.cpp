// The two stream bodies of a clip library: the culled body it writes and reads, and the older
// full body, with a channel for every binding of every clip, that it only reads. Every count a
// body claims is checked before anything is sized by it.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "XBase/HuxPtr.h"
#include "XBase/IXObjectInputBudget.h"
#include "XBase/IXObjectInputStream.h"
#include "XBase/IXObjectOutputStream.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XSAnimModule.h"

namespace
{
// Write puts this text before the library name and Read looks for it to tell the two bodies apart.
// The length leaves out the terminating zero, which gives 7.
constexpr char kCulledMarker[] = "XCULLED";
constexpr uint32_t kMarkerLength = sizeof(kCulledMarker) - 1;

// The counts fill 16-bit fields (ClipCount, BindingCount, BindingIndex).
constexpr uint32_t kMaxCount = 0xFFFF;

// The fewest bytes each element takes in the most compact encoding (the binary archive: a
// string is at least one byte, a boolean one).
constexpr uint64_t kBindingBytes = 1 + 2 + 1 + 1;
// Duration, a name of at least one byte and the channel count make 9 bytes. A clip of the older
// body stores no channel count, since it has one channel per binding, so its own part is 5.
constexpr uint64_t kCulledClipBytes = 4 + 1 + 4;
constexpr uint64_t kLegacyClipBytes = 4 + 1;
// Four booleans, the binding index, two infinities and the key count make 18 bytes for a channel
// without keys. The older body has no binding index, which leaves 16.
constexpr uint64_t kCulledChannelBytes = 4 + 2 + 4 + 4 + 4;
constexpr uint64_t kLegacyChannelBytes = 4 + 4 + 4 + 4;
constexpr uint64_t kKeyBytes = 6 * 4;

// Without a budget keys arrive one by one; room is made for at most this many at once.
constexpr uint32_t kUnbudgetedKeyReserve = 1024;

bool IsCulledMarked(const XString& text)
{
    // The length test comes first so that memcmp does not run past the end of a shorter name.
    return text.GetLength() >= kMarkerLength &&
           std::memcmp(static_cast<const char*>(text), kCulledMarker, kMarkerLength) == 0;
}

// The reading side: the stream, what it still holds (when it can tell), and the one error
// line a refused body logs.
class BodyReader
{
public:
    // The header is held by reference, so a refusal logs the name the library has at that moment.
    // The name must therefore be set before the body is read, and Empty may only run after the
    // refusal is logged.
    BodyReader(IXObjectInputStream* stream, const XAnimLibraryHeader& header)
        : m_stream(stream), m_header(header)
    {
        IXObjectInputBudget* budget = nullptr;
        // A stream need not offer this interface. Without it m_budget stays null and counts are
        // checked against their fixed limits alone.
        if (SUCCEEDED(stream->QueryInterface(&IID_IXObjectInputBudget, reinterpret_cast<void**>(&budget))))
            m_budget.Attach(budget);
    }

    IXObjectInputStream* operator->() const { return m_stream; }

    // A stored count of elements of at least bytesEach bytes: within limit and within what
    // the stream has left.
    HRESULT CheckCount(uint32_t count, uint32_t limit, uint64_t bytesEach, const char* what)
    {
        if (count > limit)
            return Refuse("%u %s, at most %u", count, what, limit);
        uint64_t left = 0;
        // The product is formed in 64 bits because a 32-bit count times the element size can
        // exceed 32 bits. For example, 1000 keys need 24000 bytes and are refused when 20000 are
        // left.
        if (HasBudget(&left) && uint64_t(count) * bytesEach > left)
            return Refuse("%u %s need at least %llu bytes, the stream has %llu", count, what,
                          static_cast<unsigned long long>(uint64_t(count) * bytesEach),
                          static_cast<unsigned long long>(left));
        return S_OK;
    }

    bool HasBudget(uint64_t* left = nullptr)
    {
        uint64_t bytes = 0;
        // A stream without the interface and one whose query fails are treated alike: the amount
        // left is unknown.
        if (!m_budget || FAILED(m_budget->GetBytesLeft(&bytes)))
            return false;
        if (left != nullptr)
            *left = bytes;
        return true;
    }

    // A failed stream read: the body was cut short or damaged.
    HRESULT Check(HRESULT hr, const char* what)
    {
        // The stream's own error code goes only into the log line; callers get E_FAIL from Refuse,
        // or plain S_OK for any success code.
        return FAILED(hr) ? Refuse("reading %s failed (0x%08X)", what, static_cast<unsigned>(hr)) : S_OK;
    }

    // The attribute counts the implicit this as argument 1, so the format is argument 2 and the
    // values start at 3.
    HRESULT Refuse(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        // A longer reason is cut to 255 characters by vsnprintf, which still terminates it.
        char reason[256];
        va_list args;
        va_start(args, format);
        std::vsnprintf(reason, sizeof(reason), format, args);
        va_end(args);
        XSAnimLogError("clip library '%s' refused: %s", static_cast<const char*>(m_header.Name), reason);
        return E_FAIL;
    }

private:
    IXObjectInputStream* m_stream;
    const XAnimLibraryHeader& m_header;
    HuxPtr<IXObjectInputBudget> m_budget;
};

// The four booleans in stored order (bits 0, 3, 2, 1), then post- and pre-infinity.
struct ChannelSettings
{
    bool mustContribute = false;
    bool isLinear = false;
    bool isStatic = false;
    bool isWeighted = false;
    uint32_t postInfinity = 0;
    uint32_t preInfinity = 0;

    uint16_t Bits() const
    {
        // The packing function takes its arguments in a different order from the stream: weighted
        // comes before linear, and pre-infinity before post-infinity.
        return XAnimChannelBits(mustContribute, isWeighted, isStatic, isLinear, preInfinity, postInfinity);
    }
};

HRESULT ReadFlags(BodyReader& in, ChannelSettings& settings)
{
    // Each read runs only if the one before succeeded, so hr holds the first failure and Check
    // logs it once.
    HRESULT hr = in->ReadBool(&settings.mustContribute, "MustContribute");
    if (SUCCEEDED(hr))
        hr = in->ReadBool(&settings.isLinear, "IsLinear");
    if (SUCCEEDED(hr))
        hr = in->ReadBool(&settings.isStatic, "IsStatic");
    if (SUCCEEDED(hr))
        hr = in->ReadBool(&settings.isWeighted, "IsWeighted");
    return in.Check(hr, "a channel's flags");
}

HRESULT ReadInfinities(BodyReader& in, ChannelSettings& settings)
{
    HRESULT hr = in->ReadUint32(&settings.postInfinity, "PostInfinity");
    if (SUCCEEDED(hr))
        hr = in->ReadUint32(&settings.preInfinity, "PreInfinity");
    return in.Check(hr, "a channel's infinities");
}

// Streams carry a key's tangents first, then its time and value.
HRESULT ReadKey(BodyReader& in, XAnimKey& key)
{
    // The two arrays run in parallel, so order[i] must be the member that names[i] names.
    // WriteChannel stores the six floats in this same order; a change to one needs the same change
    // in the other.
    float* const order[] = {&key.InTangentX,  &key.InTangentY, &key.OutTangentX,
                            &key.OutTangentY, &key.Time,       &key.Value};
    const char* const names[] = {"InTangentX", "InTangentY", "OutTangentX", "OutTangentY", "Time", "Value"};
    for (int i = 0; i < 6; ++i)
    {
        const HRESULT hr = in->ReadFloat32(order[i], names[i]);
        if (FAILED(hr))
            return in.Check(hr, "a key");
    }
    return S_OK;
}

// The key count and the keys; into keys, or read and dropped when keys is null.
HRESULT ReadKeys(BodyReader& in, std::vector<XAnimKey>* keys)
{
    uint32_t count = 0;
    HRESULT hr = in.Check(in->ReadUint32(&count, "KeyCount"), "a key count");
    // The count has no fixed limit, so only the bytes left in the stream can refuse it here.
    if (SUCCEEDED(hr))
        hr = in.CheckCount(count, UINT32_MAX, kKeyBytes, "keys");
    if (FAILED(hr))
        return hr;
    if (keys != nullptr)
    {
        // The record may still hold keys when a library is read a second time; without this the
        // new keys would follow the old ones.
        keys->clear();
        // With a budget the count has already been held against the bytes left, so the full room
        // can be reserved. Without one, a claimed count of 5000 reserves 1024 and the vector grows
        // only as keys really arrive.
        keys->reserve(in.HasBudget() ? count : std::min(count, kUnbudgetedKeyReserve));
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        // Keys that will be dropped are read all the same, because the next channel starts right
        // after them in the stream.
        XAnimKey key;
        hr = ReadKey(in, key);
        if (FAILED(hr))
            return hr;
        if (keys != nullptr)
            keys->push_back(key);
    }
    return S_OK;
}

HRESULT ReadBindings(BodyReader& in, XAnimClipLibrary& library)
{
    // The count is stored in 32 bits and checked before it is narrowed: 65537 would otherwise
    // become 1 and the rest of the body would be read from the wrong place.
    uint32_t count = 0;
    HRESULT hr = in.Check(in->ReadUint32(&count, "BindingCount"), "the binding count");
    if (SUCCEEDED(hr))
        hr = in.CheckCount(count, kMaxCount, kBindingBytes, "bindings");
    if (SUCCEEDED(hr))
        hr = library.SetBindingCount(static_cast<uint16_t>(count));
    for (uint32_t i = 0; SUCCEEDED(hr) && i < count; ++i)
    {
        // SetBindingCount has just sized the list to count, so the pointer is not null for any i
        // in this loop.
        XAnimBindingRecord& binding = *library.GetBinding(i);
        // The stored order is Field, Flags, SubEntry, NodePath, which differs from the order in
        // the struct; Write uses the same one.
        hr = in->ReadUint8(&binding.Field, "Field");
        if (SUCCEEDED(hr))
            hr = in->ReadUint16(&binding.Flags, "Flags");
        if (SUCCEEDED(hr))
            hr = in->ReadUint8(&binding.SubEntry, "SubEntry");
        if (SUCCEEDED(hr))
            hr = in->ReadString(&binding.NodePath, "NodePath");
        hr = in.Check(hr, "a binding");
    }
    return hr;
}

HRESULT ReadClipHeader(BodyReader& in, XAnimClipRecord& clip)
{
    HRESULT hr = in->ReadFloat32(&clip.Duration, "Duration");
    if (SUCCEEDED(hr))
        hr = in->ReadString(&clip.Name, "Name");
    return in.Check(hr, "a clip");
}

HRESULT ReadCulledChannel(BodyReader& in, XAnimChannelRecord& channel, uint32_t bindingCount)
{
    ChannelSettings settings;
    // In this body the binding index sits between the flags and the infinities, which is why those
    // two are read by separate functions.
    HRESULT hr = ReadFlags(in, settings);
    if (SUCCEEDED(hr))
        hr = in.Check(in->ReadUint16(&channel.BindingIndex, "BindingIndex"), "a binding index");
    // Instances index their per-binding tables with it.
    if (SUCCEEDED(hr) && channel.BindingIndex >= bindingCount)
        hr = in.Refuse("a channel of binding %u, the library has %u", channel.BindingIndex, bindingCount);
    if (SUCCEEDED(hr))
        hr = ReadInfinities(in, settings);
    if (SUCCEEDED(hr))
        hr = ReadKeys(in, &channel.Keys);
    // This also runs after a failed read, on whatever settings had arrived. ReadCulledBody then
    // empties the library, so that value does not last.
    channel.Bits = settings.Bits();
    return hr;
}

HRESULT ReadCulledClips(BodyReader& in, XAnimClipLibrary& library)
{
    uint32_t clipCount = 0;
    HRESULT hr = in.Check(in->ReadUint32(&clipCount, "ClipCount"), "the clip count");
    if (SUCCEEDED(hr))
        hr = in.CheckCount(clipCount, kMaxCount, kCulledClipBytes, "clips");
    if (SUCCEEDED(hr))
        hr = library.SetClipCount(static_cast<uint16_t>(clipCount));
    // The bindings must be read before the clips, since this count is what every channel's binding
    // index is checked against.
    const uint32_t bindingCount = library.GetHeader()->BindingCount;
    for (uint32_t j = 0; SUCCEEDED(hr) && j < clipCount; ++j)
    {
        hr = ReadClipHeader(in, *library.GetClip(j));
        uint32_t channelCount = 0;
        if (SUCCEEDED(hr))
            hr = in.Check(in->ReadUint32(&channelCount, "ChannelCount"), "a channel count");
        // The limit is the 16-bit maximum and not the number of bindings; each channel's index is
        // checked on its own in ReadCulledChannel.
        if (SUCCEEDED(hr))
            hr = in.CheckCount(channelCount, kMaxCount, kCulledChannelBytes, "channels");
        if (FAILED(hr))
            break;
        // SetClipCount made one list per clip, so neither GetClip nor GetChannels returns null for
        // j below clipCount.
        XAnimChannelList& channels = *library.GetChannels(j);
        channels.resize(channelCount);
        for (XAnimChannelRecord& channel : channels)
        {
            hr = ReadCulledChannel(in, channel, bindingCount);
            // This leaves only the inner loop; the outer one ends because its condition tests hr.
            if (FAILED(hr))
                break;
        }
    }
    return hr;
}

// Every binding's channel in binding order; only animated channels with keys stay, each
// naming its binding.
HRESULT ReadLegacyClip(BodyReader& in, uint32_t bindingCount, XAnimClipRecord& clip,
                       XAnimChannelList& staying)
{
    // No channel count follows the clip header here: the number of channels is the number of
    // bindings, so that is what is checked against the bytes left.
    HRESULT hr = ReadClipHeader(in, clip);
    if (SUCCEEDED(hr))
        hr = in.CheckCount(bindingCount, kMaxCount, kLegacyChannelBytes, "channels");
    for (uint32_t k = 0; SUCCEEDED(hr) && k < bindingCount; ++k)
    {
        ChannelSettings settings;
        hr = ReadFlags(in, settings);
        if (SUCCEEDED(hr))
            hr = ReadInfinities(in, settings);
        if (FAILED(hr))
            break;
        XAnimChannelRecord channel;
        hr = ReadKeys(in, settings.mustContribute ? &channel.Keys : nullptr);
        // One test covers both reasons to drop a channel, since Keys stays empty when the keys
        // were skipped as well as when none were stored. With three bindings of which the second
        // does not contribute, staying ends with two channels whose BindingIndex is 0 and 2.
        if (SUCCEEDED(hr) && !channel.Keys.empty())
        {
            channel.Bits = settings.Bits();
            channel.BindingIndex = static_cast<uint16_t>(k);
            staying.push_back(std::move(channel));
        }
    }
    return hr;
}

// The writing side: the first failing write is kept and later writes are skipped.
class BodyWriter
{
public:
    explicit BodyWriter(IXObjectOutputStream* stream) : m_stream(stream) {}
    HRESULT Result() const { return m_hr; }

    void Bool(bool value, const char* name) { Keep(m_stream->WriteBool(value, name, 0)); }
    void Uint8(uint8_t value, const char* name) { Keep(m_stream->WriteUint8(value, name, 0)); }
    void Uint16(uint16_t value, const char* name) { Keep(m_stream->WriteUint16(value, name, 0)); }
    void Int32(int32_t value, const char* name) { Keep(m_stream->WriteInt32(value, name, 0)); }
    void Uint32(uint32_t value, const char* name) { Keep(m_stream->WriteUint32(value, name, 0)); }
    void Float32(float value, const char* name) { Keep(m_stream->WriteFloat32(value, name, 0)); }
    void String(const XString& value, const char* name) { Keep(m_stream->WriteString(value, name, 0)); }
    bool Failed() const { return FAILED(m_hr); }

private:
    void Keep(HRESULT hr)
    {
        // Only the first failure is stored; a later success or a different error does not replace
        // it, so Result reports where the trouble began.
        if (SUCCEEDED(m_hr) && FAILED(hr))
            m_hr = hr;
    }

    IXObjectOutputStream* m_stream;
    HRESULT m_hr = S_OK;
};

void WriteChannel(BodyWriter& out, const XAnimChannelRecord& channel)
{
    // The flags are unpacked from Bits in the order ReadFlags expects them, and the binding index
    // must follow directly, as in ReadCulledChannel.
    out.Bool((channel.Bits & kAnimChannel_MustContribute) != 0, "MustContribute");
    out.Bool((channel.Bits & kAnimChannel_IsLinear) != 0, "IsLinear");
    out.Bool((channel.Bits & kAnimChannel_IsStatic) != 0, "IsStatic");
    out.Bool((channel.Bits & kAnimChannel_IsWeighted) != 0, "IsWeighted");
    out.Uint16(channel.BindingIndex, "BindingIndex");
    out.Int32(static_cast<int32_t>(XAnimPostInfinity(channel.Bits)), "PostInfinity");
    out.Int32(static_cast<int32_t>(XAnimPreInfinity(channel.Bits)), "PreInfinity");
    out.Uint32(static_cast<uint32_t>(channel.Keys.size()), "KeyCount");
    for (const XAnimKey& key : channel.Keys)
    {
        out.Float32(key.InTangentX, "InTangentX");
        out.Float32(key.InTangentY, "InTangentY");
        out.Float32(key.OutTangentX, "OutTangentX");
        out.Float32(key.OutTangentY, "OutTangentY");
        out.Float32(key.Time, "Time");
        out.Float32(key.Value, "Value");
        // Checked after each key so that a long curve does not go on after a write has failed.
        if (out.Failed())
            return;
    }
}
} // namespace

HRESULT XAnimClipLibrary::Write(IXObjectOutputStream* stream)
{
    // Channels are stored with their BindingIndex, which is filled in by Cull or by reading. In a
    // library still being built only a channel's position tells its binding.
    if (!m_culled)
        return E_NOTIMPL;
    BodyWriter out(stream);
    // A library named "Walk" is stored as "XCULLEDWalk". The prefix is added to a copy, so the
    // name in the header stays plain.
    XString marked(kCulledMarker);
    marked += m_header.Name;
    out.String(marked, "Name");
    out.Uint32(m_header.BindingCount, "BindingCount");
    for (const XAnimBindingRecord& binding : m_bindings)
    {
        out.Uint8(binding.Field, "Field");
        out.Uint16(binding.Flags, "Flags");
        out.Uint8(binding.SubEntry, "SubEntry");
        out.String(binding.NodePath, "NodePath");
    }
    out.Uint32(m_header.ClipCount, "ClipCount");
    // SetClipCount and the functions that add clips keep m_clips, m_channels and ClipCount equal,
    // so the loop writes as many clips as the count above announces.
    for (size_t j = 0; j < m_clips.size() && !out.Failed(); ++j)
    {
        out.Float32(m_clips[j].Duration, "Duration");
        out.String(m_clips[j].Name, "Name");
        out.Uint32(static_cast<uint32_t>(m_channels[j]->size()), "ChannelCount");
        for (const XAnimChannelRecord& channel : *m_channels[j])
            WriteChannel(out, channel);
    }
    return out.Result();
}

HRESULT XAnimClipLibrary::Read(IXObjectInputStream* stream)
{
    if (stream == nullptr)
        return E_POINTER;
    // Either body leaves a culled library, because ReadLegacyClip drops channels by the same rule
    // as Cull: they must contribute and have keys.
    m_culled = true;
    XString first;
    HRESULT hr = stream->ReadString(&first, "Name");
    if (FAILED(hr))
    {
        Empty();
        XSAnimLogError("clip library refused: reading its name failed (0x%08X)", static_cast<unsigned>(hr));
        return hr;
    }
    if (IsCulledMarked(first))
    {
        // For "XCULLEDRun", of length 10, this takes 3 characters from position 7 and gives "Run".
        // It is set before the body is read so that refusals can name the library.
        m_header.Name = first.Mid(kMarkerLength, first.GetLength() - kMarkerLength);
        // ReadCulledBody empties the library itself when it fails; ReadLegacyBody leaves that to
        // the code below.
        return ReadCulledBody(stream);
    }
    m_header.Name = first;
    hr = ReadLegacyBody(stream);
    if (FAILED(hr))
        Empty();
    return hr;
}

HRESULT XAnimClipLibrary::ReadCulledBody(IXObjectInputStream* stream)
{
    if (stream == nullptr)
        return E_POINTER;
    // Set here too because this method is public and can be entered without Read. It expects the
    // stream to stand just after the name and leaves the header's name alone.
    m_culled = true;
    BodyReader in(stream, m_header);
    HRESULT hr = S_OK;
    try
    {
        hr = ReadBindings(in, *this);
        if (SUCCEEDED(hr))
            hr = ReadCulledClips(in, *this);
    }
    catch (const std::bad_alloc&)
    {
        // The refusal is logged before Empty clears the name it prints. The exception can come
        // from the channel lists or the growing key arrays.
        hr = in.Refuse("out of memory");
    }
    if (FAILED(hr))
        Empty();
    return hr;
}

HRESULT XAnimClipLibrary::ReadLegacyBody(IXObjectInputStream* stream)
{
    BodyReader in(stream, m_header);
    try
    {
        HRESULT hr = ReadBindings(in, *this);
        // The clips are appended one by one: none is left from before.
        if (SUCCEEDED(hr))
            hr = SetClipCount(0);
        uint32_t clipCount = 0;
        if (SUCCEEDED(hr))
            hr = in.Check(in->ReadUint32(&clipCount, "ClipCount"), "the clip count");
        const uint32_t bindingCount = m_header.BindingCount;
        // Each clip holds a channel for every binding, so with 10 bindings it takes at least 5 +
        // 10 * 16 = 165 bytes, and the clip count is measured against that.
        if (SUCCEEDED(hr))
            hr = in.CheckCount(clipCount, kMaxCount, kLegacyClipBytes + bindingCount * kLegacyChannelBytes,
                               "clips");
        for (uint32_t j = 0; SUCCEEDED(hr) && j < clipCount; ++j)
        {
            // The clip and its channels are read into locals, so a clip that breaks off halfway is
            // not added to the library.
            XAnimClipRecord clip;
            XAnimChannelList staying;
            hr = ReadLegacyClip(in, bindingCount, clip, staying);
            XAnimChannelList* channels = nullptr;
            // The new list is made with staying.size() blank channels and then replaced by the
            // real ones. The cast loses nothing, as staying holds at most one channel per binding
            // and the binding count is at most 65535.
            if (SUCCEEDED(hr))
                hr = AddClipWithChannels(clip, &channels, static_cast<uint16_t>(staying.size()));
            if (SUCCEEDED(hr))
                *channels = std::move(staying);
        }
        return hr;
    }
    catch (const std::bad_alloc&)
    {
        // Clips added before the failure are still in the library at this point; Read removes them
        // with Empty.
        return in.Refuse("out of memory");
    }
}
