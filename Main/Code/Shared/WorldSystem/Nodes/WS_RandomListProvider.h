// WS_RandomListProvider: the random-information interface answered from a list of random
// resources the node owns (branch, decal, dressing). The node reads and writes the list as its
// class member and copies it with itself.
#pragma once

#include <rapidjson/fwd.h>

#include "WorldSystem/Nodes/WS_IRandomInformationProvider.h"
#include "WorldSystem/Random/WS_RandomResourceList.h"

class WS_SGNodeBase;

namespace Json
{
class Value;
}

class WS_RandomListProvider : public WS_IRandomInformationProvider
{
public:
    void PickRandomResource() override { m_Resources.Pick(); }
    bool HasPickedResource() const override { return m_Resources.HasPicked(); }
    bool HasResources() const override { return !m_Resources.IsEmpty(); }
    const RandomResourceDef& GetPickedResource() const override { return m_Resources.GetPicked(); }
    const RandomResourceDef& GetResource(uint32_t index) const override { return m_Resources.Get(index); }
    RandomResourceDef& GetResource(uint32_t index) override { return m_Resources.Get(index); }
    uint32_t GetResourceCount() const override { return m_Resources.GetCount(); }
    void SetResourceCount(uint32_t count) override { m_Resources.SetCount(count); }
    void SetResourceFilename(uint32_t index, const char* name) override
    {
        m_Resources.SetFilename(index, name);
    }

    // -1 while none is picked.
    int32_t GetPickedIndex() const { return m_Resources.GetPickedIndex(); }

protected:
    // The node's base part (its answer plays no part), then the list from the class member:
    // false when that is missing or null, or asks for more entries than a list holds.
    bool ReadList(WS_SGNodeBase& node, const rapidjson::Value& object, const char* member);
    // The node's base part; when that fails the problem is reported again and the answer is
    // false. Otherwise the list goes into the class member.
    bool WriteList(const WS_SGNodeBase& node, Json::Value& object, const char* member) const;

    WS_RandomResourceList m_Resources;
};
