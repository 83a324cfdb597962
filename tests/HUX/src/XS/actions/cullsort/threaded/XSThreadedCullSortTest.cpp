// The threaded cull-sort action: what it hands to the submission function and with which draw
// record, what it passes over, the interface it answers like the other cull-sort action, and a
// frame of layers on the pool: the same submissions on 1, 4 and 8 workers, the same shapes,
// bins, world matrices and depths as the single-threaded action files, and layers that share
// shapes each handing on the records their own walks wrote.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <memory>

#include "XMath/XMatrix4.h"
#include "XS/actions/cullsort/XCullSortShapeSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/transforms/XTransform.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;

// What a submission saw: the shape and the draw record as it was handed on.
struct Submission
{
    XPsShape* shape;
    XDrawRecord record;

    bool operator==(const Submission& other) const
    {
        return shape == other.shape &&
               std::memcmp(&record.world, &other.record.world, sizeof(XMatrix4f)) == 0 &&
               std::memcmp(&record.transform, &other.record.transform, sizeof(XMatrix4f)) == 0 &&
               std::bit_cast<uint32_t>(record.depth) == std::bit_cast<uint32_t>(other.record.depth) &&
               record.shaderInstance == other.record.shaderInstance && record.shape == other.record.shape;
    }
};

struct Recorder
{
    std::vector<Submission> submissions;
    int answer = 1;
};

// The record the draw action would fill from what it is handed.
XDrawRecord Placed(XPsShape* shape, const XDrawPlacement& placement)
{
    XDrawRecord record;
    record.transform = placement.transform;
    record.world = placement.world;
    record.depth = placement.depth;
    record.shaderInstance = placement.shaderInstance;
    record.shape = shape;
    return record;
}

int Record(void* user, XPsShape* shape, const XDrawPlacement& placement)
{
    auto* recorder = static_cast<Recorder*>(user);
    recorder->submissions.push_back({shape, Placed(shape, placement)});
    return recorder->answer;
}

std::vector<std::string> Names(const Recorder& recorder)
{
    std::vector<std::string> names;
    for (const Submission& s : recorder.submissions)
        names.push_back(static_cast<const char*>(s.shape->m_name));
    return names;
}

class ThreadedCullSort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(action, nullptr);
        AsThreaded(action)->SetSubmission(&Record, &recorder);
    }

    std::vector<std::string> Walk(XContainer* root)
    {
        recorder.submissions.clear();
        EXPECT_EQ(action->Apply(root), S_OK);
        return Names(recorder);
    }

    HuxPtr<IXCullSortAction> action = NewThreadedCullSort();
    Recorder recorder;
};

TEST_F(ThreadedCullSort, WithoutASubmissionFunctionNothingIsHandedOn)
{
    HuxPtr<XGroup> root = Group(nullptr, {PsShape("s", Shader(0))});
    AsThreaded(action)->SetSubmission(nullptr, &recorder);
    EXPECT_TRUE(Walk(root).empty());
    EXPECT_FALSE(AsThreaded(action)->HasSubmitted());
    AsThreaded(action)->SetSubmission(&Record, nullptr);
    EXPECT_EQ(action->Apply(root), S_OK);
    EXPECT_FALSE(AsThreaded(action)->HasSubmitted());
    AsThreaded(action)->SetSubmission(&Record, &recorder);
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"s"}));
    EXPECT_TRUE(AsThreaded(action)->HasSubmitted());
    // Refused by the function: not reported as taken.
    recorder.answer = 0;
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"s"}));
    EXPECT_FALSE(AsThreaded(action)->HasSubmitted());
}

struct BinCase
{
    uint32_t renderBin;
    uint32_t closedBin;
    bool submitted;
};

