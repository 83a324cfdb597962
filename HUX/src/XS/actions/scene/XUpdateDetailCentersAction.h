// XUpdateDetailCentersAction: bounds the graph with a fresh bound action, then walks it keeping
// the accumulated transform of the matrix cores above each node. Every shape's bound centre,
// moved to world space, becomes the last centre; a detail switch takes as "Center" the last
// centre found below it, measured from the origin of the frame that holds it (in world
// orientation). One thread at a time; it writes bounds, matrices and centres into the graph.
#pragma once

#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"
#include "XS/actions/scene/IXUpdateDetailCenters.h"

extern const CLSID CLSID_XUpdateDetailCentersAction;

class XUpdateDetailCentersAction final : public HuxActionImpl<IXUpdateDetailCenters>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XUpdateDetailCentersAction)
    HUX_INTERFACE_ENTRY(IXUpdateDetailCenters)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XUpdateDetailCentersAction* Of(XActionBase* action)
    {
        return static_cast<XUpdateDetailCentersAction*>(action);
    }

    // Bounds the graph below the node, then starts from the identity. Answers 0.
    HRESULT PreApply(XContainer* node) override;
    // Forgets the transform. Answers 0.
    HRESULT PostApply(XContainer* node) override;

    // For the handlers. The current transform is null outside a walk.
    const XMatrix4f* GetCurrentMatrix() const { return m_pMatrix; }
    void SetCurrentMatrix(const XMatrix4f* matrix) { m_pMatrix = matrix; }
    // The world centre of the shape met last; none until the first shape ever met. It is kept
    // from one walk to the next.
    bool HasLastCentre() const { return m_hasLastCentre; }
    const XVector3f& GetLastCentre() const { return m_lastCentre; }
    void SetLastCentre(const XVector3f& centre);

private:
    XUpdateDetailCentersAction() = default;
    ~XUpdateDetailCentersAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    const XMatrix4f* m_pMatrix = nullptr;
    XVector3f m_lastCentre = {0.0f, 0.0f, 0.0f};
    bool m_hasLastCentre = false;
};
