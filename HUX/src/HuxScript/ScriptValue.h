// HuxScript::Value: one typed slot of a compiled script chunk's value tables (globals and
// statics) and the thing the data segment maps identifiers to. Strings and GUIDs live in small
// counted blocks that the slot holds one reference to; clearing the slot releases them.
// Owned by the chunk whose table holds the slot; engine exports own theirs.
#pragma once

#include <cstdint>

namespace HuxScript
{
enum ValueType : uint32_t
{
    kValue_None = 0,
    kValue_Bool = 1,
    kValue_String = 2,
    kValue_Uint32 = 3,
    kValue_Int32 = 4,
    kValue_Float = 5,
    kValue_Guid = 6,
    kValue_Method = 7,
    kValue_Reference = 8,
};

// A native entry point that the engine exports to scripts.
typedef void (*Method)();

// The header of a string or GUID payload; the bytes follow it (a NUL after a string's bytes).
struct CountedBytes
{
    int32_t refCount;
    int32_t length;

    uint8_t* GetBytes() { return reinterpret_cast<uint8_t*>(this + 1); }
    const uint8_t* GetBytes() const { return reinterpret_cast<const uint8_t*>(this + 1); }

    // A block with count 1 holding a copy of length bytes (null bytes leave them zero);
    // null when out of memory.
    static CountedBytes* Create(const void* bytes, int32_t length);
    void AddRef() { ++refCount; }
    void Release();
};

struct Value
{
    uint32_t type = kValue_None;
    union
    {
        uint64_t raw = 0;
        uint8_t boolean;
        uint32_t u32;
        int32_t i32;
        float f32;
        CountedBytes* bytes; // kValue_String, kValue_Guid
        Method method;
        Value* reference;
    };

    // Releases a string or GUID payload and leaves an uninitialised value (type 0, payload 0).
    void Clear();
    // The value a chain of references ends at (itself when it is no reference); a chain
    // longer than the tables could hold is cut, answering null.
    Value* Resolve();
};
} // namespace HuxScript
