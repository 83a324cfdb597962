// The threaded draw action made by class id, as the render manager's tasks make it: what its own
// walk of a display list queues (the record's world x view x projection and depth, the camera
// the bins carry, a group's core before its children, shaders that are never drawn), what it
// answers for a null node, a context it cannot use and a scratch size, and what a reset of its
// bins leaves.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "HUX/src/XRender/draw/threaded/ThreadedDrawTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/transforms/XMatrixEntry.h"
#include "XS/transforms/XProjectionMatrixEntry.h"
#include "XS/transforms/XViewMatrixEntry.h"

using namespace DrawTest;

namespace
{
// Builds small display lists of matrix entries and shapes, runs a threaded draw action over them,
// and reads the result from the action's bin set and from the draw record inside each shape. The
// incoming queues point at the shapes' own records, so a shape has to outlive the checks made on
// it. The last test gives the action input it refuses, then fills the bins and checks that a reset
// puts counts, camera and sort modes back to fixed values.
HuxPtr<XPsShape> ShapeOfKind(uint32_t kind)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    HuxPtr<XPsShaderInstance> instance = Make<XPsShaderInstance>();
    instance->SetTransparencyKind(kind);
    shape->m_shader = Ref(instance);
    shape->m_geometry = Ref(Quad(0, 0, 1, 1, 0));
    return shape;
}

template <class Entry> HuxPtr<Entry> EntryOf(const XMatrix4f& matrix)
{
    HuxPtr<Entry> entry = Make<Entry>();
    entry->m_matrix = matrix;
    return entry;
}

// Compares bytes, not floats, so 0 and -0 count as different and no tolerance applies. An expected
// matrix must therefore carry the right sign on its zeros too.
bool SameBits(const XMatrix4f& a, const XMatrix4f& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// Row-vector layout: the offset sits in the fourth row, so a product reads left to right as world
// x view x projection.
XMatrix4f Translation(float x, float y, float z)
{
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}}};
}

using ThreadedActionWalk = MetalDeviceTest::RecordingDeviceTest;
} // namespace

TEST_F(ThreadedActionWalk, AShapeFoundByTheWalkIsQueuedWithWorldViewProjectionAndItsClipDepth)
{
    HuxPtr<IXMetalDrawAction_Threaded> action = NewThreadedDrawAction();
    ASSERT_TRUE(action);
    HuxPtr<XGroup> list = Make<XGroup>();
    HuxPtr<XPsShape> shape = ShapeOfKind(0);
    HuxPtr<XPsShape> never = ShapeOfKind(3);
    HuxPtr<XPsShape> transparent = ShapeOfKind(1);
    Append(list.Get(), &XGroup::m_children, EntryOf<XViewMatrixEntry>(Translation(0, 0, 5)));
    Append(list.Get(), &XGroup::m_children,
           EntryOf<XProjectionMatrixEntry>({{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}}}));
    Append(list.Get(), &XGroup::m_children, EntryOf<XMatrixEntry>(Translation(1, 2, 3)));
    Append(list.Get(), &XGroup::m_children, shape);
    // The kind 3 shape stands between two that are queued, so the transparent one also shows that
    // the walk carries on past a shape it leaves out.
    Append(list.Get(), &XGroup::m_children, never);
    Append(list.Get(), &XGroup::m_children, transparent);
    action->ResetBins();
    ASSERT_EQ(action->Apply(list.Get()), S_OK);

    XDrawBinSet* bins = action->GetBins();
    ASSERT_EQ(bins->incomingCounts[0], 1u) << "bin kind 3 is never queued";
    ASSERT_EQ(bins->incomingCounts[1], 1u);
    EXPECT_EQ(bins->incoming[0][0], &shape->m_drawRecord);
    EXPECT_EQ(bins->incoming[1][0], &transparent->m_drawRecord);
    // A null shape in the record shows that it was never filled in, not merely left out of the
    // queues.
    EXPECT_EQ(never->m_drawRecord.shape, nullptr);
    // World (1, 2, 3) then view (0, 0, 5) then a scale of (2, 3, 0.5): the origin lands at
    // (2, 6, 4), and the depth is that clip-space z.
    const XDrawRecord& record = shape->m_drawRecord;
    const XMatrix4f expected = {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0.5f, 0}, {2, 6, 4, 1}}};
    // Exact bits can be asked for because each product and sum here is a small number that a float
    // holds without rounding, such as 8 x 0.5 = 4 for the depth.
    EXPECT_TRUE(SameBits(record.transform, expected));
    EXPECT_TRUE(SameBits(record.world, Translation(1, 2, 3)));
    EXPECT_EQ(std::bit_cast<uint32_t>(record.depth), std::bit_cast<uint32_t>(4.0f));
    EXPECT_EQ(record.shape, shape.Get());
    // The view-dependent uniforms of the draw read the camera the list was walked with.
    EXPECT_TRUE(SameBits(bins->view, Translation(0, 0, 5)));
    EXPECT_TRUE(SameBits(bins->viewInverse, Translation(0, 0, -5)));
    EXPECT_TRUE(SameBits(bins->projection, {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}}}));
    EXPECT_EQ(record.shaderInstance,
              static_cast<XPsShaderInstance*>(XContainer::FromSerializable(shape->m_shader.Get())));
}

