// The one context every walk over the match description shares (walks never overlap): the key
// levels down to the leaf being visited, the datum levels of a save or load, the errors datum of
// a validation, the visit mode, the phase and the bookkeeping of a binary read. Internal to the
// match description's own files.
#pragma once

#include <cstdint>

#include "Skurls/Match/MatchFields.h"
#include "Skurls/Match/MatchSpec.h"

namespace HuxScript
{
class Datum;
}

struct MatchWalkLevel
{
    const MatchFieldDesc* desc; // the table entry, or null for a level pushed from outside
    const char* typeName;
    const char* key;
    const char* initialiser;
    uint32_t size;
    int32_t index;     // the element slot within this level's array, -1 outside one
    uint32_t capacity; // this level's array's capacity, 0 for a level that is no array
    uint8_t valueType;
    bool elementDatum; // an element datum sits above this level's datum
    bool datumPushed;  // this level moved to a datum of its own
};

struct MatchWalkContext
{
    static constexpr uint32_t kMaxLevels = 64;
    static constexpr uint32_t kMaxDatums = 128;

    MatchWalkLevel levels[kMaxLevels] = {};
    uint32_t depth = 0;
    HuxScript::Datum* datums[kMaxDatums] = {};
    uint32_t datumDepth = 0; // 0: no datum attached
    HuxScript::Datum* errors = nullptr;
    uint32_t mode = 0; // none set: a leaf visit does nothing
    uint32_t phase = MatchSpec::kPhase_Closed;
    bool tracking = true;
    int32_t internalWrites = 0;
    uint32_t versionRead = kMatchSpecVersion;
    // A loaded count was above its array's capacity.
    bool countRefused = false;

    // The binary form's bookkeeping.
    uint32_t binaryNesting = 0;
    uint32_t streamPhase = 0;
    uint32_t streamVersion = kMatchSpecVersion;
    uint32_t absentCount = 0;
    uint32_t obsoleteCount = 0;

    const MatchWalkLevel& Top() const { return levels[depth - 1]; }
};

extern MatchWalkContext g_MatchWalk;

// The class bit of a phase.
inline uint8_t MatchPhaseClassBit(uint32_t phase)
{
    constexpr uint8_t kBits[] = {MatchSpec::kField_ClassMatch, MatchSpec::kField_ClassFinal,
                                 MatchSpec::kField_ClassClosed};
    return phase < 3 ? kBits[phase] : 0;
}

// The description of an array's count, under the key "Count".
extern const MatchFieldDesc kMatchCountDesc;

// visit(address, desc, since) for every leaf slot of a record (every element slot of every
// array and every count, the two text camera zooms included), in walk order. A count comes with
// kMatchCountDesc and a leaf-typed array's elements with the array's entry; since is the first
// binary version that carries the slot (a count's and a leaf element's are their array's).
template <class Visit> void ForEachMatchSlot(const MatchRecordDesc& record, uint8_t* base, Visit&& visit);

// The element slots from first to the capacity minus one.
template <class Visit>
void ForEachMatchArraySlot(const MatchFieldDesc& array, uint8_t* at, Visit&& visit, uint32_t first = 0)
{
    uint8_t* slots = at + array.slotsOffset;
    for (uint32_t i = first; i < array.capacity; ++i)
    {
        uint8_t* element = slots + i * array.width;
        if (array.record != nullptr)
            ForEachMatchSlot(*array.record, element, visit);
        else
            visit(element, array, static_cast<uint32_t>(array.since));
    }
}

template <class Visit> void ForEachMatchSlot(const MatchRecordDesc& record, uint8_t* base, Visit&& visit)
{
    for (uint32_t i = 0; i < record.count; ++i)
    {
        const MatchFieldDesc& field = record.fields[i];
        uint8_t* at = base + field.offset;
        if (field.kind == kMatchField_Leaf)
            visit(at, field, static_cast<uint32_t>(field.since));
        else if (field.kind == kMatchField_Record)
            ForEachMatchSlot(*field.record, at, visit);
        else
        {
            visit(at, kMatchCountDesc, static_cast<uint32_t>(field.since));
            ForEachMatchArraySlot(field, at, visit);
        }
    }
}
