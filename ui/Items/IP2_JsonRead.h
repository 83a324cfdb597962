// The members the item files hold, read with the files' fixed defaults: a boolean is true only
// for the literal true, a missing or non-numeric number reads as 0, a missing or non-string
// text as empty (or, for the texts a widget keeps unless the file names them, as it was).
#pragma once

#include <cstdint>

#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"

// Any number's low 32 bits (a fraction dropped); 0 for anything else.
inline uint32_t IP2_JsonU32(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsNumber() ? cNDS_JsonLow32(*value) : 0u;
}

// An unsigned integer's low 32 bits; 0 for a negative, fractional or non-numeric value.
inline uint32_t IP2_JsonUnsigned(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsUint64() ? cNDS_JsonLow32(*value) : 0u;
}

// An integer that fits 32 bits; 0 for anything else.
inline int32_t IP2_JsonI32(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsInt() ? value->GetInt() : 0;
}

inline bool IP2_JsonTrue(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsTrue();
}

// The text, empty when the member is missing or no string.
template <class Text> void IP2_JsonText(const rapidjson::Value* object, const char* key, Text& out)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    out.Set(value != nullptr && value->IsString() ? value->GetString() : "");
}

// The text when the member is there and not null (empty for a value that is no string); left as
// it is otherwise.
template <class Text> void IP2_JsonTextIfPresent(const rapidjson::Value* object, const char* key, Text& out)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    if (value == nullptr || value->IsNull())
        return;
    out.Set(value->IsString() ? value->GetString() : "");
}
