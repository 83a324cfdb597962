// The walk over the match description's field table and what each visit mode does at a leaf;
// the field-state lookups every tracked access makes.
#include <cstdio>

#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/MatchWalkContext.h"

// Constant initialisation makes the context ready before any dynamic initialiser runs, so a
// tracked access made during start-up already finds tracking on and no levels open.
constinit MatchWalkContext g_MatchWalk;

// One description serves the count of every array, so it holds no position of its own: the caller
// passes the count's address beside it.
const MatchFieldDesc kMatchCountDesc = {
    "Count", "Size", "value = 0;", sizeof(uint32_t), 0, 0, kMatchField_Leaf, kMatchValue_Size, false,
    0,       0,      nullptr};

namespace
{
// The class bits are left out on purpose: a mark replaces them and carries these four over.
constexpr uint8_t kKeptByMark = MatchSpec::kField_Written | MatchSpec::kField_ReEntered |
                                MatchSpec::kField_Absent | MatchSpec::kField_Obsolete;
// kField_Absent is not in this mask, so a field that is merely absent still goes to the repair in
// a validation.
constexpr uint8_t kNotRepaired =
    MatchSpec::kField_Written | MatchSpec::kField_ReEntered | MatchSpec::kField_Obsolete;

void PushDatum(HuxScript::Datum* datum)
{
    // The table nests far less deeply than the stack holds; a level pushed from outside beyond
    // it stays on the datum it is at.
    if (g_MatchWalk.datumDepth < MatchWalkContext::kMaxDatums)
        g_MatchWalk.datums[g_MatchWalk.datumDepth++] = datum;
}

void PopDatum()
{
    // The root datum in slot 0 is never popped, because AttachDatum finds it there to release it.
    if (g_MatchWalk.datumDepth > 1)
        --g_MatchWalk.datumDepth;
}

// The first child of that name (letter case ignored), made with the type name as its value
// when missing.
HuxScript::Datum* ChildOf(HuxScript::Datum* parent, const char* name, const char* typeName)
{
    HuxScript::Datum* child = parent->FindNext(name, nullptr);
    if (child == nullptr)
        child = parent->AddChild(name, HuxScript::Token(HuxScript::kToken_Identifier, typeName));
    return child;
}

// Levels pushed beyond the stack's depth: counted, so that their EndField pops nothing.
uint32_t g_levelOverflow = 0;
} // namespace

unsigned char* MatchSpec::FindState(const void* field)
{
    // Several addresses can share a hint slot, so the stored address is compared in full before
    // its state is used.
    StateHint& hint = g_Ms.m_hints[HintOf(field)];
    if (hint.field == field)
        return hint.state;
    unsigned char* state = g_Ms.m_fieldStates.FindValue(field, &g_Ms.m_cursor);
    // Only a found state is remembered. An untracked address leaves the slot to its earlier owner
    // and is searched for again at each call.
    if (state != nullptr)
        hint = {field, state};
    return state;
}

// ---- levels ----

void MatchSpec::PushLevel(const MatchFieldDesc* desc, const char* typeName, uint32_t size, const char* key,
                          const char* initialiser, uint32_t valueType, uint32_t capacity)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.depth == MatchWalkContext::kMaxLevels)
    {
        ++g_levelOverflow;
        return;
    }
    MatchWalkLevel& level = walk.levels[walk.depth++];
    // The slot may hold an ended level, so every member is replaced: no element yet (-1) and
    // neither datum flag set.
    level = {desc,  typeName, key, initialiser, size, -1, capacity, static_cast<uint8_t>(valueType),
             false, false};
    // With a datum attached, the new level moves to the child named by its key below the current
    // top, so the datum tree follows the nesting of the levels.
    if (walk.datumDepth > 0)
    {
        PushDatum(ChildOf(walk.datums[walk.datumDepth - 1], key, typeName));
        level.datumPushed = true;
    }
}

// Opens a level for a field outside the table: there is no description, the capacity is 0 and the
// value type is worked out from the type name, a null name counting as empty.
void MatchSpec::BeginField(const char* typeName, uint32_t size, const char* key, const char* initialiser)
{
    PushLevel(nullptr, typeName, size, key, initialiser,
              MatchValueTypeOf(typeName != nullptr ? typeName : ""), 0);
}

void MatchSpec::EndField()
{
    MatchWalkContext& walk = g_MatchWalk;
    if (g_levelOverflow > 0)
    {
        // Levels end innermost first, so the ones that found no room are the first to end. After
        // 66 pushes the depth is 64 and this count 2; two calls bring it to 0 and the third pops a
        // real level.
        --g_levelOverflow;
        return;
    }
    if (walk.depth == 0)
        return;
    // The popped slot stays readable until the next push, so its flags can still tell how many
    // datums to drop.
    MatchWalkLevel& level = walk.levels[--walk.depth];
    if (walk.datumDepth > 0)
    {
        // The element datum lies on top of the level's own, so it goes first; a level can give
        // back two datums, one or none.
        if (level.elementDatum)
            PopDatum();
        if (level.datumPushed)
            PopDatum();
    }
}

