// XStateManager: the render-state cache of the draw actions. Per state slot it knows the
// attribute last sent and the one a shape gets when it names none (the default, or the draw
// action's own override); it sends an attribute through the draw action's handler for its
// class only when it differs from the one sent or has changed. One shared instance by class id
// (Huxmo); each draw action attaches to it when made. The four tables hold no references: the
// scene graph, the draw action's list or the singleton's defaults own what they point at.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxObject.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XActionHandler.h"

class IXAction;
class XActionBase;
class XAttribute;
class XTextureStage;

extern const CLSID CLSID_XStateManager;

class XStateManager final : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XStateManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()

    static HuxClass* GetStaticClass();
    HuxClass* GetClass() override { return GetStaticClass(); }
    // The shared instance, made on the first request; adds no reference.
    static XStateManager* GetInstance();

    // Sends through the action's handlers, called with target (the action's base part).
    // Sizes the attribute tables to the slot count (entries kept), requests every default,
    // and makes both texture-stage tables one entry, requesting the default stage.
    void Attach(XActionBase* target, IXAction* action);

    // Sends the list's attributes that are not applied or have changed (disabled ones are
    // passed over), then puts the requested attribute back in every slot the list did not
    // name. Handler statuses are not looked at. Null elements and objects that are no
    // attributes are passed over.
    void ApplyAttributes(IXSerializable* const* attributes, uint32_t count);
    void ApplyAttributes(const HuxArrayRef<HuxContainerArray>& attributes)
    {
        ApplyAttributes(attributes.GetElementsAs<IXSerializable*>(), attributes.GetCount());
    }
    // The unit's stage counts as not sent.
    void InvalidateTextureStage(uint32_t unit);
    // Sends the unit's requested stage unless it is the applied one; the handler's status,
    // else 0.
    HRESULT ApplyTextureStage(uint32_t unit);

    IXAction* GetAction() const { return m_pAction; }
    XActionBase* GetHandlerTarget() const { return m_pTarget; }
    HuxClass* GetActionClass() const { return m_pActionClass; }
    XStateManager* GetNext() const { return m_pNext; }
    void SetNext(XStateManager* next) { m_pNext = next; }

    // The singleton's new slot: both tables reach the slot count; the slot requests its
    // default and counts as not sent.
    void OnSlotAdded(uint16_t slot, uint16_t slotCount, XAttribute* defaultAttribute);
    // The singleton's new default stage: both stage tables become one entry, requesting it.
    void OnDefaultTextureStage(XTextureStage* stage);

    // Indexed by slot (attributes) or texture unit (stages). Draw actions read and write them.
    std::vector<XAttribute*> m_requested;
    std::vector<XAttribute*> m_applied;
    std::vector<XTextureStage*> m_requestedStages;
    std::vector<XTextureStage*> m_appliedStages;

private:
    template <class T> friend class HuxSingletonFactory;
    XStateManager();
    ~XStateManager() override;

    // The attached action's handler array; null before Attach.
    const XActionHandler* GetHandlers() const;

    IXAction* m_pAction = nullptr; // not counted: the draw action holds the manager
    XActionBase* m_pTarget = nullptr;
    HuxClass* m_pActionClass = nullptr;
    XStateManager* m_pNext = nullptr;
};
