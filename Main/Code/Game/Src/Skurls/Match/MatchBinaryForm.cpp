// The description's binary form, for a mission's level file and the online host's match data:
// a header word (3 plus the stream phase), the state, the version, the fields of `Match` that
// the version carries (arrays as count, capacity and the elements in use), then a trailer with
// the written bits of every tracked slot. Writes version 127; reads every version from 100.
#include <cstring>
#include <vector>

#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/MatchWalkContext.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/IXStream.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"

namespace
{
// The binary form carries at most this many characters of a text.
constexpr uint32_t kMaxTextCharacters = 1022;
// A text length word (characters plus the zero byte) from here on is refused.
constexpr uint32_t kTextLengthLimit = 1024;
// Streams carry the capacity of each array from this version on.
constexpr uint32_t kCapacityWordVersion = 112;
// Version 116 wrote one state byte more than it needed.
constexpr uint32_t kExtraStateVersion = 116;

#define RETURN_IF_FAILED(expression)                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        const HRESULT hr_ = (expression);                                                                    \
        if (FAILED(hr_))                                                                                     \
            return hr_;                                                                                      \
    } while (0)

bool IsKnownState(uint32_t state)
{
    return state == MatchSpec::kState_Reset || state == MatchSpec::kState_Invalid ||
           state == MatchSpec::kState_Editing || state == MatchSpec::kState_Complete;
}

// A leaf other than a flag, a text or a class id, as values in the stream: a number or an
// enumeration is one value of its width, a colour a byte per channel, a vector a float per axis.
struct LeafValues
{
    uint32_t count;
    uint32_t width;
};

LeafValues ValuesOf(const MatchFieldDesc& leaf)
{
    switch (leaf.valueType)
    {
    case kMatchValue_Colour4:
        return {4, 1};
    case kMatchValue_Colour3:
        return {3, 1};
    case kMatchValue_Vector2:
        return {2, 4};
    case kMatchValue_Vector3:
        return {3, 4};
    case kMatchValue_Vector4:
        return {4, 4};
    default:
        return {1, leaf.width};
    }
}

// ---- writing ----

HRESULT WriteLeaf(StreamWriter& writer, const MatchFieldDesc& leaf, const uint8_t* at)
{
    switch (leaf.valueType)
    {
    case kMatchValue_Bool:
    {
        const uint8_t value = *reinterpret_cast<const bool*>(at) ? 1 : 0;
        return writer.WriteValue(&value, 1);
    }
    case kMatchValue_String:
    {
        const XString& text = *reinterpret_cast<const XString*>(at);
        const uint32_t characters =
            text.GetLength() < kMaxTextCharacters ? text.GetLength() : kMaxTextCharacters;
        const uint32_t n = characters + 1;
        RETURN_IF_FAILED(writer.WriteValue(&n, 4));
        RETURN_IF_FAILED(writer.Write(static_cast<const char*>(text), characters));
        const uint8_t zero = 0;
        return writer.Write(&zero, 1);
    }
    case kMatchValue_Guid:
    {
        GUID id;
        std::memcpy(&id, at, sizeof(id));
        RETURN_IF_FAILED(writer.WriteValue(&id.Data1, 4));
        RETURN_IF_FAILED(writer.WriteValue(&id.Data2, 2));
        RETURN_IF_FAILED(writer.WriteValue(&id.Data3, 2));
        return writer.Write(id.Data4, 8);
    }
    default:
    {
        const LeafValues values = ValuesOf(leaf);
        for (uint32_t i = 0; i < values.count; ++i)
            RETURN_IF_FAILED(writer.WriteValue(at + i * values.width, values.width));
        return S_OK;
    }
    }
}

HRESULT WriteRecord(StreamWriter& writer, const MatchRecordDesc& record, const uint8_t* base);

HRESULT WriteArray(StreamWriter& writer, const MatchFieldDesc& array, const uint8_t* at)
{
    uint32_t count = 0;
    std::memcpy(&count, at, sizeof(count));
    // Counts never pass their capacity; a writer finding one that does writes nothing past it.
    if (count > array.capacity)
        return E_FAIL;
    RETURN_IF_FAILED(writer.WriteValue(&count, 4));
    RETURN_IF_FAILED(writer.WriteValue(&array.capacity, 4));
    const uint8_t* slots = at + array.slotsOffset;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* element = slots + i * array.width;
        RETURN_IF_FAILED(array.record != nullptr ? WriteRecord(writer, *array.record, element)
                                                 : WriteLeaf(writer, array, element));
    }
    return S_OK;
}

