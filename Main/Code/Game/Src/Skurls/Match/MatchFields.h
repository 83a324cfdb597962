// The match description's field table: one entry per member of every record of MatchRecord.h,
// in declaration order, with its key, reflected type name, width, initialiser (the one-statement
// datum text validation writes into a field nobody wrote), the first binary version that carries
// it and where it sits. The tracking, datum and binary walks all read their fields from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// How a walk treats a leaf, decided from its type name.
enum MatchValueType : uint8_t
{
    kMatchValue_Bool,
    kMatchValue_U8,
    kMatchValue_U16,
    kMatchValue_U32,
    kMatchValue_I8,
    kMatchValue_I16,
    kMatchValue_I32,
    kMatchValue_F32,
    kMatchValue_String,
    kMatchValue_Guid,
    kMatchValue_Colour4,
    kMatchValue_Colour3,
    kMatchValue_Vector2,
    kMatchValue_Vector3,
    kMatchValue_Vector4,
    kMatchValue_Size,
    kMatchValue_Enum, // any other type name: an unsigned number of its width
};

// Every type name not listed is an enumeration.
constexpr MatchValueType MatchValueTypeOf(std::string_view typeName)
{
    constexpr std::pair<std::string_view, MatchValueType> kNames[] = {
        {"bool", kMatchValue_Bool},         {"uint8", kMatchValue_U8},
        {"uint16", kMatchValue_U16},        {"uint32", kMatchValue_U32},
        {"int8", kMatchValue_I8},           {"int16", kMatchValue_I16},
        {"int32", kMatchValue_I32},         {"float32", kMatchValue_F32},
        {"XString", kMatchValue_String},    {"GUID", kMatchValue_Guid},
        {"XColor4ub", kMatchValue_Colour4}, {"XColor3ub", kMatchValue_Colour3},
        {"XVector2f", kMatchValue_Vector2}, {"XVector3f", kMatchValue_Vector3},
        {"XVector4f", kMatchValue_Vector4}, {"Size", kMatchValue_Size},
    };
    for (const auto& name : kNames)
        if (name.first == typeName)
            return name.second;
    return kMatchValue_Enum;
}

enum MatchFieldKind : uint8_t
{
    kMatchField_Leaf,
    kMatchField_Record, // a compound member (a Title) walked whole where it stands
    kMatchField_Array,  // a count, then every element slot
};

// The version the writer writes, and the first one every reader takes.
constexpr uint32_t kMatchSpecVersion = 127;
constexpr uint32_t kMatchSpecOldestVersion = 100;
// The first version of the newest fields: streams from it on lack none.
constexpr uint32_t kMatchSpecNewestFieldVersion = 126;
// The last version whose camera zooms are texts.
constexpr uint32_t kMatchSpecLastTextZoomVersion = 101;

struct MatchRecordDesc;

struct MatchFieldDesc
{
    const char* key;
    // A leaf's type name; a compound member's; an array's element type name.
    const char* typeName;
    // A leaf's initialiser, or for a leaf-typed array its elements'; null for the others.
    const char* initialiser;
    // The leaf's (or element's) size in bytes.
    uint32_t width;
    // Where the member sits in its record.
    uint32_t offset;
    uint16_t since;
    MatchFieldKind kind;
    MatchValueType valueType; // leaves, and the elements of leaf-typed arrays
    // The obsolete text twin of the enumeration entry that follows it (the camera zooms).
    bool zoomText;
    uint32_t capacity;             // arrays
    uint32_t slotsOffset;          // arrays: from the count to element 0
    const MatchRecordDesc* record; // compound members and arrays of records
};

struct MatchRecordDesc
{
    const char* typeName;
    const MatchFieldDesc* fields;
    uint32_t count;
};

// The description's two members: `m_Match` and `m_Final` (no fields).
extern const MatchRecordDesc kMatchRecord;
extern const MatchRecordDesc kMatchFinalRecord;

// Entries of kMatchRecord that the accessors walk on their own (their array's slots).
enum MatchFieldIndex : uint32_t
{
    kMatchIndex_StarScores = 39,
    kMatchIndex_Teams = 40,
    kMatchIndex_Alliances = 41,
    kMatchIndex_Vehicles = 42,
    kMatchIndex_Mines = 43,
    kMatchIndex_OilBarrels = 44,
    kMatchIndex_Crates = 45,
    kMatchIndex_SentryGuns = 46,
    kMatchIndex_Electromagnets = 47,
    kMatchIndex_Equip = 78,
    kMatchIndex_CraftedSlots = 95,
};
// Entries of the team record.
enum MatchTeamFieldIndex : uint32_t
{
    kMatchTeamIndex_Skurls = 10,
    kMatchTeamIndex_Equip = 11,
    kMatchTeamIndex_RewardSlots = 19,
};
// Entries of the alliance record.
constexpr uint32_t kMatchAllianceIndex_Teams = 1;

extern const MatchRecordDesc kMatchTeamRecord;
extern const MatchRecordDesc kMatchAllianceRecord;
