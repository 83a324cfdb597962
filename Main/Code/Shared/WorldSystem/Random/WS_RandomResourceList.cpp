/*
 * Draws a random index into the entry list and moves the entries in and out of JSON. Reading and
 * writing build their numbered keys through the same EntryKey, so what is written can be found
 * again. Loading does not touch the picked index; GetPicked goes through HasPicked, which rejects
 * an index the list no longer reaches.
 */
#include "WorldSystem/Random/WS_RandomResourceList.h"

#include <cstdio>

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"

namespace
{
// "Node_[%d]" for index i.
struct EntryKey
{
    // The longest text, "Node_[-2147483648]", takes 19 bytes with its terminator, so 24 are enough
    // for any value.
    explicit EntryKey(uint32_t i) { std::snprintf(text, sizeof(text), "Node_[%d]", static_cast<int>(i)); }
    char text[24];
};
} // namespace

void WS_RandomResourceList::Pick()
{
    if (m_entries.empty())
    {
        m_picked = -1;
        return;
    }
    // With 5 entries, table number 13 picks index 3. The empty case has to leave earlier, as a
    // modulo by zero is undefined.
    m_picked =
        static_cast<int32_t>(WS_RandomNumberGenerator::GetInstance()->GetRandomNumber() % m_entries.size());
}

const RandomResourceDef& WS_RandomResourceList::GetPicked() const
{
    static const RandomResourceDef s_none;
    return HasPicked() ? m_entries[static_cast<uint32_t>(m_picked)] : s_none;
}

bool WS_RandomResourceList::SerialiseIn(const rapidjson::Value& block)
{
    // The count comes from a file: one that asks for more than any list holds is refused before
    // anything is allocated for it.
    const uint32_t count = WSJson::getUInt(block, "NumberOfRandomGroups", 0);
    if (count > kMaxEntries)
        return false;
    m_entries.resize(count);

    // Stands in for missing members and is held by reference, so it lives outside the loop. An
    // entry absent from the file gets the name "NoName".
    const rapidjson::Value none;
    for (uint32_t i = 0; i < count; ++i)
    {
        const rapidjson::Value& entry = WSJson::get(block, EntryKey(i).text, none);
        const rapidjson::Value& def = WSJson::get(entry, "RandomResourceDef", none);
        m_entries[i].m_Filename = WSJson::getCString(def, "m_Filename", "NoName");
    }
    return true;
}

void WS_RandomResourceList::SerialiseOut(Json::Value& block) const
{
    block["NumberOfRandomGroups"] = Json::Value(static_cast<Json::Int>(m_entries.size()));
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        block[EntryKey(i).text]["RandomResourceDef"]["m_Filename"] =
            Json::Value(static_cast<const char*>(m_entries[i].m_Filename));
}
