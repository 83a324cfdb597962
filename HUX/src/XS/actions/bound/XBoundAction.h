// XBoundAction: computes bounding volumes over a graph: a sphere for every node it visits
// ("Bounds"), boxes for geometry sets and interior nodes ("BoundBox") and one box over the whole
// walk. Nodes in static mode give their stored bounds instead; the static-marking flags turn
// freshly computed kinds static so later walks reuse them. The render manager keeps one; the
// detail-centre action makes one per walk. One thread at a time; it writes the graph's bounds.
#pragma once

#include "XCtr/XActionClass.h"
#include "XS/actions/bound/IXBoundAction.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"

class XPsShape;

extern const CLSID CLSID_XBoundAction;

class XBoundAction final : public XGraphFilterActionImpl<IXBoundAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XBoundAction)
    HUX_INTERFACE_ENTRY(IXBoundAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXBoundAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXBoundAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    // The action behind the base part its handlers receive.
    static XBoundAction* Of(XActionBase* action) { return static_cast<XBoundAction*>(action); }

    // Resets the walk's state: empty sphere and boxes, identity matrix, scale (1, 1, 1, 1), no
    // shape. Answers 0.
    HRESULT PreApply(XContainer* node) override;

    HRESULT SetBoundFlags(uint32_t flags) override;
    uint32_t GetBoundFlags() override { return m_staticFlags; }
    XBoundSphere* GetBoundSphere() override { return &m_sphere; }
    XBoundBox* GetBoundBox() override { return &m_box; }
    XBoundBox* GetTotalBox() override { return &m_totalBox; }
    HRESULT SetTransformedBoundSphere(const XBoundSphere& sphere, const XMatrix43f& matrix) override;
    HRESULT SetRecomputeStatic(uint32_t recompute) override;
    HRESULT SetBoundSphere(const XBoundSphere& sphere) override;
    HRESULT SetBoundBox(const XBoundBox& box) override;
    HRESULT ExpandTotalBox(const XBoundBox& box) override;
    XMatrix43f* GetMatrix() override { return &m_matrix; }
    HRESULT ConcatMatrix(const XMatrix43f& matrix) override;
    HRESULT SetMatrix(const XMatrix43f& matrix) override;

    // For the handlers.
    bool RecomputesStatic() const { return m_recomputeStatic != 0; }
    bool MarksStatic(uint32_t kinds) const { return (m_staticFlags & kinds) != 0; }
    const float* GetDequantisationScale() const { return m_dequantisation; }
    void SetDequantisationScale(float x, float y, float z);
    void ResetDequantisationScale();
    XPsShape* GetCurrentShape() const { return m_pShape; }
    void SetCurrentShape(XPsShape* shape) { m_pShape = shape; }

private:
    XBoundAction();
    ~XBoundAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    XBoundSphere m_sphere;
    XBoundBox m_box;
    XBoundBox m_totalBox;
    XMatrix43f m_matrix;
    uint32_t m_recomputeStatic = 0;
    uint32_t m_staticFlags = 0;
    float m_dequantisation[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    XPsShape* m_pShape = nullptr; // not counted: the walk holds the graph
};
