// Meshes with child meshes attached at a node of theirs, and grandchildren at the children's,
// played and moved frame by frame: the frames run as one job per instance on six workers give
// every instance the animation, clock and matrices, bit for bit, that the frames run one after
// another on the calling thread give; so does the manager's own threaded frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/transforms/XTransform.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XT/XTThreadPoolLocal.h"
#include "Xrm/pools/XGrmInstanceUpdates.h"

namespace
{
constexpr uint32_t kFamilies = 40;
constexpr int kFrames = 12;
constexpr float kStep = 1.0f / 30.0f;

struct World
{
    std::vector<HuxPtr<XMeshInstance>> parents;
    std::vector<HuxPtr<XMeshInstance>> all; // in registration order: grandchildren, children, parents
};

// The bits of what an update changes: the clock, the animated colour and the world matrix.
std::vector<uint32_t> StateOf(XMeshInstance* instance)
{
    std::vector<uint32_t> bits;
    auto push = [&bits](const void* data, size_t bytes)
    {
        const size_t at = bits.size();
        bits.resize(at + bytes / sizeof(uint32_t));
        std::memcpy(bits.data() + at, data, bytes);
    };
    const float clock = instance->GetAnimClock();
    push(&clock, sizeof(clock));
    auto* skin = static_cast<XPsShape*>(MeshTest::Find(instance->GetGraphCopy(), "Skin"));
    auto* geometry = static_cast<XGeoSet*>(XContainer::FromSerializable(skin->m_geometry));
    auto* colour = static_cast<XConstColorSet*>(XContainer::FromSerializable(geometry->m_colorSet));
    push(&colour->m_color, sizeof(colour->m_color));
    XMatrix43f world;
    instance->GetWorldMatrix(&world);
    push(&world, sizeof(world));
    push(&instance->GetParentMatrix(), sizeof(XMatrix43f));
    return bits;
}

class MeshThreadedUpdates : public MeshTest::MeshResources
{
protected:
    void SetUp() override
    {
        MeshResources::SetUp();
        Load({MeshTest::MeshSpec()});
    }

    World Build()
    {
        World world;
        std::vector<HuxPtr<XMeshInstance>> children;
        std::vector<HuxPtr<XMeshInstance>> grandchildren;
        for (uint32_t i = 0; i < kFamilies; ++i)
        {
            HuxPtr<XMeshInstance> parent = Make();
            HuxPtr<XMeshInstance> child = Make();
            HuxPtr<XMeshInstance> grandchild = Make();
            EXPECT_EQ(parent->AddChild(child, "Hand"), S_OK);
            EXPECT_EQ(child->AddChild(grandchild, "Hand"), S_OK);
            child->SetRotation({0.0f, 0.0f, 0.1f * float(i)}, 0);
            uint32_t generation = 0;
            for (XMeshInstance* instance : {parent.Get(), child.Get(), grandchild.Get()})
            {
                // Updated by the test's own batches, not the manager's.
                instance->SetAutoUpdate(false);
                const float scale = 0.5f + 0.1f * float((i + generation++) % 7);
                EXPECT_EQ(instance->PlayAnimByName("Wave", nullptr, 1, 0, scale, 0.0f, 0.25f), S_OK);
                EXPECT_EQ(instance->PlayAnimByName("Blink", nullptr, 1, 0, scale * 2.0f, 0.1f, 0.0f), S_OK);
            }
            world.parents.push_back(parent);
            children.push_back(child);
            grandchildren.push_back(grandchild);
        }
        for (auto* list : {&grandchildren, &children, &world.parents})
            world.all.insert(world.all.end(), list->begin(), list->end());
        return world;
    }

    // The game's frames: the parents move on the main thread, then the instances update.
    template <class RunBatch> std::vector<std::vector<uint32_t>> Play(RunBatch&& batch)
    {
        World world = Build();
        XGrmInstanceUpdates updates;
        for (const HuxPtr<XMeshInstance>& instance : world.all)
            EXPECT_EQ(updates.Register(instance), S_OK);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            for (uint32_t i = 0; i < kFamilies; ++i)
                world.parents[i]->SetPosition({float(i), 0.25f * float(frame), -float(frame)}, 0);
            batch(updates);
        }
        std::vector<std::vector<uint32_t>> states;
        for (const HuxPtr<XMeshInstance>& instance : world.all)
            states.push_back(StateOf(instance));
        for (const HuxPtr<XMeshInstance>& instance : world.all)
            updates.Unregister(instance);
        return states;
    }
};