HRESULT WriteRecord(StreamWriter& writer, const MatchRecordDesc& record, const uint8_t* base)
{
    for (uint32_t i = 0; i < record.count; ++i)
    {
        const MatchFieldDesc& field = record.fields[i];
        if (field.zoomText)
            continue; // the current version carries the enumeration that follows
        const uint8_t* at = base + field.offset;
        if (field.kind == kMatchField_Leaf)
            RETURN_IF_FAILED(WriteLeaf(writer, field, at));
        else if (field.kind == kMatchField_Record)
            RETURN_IF_FAILED(WriteRecord(writer, *field.record, at));
        else
            RETURN_IF_FAILED(WriteArray(writer, field, at));
    }
    return S_OK;
}

void MarkAbsent(const void* at)
{
    MatchSpec::MarkField(at, MatchSpec::kField_Absent);
    ++g_MatchWalk.absentCount;
}

HRESULT ReadLeaf(StreamReader& reader, const MatchFieldDesc& leaf, uint8_t* at)
{
    switch (leaf.valueType)
    {
    case kMatchValue_Bool:
    {
        uint8_t value = 0;
        RETURN_IF_FAILED(reader.ReadValue(&value, 1));
        *reinterpret_cast<bool*>(at) = value != 0;
        return S_OK;
    }
    case kMatchValue_String:
    {
        uint32_t n = 0;
        RETURN_IF_FAILED(reader.ReadValue(&n, 4));
        if (n >= kTextLengthLimit)
        {
            GameLogError("match description: a text of %u bytes is longer than the form allows", n);
            return E_FAIL;
        }
        char text[kTextLengthLimit + 1];
        RETURN_IF_FAILED(reader.Read(text, n));
        text[n] = 0; // the text runs to its first zero byte, or over all n bytes
        *reinterpret_cast<XString*>(at) = text;
        return S_OK;
    }
    case kMatchValue_Guid:
    {
        GUID id = {};
        RETURN_IF_FAILED(reader.ReadValue(&id.Data1, 4));
        RETURN_IF_FAILED(reader.ReadValue(&id.Data2, 2));
        RETURN_IF_FAILED(reader.ReadValue(&id.Data3, 2));
        RETURN_IF_FAILED(reader.Read(id.Data4, 8));
        std::memcpy(at, &id, sizeof(id));
        return S_OK;
    }
    default:
    {
        const LeafValues values = ValuesOf(leaf);
        for (uint32_t i = 0; i < values.count; ++i)
            RETURN_IF_FAILED(reader.ReadValue(at + i * values.width, values.width));
        return S_OK;
    }
    }
}
} // namespace

// The reading side needs the tracking table; the description lets this one helper in.
struct MatchBinaryForm
{
    StreamReader& reader;
    uint32_t version;

    HRESULT ReadRecord(const MatchRecordDesc& record, uint8_t* base);
    HRESULT ReadArray(const MatchFieldDesc& array, uint8_t* at);
    void MarkUnread(const MatchFieldDesc& array, uint8_t* at, uint32_t count, uint32_t capacityWord);

    static HRESULT ReadDescription(StreamReader& reader);
    // The trailer's states onto the tracked slots; applied tells whether there were any.
    static HRESULT ApplyFieldStates(StreamReader& reader, bool* applied);
    static void ForgetAbsentMarks();
};

// Every field a slot beyond the count has that this version lacks is absent; so, for the crafted
// slots, is every field of the slots from the stream's capacity word on. Each slot is marked and
// counted once, so that the trailer's count check holds for every version.
void MatchBinaryForm::MarkUnread(const MatchFieldDesc& array, uint8_t* at, uint32_t count,
                                 uint32_t capacityWord)
{
    const uint32_t streamVersion = version;
    if (streamVersion < kMatchSpecNewestFieldVersion)
        ForEachMatchArraySlot(
            array, at,
            [streamVersion](uint8_t* slot, const MatchFieldDesc&, uint32_t since)
            {
                if (since > streamVersion)
                    MarkAbsent(slot);
            },
            count);
    if (&array != &kMatchRecord.fields[kMatchIndex_CraftedSlots] || capacityWord >= array.capacity)
        return;
    // Those the version lacks are marked already, in use or not.
    ForEachMatchArraySlot(
        array, at,
        [streamVersion](uint8_t* slot, const MatchFieldDesc&, uint32_t since)
        {
            if (since <= streamVersion)
                MarkAbsent(slot);
        },
        capacityWord);
}