TEST_F(ThreadedCullSort, BlendedShapesGoToBinOneAndEverythingElseToBinZero)
{
    const BinCase cases[] = {{1, 0, true}, {1, 1, false}, {3, 1, true}, {3, 0, false},
                             {0, 1, true}, {2, 0, false}, {2, 1, true}};
    for (const BinCase& c : cases)
    {
        ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_Key), S_OK);
        ASSERT_EQ(action->SetBinSortMode(1, kBinSortMode_DepthAscending), S_OK);
        ASSERT_EQ(action->SetBinSortMode(c.closedBin, kBinSortMode_Closed), S_OK);
        EXPECT_EQ(Walk(Group(nullptr, {PsShape("s", Shader(c.renderBin))})).size(), c.submitted ? 1u : 0u)
            << "render bin " << c.renderBin << ", bin " << c.closedBin << " closed";
    }
}

TEST_F(ThreadedCullSort, PassesOverWhatItDoesNotDraw)
{
    HuxPtr<XShape> plain = Make<XShape>();
    HuxPtr<XPsShape> hidden = PsShape("hidden", Shader(0));
    hidden->SetFlags(hidden->GetFlags() | XCullSortActionBase::kHiddenFlag);
    HuxPtr<XPfxEffectBase> effect = Make<XPfxEffectBase>();
    AddChildren(effect, {PsShape("in effect", Shader(0))});
    HuxPtr<XPfxEmitterBase> emitter = Make<XPfxEmitterBase>();
    Append(emitter.Get(), &XPfxEmitterBase::m_children, PsShape("in emitter", Shader(0)));
    HuxPtr<XPsLight> light = Make<XPsLight>();
    light->m_name = "Sun";
    HuxPtr<XGroup> root = Group(nullptr, {plain, hidden, effect, emitter, light,
                                          Group(Make<XLightScope>(), {PsShape("in scope", Shader(0))})});
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"in scope"}));
    EXPECT_EQ(light->m_lightNameHash, 0u);
    EXPECT_EQ(action->GetLights(), nullptr);
}

TEST_F(ThreadedCullSort, EveryChildOfADetailSwitchIsHandedOn)
{
    HuxPtr<XDetailSwitch> ranges = Make<XDetailSwitch>();
    FillArray<float>(ranges, "Range", {1, 2});
    HuxPtr<XGroup> root =
        Group(ranges, {PsShape("near", Shader(0), {0, 0, 50}), PsShape("far", Shader(0), {0, 0, -50})});
    EXPECT_EQ(Walk(root), (std::vector<std::string>{"near", "far"}));
}

TEST_F(ThreadedCullSort, DegenerateMatricesAreDroppedWhileCullingIsOn)
{
    HuxPtr<XTransform> flat = Make<XTransform>();
    flat->SetScale({1, 0, 1});
    HuxPtr<XGroup> root = Group(flat, {PsShape("flat", Shader(0))});
    EXPECT_EQ(Walk(root).size(), 1u);
    const uint8_t on = 1;
    ASSERT_EQ(action->SetCullDegenerate(&on, 512), S_OK);
    EXPECT_TRUE(Walk(root).empty());
    EXPECT_EQ(action->SetCullDegenerate(nullptr, 0), S_OK);
    EXPECT_TRUE(Walk(root).empty());
}

