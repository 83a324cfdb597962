// Reading the UI's files: a member of an object by key, null where the key is missing or the
// value is no object (a file's record of the wrong type reads as absent, never as a fault).
#pragma once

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
