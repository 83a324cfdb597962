// Reading the UI's files: a member of an object by key, null where the key is missing or the
// value is no object (a file's record of the wrong type reads as absent, never as a fault), and
// the numbered members of a list below its count.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

inline const rapidjson::Value* cIPB_JsonMember(const rapidjson::Value* object, const char* key)
{
    if (object == nullptr || !object->IsObject())
        return nullptr;
    const rapidjson::Value::ConstMemberIterator found = object->FindMember(key);
    return found != object->MemberEnd() ? &found->value : nullptr;
}

inline const rapidjson::Value* cIPB_JsonMember(const rapidjson::Value& object, const char* key)
{
    return cIPB_JsonMember(&object, key);
}

// A number member as a float: 0 where the key is missing or holds no number; beyond the float
// range the infinity of its sign, where a plain conversion would be undefined.
float cIPB_JsonFloat(const rapidjson::Value* object, const char* key);

// Null, or an object or array with nothing in it: what a writer leaves for "none".
bool cIPB_JsonIsEmpty(const rapidjson::Value& value);

// The bound a count member (a number) sets: its value when it is not negative, else 0.
uint64_t cIPB_JsonCount(const rapidjson::Value& count);

// The members of a list object named by an index from `first` up to below `bound`, in index
// order, each index once (as its first member): only what the file holds is visited, so a count
// of billions costs no more than the file's own members. A name is an index only as "%d" writes
// one: digits only, no leading zero, at most maxDigits of them.
std::vector<std::pair<uint64_t, const rapidjson::Value*>>
cIPB_JsonIndexedMembers(const rapidjson::Value* list, uint64_t first, uint64_t bound,
                        uint32_t maxDigits = 10);
