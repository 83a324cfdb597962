// XCompareGraphsAction: compares the graph it is applied to with its reference graph, field by
// field down the class's descriptor list, keeping the path of counterparts on two stacks. Made
// by class id; set the reference graph (and mode), then Apply to each candidate: 0 equal, 1
// different. Without a reference graph Apply fails. A pair of objects met again (a cycle or a
// shared sub-graph) is not compared twice. One thread at a time; the graphs are only read,
// apart from the transform cores on both sides, whose matrices are brought up to date as every
// walk does.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <utility>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/compare/IXCompareGraphsAction.h"

extern const CLSID CLSID_XCompareGraphsAction;

class XCompareGraphsAction final : public HuxActionImpl<IXCompareGraphsAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCompareGraphsAction)
    HUX_INTERFACE_ENTRY(IXCompareGraphsAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXCompareGraphsAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXCompareGraphsAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XCompareGraphsAction* Of(XActionBase* action)
    {
        return static_cast<XCompareGraphsAction*>(action);
    }

    // Starts the paths at the object and the reference graph; E_FAIL without a reference graph.
    HRESULT PreApply(XContainer* node) override;

    HRESULT SetReferenceGraph(XContainer* graph) override;
    HRESULT SetCompareMode(uint32_t mode) override;
    uint32_t GetCompareMode() override { return m_mode; }

    // ---- for the handlers ----
    // The counterpart of the object being compared.
    XContainer* GetCounterpart() const { return m_references.empty() ? nullptr : m_references.back(); }
    // Every field of the two objects' class, as the general comparison does.
    HRESULT CompareFields(XContainer* subject, XContainer* counterpart);

private:
    XCompareGraphsAction() { WalkEachObjectOnce(); }
    ~XCompareGraphsAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    // One referenced pair: null against non-null differs; otherwise by identity or as a
    // sub-graph with the pair pushed on the paths.
    HRESULT CompareReferences(IXSerializable* a, IXSerializable* b, bool byIdentity);

    HuxPtr<XContainer> m_reference;
    uint32_t m_mode = kCompareStructure;
    std::deque<XContainer*> m_references;
    std::deque<XContainer*> m_subjects;
    // Pairs already under comparison or compared in this Apply.
    std::set<std::pair<const XContainer*, const XContainer*>> m_seen;
};

// The handlers: the general comparison (every container class), the disabled-state one of the
// alpha, depth and stencil tests, and the transform cores' (both matrices updated first).
HRESULT XCompareContainer(XActionBase* action, XContainer* node);
HRESULT XCompareAlphaTest(XActionBase* action, XContainer* node);
HRESULT XCompareDepthTest(XActionBase* action, XContainer* node);
HRESULT XCompareStencilTest(XActionBase* action, XContainer* node);
HRESULT XCompareTransform(XActionBase* action, XContainer* node);
