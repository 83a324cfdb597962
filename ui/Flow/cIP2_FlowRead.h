// The flow file's value forms: a boolean is true only for the literal true, an unsigned value
// is a number's value when it fits 32 bits (else 0), a text is taken only from a member that is present and neither
// null nor an empty object or array.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/document.h>

namespace cIP2_FlowRead
{
bool Bool(const rapidjson::Value& record, const char* key);
uint32_t Unsigned(const rapidjson::Value& record, const char* key);
// False, leaving the text as it was, when the member is missing or empty; a non-string gives "".
bool Text(const rapidjson::Value& record, const char* key, std::string* out);
// A number's value as unsigned, for counts too: 0 for anything that is not a number.
uint64_t Count(const rapidjson::Value* value);
} // namespace cIP2_FlowRead
