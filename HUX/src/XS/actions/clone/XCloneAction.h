// XCloneAction: copies a graph of containers. Mode 0 copies only the object Apply is called
// on (its references stay shared); mode 1 copies interior nodes and cores and shares the rest;
// mode 2 copies everything; shared classes and the decision function refine modes 1 and up.
// An object reached twice is copied once, so shared sub-objects stay shared in the copy and
// cycles are copied as cycles. Made by class id; read GetCloneResult after Apply.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/clone/IXCloneAction.h"
#include "XS/actions/clone/XSCloneSteps.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"

extern const CLSID CLSID_XCloneAction;

class XCloneAction final : public XGraphFilterActionImpl<IXCloneAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCloneAction)
    HUX_INTERFACE_ENTRY(IXCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCloneAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XCloneAction* Of(XActionBase* action) { return static_cast<XCloneAction*>(action); }

    // Arms the root: the next object handled is the one Apply was called on.
    HRESULT PreApply(XContainer* node) override;
    // Forgets the pass's copies (the result keeps its own).
    HRESULT PostApply(XContainer* node) override;

    HRESULT SetCloneMode(uint32_t mode) override;
    uint32_t GetCloneMode() override { return m_mode; }
    XContainer* GetCloneResult() override { return m_result.Get(); }
    HRESULT AddSharedClass(HuxClass* record) override;
    HRESULT SetCloneCallback(XCloneCallback callback, void* userData) override;
    HRESULT ClearSharedClasses() override;

    // The handler of every class: the object copied or shared as decided; 1 when the pass had
    // copied it already.
    HRESULT CloneObject(XContainer* object);

private:
    XCloneAction() { WalkEachObjectOnce(); }
    ~XCloneAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    bool DecidesCopy(XContainer* object);

    uint32_t m_mode = kCloneRoot;
    HuxPtr<XContainer> m_result;
    XCloneCallback m_callback = nullptr;
    void* m_userData = nullptr;
    std::vector<HuxClass*> m_sharedClasses;
    bool m_rootPending = false;
    XSCopyMap m_copies;
};

HRESULT XCloneHandler(XActionBase* action, XContainer* node);