TEST_F(ThreadedActionWalk, AGroupWithACoreWalksTheCoreAlone)
{
    HuxPtr<IXMetalDrawAction_Threaded> action = NewThreadedDrawAction();
    ASSERT_TRUE(action);
    HuxPtr<XGroup> group = Make<XGroup>();
    HuxPtr<XPsShape> core = ShapeOfKind(0);
    HuxPtr<XPsShape> child = ShapeOfKind(0);
    // Core and child are both of kind 0, so a child that was walked would raise the same count to
    // 2.
    group->m_core = Ref(core);
    Append(group.Get(), &XGroup::m_children, child);
    action->ResetBins();
    ASSERT_EQ(action->Apply(group.Get()), S_OK);
    ASSERT_EQ(action->GetBins()->incomingCounts[0], 1u);
    EXPECT_EQ(action->GetBins()->incoming[0][0], &core->m_drawRecord);
    EXPECT_EQ(child->m_drawRecord.shape, nullptr);
}

TEST_F(ThreadedActionWalk, RefusalsAndAResetOfTheBins)
{
    HuxPtr<IXMetalDrawAction_Threaded> action = NewThreadedDrawAction();
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Apply(nullptr), HRESULT(0x80004005));
    HuxPtr<XPsShape> notAContext = ShapeOfKind(0);
    EXPECT_EQ(action->SetRenderContext(static_cast<IXUnknown*>(Ref(notAContext))), HRESULT(0x80070057));
    HuxPtr<IXMetalRenderContext> context = NewRenderContext();
    EXPECT_EQ(action->SetRenderContext(context.Get()), S_OK);
    ASSERT_NE(action->GetCompanionAction(), nullptr);
    EXPECT_EQ(action->GetCompanionAction()->GetRenderContext(), action->GetRenderContext())
        << "the companion draws with the same context";
    EXPECT_EQ(action->SetScratchSize(4096), S_OK);

    XDrawBinSet* bins = action->GetBins();
    // Camera, queue and sort modes are moved off their reset values first; otherwise the checks on
    // them after ResetBins would hold even if it did nothing.
    action->SetBinCamera(Translation(4, 5, 6), Translation(7, 8, 9));
    HuxPtr<XPsShape> shape = ShapeOfKind(0);
    ASSERT_EQ(action->Apply(shape.Get()), S_OK);
    XDrawSetSortModes(bins, 2, 0);
    // The pointer to the bins was taken before the reset and is read after it, so a reset has to
    // clear the set in place, not replace it.
    ASSERT_EQ(action->ResetBins(), S_OK);
    EXPECT_EQ(bins->state, XDrawBinSet::kState_Reset);
    EXPECT_EQ(bins->incomingCounts[0] + bins->incomingCounts[1] + bins->drawCounts[0] + bins->drawCounts[1],
              0u);
    EXPECT_EQ(bins->sequence, 0u);
    EXPECT_EQ(bins->current, nullptr);
    EXPECT_EQ(bins->encoder, nullptr);
    EXPECT_TRUE(SameBits(bins->view, kXSIdentityMatrix4f));
    EXPECT_TRUE(SameBits(bins->viewInverse, kXSIdentityMatrix4f));
    EXPECT_TRUE(SameBits(bins->projection, kXSIdentityMatrix4f));
    // A reset gives each bin its own mode, 0 for the first and 1 for the second, not zero for
    // both.
    EXPECT_EQ(bins->sortModes[0], 0u);
    EXPECT_EQ(bins->sortModes[1], 1u);
}
