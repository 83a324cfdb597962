// XConservativeCloneAction: copies what the decision function names and every object on the
// way from the root down to it, sharing every sub-graph nothing below changed. A decision of 3
// copies the whole sub-graph below the object. An object reached again is decided again
// unless it was copied (below a 3 it is copied even when it was kept elsewhere); a cycle
// through objects left uncopied is walked once and closes on the original. Made by class id;
// the decision function must be set before Apply (without one Apply fails).
#pragma once

#include <cstdint>
#include <set>

#include "XBase/HuxPtr.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/clone/IXConservativeCloneAction.h"
#include "XS/actions/clone/XSCloneSteps.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"

extern const CLSID CLSID_XConservativeCloneAction;

class XConservativeCloneAction final : public XGraphFilterActionImpl<IXConservativeCloneAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XConservativeCloneAction)
    HUX_INTERFACE_ENTRY(IXConservativeCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXConservativeCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXConservativeCloneAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXConservativeCloneAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XConservativeCloneAction* Of(XActionBase* action)
    {
        return static_cast<XConservativeCloneAction*>(action);
    }

    // Clears the inherited decision; E_FAIL without a decision function.
    HRESULT PreApply(XContainer* node) override;
    // Forgets the pass's copies and the objects it left as they were.
    HRESULT PostApply(XContainer* node) override;

    HRESULT SetCloneMode(uint32_t mode) override;
    uint32_t GetCloneMode() override { return m_mode; }
    XContainer* GetCloneResult() override { return m_result.Get(); }
    HRESULT SetCloneCallback(XConservativeCloneCallback callback, void* userData) override;
    HRESULT NoOperation() override { return S_OK; }

    // The handler of every class. Answers 0.
    HRESULT CloneObject(XContainer* object);

private:
    XConservativeCloneAction() { WalkEachObjectOnce(); }
    ~XConservativeCloneAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    uint32_t Decide(XContainer* object);

    uint32_t m_mode = 0;
    HuxPtr<XContainer> m_result;
    XConservativeCloneCallback m_callback = nullptr;
    void* m_userData = nullptr;
    uint32_t m_inherited = kKeep;
    XSCopyMap m_copies;
    // Objects whose walk is under way: met again through a cycle while nothing above copies
    // everything, they stand for themselves.
    std::set<const XContainer*> m_walking;
};

HRESULT XConservativeCloneHandler(XActionBase* action, XContainer* node);