TEST_F(ThreadedCullSort, DrawRecordCarriesWorldTransformAndDepth)
{
    HuxPtr<IXCamera> camera = NewCamera();
    camera->SetPosition({0, 0, 5});
    camera->SetProjection({-1, 1, -1, 1, 1, 100, 0, 0});
    ASSERT_EQ(action->SetBinPairCamera(0, 1, camera), S_OK);
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<XPsShape> shape = PsShape("s", shader, {0, 0, 1});
    HuxPtr<XSimpleShader> fixed = Make<XSimpleShader>();
    HuxPtr<XPsShape> other = PsShape("other", fixed);
    HuxPtr<XPsSkinShape> skinned = Make<XPsSkinShape>();
    skinned->m_bounds = {{0, 0, 2}, 1};
    HuxPtr<XMatrix> place = Translate(1, 2, 3);
    ASSERT_EQ(Walk(Group(place, {shape, other, skinned})).size(), 3u);

    XMatrix4f world;
    XMatrix4::Multiply43(world, place->m_matrix, kXSIdentityMatrix4f);
    XMatrix4f worldView, transform, viewProjection;
    XMatrix4::Multiply(worldView, world, *camera->GetViewMatrix());
    XMatrix4::Multiply(transform, worldView, *camera->GetProjectionMatrix());
    XMatrix4::Multiply(viewProjection, *camera->GetViewMatrix(), *camera->GetProjectionMatrix());
    const XDrawRecord& record = recorder.submissions[0].record;
    EXPECT_EQ(std::memcmp(&record.world, &world, sizeof(world)), 0);
    EXPECT_EQ(std::memcmp(&record.transform, &transform, sizeof(transform)), 0);
    // The centre at z 1 + 3, seen from z 5.
    EXPECT_EQ(record.depth, -1.0f);
    EXPECT_EQ(record.shaderInstance, shader.Get());
    EXPECT_EQ(record.shape, shape.Get());
    EXPECT_EQ(recorder.submissions[1].record.shaderInstance, nullptr);
    // A skinned shape's bones carry the world already.
    const XDrawRecord& skin = recorder.submissions[2].record;
    EXPECT_EQ(std::memcmp(&skin.transform, &viewProjection, sizeof(viewProjection)), 0);
    EXPECT_EQ(skin.depth, -3.0f);
}

TEST_F(ThreadedCullSort, AnswersTheCullSortInterfaceWithoutBinsOfRecords)
{
    HuxPtr<IXCamera> camera = NewCamera();
    EXPECT_EQ(action->SortAndBuildDisplayList(), nullptr);
    EXPECT_EQ(action->SetBinCamera(2, camera), E_FAIL);
    EXPECT_EQ(action->SetBinPairCamera(1, 2, camera), E_FAIL);
    EXPECT_EQ(action->GetBinCamera(1), camera.Get());
    EXPECT_EQ(action->GetBinCamera(2), nullptr);
    EXPECT_EQ(action->GetBinCount(), 2u);
    EXPECT_EQ(action->SetBinCount(4), E_NOTIMPL);
    EXPECT_EQ(action->SetRenderBinTarget(0, 1), E_NOTIMPL);
    EXPECT_EQ(action->GetRenderBinTarget(1), 0u);
    EXPECT_EQ(action->BinHook1(0), E_NOTIMPL);
    EXPECT_EQ(action->BinHook2(0), E_NOTIMPL);
    EXPECT_EQ(action->Reserved1(), E_NOTIMPL);
    EXPECT_EQ(action->SetDisplayListCount(3), S_OK);
    EXPECT_EQ(action->GetBinSortMode(0), kBinSortMode_Key);
    EXPECT_EQ(action->GetBinSortMode(1), kBinSortMode_DepthAscending);
    EXPECT_EQ(action->SetBinSortMode(2, 0), E_INVALIDARG);
    EXPECT_TRUE(AsThreaded(action)->IsBinEnabled(0));
    EXPECT_EQ(action->DisableAllBins(), S_OK);
    EXPECT_FALSE(AsThreaded(action)->IsBinEnabled(1));
    EXPECT_EQ(action->EnableBinPair(0, 1, 1), S_OK);
    EXPECT_TRUE(AsThreaded(action)->IsBinEnabled(1));
    EXPECT_EQ(action->SetName("layer"), S_OK);
    EXPECT_STREQ(static_cast<const char*>(AsThreaded(action)->GetName()), "layer");
    EXPECT_EQ(action->SetTime(1.5f), S_OK);
    EXPECT_EQ(action->GetTime(), 1.5f);
    EXPECT_EQ(action->SetDepthOverride(3.0f), S_OK);
    EXPECT_EQ(action->GetDepthOverride(), 3.0f);
    EXPECT_EQ(action->ResetBins(), S_OK);
}