TEST_F(MeshThreadedUpdates, SixWorkersGiveTheSerialResult)
{
    const auto serial = Play(
        [](XGrmInstanceUpdates& updates)
        {
            updates.BeginBatch();
            updates.UpdateInstances(kStep, kStep);
            updates.EndBatch();
        });
    XTThreadPoolLocal pool;
    pool.SetName("AnimTP");
    ASSERT_EQ(pool.Start(6, -1, 300), 0);
    const auto threaded = Play(
        [&pool](XGrmInstanceUpdates& updates)
        {
            const uint32_t jobs = updates.AddJobs(&pool, nullptr, kStep);
            updates.BeginBatch();
            pool.Kick();
            pool.Wait();
            updates.RunDeferredSteps(jobs);
            updates.EndBatch();
            XGrmInstanceUpdates::ClearJobs(jobs);
        });
    ASSERT_EQ(serial.size(), threaded.size());
    for (size_t i = 0; i < serial.size(); ++i)
        EXPECT_EQ(serial[i], threaded[i]) << "instance " << i;
    // The families moved and played: not every instance sits where it started.
    EXPECT_NE(serial.front(), serial.back());
}

// A parent's job would race the jobs of its children if it moved them on its worker: the
// children keep their place through the join and move in the deferred steps that follow it.
TEST_F(MeshThreadedUpdates, ChildrenMoveAfterTheJoinNotInTheirParentsJob)
{
    HuxPtr<XMeshInstance> parent = Make();
    HuxPtr<XMeshInstance> child = Make();
    ASSERT_EQ(parent->AddChild(child, "Hand"), S_OK);
    for (XMeshInstance* instance : {parent.Get(), child.Get()})
    {
        instance->SetAutoUpdate(false);
        ASSERT_EQ(instance->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    }
    XGrmInstanceUpdates updates;
    ASSERT_EQ(updates.Register(parent), S_OK);
    ASSERT_EQ(updates.Register(child), S_OK);
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, 300), 0);
    auto* hand = static_cast<XGroup*>(MeshTest::Find(parent->GetGraphCopy(), "Hand"));
    static_cast<XTransform*>(XContainer::FromSerializable(hand->m_core))->SetTranslate({2.0f, 3.0f, 0.0f});
    const XMatrix43f before = child->GetParentMatrix();

    const uint32_t jobs = updates.AddJobs(&pool, nullptr, kStep);
    updates.BeginBatch();
    pool.Kick();
    pool.Wait();
    EXPECT_EQ(std::memcmp(&before, &child->GetParentMatrix(), sizeof(before)), 0) << "unmoved through the join";
    updates.RunDeferredSteps(jobs);
    updates.EndBatch();
    XGrmInstanceUpdates::ClearJobs(jobs);
    XMatrix43f at;
    ASSERT_EQ(parent->GetNodeTransform("Hand", &at), S_OK);
    EXPECT_EQ(std::memcmp(&at, &child->GetParentMatrix(), sizeof(at)), 0) << "moved by the deferred step";
    EXPECT_NE(std::memcmp(&before, &at, sizeof(at)), 0);
    updates.Unregister(parent);
    updates.Unregister(child);
}

TEST_F(MeshThreadedUpdates, TheManagersThreadedFrameMovesChildrenWithTheNodeTheyHangAt)
{
    HuxPtr<XMeshInstance> parent = Make();
    HuxPtr<XMeshInstance> child = Make();
    ASSERT_EQ(parent->AddChild(child, "Hand"), S_OK);
    ASSERT_EQ(parent->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    ASSERT_EQ(child->PlayAnimByName("Wave", nullptr, 1, 0, 1.0f, 0.0f, 0.0f), S_OK);
    auto* hand = static_cast<XGroup*>(MeshTest::Find(parent->GetGraphCopy(), "Hand"));
    auto* handTransform = static_cast<XTransform*>(XContainer::FromSerializable(hand->m_core));
    for (int frame = 0; frame < 3; ++frame)
    {
        // The node moves as an animation would move it; only the parent's update moves the child.
        handTransform->SetTranslate({2.0f, float(frame + 1), 0.0f});
        manager->UpdateThreaded();
        XMatrix43f hand;
        ASSERT_EQ(parent->GetNodeTransform("Hand", &hand), S_OK);
        EXPECT_EQ(std::memcmp(&hand, &child->GetParentMatrix(), sizeof(hand)), 0) << frame;
    }
    EXPECT_GT(parent->GetAnimClock(), 0.0f);
}
} // namespace
