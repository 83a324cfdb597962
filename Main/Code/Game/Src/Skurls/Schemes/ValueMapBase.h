// ValueMapBase: one scheme option's list of choices, each a value with the display text the
// option screens show and scheme files store. The scheme option table owns one map per option
// (SchemeOptions); readers walk a map by position, turn a stored text into a value through the
// lower-cased keys, and the lobby passes a choice as its position. Maps never change once built.
#pragma once

#include <cstdint>

// The value type of a map's entries, fixed by the map's instance.
enum SchemeValueType : uint32_t
{
    kSchemeValue_Uint8,
    kSchemeValue_Uint32,
    kSchemeValue_Float,
    kSchemeValue_Bool,
};

class ValueMapBase
{
public:
    virtual ~ValueMapBase() = default;
    ValueMapBase(const ValueMapBase&) = delete;
    ValueMapBase& operator=(const ValueMapBase&) = delete;

    // The entry's display text as the data file wrote it; null at or past the end.
    virtual const char* GetDisplayString(uint32_t index) const = 0;
    // The entry's tag word (0 for every entry read from the file); 255 at or past the end.
    virtual uint32_t GetTag(uint32_t index) const = 0;
    // The entry's display text lower-cased; null at or past the end.
    virtual const char* GetKey(uint32_t index) const = 0;

    uint32_t GetCount() const { return m_count; }
    SchemeValueType GetValueType() const { return m_type; }

protected:
    ValueMapBase(uint32_t count, SchemeValueType type) : m_count(count), m_type(type) {}

private:
    uint32_t m_count;
    SchemeValueType m_type;
};
