// The lenient readers every world JSON reader goes through: look a member up with a default,
// then convert it. A wrong kind never fails or asserts: it gives 0, false, the empty text or the
// default. Documents are rapidjson DOM values (UTF-8, memory-pool allocator); writers use jsoncpp.
#pragma once

#include <cstdint>

#include <rapidjson/document.h>

namespace WSJson
{
// The member with that key when value is an object that has it (a null member is returned as
// that null), otherwise fallback. The answer may be fallback itself: use it within the
// expression that made the default.
const rapidjson::Value& get(const rapidjson::Value& value, const char* key, const rapidjson::Value& fallback);

// True exactly for JSON null.
bool isNull(const rapidjson::Value& value);

// A number's low 32 bits: integers modulo 2^32 (-1 gives 4294967295); a double truncated toward
// zero, then modulo 2^32, when finite and its truncation fits 64 bits, else 0. 0 for non-numbers.
uint32_t asUInt(const rapidjson::Value& value);

// A string's own characters (valid as long as the document); "" for anything else, never null.
const char* asCString(const rapidjson::Value& value);

// The boolean read: true only for the JSON literal true (not 1, not "true").
bool asBool(const rapidjson::Value& value);

// The real read: any JSON number kind as a double; 0 for non-numbers.
double asReal(const rapidjson::Value& value);

// get and the matching read in one, with the default given as a plain value.
uint32_t getUInt(const rapidjson::Value& value, const char* key, uint32_t fallback);
bool getBool(const rapidjson::Value& value, const char* key, bool fallback);
double getReal(const rapidjson::Value& value, const char* key, double fallback);
const char* getCString(const rapidjson::Value& value, const char* key, const char* fallback);
} // namespace WSJson