HRESULT MatchBinaryForm::ReadArray(const MatchFieldDesc& array, uint8_t* at)
{
    uint32_t count = 0;
    if (array.since <= version)
        RETURN_IF_FAILED(reader.ReadValue(&count, 4));
    else
        MarkAbsent(at);
    uint32_t capacityWord = 0;
    if (version >= kCapacityWordVersion)
        RETURN_IF_FAILED(reader.ReadValue(&capacityWord, 4));
    // The record's own capacity bounds the count, whatever the stream says its capacity is.
    if (count > array.capacity)
    {
        GameLogError("match description: %s count %u is above the capacity %u", array.key, count,
                     array.capacity);
        return E_FAIL;
    }
    std::memcpy(at, &count, sizeof(count));
    MatchSpec::ReEnterSlots(array, at);
    uint8_t* slots = at + array.slotsOffset;
    for (uint32_t i = 0; i < count; ++i)
    {
        uint8_t* element = slots + i * array.width;
        RETURN_IF_FAILED(array.record != nullptr ? ReadRecord(*array.record, element)
                                                 : ReadLeaf(reader, array, element));
    }
    MarkUnread(array, at, count, capacityWord);
    return S_OK;
}

HRESULT MatchBinaryForm::ReadRecord(const MatchRecordDesc& record, uint8_t* base)
{
    for (uint32_t i = 0; i < record.count; ++i)
    {
        const MatchFieldDesc& field = record.fields[i];
        uint8_t* at = base + field.offset;
        if (field.zoomText)
        {
            // Up to version 101 the camera zoom is its text, and the enumeration is absent.
            const MatchFieldDesc& enumeration = record.fields[i + 1];
            if (version > kMatchSpecLastTextZoomVersion)
                RETURN_IF_FAILED(ReadLeaf(reader, enumeration, base + enumeration.offset));
            else
            {
                RETURN_IF_FAILED(ReadLeaf(reader, field, at));
                MarkAbsent(base + enumeration.offset);
            }
            MatchSpec::MarkField(at, MatchSpec::kField_Obsolete);
            ++g_MatchWalk.obsoleteCount;
            ++i;
            continue;
        }
        if (field.kind == kMatchField_Array)
            RETURN_IF_FAILED(ReadArray(field, at));
        else if (field.kind == kMatchField_Record)
            RETURN_IF_FAILED(ReadRecord(*field.record, at));
        else if (field.since > version)
            MarkAbsent(at);
        else
            RETURN_IF_FAILED(ReadLeaf(reader, field, at));
    }
    return S_OK;
}

// The absent marks belong to one read: a read that ends without a trailer to apply them (none,
// an empty one, or a failure) drops them, so that no later write sends them and no later read
// takes them for its own.
void MatchBinaryForm::ForgetAbsentMarks()
{
    g_Ms.m_fieldStates.ForEachValue([](const void*, unsigned char& state)
                                    { state &= static_cast<uint8_t>(~MatchSpec::kField_Absent); });
}

HRESULT MatchBinaryForm::ReadDescription(StreamReader& reader)
{
    MatchWalkContext& walk = g_MatchWalk;
    uint32_t word = 0;
    RETURN_IF_FAILED(reader.ReadValue(&word, 4));
    const bool hasVersion = word >= 3;
    const uint32_t phase = hasVersion ? word - 3 : word;
    if (phase > MatchSpec::kPhase_Closed)
    {
        GameLogError("match description: the stream's header word %u names no phase", word);
        return E_FAIL;
    }
    walk.streamPhase = phase;
    uint32_t state = 0;
    RETURN_IF_FAILED(reader.ReadValue(&state, 4));
    if (!IsKnownState(state))
    {
        GameLogError("match description: the stream's state %u is none of the description's", state);
        return E_FAIL;
    }
    g_Ms.m_state = state;
    uint32_t version = kMatchSpecOldestVersion;
    if (hasVersion)
        RETURN_IF_FAILED(reader.ReadValue(&version, 4));
    if (version < kMatchSpecOldestVersion || version > kMatchSpecVersion)
    {
        GameLogError("match description: version %u cannot be read", version);
        return E_FAIL;
    }
    walk.versionRead = version;
    walk.streamVersion = version;
    MatchBinaryForm reading{reader, version};
    return reading.ReadRecord(kMatchRecord, reinterpret_cast<uint8_t*>(&g_Ms.m_Match));
}

// ---- the description's operations ----

void MatchSpec::BeginBinary()
{
    ++g_MatchWalk.binaryNesting;
}

uint32_t MatchSpec::GetStreamPhase()
{
    return g_MatchWalk.streamPhase;
}

