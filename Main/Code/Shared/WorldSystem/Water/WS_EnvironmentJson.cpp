/*
 * Fills a float array from the x, y, z and w keys of one JSON member, with count choosing how many
 * are read.
 */
#include "WorldSystem/Water/WS_EnvironmentJson.h"

#include "WorldSystem/Json/WSJson.h"

bool WS_EnvironmentJson::ReadVector(const rapidjson::Value& value, const char* key, float* out,
                                    uint32_t count, float missing)
{
    static constexpr const char* kComponents[4] = {"x", "y", "z", "w"};
    if (!value.IsObject())
        return false;
    const rapidjson::Value::ConstMemberIterator found = value.FindMember(key);
    if (found == value.MemberEnd() || found->value.IsNull())
        return false;
    const rapidjson::Value& vector = found->value;
    for (uint32_t i = 0; i < count && i < 4; ++i)
    {
        const rapidjson::Value none;
        const rapidjson::Value& component = WSJson::get(vector, kComponents[i], none);
        // With count 2 and missing 1, {"x": 3} gives 3 and 1: integers pass IsNumber as well.
        out[i] = component.IsNumber() ? static_cast<float>(component.GetDouble()) : missing;
    }
    return true;
}
