// WS_RandomResourceDatabase: the pool of one random resource of one theme: the original prefab
// node loaded once from the world resources, and up to 75 clones of it that live in the world
// scene graph while a level uses them. The random resource manager owns one per theme and
// definition; the nodes it holds are its own (the clones are also registered in the world graph).
#pragma once

#include <cstdint>

class WS_SGNodeBase;

class WS_RandomResourceDatabase
{
public:
    static constexpr uint32_t kMaxInstances = 75;

    WS_RandomResourceDatabase() = default;
    // The instances leave the world graph and go with the original.
    ~WS_RandomResourceDatabase();
    WS_RandomResourceDatabase(const WS_RandomResourceDatabase&) = delete;
    WS_RandomResourceDatabase& operator=(const WS_RandomResourceDatabase&) = delete;

    // Takes the original (the database owns it; any former one goes with its instances).
    void SetOriginalNode(WS_SGNodeBase* node);
    WS_SGNodeBase* GetOriginalNode() const { return m_pOriginal; }
    int32_t GetCount() const { return m_Count; }
    WS_SGNodeBase* GetInstance(uint32_t slot) const { return slot < kMaxInstances ? m_Instances[slot] : nullptr; }

    // A clone of the original under a fresh id of the world graph, in the render list of its
    // priority. Null with 75 in use, without an original, or when the world graph has no free
    // index (0, the locked answer or one past its table).
    WS_SGNodeBase* AddInstance();
    // The instance leaves the world graph and is destroyed; the last used slot fills its place.
    // Nothing for a node that is not one of the used slots.
    void RemoveInstance(WS_SGNodeBase* node);
    void RemoveAllInstances();
    // The graphical content of the original and of every instance is released.
    void ReleaseResources();

private:
    // Out of the world graph when it is registered there, then deleted.
    static void DestroyInstance(WS_SGNodeBase* node);

    int32_t m_Count = 0;
    WS_SGNodeBase* m_pOriginal = nullptr;
    WS_SGNodeBase* m_Instances[kMaxInstances] = {};
};
