// The indexed members of world JSON: arrays are written as a count beside members named with an
// index ("Theme_[3]", "Node_[12]"). Readers visit the members that are present, in ascending
// index below the count, instead of looking up every name the count allows: a count read from a
// file can be as large as 2^32 - 1.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/document.h>

namespace WSJson
{
struct IndexedMember
{
    uint32_t index;
    rapidjson::Value* value;
};

// The members of object named prefix, the index in decimal as "%d" writes it (no sign, no
// leading zero), then suffix, with the index below count; ascending, the first member of a
// repeated name only. Empty for a value that is not an object.
std::vector<IndexedMember> IndexedMembers(rapidjson::Value& object, const char* prefix, const char* suffix,
                                          uint32_t count);
std::vector<IndexedMember> IndexedMembers(const rapidjson::Value& object, const char* prefix,
                                          const char* suffix, uint32_t count);

// The member of an object to write into; null when value is no object or has no such member.
rapidjson::Value* MemberOf(rapidjson::Value& value, const char* key);
} // namespace WSJson
