/*
 * Builds the threaded draw action, the threaded cull-sort action and a camera by class id, and
 * joins them into a layer that tests can cull and draw. Culling hands shapes to the draw action's
 * bins through XDrawBinSetAdd, and drawing then consumes those bins, so Cull has to come before
 * Draw.
 */
#include "HUX/src/XRender/draw/threaded/ThreadedDrawTestKit.h"

#include <gtest/gtest.h>

#include "XBase/Huxmo.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"

namespace DrawTest
{
namespace
{
// A failed creation is recorded as a test failure and yields a null pointer, which callers must
// check before use.
template <class Interface> HuxPtr<Interface> ByClassId(const CLSID* id, const IID* iid)
{
    HuxPtr<Interface> made;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(id, iid, made.ReceiveVoid()), S_OK);
    return made;
}
} // namespace

HuxPtr<IXMetalDrawAction_Threaded> NewThreadedDrawAction()
{
    return ByClassId<IXMetalDrawAction_Threaded>(&CLSID_XMetalDrawAction_Threaded,
                                                 &IID_IXMetalDrawAction_Threaded);
}

HuxPtr<IXCullSortAction> NewThreadedCullSort(XDrawBinSet* bins)
{
    HuxPtr<IXCullSortAction> cull =
        ByClassId<IXCullSortAction>(&CLSID_XThreadedCullSortAction, &IID_IXCullSortAction);
    if (cull)
        static_cast<XThreadedCullSortAction*>(cull.Get())->SetSubmission(&XDrawBinSetAdd, bins);
    return cull;
}

HuxPtr<IXCamera> NewScreenCamera()
{
    HuxPtr<IXCamera> camera = ByClassId<IXCamera>(&CLSID_XCamera, &IID_IXCamera);
    if (!camera)
        return camera;
    camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    return camera;
}

// The cull action is built from the draw action's bins, so m_draw must stay declared before
// m_cull. Destruction runs in reverse, so the cull action goes before the bins it points to.
ThreadedLayer::ThreadedLayer(IXMetalRenderContext* context, uint32_t mode0, uint32_t mode1)
    : m_draw(NewThreadedDrawAction()), m_cull(NewThreadedCullSort(m_draw->GetBins())), m_camera(NewScreenCamera())
{
    EXPECT_EQ(m_draw->SetRenderContext(context), S_OK);
    EXPECT_EQ(m_draw->BindDispatchTable(), S_OK);
    XDrawSetSortModes(m_draw->GetBins(), mode0, mode1);
}

void ThreadedLayer::Cull(XContainer* root)
{
    // Each cull is a frame of its own, as the render manager begins one.
    XDrawBeginPlacementFrame();
    EXPECT_EQ(m_draw->ResetBins(), S_OK);
    EXPECT_EQ(m_draw->SetBinCamera(*m_camera->GetViewMatrix(), *m_camera->GetProjectionMatrix()), S_OK);
    EXPECT_EQ(m_cull->ResetBins(), S_OK);
    // Bins 0 and 1 share one camera, the same one whose matrices the bins took above.
    EXPECT_EQ(m_cull->SetBinPairCamera(0, 1, m_camera), S_OK);
    EXPECT_EQ(m_cull->Apply(root), S_OK);
}

HRESULT ThreadedLayer::Draw(HMetalRenderEncoder* encoder)
{
    m_draw->SetRenderEncoder(encoder);
    const HRESULT hr = m_draw->DrawBins();
    // Cleared whatever DrawBins answered, so the action keeps no pointer to an encoder whose pass
    // may end.
    m_draw->SetRenderEncoder(nullptr);
    return hr;
}

HRESULT ThreadedLayer::CullAndDraw(XContainer* root, HMetalRenderEncoder* encoder)
{
    Cull(root);
    return Draw(encoder);
}
} // namespace DrawTest
