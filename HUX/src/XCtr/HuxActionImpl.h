// HuxActionImpl<Interface>: joins an action interface (IXAction or one derived from it) with
// the action policy part and supplies the operations every action shares: lifetime, interface
// lookup, GetClass, Apply with its two hooks, the option bits and the dispatch table. Concrete
// actions derive from it (or from XAction) and override PreApply and PostApply as they need.
#pragma once

#include "XCtr/IXAction.h"
#include "XCtr/XActionBase.h"
#include "XCtr/XActionDispatchTable.h"

// XAction's class record: the class of an action that no factory linked into a class.
HuxClass* XActionRootClass();

template <class Interface> class HuxActionImpl : public HuxObject<Interface, XActionBase>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(HuxActionImpl)
    HUX_INTERFACE_ENTRY(IXAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXAction)
    HUX_END_INTERFACE_TABLE()

    // The record the factory linked the action into.
    HuxClass* GetClass() override
    {
        return this->m_pLiveClass != nullptr ? this->m_pLiveClass : XActionRootClass();
    }
    HRESULT Apply(XContainer* node) override { return this->ApplyTo(this, node); }
    HRESULT PreApply(XContainer*) override { return S_OK; }
    HRESULT PostApply(XContainer*) override { return S_OK; }
    HRESULT SetFlag(uint32_t bit, bool on) override { return this->SetActionFlag(bit, on); }
    uint32_t GetFlag(uint32_t bit) override { return this->GetActionFlag(bit); }
    IXActionDispatchTable* GetDispatchTable() override { return this->m_pDispatchTable; }

protected:
    HuxActionImpl()
    {
        if (this->m_pDispatchTable != nullptr)
            this->m_pDispatchTable->SetOwnerAction(this);
    }
    ~HuxActionImpl() override = default;
};