// Moves the innermost level to another element, or out of the elements with a negative index.
// Going from 1 to 2 pops "[1]" and pushes "[2]" under the same array datum.
void MatchSpec::SetElementIndex(int32_t index)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.depth == 0)
        return;
    MatchWalkLevel& level = walk.levels[walk.depth - 1];
    if (walk.datumDepth > 0)
    {
        if (level.elementDatum)
        {
            // The previous element must go first, or the top of the stack would not be the array's
            // datum and "[1]" would end up inside "[0]".
            PopDatum();
            level.elementDatum = false;
        }
        if (index >= 0)
        {
            HuxScript::Datum* array = walk.datums[walk.datumDepth - 1];
            // The first element turns the array datum's value from the type name given by ChildOf
            // into "List".
            if (index == 0)
                array->SetValue(HuxScript::Token(HuxScript::kToken_Identifier, "List"));
            // The longest name, "[2147483647]", takes 13 bytes with its terminator.
            char name[16];
            std::snprintf(name, sizeof(name), "[%d]", static_cast<int>(index));
            PushDatum(ChildOf(array, name, level.typeName));
            level.elementDatum = true;
        }
    }
    level.index = index;
}

// ---- modes, phases, states ----

void MatchSpec::SetVisitMode(uint32_t mode)
{
    g_MatchWalk.mode = mode;
}

uint32_t MatchSpec::GetVisitMode()
{
    return g_MatchWalk.mode;
}

// Entering the editing phase switches tracking on; any other phase leaves it as it was.
void MatchSpec::SetPhase(uint32_t phase)
{
    g_MatchWalk.phase = phase;
    if (phase == kPhase_Editing)
        g_MatchWalk.tracking = true;
}

// Applies the current mode to one leaf. With tracking off no mode does anything, saving and
// loading included.
void MatchSpec::VisitField(void* field)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (!walk.tracking)
        return;
    switch (walk.mode)
    {
    case kVisit_Mark:
        // The phase's class bit takes the place of the old one: a written field of class match,
        // marked in phase 1, becomes class final and stays written.
        if (unsigned char* state = FindState(field))
            *state = static_cast<uint8_t>(MatchPhaseClassBit(walk.phase) | (*state & kKeptByMark));
        break;
    case kVisit_ReEnter:
        if (unsigned char* state = FindState(field))
            *state &= static_cast<uint8_t>(~kField_ReEntered);
        break;
    case kVisit_ClearWritten:
        if (unsigned char* state = FindState(field))
            *state &= static_cast<uint8_t>(~kField_Written);
        break;
    case kVisit_Save:
        SaveField(field);
        break;
    case kVisit_Load:
        LoadField(field);
        break;
    case kVisit_Validate:
    {
        // A field without a state is repaired as well; only a written, re-entered or obsolete one
        // is left alone.
        const unsigned char* state = FindState(field);
        if (state == nullptr || (*state & kNotRepaired) == 0)
            DebugRepair(field);
        break;
    }
    default:
        break;
    }
}

void MatchSpec::OnFieldWrite(const void* field)
{
    if (!g_MatchWalk.tracking)
        return;
    if (unsigned char* state = FindState(field))
        *state |= kField_Written;
}

// With tracking off every field counts as written; with it on, an address that has no state counts
// as not written.
bool MatchSpec::IsFieldWritten(const void* field)
{
    if (!g_MatchWalk.tracking)
        return true;
    const unsigned char* state = FindState(field);
    return state != nullptr && (*state & kField_Written) != 0;
}

// 0 can mean either that no flag is set or that the address is not tracked.
uint8_t MatchSpec::GetFieldState(const void* field)
{
    const unsigned char* state = FindState(field);
    return state != nullptr ? *state : 0;
}

// Replaces the whole state instead of adding to it, so a written bit is lost unless flags carries
// it. The class comes from streamPhase, not from the phase VisitField uses, and tracking is not
// asked.
void MatchSpec::MarkField(const void* field, uint8_t flags)
{
    if (unsigned char* state = FindState(field))
        *state = static_cast<uint8_t>(flags | MatchPhaseClassBit(g_MatchWalk.streamPhase));
}

void MatchSpec::BeginInternalWrite()
{
    // A counter rather than a flag, so that pairs can nest: the inner end leaves the outer one in
    // force.
    ++g_MatchWalk.internalWrites;
}

void MatchSpec::EndInternalWrite()
{
    --g_MatchWalk.internalWrites;
}

// Makes datum the root of the datum levels, or detaches with null. A reference is held on the root
// alone, as PushDatum takes none, and any levels still open on the old tree are dropped.
void MatchSpec::AttachDatum(HuxScript::Datum* datum)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.datumDepth > 0)
        walk.datums[0]->Release();
    walk.datumDepth = 0;
    if (datum != nullptr)
    {
        datum->AddRef();
        walk.datums[0] = datum;
        walk.datumDepth = 1;
    }
}

void MatchSpec::AttachErrors(HuxScript::Datum* errors)
{
    // No reference is taken here, unlike in AttachDatum, so something else has to keep the errors
    // datum alive while it is attached.
    g_MatchWalk.errors = errors;
}

// ---- the walk ----

