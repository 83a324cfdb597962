// One layer culled for two passes in one frame, each pass's cull-sort action handing the shapes
// to a bin set of its own: the first pass's placements take the shapes' own records, the second
// pass's take records of its set's storage, and every shape is queued in both sets, whether the
// second set is one no frame has grown yet or a draw action's with more shapes than its first
// storage holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/draw/threaded/ThreadedDrawTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"

using namespace DrawTest;

namespace
{
// A pass: its own cull-sort action, made as the render manager's tasks make it, feeding one set.
struct Pass
{
    explicit Pass(XDrawBinSet* bins) : bins(bins), cull(NewThreadedCullSort(bins)), camera(NewScreenCamera()) {}
    void Cull(XContainer* root)
    {
        XDrawResetBinSet(bins);
        EXPECT_EQ(cull->ResetBins(), S_OK);
        EXPECT_EQ(cull->SetBinPairCamera(0, 1, camera), S_OK);
        EXPECT_EQ(cull->Apply(root), S_OK);
    }
    XDrawBinSet* bins;
    HuxPtr<IXCullSortAction> cull;
    HuxPtr<IXCamera> camera;
};

using DrawLayerTwoPasses = MetalDeviceTest::RecordingDeviceTest;
} // namespace

TEST_F(DrawLayerTwoPasses, EveryShapeIsPlacedInBothPassesSets)
{
    const struct
    {
        const char* name;
        bool drawActions;
        uint32_t shapes;
    } cases[] = {
        {"fresh sets, one shape", false, 1},
        {"fresh sets, past a block", false, XDrawBinSet::kPlacementBlock + 3},
        {"draw actions' sets, past their first storage", true, XDrawBinSet::kInitialPlacements + 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<XDrawBinSet> freshSets[2] = {std::make_unique<XDrawBinSet>(),
                                                     std::make_unique<XDrawBinSet>()};
        HuxPtr<IXMetalDrawAction_Threaded> actions[2];
        XDrawBinSet* sets[2] = {freshSets[0].get(), freshSets[1].get()};
        if (c.drawActions)
        {
            for (int p = 0; p < 2; ++p)
            {
                actions[p] = NewThreadedDrawAction();
                ASSERT_TRUE(actions[p]);
                sets[p] = actions[p]->GetBins();
            }
        }
        Pass passes[2] = {Pass(sets[0]), Pass(sets[1])};

        HuxPtr<XGroup> layer = Make<XGroup>();
        std::vector<HuxPtr<XPsShape>> shapes;
        for (uint32_t i = 0; i < c.shapes; ++i)
        {
            HuxPtr<XPsShape> shape = Make<XPsShape>();
            shape->m_shader = Ref(Make<XPsShaderInstance>());
            shape->m_geometry = Ref(Quad(0, 0, 1, 1, 0.5f));
            Append(layer.Get(), &XGroup::m_children, shape);
            shapes.push_back(shape);
        }
        // Two frames: the first meets the sets as they were made, the second as they grew.
        for (int frame = 0; frame < 2; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            XDrawBeginPlacementFrame();
            passes[0].Cull(layer.Get());
            passes[1].Cull(layer.Get());
            ASSERT_EQ(sets[0]->incomingCounts[0], c.shapes);
            ASSERT_EQ(sets[1]->incomingCounts[0], c.shapes) << "the second pass placed every shape too";
            EXPECT_EQ(sets[1]->refusedPlacements, 0u);
            for (uint32_t i = 0; i < c.shapes; ++i)
            {
                const XDrawRecord* own = &shapes[i]->m_drawRecord;
                EXPECT_EQ(sets[0]->incoming[0][i], own) << i;
                const XDrawRecord* further = sets[1]->incoming[0][i];
                ASSERT_NE(further, own) << i;
                EXPECT_EQ(further->base, own) << i;
                EXPECT_EQ(further->shape, shapes[i].Get()) << i;
            }
        }
    }
}