HRESULT MatchSpec::SaveBinary(StreamWriter& writer)
{
    MatchWalkContext& walk = g_MatchWalk;
    BeginBinary();
    const uint32_t header[] = {3 + walk.streamPhase, g_Ms.m_state, kMatchSpecVersion};
    walk.versionRead = kMatchSpecVersion;
    HRESULT hr = S_OK;
    for (uint32_t word : header)
        if (SUCCEEDED(hr))
            hr = writer.WriteValue(&word, 4);
    if (SUCCEEDED(hr))
        hr = WriteRecord(writer, kMatchRecord, reinterpret_cast<const uint8_t*>(&g_Ms.m_Match));
    if (FAILED(hr))
    {
        --walk.binaryNesting;
        return hr;
    }
    return WriteFieldStates(writer);
}

HRESULT MatchSpec::WriteFieldStates(StreamWriter& writer)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.binaryNesting > 0 && --walk.binaryNesting > 0)
        return S_OK;
    std::vector<uint8_t> states;
    states.reserve(g_Ms.m_fieldStates.GetCount());
    g_Ms.m_fieldStates.ForEach(
        [&states](const void*, unsigned char state)
        {
            if ((state & kField_Obsolete) == 0)
                states.push_back(state);
        });
    const uint8_t flag = 1;
    const uint32_t count = static_cast<uint32_t>(states.size());
    RETURN_IF_FAILED(writer.WriteValue(&flag, 1));
    RETURN_IF_FAILED(writer.WriteValue(&count, 4));
    return writer.Write(states.data(), count);
}

HRESULT MatchSpec::ReadFieldStates(StreamReader& reader)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.binaryNesting > 0 && --walk.binaryNesting > 0)
        return S_OK;
    bool applied = false;
    const HRESULT hr = MatchBinaryForm::ApplyFieldStates(reader, &applied);
    walk.tracking = true;
    if (!applied)
        MatchBinaryForm::ForgetAbsentMarks();
    return hr;
}

HRESULT MatchBinaryForm::ApplyFieldStates(StreamReader& reader, bool* applied)
{
    MatchWalkContext& walk = g_MatchWalk;
    IXStream* stream = reader.GetStream();
    if (stream == nullptr)
        return E_FAIL;
    // A stream may end right after the fields: the states then stay as they are.
    uint8_t flag = 0;
    uint32_t got = 0;
    RETURN_IF_FAILED(stream->Read(&flag, 1, &got));
    if (got == 0 || flag == 0)
        return S_OK;
    if (flag != 1)
    {
        GameLogError("match description: the stream's tracking flag %u is neither 0 nor 1", flag);
        return E_FAIL;
    }
    uint32_t count = 0;
    RETURN_IF_FAILED(reader.ReadValue(&count, 4));
    const uint32_t tracked = g_Ms.m_fieldStates.GetCount();
    const uint32_t skipped = walk.absentCount + walk.obsoleteCount;
    const uint32_t needed = skipped <= tracked ? tracked - skipped : 0;
    if (walk.streamVersion == kExtraStateVersion && count == needed + 1)
        count = needed;
    if (count != needed)
    {
        GameLogError("match description: the stream has %u field states for %u fields", count, needed);
        return E_FAIL;
    }
    std::vector<uint8_t> states(count);
    RETURN_IF_FAILED(reader.Read(states.data(), count));
    // The writer's bits replace each state the stream carries; the absent and obsolete marks are
    // the reader's own and never come from a stream.
    uint32_t next = 0;
    g_Ms.m_fieldStates.ForEachValue(
        [&states, &next](const void*, unsigned char& state)
        {
            if ((state & MatchSpec::kField_Absent) != 0)
                state &= static_cast<uint8_t>(~MatchSpec::kField_Absent);
            else if ((state & MatchSpec::kField_Obsolete) == 0 && next < states.size())
                state = static_cast<uint8_t>(states[next++] &
                                             ~(MatchSpec::kField_Absent | MatchSpec::kField_Obsolete));
        });
    *applied = true;
    return S_OK;
}

HRESULT MatchSpec::LoadBinary(StreamReader& reader)
{
    MatchWalkContext& walk = g_MatchWalk;
    walk.absentCount = 0;
    walk.obsoleteCount = 0;
    BeginBinary();
    HRESULT hr = MatchBinaryForm::ReadDescription(reader);
    if (SUCCEEDED(hr))
        hr = ReadFieldStates(reader);
    else
        --walk.binaryNesting;
    if (SUCCEEDED(hr))
    {
        UpgradeCameraZoom();
        ClearRankCaches();
    }
    else
    {
        // A half-read record is no description to play.
        MatchBinaryForm::ForgetAbsentMarks();
        g_Ms.m_state = kState_Invalid;
    }
    walk.versionRead = kMatchSpecVersion;
    return hr;
}
