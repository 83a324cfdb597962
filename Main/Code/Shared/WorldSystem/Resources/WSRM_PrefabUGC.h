// WSRM_PrefabUGC: a user-made prefab, which carries its own scene graph and the resources it
// registered for itself. Fixing up its scene graph writes those resources' final ids into the
// nodes that name them; resetting it removes them from the world resource system again.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"

class WSRM_PrefabUGC : public WSRM_Prefab
{
public:
    static constexpr uint32_t kFail = 0x80004005u;

    struct RegisteredEntry
    {
        XID id;
        WSRM_String nodeName;
    };

    WSRM_PrefabUGC();

    // The base reset, then every registered resource removed from the system, the list and the
    // scene-graph text emptied.
    void Reset() override;
    // 0 when every registered entry found a node named as it is, 0x80004005 otherwise and for a
    // document without a "scenegraph" object.
    uint32_t FixUpSceneGraph(rapidjson::Document& document) override;

    // Registers a resource of this prefab's with the name of the node that uses it.
    void AddRegisteredEntry(XID id, const char* nodeName);
    const std::vector<RegisteredEntry>& GetRegisteredEntries() const { return m_entries; }
    const WSRM_String& GetSceneGraphText() const { return m_sceneGraphText; }
    void SetSceneGraphText(const char* text) { m_sceneGraphText.Set(text); }

private:
    void ResetOwn();

    std::vector<RegisteredEntry> m_entries;
    WSRM_String m_sceneGraphText;
    uint8_t m_flag = 0;
    uint64_t m_value = 0;
};
