// WS_RandomResourceList: the list of random resources a marker node offers the level generator
// (the branch's prefabs, the decal's and the dressing's decorations) and the one it picked. The
// pick draws from the world's random-number table, so it repeats with the world seed. Its JSON
// form is the node's class member: "NumberOfRandomGroups" and one "Node_[%d]" per entry holding
// {"RandomResourceDef": {"m_Filename": name}}.
#pragma once

#include <cstdint>
#include <vector>

#include <rapidjson/fwd.h>

#include "WorldSystem/Random/RandomResourceDef.h"

namespace Json
{
class Value;
}

class WS_RandomResourceList
{
public:
    // A file asking for more entries than this is refused.
    static constexpr uint32_t kMaxEntries = 1000;

    // An empty list picks -1; otherwise the next table number mod the list's size.
    void Pick();
    bool HasPicked() const { return m_picked >= 0 && static_cast<uint32_t>(m_picked) < m_entries.size(); }
    // The picked entry; an empty definition while none is picked.
    const RandomResourceDef& GetPicked() const;
    int32_t GetPickedIndex() const { return m_picked; }
    void ClearPick() { m_picked = -1; }

    bool IsEmpty() const { return m_entries.empty(); }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    // index below the count.
    const RandomResourceDef& Get(uint32_t index) const { return m_entries[index]; }
    RandomResourceDef& Get(uint32_t index) { return m_entries[index]; }
    // New entries are empty; surplus entries go from the end.
    void SetCount(uint32_t count) { m_entries.resize(count); }
    // index below the count.
    void SetFilename(uint32_t index, const char* name)
    {
        m_entries[index].m_Filename = name != nullptr ? name : "";
    }

    // Reads the class member (a non-object reads as holding nothing). A count above kMaxEntries
    // answers false and leaves the list as it was; otherwise true.
    bool SerialiseIn(const rapidjson::Value& block);
    // Writes the count and one member per entry into block.
    void SerialiseOut(Json::Value& block) const;

private:
    std::vector<RandomResourceDef> m_entries;
    int32_t m_picked = -1;
};
