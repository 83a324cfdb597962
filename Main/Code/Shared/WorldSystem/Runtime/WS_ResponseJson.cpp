/*
 * Bounds the walk of ForEachAction by the actions really present, then gives each action its key,
 * from its message text or its stored hash.
 */
#include "WorldSystem/Runtime/WS_ResponseJson.h"

#include <cstdlib>
#include <cstring>

#include "WorldSystem/Runtime/RT_Message.h"

namespace WS_ResponseJson
{
uint32_t KeyOf(const rapidjson::Value& action, bool nullIsText)
{
    const rapidjson::Value none;
    const rapidjson::Value& message = WSJson::get(action, "Message", none);
    if (message.IsString())
    {
        const char* name = message.GetString();
        if (name[0] != 0 && (nullIsText || std::strcmp(name, "NULL") != 0))
            return WS_MessageNameHash(name);
    }
    return WSJson::getUInt(action, "MessageHash", 0xFFFFFFFFu);
}

uint32_t ActionsToRead(const rapidjson::Value& actions, bool unsignedCount)
{
    const uint32_t raw = WSJson::getUInt(actions, "Count", 0);
    // A raw count of 0xFFFFFFFF is -1 when signed and gives no actions; unsigned it is 4294967295
    // and is then cut down to bound.
    const int64_t count = unsignedCount ? static_cast<int64_t>(raw) : static_cast<int64_t>(static_cast<int32_t>(raw));
    if (count <= 0 || !actions.IsObject())
        return 0;
    // One past the highest index present: past it every action is absent and reads alike. An
    // unsigned count reads no absent action past the last one present.
    uint32_t bound = unsignedCount ? 0 : 1;
    for (auto member = actions.MemberBegin(); member != actions.MemberEnd(); ++member)
    {
        const char* name = member->name.GetString();
        // strtoul would also take spaces or a sign, so a digit must follow the bracket.
        if (std::strncmp(name, "Action[", 7) != 0 || name[7] < '0' || name[7] > '9')
            continue;
        char* end = nullptr;
        const unsigned long index = std::strtoul(name + 7, &end, 10);
        // With "Action[3]" as the highest, bound becomes 4 for an unsigned count and 5 for a
        // signed one. The index limit keeps the sum within 32 bits.
        if (end != nullptr && end[0] == ']' && end[1] == 0 && index < 0x7FFFFFFFul && index + (unsignedCount ? 1 : 2) > bound)
            bound = static_cast<uint32_t>(index + (unsignedCount ? 1 : 2));
    }
    return bound < static_cast<uint32_t>(count) ? bound : static_cast<uint32_t>(count);
}
} // namespace WS_ResponseJson