// One layer's walk on a pool worker, as the render manager's cull-sort task runs it.
class LayerTask final : public XTTask
{
public:
    LayerTask(XContainer* root, IXCamera* camera) : m_root(root)
    {
        m_action = NewThreadedCullSort();
        AsThreaded(m_action)->SetSubmission(&Record, &recorder);
        m_action->SetBinPairCamera(0, 1, camera);
        recorder.submissions.reserve(4096);
    }
    int Run() override
    {
        recorder.submissions.clear();
        m_action->SetUpdateStamp(stamp);
        status = m_action->Apply(m_root);
        return 0;
    }

    IXCullSortAction* Action() { return m_action; }

    Recorder recorder;
    uint32_t stamp = 1;
    HRESULT status = E_FAIL;

private:
    XContainer* m_root;
    HuxPtr<IXCullSortAction> m_action;
};

// One frame's batch of walks on the pool, each with the frame's update stamp.
template <class Task>
void WalkFrame(XTThreadPoolLocal& pool, const std::vector<std::unique_ptr<Task>>& tasks, uint32_t frame)
{
    for (const auto& task : tasks)
    {
        task->stamp = frame;
        ASSERT_EQ(pool.AddTask(task.get()), S_OK);
    }
    ASSERT_EQ(pool.Kick(), S_OK);
    pool.Wait();
}

std::vector<std::vector<Submission>> RunFrame(const LayeredScene& scene, uint32_t workers, uint32_t stamp)
{
    XTThreadPoolLocal pool;
    EXPECT_EQ(pool.Start(workers, -1, 0), 0);
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (size_t i = 0; i < scene.roots.size(); ++i)
    {
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[i], scene.cameras[i]));
        tasks.back()->stamp = stamp;
        EXPECT_EQ(pool.AddTask(tasks.back().get()), S_OK);
    }
    EXPECT_EQ(pool.Kick(), S_OK);
    pool.Wait();
    std::vector<std::vector<Submission>> layers;
    for (const auto& task : tasks)
    {
        EXPECT_EQ(task->status, S_OK);
        layers.push_back(task->recorder.submissions);
    }
    return layers;
}

TEST(XSThreadedCullSortFrame, SameSubmissionsOnOneFourAndEightWorkers)
{
    const LayeredScene scene = BuildLayers(8, 40, true);
    const std::vector<std::vector<Submission>> one = RunFrame(scene, 1, 1);
    ASSERT_EQ(one.size(), 8u);
    // Six shapes a group, and three, one or one more below its switch, selector or detail core
    // (14, 13 and 13 of the 40 groups); then the skinned shape.
    EXPECT_EQ(one[0].size(), 14u * 9u + 26u * 7u + 1u);
    uint32_t frame = 2;
    for (uint32_t workers : {4u, 8u, 8u})
        EXPECT_TRUE(RunFrame(scene, workers, frame++) == one) << workers << " workers";
    // The skeleton all layers share was brought up to date under the skin lock: every layer's
    // skinned shape holds the same bone block.
    const XPsSkinShape* first = XSCast<XPsSkinShape>(one[0].back().shape);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_lastFrameProcessed, frame - 1);
    EXPECT_EQ(first->m_boneTransforms.GetElementsAs<float>()[10], 1.0f); // y of the bone's translation
}

