/*
 * Turns JSON members into plain values without an error path: what is missing or of the wrong kind
 * comes out as false, 0 or an untouched text. Unsigned narrows to 32 bits what Count reads.
 */
#include "ui/Flow/cIP2_FlowRead.h"

#include "ui/Base/cIPB_JsonRead.h"

namespace cIP2_FlowRead
{
bool Bool(const rapidjson::Value& record, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(record, key);
    return value != nullptr && value->IsTrue();
}

uint64_t Count(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsNumber())
        return 0;
    if (value->IsUint64())
        return value->GetUint64();
    // Only negative integers get this far, and they wrap: -1 becomes 2^64 - 1.
    if (value->IsInt64())
        return static_cast<uint64_t>(value->GetInt64());
    // Fractions are cut, so 3.7 gives 3. The bounds come first because casting a double outside
    // the target's range is undefined; NaN fails both and gives 0.
    const double number = value->GetDouble();
    return number > 0.0 && number < 18446744073709551616.0 ? static_cast<uint64_t>(number) : 0u;
}

uint32_t Unsigned(const rapidjson::Value& record, const char* key)
{
    // The whole number decides: one past 32 bits is none, not its low bits (2^32 + an id is not
    // that id).
    const rapidjson::Value* value = cIPB_JsonMember(record, key);
    if (value != nullptr && value->IsInt64() && !value->IsUint64())
        return 0;
    const uint64_t number = Count(value);
    return number <= 0xFFFFFFFFu ? static_cast<uint32_t>(number) : 0u;
}

bool Text(const rapidjson::Value& record, const char* key, std::string* out)
{
    const rapidjson::Value* value = cIPB_JsonMember(record, key);
    if (value == nullptr || cIPB_JsonIsEmpty(*value))
        return false;
    *out = value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
    return true;
}
} // namespace cIP2_FlowRead
