// The static description of a type or class that every type info and class record points at:
// name, type code, size, class id, module, alignment, and for value types the member table.
// These are constant data written by each file's initialiser; nothing changes them later.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

struct HuxModule;
namespace XBase
{
class TypeInfo;
}

// Bits 3..5 of a type code: the category.
constexpr uint16_t kHuxTypeCategoryMask = 0x0038;
constexpr uint16_t kHuxTypeCategoryShift = 3;
constexpr uint16_t kHuxTypeCategoryClass = 0;
constexpr uint16_t kHuxTypeCategoryValue = 2;
constexpr uint16_t kHuxTypeCategoryPrimitive = 3;

// One member of a value type: its name, its byte offset (high 16 bits of offsetWord) and
// the type info of its values.
struct ValueTypeMember
{
    const char* name;
    uint32_t offsetWord;
    XBase::TypeInfo* type;

    constexpr uint32_t GetOffset() const { return offsetWord >> 16; }
};

// Builds the offset word of a member at byte offset `offset`.
constexpr uint32_t HuxMemberOffset(uint32_t offset)
{
    return offset << 16;
}

struct HuxClassDescriptor
{
    const char* name;               // "Boolean", "Vector3f" or a class name
    uint16_t typeCode;              // category in bits 3..5 (3 primitive, 2 value, 0 class)
    uint16_t size;                  // one value, or one instance for classes
    const CLSID* classId;           // null for what is never created or found by id
    const HuxModule* module;        // the declaring file's module record
    uint8_t alignment;              // 0 for classes
    uint8_t memberCount;            // value types only
    uint8_t version;                // a class's current stored layout; 0 for types
    const ValueTypeMember* members; // value types: the first of memberCount records

    constexpr uint16_t GetCategory() const
    {
        return (typeCode & kHuxTypeCategoryMask) >> kHuxTypeCategoryShift;
    }
};