TEST(XSThreadedCullSortFrame, SameShapesMatricesAndDepthsAsTheSingleThreadedAction)
{
    const LayeredScene scene = BuildLayers(8, 30, false);
    const std::vector<std::vector<Submission>> threaded = RunFrame(scene, 8, 1);
    for (size_t layer = 0; layer < scene.roots.size(); ++layer)
    {
        HuxPtr<IXCullSortAction> cull = NewCullSort();
        ASSERT_EQ(cull->SetBinCount(2), S_OK);
        // Filing order first, then a frame sorted by depth for the depths.
        for (uint32_t mode : {kBinSortMode_None, kBinSortMode_DepthAscending})
        {
            ASSERT_EQ(cull->ResetBins(), S_OK);
            ASSERT_EQ(cull->SetBinSortMode(0, mode), S_OK);
            ASSERT_EQ(cull->SetBinSortMode(1, mode), S_OK);
            ASSERT_EQ(cull->Apply(scene.roots[layer]), S_OK);
            EnablePair(cull, 0, 1, scene.cameras[layer]);
            cull->SortAndBuildDisplayList();
            XCullSortAction* filed = AsCullSort(cull);
            std::map<const XNode*, const XCullSortRecord*> records;
            for (uint32_t bin = 0; bin < 2; ++bin)
            {
                std::vector<const XNode*> order;
                for (uint32_t i = 0; i < filed->GetBinShapeCount(bin); ++i)
                {
                    order.push_back(filed->GetBinShape(bin, i)->node);
                    records[order.back()] = filed->GetBinShape(bin, i);
                }
                std::vector<const XNode*> handedOn;
                for (const Submission& s : threaded[layer])
                    if ((XCullSortRenderBin(s.shape->m_flags) == 1 ? 1u : 0u) == bin)
                        handedOn.push_back(s.shape);
                if (mode == kBinSortMode_None)
                {
                    EXPECT_EQ(order, handedOn) << "layer " << layer << " bin " << bin;
                }
            }
            ASSERT_EQ(records.size(), threaded[layer].size());
            for (const Submission& s : threaded[layer])
            {
                const XCullSortRecord* record = records[s.shape];
                ASSERT_NE(record, nullptr);
                const XMatrixEntry* entry = filed->GetMatrix(record->GetMatrixIndex());
                EXPECT_EQ(std::memcmp(&entry->m_matrix, &s.record.world, sizeof(XMatrix4f)), 0);
                if (mode == kBinSortMode_DepthAscending)
                {
                    EXPECT_EQ(std::bit_cast<uint32_t>(record->depth),
                              std::bit_cast<uint32_t>(s.record.depth));
                }
            }
        }
    }
}

// A pass's submission function that checks each shape's draw record against the pass's own
// camera as it takes the shape, the way a bin set reads it.
struct OwnCamera
{
    XMatrix4f view;
    XMatrix4f projection;
    uint32_t taken = 0;
    uint32_t foreign = 0;
};

int CheckOwnRecord(void* user, XPsShape* shape, const XDrawPlacement& placement)
{
    auto* own = static_cast<OwnCamera*>(user);
    const XDrawRecord record = Placed(shape, placement);
    XMatrix4f worldView;
    XMatrix4f transform;
    XMatrix4::Multiply(worldView, record.world, own->view);
    XMatrix4::Multiply(transform, worldView, own->projection);
    ++own->taken;
    if (record.shape != shape || std::memcmp(&transform, &record.transform, sizeof(XMatrix4f)) != 0 ||
        std::bit_cast<uint32_t>(record.depth) !=
            std::bit_cast<uint32_t>(XCullSortActionBase::DepthOf(worldView, shape->m_bounds)))
        ++own->foreign;
    return 1;
}

class PassTask final : public XTTask
{
public:
    PassTask(XContainer* root, IXCamera* camera) : m_root(root)
    {
        own.view = *camera->GetViewMatrix();
        own.projection = *camera->GetProjectionMatrix();
        m_action = NewThreadedCullSort();
        AsThreaded(m_action)->SetSubmission(&CheckOwnRecord, &own);
        m_action->SetBinPairCamera(0, 1, camera);
    }
    int Run() override
    {
        m_action->SetUpdateStamp(stamp);
        status = m_action->Apply(m_root);
        return 0;
    }

    OwnCamera own;
    uint32_t stamp = 1;
    HRESULT status = E_FAIL;

private:
    XContainer* m_root;
    HuxPtr<IXCullSortAction> m_action;
};

