#include "ui/Base/cIPB_JsonRead.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
bool ParseIndex(const char* name, uint32_t maxDigits, uint64_t* index)
{
    const size_t length = std::strlen(name);
    if (length == 0 || length > maxDigits || (length > 1 && name[0] == '0'))
        return false;
    uint64_t value = 0;
    for (size_t i = 0; i < length; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    *index = value;
    return true;
}
} // namespace

float cIPB_JsonFloat(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    if (value == nullptr || !value->IsNumber())
        return 0.0f;
    const double number = value->GetDouble();
    if (std::fabs(number) > FLT_MAX)
        return std::signbit(number) ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(number);
}

bool cIPB_JsonIsEmpty(const rapidjson::Value& value)
{
    return value.IsNull() || (value.IsObject() && value.ObjectEmpty()) || (value.IsArray() && value.Empty());
}

uint64_t cIPB_JsonCount(const rapidjson::Value& count)
{
    if (count.IsUint64())
        return count.GetUint64();
    if (count.IsInt64())
        return 0;
    const double value = count.GetDouble();
    return value > 0.0 ? (value >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(value)) : 0;
}

std::vector<std::pair<uint64_t, const rapidjson::Value*>>
cIPB_JsonIndexedMembers(const rapidjson::Value* list, uint64_t first, uint64_t bound, uint32_t maxDigits)
{
    std::vector<std::pair<uint64_t, const rapidjson::Value*>> members;
    if (list == nullptr || !list->IsObject())
        return members;
    for (const auto& member : list->GetObject())
    {
        uint64_t index = 0;
        if (ParseIndex(member.name.GetString(), maxDigits, &index) && index >= first && index < bound)
            members.emplace_back(index, &member.value);
    }
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    members.erase(std::unique(members.begin(), members.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  members.end());
    return members;
}
