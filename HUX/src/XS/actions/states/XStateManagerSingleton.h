// XStateManagerSingleton: the registry behind every render-state cache. It keeps one default
// instance of each attribute class (by state slot) and one default texture stage, and keeps
// every XStateManager's tables sized and defaulted as attribute classes register. The scene
// module's "StateManager" start record makes the one instance and publishes it; it observes
// class initialisation and the container classes' registration signal.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/IHuxClassObserver.h"

class XAttribute;
class XStateManager;
class XTextureStage;

class XStateManagerSingleton final : public HuxObject<IHuxClassObserver, HUX::OnHeapNoDestroy>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XStateManagerSingleton)
    HUX_INTERFACE_ENTRY(IHuxClassObserver)
    HUX_END_INTERFACE_TABLE()

    // The published instance, or null outside the module's start and stop.
    static XStateManagerSingleton* GetInstance();

    // The "StateManager" start operation: makes, publishes and connects the instance, and
    // takes in the attribute classes and the texture stage class initialised before it.
    // Answers 0 (also when it is running already).
    static HRESULT Start();
    // Its stop operation: disconnects, leaves the observers and deletes the instance.
    static HRESULT Stop();

    // For XTextureStage only: a new default texture stage, handed to every state manager.
    HRESULT OnClassInitialised(HuxClass* record) override;
    // An attribute class gives back its slot.
    HRESULT OnClassRemoved(HuxClass* record) override;

    // 1 + the highest slot with a default: the size of every per-slot table.
    uint16_t GetSlotCount() const { return static_cast<uint16_t>(m_defaults.size()); }
    // The default of the slot (flagged shared), or null.
    XAttribute* GetDefaultAttribute(uint16_t slot) const
    {
        return slot < m_defaults.size() ? m_defaults[slot] : nullptr;
    }
    XTextureStage* GetDefaultTextureStage() const { return m_pDefaultStage; }

    // ---- the list of state managers, kept by the managers themselves ----
    static XStateManager* GetFirstManager();
    static void LinkManager(XStateManager* manager);
    static void UnlinkManager(XStateManager* manager);

private:
    XStateManagerSingleton();
    ~XStateManagerSingleton();

    // A container class finished registering (by class index).
    void OnContainerClassRegistered(uint32_t classIndex);
    // The default of an attribute class, made when its slot has none yet.
    void TakeAttributeClass(HuxClass* record);
    void MakeDefaultTextureStage();

    // Entry 0 stays empty; each default holds one reference.
    std::vector<XAttribute*> m_defaults;
    XTextureStage* m_pDefaultStage = nullptr; // one reference
    uint32_t m_connection = 0;
};