void MatchSpec::WalkLeaf(const MatchFieldDesc& leaf, uint8_t* at)
{
    // The level is open during the visit, so the context's top level describes this very leaf.
    PushLevel(&leaf, leaf.typeName, leaf.width, leaf.key, leaf.initialiser, leaf.valueType, 0);
    VisitField(at);
    EndField();
}

void MatchSpec::WalkArray(const MatchFieldDesc& array, uint8_t* at)
{
    PushLevel(&array, array.typeName, array.width, array.key, array.initialiser, array.valueType,
              array.capacity);
    // The count lies at the array's own address and is visited before an element is chosen, which
    // makes its datum a sibling of "[0]" and not a child.
    WalkLeaf(kMatchCountDesc, at);
    uint8_t* slots = at + array.slotsOffset;
    // The loop runs to the capacity and not to the count, so unused slots are visited too.
    for (uint32_t i = 0; i < array.capacity; ++i)
    {
        SetElementIndex(static_cast<int32_t>(i));
        // With slots at offset 4 and a width of 8, element 3 starts 4 + 3 * 8 = 28 bytes into the
        // array.
        uint8_t* element = slots + i * array.width;
        // A leaf-typed array's elements are visited under the array's own level.
        if (array.record != nullptr)
            WalkRecord(*array.record, element);
        else
            VisitField(element);
    }
    SetElementIndex(-1);
    EndField();
}

void MatchSpec::WalkRecord(const MatchRecordDesc& record, uint8_t* base)
{
    for (uint32_t i = 0; i < record.count; ++i)
    {
        const MatchFieldDesc& field = record.fields[i];
        uint8_t* at = base + field.offset;
        if (field.zoomText)
        {
            // The camera zooms: the enumeration from version 102 on, else its text twin, which
            // is obsolete either way.
            const MatchFieldDesc& chosen =
                g_MatchWalk.versionRead > kMatchSpecLastTextZoomVersion ? record.fields[i + 1] : field;
            // The chosen entry brings its own offset from the record's base. The text field is
            // marked only after this walk, so when it is the chosen one its visit still sees the
            // earlier state.
            WalkLeaf(chosen, base + chosen.offset);
            MarkField(at, kField_Obsolete);
            // Together with the loop's own step this passes both twins: from entry 5 the walk goes
            // on at 7. The enumeration must therefore follow its text twin directly in the table.
            ++i;
            continue;
        }
        switch (field.kind)
        {
        case kMatchField_Leaf:
            WalkLeaf(field, at);
            break;
        case kMatchField_Record:
            PushLevel(&field, field.typeName, field.width, field.key, nullptr, field.valueType, 0);
            WalkRecord(*field.record, at);
            EndField();
            break;
        case kMatchField_Array:
            WalkArray(field, at);
            break;
        }
    }
}

void MatchSpec::WalkMatch()
{
    // Walked alone, "m_Match" sits directly under the attached datum; through WalkAll it sits
    // under "g_Ms".
    PushLevel(nullptr, "Match", sizeof(Match), "m_Match", nullptr, kMatchValue_Enum, 0);
    WalkRecord(kMatchRecord, reinterpret_cast<uint8_t*>(&g_Ms.m_Match));
    EndField();
}

void MatchSpec::WalkFinal()
{
    PushLevel(nullptr, "Final", sizeof(MatchFinal), "m_Final", nullptr, kMatchValue_Enum, 0);
    WalkRecord(kMatchFinalRecord, reinterpret_cast<uint8_t*>(&g_Ms.m_Final));
    EndField();
}

void MatchSpec::WalkAll()
{
    PushLevel(nullptr, "MatchSpec", sizeof(MatchSpec), "g_Ms", nullptr, kMatchValue_Enum, 0);
    WalkMatch();
    WalkFinal();
    EndField();
}

// The tracked slots from the array's first element to its end are exactly its element slots, in
// the table's order: one pass over that stretch of the table visits each of them once.
void MatchSpec::ReEnterSlots(const MatchFieldDesc& array, void* at)
{
    if (!g_MatchWalk.tracking)
        return;
    const uint8_t* first = static_cast<const uint8_t*>(at) + array.slotsOffset;
    const uintptr_t end = reinterpret_cast<uintptr_t>(first) + array.capacity * array.width;
    g_Ms.m_fieldStates.ForEachValueFrom(first,
                                        [end](const void* slot, unsigned char& state)
                                        {
                                            // For 4 elements of 8 bytes the pass ends at the first
                                            // tracked slot 32 bytes or more past the first
                                            // element.
                                            if (reinterpret_cast<uintptr_t>(slot) >= end)
                                                return false;
                                            state &= static_cast<uint8_t>(~kField_ReEntered);
                                            return true;
                                        });
}

void MatchSpec::SetCount(const MatchFieldDesc& array, void* at, uint32_t n)
{
    // A count above the capacity is cut to it: 10 for an array of 8 stores 8.
    Write(*static_cast<uint32_t*>(at), n < array.capacity ? n : array.capacity);
    // Runs even when the count stays the same, and covers the slots beyond the new count too.
    ReEnterSlots(array, at);
}