TEST(XSThreadedCullSortFrame, LayersSharingShapesEachHandOnTheirOwnRecords)
{
    // Layers with cameras of their own over the same few shapes, each met many times in a walk,
    // walked at once: the tasks keep meeting the same shapes. A worker's turn takes a share of
    // the batch (two of the ten tasks with two workers), so both workers stay busy.
    const LayeredScene scene = BuildLayers(2, 1, false);
    HuxPtr<XGroup> root = Group(nullptr, {});
    for (int i = 0; i < 100; ++i)
        AddChildren(root, {scene.roots[0]});
    std::vector<std::unique_ptr<PassTask>> tasks;
    for (uint32_t i = 0; i < 10; ++i)
        tasks.push_back(std::make_unique<PassTask>(root, scene.cameras[i % 2]));
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(2, -1, 0), 0);
    for (uint32_t frame = 1; frame <= 5; ++frame)
        ASSERT_NO_FATAL_FAILURE(WalkFrame(pool, tasks, frame));
    for (const auto& task : tasks)
    {
        EXPECT_EQ(task->status, S_OK);
        EXPECT_EQ(task->own.taken, tasks[0]->own.taken);
        EXPECT_EQ(task->own.foreign, 0u);
    }
    EXPECT_GT(tasks[0]->own.taken, 0u);
}

TEST(XSThreadedCullSortFrame, ShadersChangingRenderBinBetweenFramesAreTakenByEveryWalkAtOnce)
{
    // Eight walks at once over shapes met thirty times each, whose shaders change render bin
    // every frame: each walk sees every shape in its shader's bin of this frame, and the other
    // bits of the shapes' flags are left as they were.
    const LayeredScene scene = BuildLayers(1, 1, false);
    constexpr uint32_t kOtherFlags = 0xA5A50000u | 0x19u;
    std::vector<HuxPtr<XPsShaderInstance>> shaders;
    std::vector<HuxPtr<XPsShape>> shapes;
    HuxPtr<XGroup> root = Group(nullptr, {});
    for (int i = 0; i < 64; ++i)
    {
        shaders.push_back(Shader(0));
        shapes.push_back(PsShape("s", shaders.back(), {0, 0, -3}));
        shapes.back()->m_flags = kOtherFlags;
    }
    for (int r = 0; r < 30; ++r)
        for (const auto& shape : shapes)
            AddChildren(root, {shape});
    // The blended bin is closed, so that what a walk hands on shows which shapes took an
    // opaque render bin this frame. The camera's matrices are made before the walks share it.
    scene.cameras[0]->GetViewMatrix();
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (int i = 0; i < 8; ++i)
    {
        tasks.push_back(std::make_unique<LayerTask>(root, scene.cameras[0]));
        ASSERT_EQ(tasks.back()->Action()->SetBinSortMode(1, kBinSortMode_Closed), S_OK);
    }
    XTThreadPoolLocal pool;
    ASSERT_EQ(pool.Start(8, -1, 0), 0);
    for (uint32_t frame = 1; frame <= 60; ++frame)
    {
        size_t opaque = 0;
        for (size_t i = 0; i < shaders.size(); ++i)
        {
            const uint32_t bin = (frame * 7 + static_cast<uint32_t>(i)) % 4;
            shaders[i]->SetTransparencyKind(bin);
            opaque += bin != 1;
        }
        ASSERT_NO_FATAL_FAILURE(WalkFrame(pool, tasks, frame));
        for (const auto& task : tasks)
        {
            ASSERT_EQ(task->status, S_OK);
            ASSERT_EQ(task->recorder.submissions.size(), opaque * 30) << "frame " << frame;
        }
        for (size_t i = 0; i < shapes.size(); ++i)
        {
            ASSERT_EQ(XCullSortRenderBin(shapes[i]->m_flags), shaders[i]->GetTransparencyKind());
            ASSERT_EQ(shapes[i]->m_flags & ~kXCullSortRenderBinBits, kOtherFlags & ~kXCullSortRenderBinBits);
        }
    }
}
} // namespace
