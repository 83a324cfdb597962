// One layer walked by two cull-sort tasks at once, as a layer that two passes draw is: the
// transforms above its shapes change every frame, and every world matrix either task hands on
// is this frame's, never the previous one. A layer that leads back into itself ends both walks
// with a failure, each on its own path.
#include <gtest/gtest.h>

#include <barrier>
#include <bit>
#include <thread>
#include <vector>

#include "XCtr/IXAction.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;

constexpr uint32_t kPlaces = 32;
constexpr uint32_t kFrames = 300;

// The translation row of every world matrix a task handed on in one frame, by shape.
struct Seen
{
    const XPsShape* shape;
    float x, y, z;
};

int Remember(void* user, XPsShape* shape, const XDrawPlacement& placement)
{
    const XMatrix4f& world = placement.world;
    static_cast<std::vector<Seen>*>(user)->push_back({shape, world.m[3][0], world.m[3][1], world.m[3][2]});
    return 1;
}

// kPlaces groups under the root, each placed by a transform of its own holding a shape and a
// nested group placed by a second transform holding another shape.
struct Layer
{
    HuxPtr<XGroup> root;
    std::vector<HuxPtr<XTransform>> outer;
    std::vector<HuxPtr<XTransform>> inner;
    std::vector<HuxPtr<XPsShape>> outerShapes;
    std::vector<HuxPtr<XPsShape>> innerShapes;

    Layer()
    {
        root = Group(nullptr, {});
        HuxPtr<XPsShaderInstance> shader = Shader(0);
        for (uint32_t i = 0; i < kPlaces; ++i)
        {
            outer.push_back(Make<XTransform>());
            inner.push_back(Make<XTransform>());
            outerShapes.push_back(PsShape("outer", shader));
            innerShapes.push_back(PsShape("inner", shader));
            AddChildren(root, {Group(outer[i], {outerShapes[i], Group(inner[i], {innerShapes[i]})})});
        }
    }

    // Frame f moves place i to (f, i, 0) and its nested group by (0, 0, f) further.
    void Move(uint32_t frame)
    {
        for (uint32_t i = 0; i < kPlaces; ++i)
        {
            outer[i]->SetTranslate({static_cast<float>(frame), static_cast<float>(i), 0.0f});
            inner[i]->SetTranslate({0.0f, 0.0f, static_cast<float>(frame)});
        }
    }

    // The translation the shape must carry in frame f; false for a shape not in the layer.
    bool Expected(const XPsShape* shape, uint32_t frame, float* x, float* y, float* z) const
    {
        for (uint32_t i = 0; i < kPlaces; ++i)
        {
            const bool isOuter = shape == outerShapes[i].Get();
            if (isOuter || shape == innerShapes[i].Get())
            {
                *x = static_cast<float>(frame);
                *y = static_cast<float>(i);
                *z = isOuter ? 0.0f : static_cast<float>(frame);
                return true;
            }
        }
        return false;
    }
};

bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(XSThreadedTransforms, TwoTasksWalkingOneLayerHandOnlyThisFramesWorldMatrices)
{
    Layer layer;
    // Both passes see the layer through one camera, its view worked out before the tasks run.
    HuxPtr<IXCamera> camera = NewCamera();
    camera->GetViewMatrix();
    HuxPtr<IXCullSortAction> tasks[2] = {NewThreadedCullSort(), NewThreadedCullSort()};
    std::vector<Seen> seen[2];
    HRESULT status[2] = {E_FAIL, E_FAIL};
    for (int t = 0; t < 2; ++t)
    {
        AsThreaded(tasks[t])->SetSubmission(&Remember, &seen[t]);
        tasks[t]->SetBinPairCamera(0, 1, camera);
        seen[t].reserve(2 * kPlaces);
    }

    // Each frame: the transforms change, both tasks walk the layer at once, then the frame is read.
    std::barrier<> frameEdge(3);
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                for (uint32_t frame = 1; frame <= kFrames; ++frame)
                {
                    frameEdge.arrive_and_wait();
                    seen[t].clear();
                    tasks[t]->SetUpdateStamp(frame);
                    status[t] = tasks[t]->Apply(layer.root);
                    frameEdge.arrive_and_wait();
                }
            });
    }
    uint32_t handedOn = 0;
    uint32_t stale = 0;
    for (uint32_t frame = 1; frame <= kFrames; ++frame)
    {
        layer.Move(frame);
        frameEdge.arrive_and_wait();
        frameEdge.arrive_and_wait();
        for (int t = 0; t < 2; ++t)
        {
            EXPECT_EQ(status[t], S_OK);
            EXPECT_EQ(seen[t].size(), 2u * kPlaces) << "frame " << frame;
            for (const Seen& s : seen[t])
            {
                float x, y, z;
                ASSERT_TRUE(layer.Expected(s.shape, frame, &x, &y, &z));
                ++handedOn;
                if (!SameBits(s.x, x) || !SameBits(s.y, y) || !SameBits(s.z, z))
                    ++stale;
            }
        }
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(handedOn, 2u * 2u * kPlaces * kFrames);
    EXPECT_EQ(stale, 0u) << "world matrices of an earlier frame were handed on";
}

TEST(XSThreadedTransforms, TwoTasksWalkingOneLayerThatLeadsBackIntoItselfBothFail)
{
    Layer layer;
    HuxPtr<XGroup> back = Group(nullptr, {layer.root});
    AddChildren(layer.root, {back});
    HuxPtr<IXCamera> camera = NewCamera();
    camera->GetViewMatrix();
    HuxPtr<IXCullSortAction> tasks[2] = {NewThreadedCullSort(), NewThreadedCullSort()};
    std::vector<Seen> seen[2];
    HRESULT status[2] = {S_OK, S_OK};
    std::vector<std::thread> workers;
    for (int t = 0; t < 2; ++t)
    {
        AsThreaded(tasks[t])->SetSubmission(&Remember, &seen[t]);
        tasks[t]->SetBinPairCamera(0, 1, camera);
    }
    layer.Move(1);
    for (int t = 0; t < 2; ++t)
        workers.emplace_back([&, t] { status[t] = tasks[t]->Apply(layer.root); });
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 0; t < 2; ++t)
    {
        EXPECT_EQ(status[t], E_ACTION_CYCLE);
        // Each walk handed on every shape once before it met the way back.
        EXPECT_EQ(seen[t].size(), 2u * kPlaces);
    }
    back->m_children = HuxArrayRef<HuxContainerArray>();
}
} // namespace
