// cIP2_2DScene: a screen of 2D items loaded from a scene file. It finds its items by id, names
// the data context its bindings fall back to, points at the flow scene it belongs to (if any)
// and keeps the id table that renumbers the ids of pasted or cloned items. Until scenes load
// their files it holds the items it is given (not owned) and the root they hang from.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <rapidjson/fwd.h>

#include "XBase/XUID.h"
#include "ui/Base/cIPB_String.h"

class cIP2_2DP;
class cIP2_RFlowBase;

class cIP2_2DScene
{
public:
    // Item indices run from 1 to this.
    static constexpr uint32_t kIDCapacity = 1000;

    cIP2_2DScene();
    // Its items outlive it as items of no scene.
    virtual ~cIP2_2DScene();
    cIP2_2DScene(const cIP2_2DScene&) = delete;
    cIP2_2DScene& operator=(const cIP2_2DScene&) = delete;

    // The scene's item with that id, or null (null for a null scene or id 0).
    static cIP2_2DP* FindItem(const cIP2_2DScene* scene, uint32_t id);
    // The scene's item whose ID has that index, whatever its type, or null (null for index 0).
    static cIP2_2DP* FindItemByIndex(const cIP2_2DScene* scene, uint32_t index);
    // The scene's 32-bit data context id.
    virtual uint32_t GetContextID() const { return m_contextId; }
    void SetContextID(uint32_t id) { m_contextId = id; }

    // The flow scene that shows this scene, or null.
    cIP2_RFlowBase* GetFlowScene() const { return m_pFlowScene; }
    void SetFlowScene(cIP2_RFlowBase* flow) { m_pFlowScene = flow; }
    // The item the scene's items hang from.
    cIP2_2DP* GetRoot() const { return m_pRoot; }
    void SetRoot(cIP2_2DP* root) { m_pRoot = root; }

    // Reads the scene's part of a scene file (its "scene" member; a null value for none). Until
    // scenes build their items from it, the scene is kept as it is and the read answers true.
    virtual bool SerialiseIn(const rapidjson::Value& scene);

    // Adds an item to the scene (it becomes the item's scene); the caller keeps it alive.
    void AddItem(cIP2_2DP* item);
    void RemoveItem(const cIP2_2DP* item);
    // An item handed back by its parent: the scene lets it go (the caller keeps it alive).
    virtual void DeleteItem(uint32_t id);

    // Marked by any change of an item's dirty word.
    void SetDirty(bool dirty) { m_bDirty = dirty; }
    bool IsDirty() const { return m_bDirty; }

    // The indices of the scene's items, and the process-wide pool that overrides every scene's
    // while one is set (null: none).
    XUID& GetIDPool() { return m_idPool; }
    static XUID* GetGlobalIDPool();
    static void SetGlobalIDPool(XUID* pool);

    // The table that renumbers item ids: entry i is the new index of the item pasted as i.
    XUID& GetIDTable() { return m_idTable; }
    const XUID& GetIDTable() const { return m_idTable; }

    // Named signals that animations post and screen code polls. Names are told apart by their
    // hash alone: two names of one hash share an entry, which keeps the first name posted.
    static uint64_t HashSignalName(const char* name);
    // A null name does nothing; a known name's value is replaced.
    void SetSignal(const char* name, int32_t value);
    // The value (0 for a null or unknown name); clear leaves the entry holding 0.
    int32_t GetSignal(const char* name, bool clear);
    // The consuming read: whether the signal was set, and it is 0 afterwards.
    bool TakeSignal(const char* name) { return GetSignal(name, true) != 0; }
    void ClearSignals() { m_signals.clear(); }
    size_t GetSignalCount() const { return m_signals.size(); }
    // The name an entry was made with (null for none).
    const char* GetSignalName(const char* name) const;

private:
    struct Signal
    {
        cIPB_String name;
        int32_t value = 0;
    };

    std::map<uint64_t, Signal> m_signals;
    uint32_t m_contextId = 0;
    cIP2_RFlowBase* m_pFlowScene = nullptr;
    cIP2_2DP* m_pRoot = nullptr;
    std::vector<cIP2_2DP*> m_items;
    XUID m_idTable;
    XUID m_idPool;
    bool m_bDirty = false;
};
