/*
 * Reads values out of a rapidjson DOM without ever tripping the library's type assertions. A keyed
 * read wraps its plain default in a temporary value, lets get choose between that and the member,
 * and converts the choice by its actual kind. The default stands in for a missing member, not for
 * one of the wrong kind: with fallback 7, a member holding "x" reads as 0.
 */
#include "WorldSystem/Json/WSJson.h"

namespace WSJson
{
namespace
{
// 2^63 and 2^64 are exact doubles; a truncation fits 64 bits when it lies in [-2^63, 2^64).
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Truncates toward zero and keeps the low 32 bits: -1.5 becomes -1 and gives 4294967295, while
// 4294967297.0 gives 1.
uint32_t DoubleLowBits(double d)
{
    // NaN fails both comparisons and gives 0 with the infinities.
    if (d >= -kTwoTo63 && d < kTwoTo63)
        return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
    // This upper half does not fit int64_t, where the cast would be undefined, so it converts
    // straight to unsigned.
    if (d >= kTwoTo63 && d < kTwoTo64)
        return static_cast<uint32_t>(static_cast<uint64_t>(d));
    return 0;
}
} // namespace

const rapidjson::Value& get(const rapidjson::Value& value, const char* key, const rapidjson::Value& fallback)
{
    // FindMember asserts on a value that is not an object, so the kind is checked first.
    if (key == nullptr || !value.IsObject())
        return fallback;
    const rapidjson::Value::ConstMemberIterator member = value.FindMember(key);
    return member != value.MemberEnd() ? member->value : fallback;
}

bool isNull(const rapidjson::Value& value)
{
    return value.IsNull();
}

uint32_t asUInt(const rapidjson::Value& value)
{
    if (value.IsUint64())
        return static_cast<uint32_t>(value.GetUint64());
    // Non-negative integers were taken above, so just negative ones arrive here.
    if (value.IsInt64())
        return static_cast<uint32_t>(static_cast<uint64_t>(value.GetInt64()));
    if (value.IsDouble())
        return DoubleLowBits(value.GetDouble());
    return 0;
}

const char* asCString(const rapidjson::Value& value)
{
    return value.IsString() ? value.GetString() : "";
}

bool asBool(const rapidjson::Value& value)
{
    return value.IsTrue();
}

double asReal(const rapidjson::Value& value)
{
    // GetDouble asserts on non-numbers; integers beyond 2^53 may be rounded.
    return value.IsNumber() ? value.GetDouble() : 0.0;
}

uint32_t getUInt(const rapidjson::Value& value, const char* key, uint32_t fallback)
{
    const rapidjson::Value fallbackValue(fallback);
    return asUInt(get(value, key, fallbackValue));
}

bool getBool(const rapidjson::Value& value, const char* key, bool fallback)
{
    const rapidjson::Value fallbackValue(fallback);
    return asBool(get(value, key, fallbackValue));
}

double getReal(const rapidjson::Value& value, const char* key, double fallback)
{
    const rapidjson::Value fallbackValue(fallback);
    return asReal(get(value, key, fallbackValue));
}

const char* getCString(const rapidjson::Value& value, const char* key, const char* fallback)
{
    // A constant-string value points at the caller's text, so a missing member answers it.
    const rapidjson::Value fallbackValue(rapidjson::StringRef(fallback != nullptr ? fallback : ""));
    return asCString(get(value, key, fallbackValue));
}
} // namespace WSJson
