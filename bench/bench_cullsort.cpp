// The cull-sort of one frame of 20,000 programmable shapes over 8 scene layers (2,500 a layer,
// ten a group under a transform core, sixteen shared shader instances, opaque and blended): the
// single-threaded action culling every layer into its two bins, sorting them and writing a
// display list per layer, against the threaded action run per layer on a pool of 1, 2, 4 and 8
// workers handing every shape to a submission function that queues it, as the render
// manager's two frame paths do; and the threaded action with one worker per layer. Then the
// frame's own cull-sort tasks on the render manager's pool class, and every way side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortAction.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/transforms/XTransform.h"
#include "XRender/draw/threaded/XDrawUniformArena.h"
#include "XRender/frame/XRM_CullsortPool.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/scenescript/SceneScript.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
constexpr uint32_t kLayers = 8;
constexpr uint32_t kShapesPerLayer = 2500;
// Must divide kShapesPerLayer evenly: 2,500 / 10 makes 250 groups a layer. A remainder would be
// dropped, and the "shapes" counters would then overstate the work.
constexpr uint32_t kShapesPerGroup = 10;
constexpr uint32_t kShaders = 16;

// The plain pointers stand for references held for the whole run, because every benchmark walks
// the same graphs.
struct Scene
{
    XGroup* roots[kLayers] = {};
    IXCamera* cameras[kLayers] = {};
};

// Takes over the caller's reference to child: the array keeps its own, and the Release gives up
// the one from creation. Afterwards the child lives as long as its parent holds it.
void Append(XContainer* parent, XContainer* child)
{
    XContainer::AppendToArrayField(parent, XFieldOffsetOf(&XInteriorNode::m_children),
                                   static_cast<IXSerializable*>(child));
    child->Release();
}

// Linking the classes and running the startup passes come first, because everything after them
// makes objects through XSNew or the object manager.
Scene Build()
{
    XSLinkClasses(nullptr, 0);
    XSLinkActions(nullptr, 0);
    HuxRunStartupPasses();
    Scene scene;
    XPsShaderInstance* shaders[kShaders];
    for (uint32_t i = 0; i < kShaders; ++i)
    {
        shaders[i] = XSNew<XPsShaderInstance>();
        // Shaders 3, 7, 11 and 15 get kind 1, a quarter of the sixteen. With the (g + s) % 16
        // choice below, each group of ten shapes has two or three of them, so both bins of a layer
        // fill.
        shaders[i]->SetTransparencyKind(i % 4 == 3 ? 1 : 0);
    }
    const XCameraProjection projection = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f, 0, 0};
    for (uint32_t layer = 0; layer < kLayers; ++layer)
    {
        XGroup* root = XSNew<XGroup>();
        for (uint32_t g = 0; g < kShapesPerLayer / kShapesPerGroup; ++g)
        {
            XTransform* core = XSNew<XTransform>();
            // Lays the 250 groups out 25 to a row in 10 rows, each layer one unit further back:
            // group 60 of layer 3 stands at (10, 2, -3).
            core->SetTranslate({float(g % 25), float(g / 25), -float(layer)});
            core->SetRotate({0.01f * float(g), 0.3f, 0.0f});
            XGroup* group = XSNew<XGroup>();
            group->m_core = static_cast<IXSerializable*>(core);
            // The group's m_core keeps the transform alive from here on, so the creation reference
            // can go.
            core->Release();
            for (uint32_t s = 0; s < kShapesPerGroup; ++s)
            {
                XPsShape* shape = XSNew<XPsShape>();
                shape->m_shader = static_cast<IXSerializable*>(shaders[(g + s) % kShaders]);
                // Each shape of a group sits a little further along x and z, up to (0.9, 0, -1.8)
                // for the tenth, which gives the depth sort different depths to order.
                shape->m_bounds = {{0.1f * float(s), 0.0f, -0.2f * float(s)}, 1.0f};
                Append(group, shape);
            }
            Append(root, group);
        }
        scene.roots[layer] = root;
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XCamera);
        IXCamera* camera = static_cast<IXCamera*>(made);
        camera->AddRef();
        // Looks straight down -z at the middle of the grid, whose columns run from x = 0 to 24 and
        // rows from y = 0 to 9.
        camera->SetPosition({12.0f, 5.0f, 30.0f});
        camera->SetTarget({12.0f, 5.0f, 0.0f});
        camera->SetProjection(projection);
        scene.cameras[layer] = camera;
    }
    // Only now, after the last layer, can the creation references go: the shapes of every layer
    // share these sixteen instances and keep them alive.
    for (XPsShaderInstance* shader : shaders)
        shader->Release();
    return scene;
}

const Scene& TheScene()
{
    // The first benchmark to call this builds the graph, ahead of its timed loop; later ones reuse
    // it.
    static const Scene scene = Build();
    return scene;
}

// id must name the class T, since the static casts check nothing at run time. The pointer goes
// through IXCullSortAction because T is reached from that interface. The caller owns one reference
// and must Release it.
template <class T> T* NewAction(const CLSID& id)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&id);
    T* action = static_cast<T*>(static_cast<IXCullSortAction*>(made));
    action->AddRef();
    return action;
}

void BM_CullSortSingleThreaded(benchmark::State& state)
{
    const Scene& scene = TheScene();
    XCullSortAction* action = NewAction<XCullSortAction>(CLSID_XCullSortAction);
    // Two bins a layer: 2 * layer sorted by key and 2 * layer + 1 by descending depth, so layer 3
    // uses bins 6 and 7.
    action->SetBinCount(2 * kLayers);
    uint32_t frame = 0;
    uint64_t words = 0;
    for (auto _ : state)
    {
        // Bins are emptied once per frame, not per layer, because the eight Apply calls below fill
        // different pairs of the same action.
        action->ResetBins();
        action->SetUpdateStamp(++frame);
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            action->SetBinSortMode(2 * layer, kBinSortMode_Key);
            action->SetBinSortMode(2 * layer + 1, kBinSortMode_DepthDescending);
            // Points targets 0 and 1 at this layer's pair before Apply; without it every layer
            // would cull into the same two bins.
            action->SetRenderBinTarget(0, 2 * layer);
            action->SetRenderBinTarget(1, 2 * layer + 1);
            action->Apply(scene.roots[layer]);
        }
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            // With all bins off and one pair back on, each display list holds its own layer only.
            action->DisableAllBins();
            action->SetBinPairCamera(2 * layer, 2 * layer + 1, scene.cameras[layer]);
            action->EnableBinPair(2 * layer, 2 * layer + 1, 1);
            // The child counts are summed just so that the built lists have a use the compiler
            // cannot drop.
            words += action->SortAndBuildDisplayList()->m_children.GetCount();
        }
    }
    benchmark::DoNotOptimize(words);
    action->Release();
    state.counters["shapes"] = kLayers * kShapesPerLayer;
}
BENCHMARK(BM_CullSortSingleThreaded)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a draw action's bin set does with a shape: queue it.
struct Queue
{
    // Room for exactly one layer's shapes, so a queue that is emptied before each walk cannot run
    // out.
    XPsShape* shapes[kShapesPerLayer];
    uint32_t count = 0;
};

// user is the Queue given to SetSubmission. Returns 1 when the shape is stored and 0 when the
// queue is full, in which case nothing is written.
int Enqueue(void* user, XPsShape* shape, const XDrawPlacement&)
{
    auto* queue = static_cast<Queue*>(user);
    if (queue->count == kShapesPerLayer)
        return 0;
    queue->shapes[queue->count++] = shape;
    return 1;
}

// Culls one layer. Each task has its own action and queue, so tasks running at once on different
// workers do not write to each other's results. The pool is given a plain pointer, so a task must
// outlive the Wait that ends its batch.
class LayerTask final : public XTTask
{
public:
    LayerTask(XGroup* root, IXCamera* camera)
        : m_root(root), m_camera(camera),
          m_action(NewAction<XThreadedCullSortAction>(CLSID_XThreadedCullSortAction))
    {
        const uint8_t cull = 1;
        m_action->SetCullDegenerate(&cull, 512);
        // The action keeps the address of m_queue, so a task must not move; the benchmarks hold
        // each one through a unique_ptr, which lets their vectors grow freely.
        m_action->SetSubmission(&Enqueue, &m_queue);
    }
    ~LayerTask() override { m_action->Release(); }
    int Run() override
    {
        // Enqueue only appends, so without this reset a second frame would find the queue still
        // full and have its shapes refused.
        m_queue.count = 0;
        m_action->SetBinPairCamera(0, 1, m_camera);
        m_action->SetUpdateStamp(stamp);
        m_action->Apply(m_root);
        return 0;
    }
    // Meaningful once the pool's Wait has returned; before that a worker may still be counting.
    uint32_t Queued() const { return m_queue.count; }
    uint32_t stamp = 0;

private:
    XGroup* m_root;
    IXCamera* m_camera;
    XThreadedCullSortAction* m_action;
    Queue m_queue;
};

void BM_CullSortThreaded(benchmark::State& state)
{
    const Scene& scene = TheScene();
    auto pool = std::make_unique<XTThreadPoolLocal>();
    pool->SetName("Cullsort ThreadPool");
    // Workers start before the timed loop, so creating threads is not measured.
    pool->Start(static_cast<uint32_t>(state.range(0)), -1, 0);
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[layer], scene.cameras[layer]));
    uint32_t frame = 0;
    uint64_t queued = 0;
    for (auto _ : state)
    {
        ++frame;
        for (const auto& task : tasks)
        {
            // Set before the task is handed over, because a worker reads it in Run.
            task->stamp = frame;
            pool->AddTask(task.get());
        }
        pool->Kick();
        pool->Wait();
        for (const auto& task : tasks)
            queued += task->Queued();
    }
    benchmark::DoNotOptimize(queued);
    state.counters["shapes"] = kLayers * kShapesPerLayer;
}
// UseRealTime matters because the work is done on other threads: the caller's CPU time would leave
// most of it out.
BENCHMARK(BM_CullSortThreaded)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each layer on a one-worker pool of its own, so that all eight walk at once whatever the
// shared pool's hand-out.
void BM_CullSortThreadedWorkerPerLayer(benchmark::State& state)
{
    const Scene& scene = TheScene();
    std::vector<std::unique_ptr<XTThreadPoolLocal>> pools;
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
    {
        pools.push_back(std::make_unique<XTThreadPoolLocal>());
        pools.back()->Start(1, -1, 0);
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[layer], scene.cameras[layer]));
    }
    uint32_t frame = 0;
    uint64_t queued = 0;
    for (auto _ : state)
    {
        ++frame;
        // Each pool is kicked as soon as it has its task, and the waiting is left to a second
        // loop. Waiting here would run the layers one after another.
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            tasks[layer]->stamp = frame;
            pools[layer]->AddTask(tasks[layer].get());
            pools[layer]->Kick();
        }
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            pools[layer]->Wait();
            queued += tasks[layer]->Queued();
        }
    }
    benchmark::DoNotOptimize(queued);
    state.counters["shapes"] = kLayers * kShapesPerLayer;
}
BENCHMARK(BM_CullSortThreadedWorkerPerLayer)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CullSortThreadedOnCaller(benchmark::State& state)
{
    const Scene& scene = TheScene();
    std::vector<std::unique_ptr<LayerTask>> tasks;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[layer], scene.cameras[layer]));
    // No pool is involved, so this is the cost of the eight walks without any hand-out or waking
    // of threads.
    for (auto _ : state)
        for (const auto& task : tasks)
            task->Run();
}
BENCHMARK(BM_CullSortThreadedOnCaller)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame's own pieces: a scene script of one pass over the eight layers, each layer's graph
// under the script's layer, the render manager's cull-sort task per layer (culling into its
// threaded draw action's bins) on the render manager's pool class.
const char* const kScript = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main'
{
    'L0'
    'L1'
    'L2'
    'L3'
    'L4'
    'L5'
    'L6'
    'L7'
}
)";

// script is declared before tasks, so the tasks are destroyed first, while the layers and the pass
// they were set up with still exist.
struct FrameLayers
{
    HuxPtr<SceneScript> script;
    std::vector<std::unique_ptr<XRM_CullsortTask>> tasks;
    uint32_t stamp = 0;

    FrameLayers()
    {
        const Scene& scene = TheScene();
        script = HuxPtr<SceneScript>(new SceneScript(64, 64));
        // A failed parse leaves tasks empty, which Ready reports as false; callers check it before
        // running a frame.
        if (FAILED(script->Parse(kScript)))
            return;
        for (uint32_t layer = 0; layer < kLayers; ++layer)
        {
            SceneLayer* target = script->GetPassLayer(0, layer);
            // Appended without the Release that Append does, since the scene keeps its own
            // reference to each root for the other benchmarks.
            XContainer::AppendToArrayField(target->GetGroup(), XFieldOffsetOf(&XInteriorNode::m_children),
                                           static_cast<IXSerializable*>(scene.roots[layer]));
            auto task = std::make_unique<XRM_CullsortTask>();
            task->Set(nullptr, target, script->GetPass(0));
            tasks.push_back(std::move(task));
        }
    }
    // What the frame does before the batch: each task reset, then given its camera and stamp.
    void Prepare()
    {
        XDrawBeginPlacementFrame();
        // Goes up once per Prepare and is shared by all eight tasks of that frame; the first frame
        // has stamp 1.
        ++stamp;
        for (uint32_t layer = 0; layer < tasks.size(); ++layer)
        {
            tasks[layer]->Reset();
            tasks[layer]->PrepareCull(TheScene().cameras[layer], 0.0f, stamp);
        }
    }
    bool Ready() const { return tasks.size() == kLayers; }
};

// One whole frame: preparation on the calling thread, then the batch on the pool. Both fall inside
// the time measured by the callers.
void RunFrameBatch(FrameLayers& frame, XTThreadPoolLocal& pool)
{
    frame.Prepare();
    for (const auto& task : frame.tasks)
        pool.AddTask(task.get());
    pool.Kick();
    pool.Wait();
}

void BM_CullSortFramePool(benchmark::State& state)
{
    FrameLayers frame;
    if (!frame.Ready())
    {
        state.SkipWithError("scene script not read");
        return;
    }
    // Declared after frame, so the pool is destroyed before the tasks it was given.
    XRM_CullsortPool pool;
    pool.SetName("Cullsort ThreadPool");
    pool.Start(static_cast<uint32_t>(state.range(0)), -1, 300);
    for (auto _ : state)
        RunFrameBatch(frame, pool);
    state.counters["shapes"] = kLayers * kShapesPerLayer;
}
BENCHMARK(BM_CullSortFramePool)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond)->UseRealTime();

template <class Run> double TimeUs(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Reorders values and needs at least one. For an even count it takes the upper of the two middle
// values: of 200 samples, index 100, the 101st smallest.
double Median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Every way of running the eight layers, in turn within each iteration, so that one run prints
// each figure beside its peers: the layer tasks one after another on the caller, on one shared
// 8-worker pool, on a one-worker pool each, and the frame's tasks on the caller and on the
// frame's 8-worker pool. Counters: median microseconds of each, and the speed-ups over the
// caller (x).
void BM_CullSortSideBySide(benchmark::State& state)
{
    constexpr uint32_t kWorkers = 8;
    const Scene& scene = TheScene();
    FrameLayers frame;
    if (!frame.Ready())
    {
        state.SkipWithError("scene script not read");
        return;
    }
    // All pools are started ahead of the loop and stay up together: eight with one worker, the
    // shared one and the frame's with eight each, 24 workers in all. Whichever way is being timed,
    // the other pools have no tasks.
    std::vector<std::unique_ptr<LayerTask>> tasks;
    std::vector<std::unique_ptr<XTThreadPoolLocal>> perLayer;
    for (uint32_t layer = 0; layer < kLayers; ++layer)
    {
        tasks.push_back(std::make_unique<LayerTask>(scene.roots[layer], scene.cameras[layer]));
        perLayer.push_back(std::make_unique<XTThreadPoolLocal>());
        perLayer.back()->Start(1, -1, 0);
    }
    XTThreadPoolLocal shared;
    shared.Start(kWorkers, -1, 0);
    XRM_CullsortPool framePool;
    framePool.SetName("Cullsort ThreadPool");
    framePool.Start(kWorkers, -1, 300);

    std::vector<double> caller, sharedPool, onePerLayer, frameCaller, frameOnPool;
    uint32_t stamp = 0;
    for (auto _ : state)
    {
        // The three ways that run the layer tasks share this stamp within an iteration. The frame
        // tasks take theirs from FrameLayers, which moves on twice per iteration, once for each
        // Prepare.
        ++stamp;
        for (const auto& task : tasks)
            task->stamp = stamp;
        caller.push_back(TimeUs([&] {
            for (const auto& task : tasks)
                task->Run();
        }));
        sharedPool.push_back(TimeUs([&] {
            for (const auto& task : tasks)
                shared.AddTask(task.get());
            shared.Kick();
            shared.Wait();
        }));
        onePerLayer.push_back(TimeUs([&] {
            for (uint32_t layer = 0; layer < kLayers; ++layer)
            {
                perLayer[layer]->AddTask(tasks[layer].get());
                perLayer[layer]->Kick();
            }
            for (const auto& pool : perLayer)
                pool->Wait();
        }));
        // Prepare is timed here because RunFrameBatch includes it too, so the two frame figures
        // differ only in where the tasks run.
        frameCaller.push_back(TimeUs([&] {
            frame.Prepare();
            for (const auto& task : frame.tasks)
                task->Run();
        }));
        frameOnPool.push_back(TimeUs([&] { RunFrameBatch(frame, framePool); }));
    }
    const double callerUs = Median(caller);
    const double frameCallerUs = Median(frameCaller);
    state.counters["caller_us"] = callerUs;
    state.counters["shared_us"] = Median(sharedPool);
    state.counters["per_layer_us"] = Median(onePerLayer);
    state.counters["frame_caller_us"] = frameCallerUs;
    state.counters["frame_pool_us"] = Median(frameOnPool);
    // Each speed-up divides by the caller figure for the same kind of task, so the frame pool is
    // held against frameCallerUs. A caller at 800 us and a shared pool at 200 us would give 4.
    state.counters["shared_x"] = callerUs / state.counters["shared_us"];
    state.counters["per_layer_x"] = callerUs / state.counters["per_layer_us"];
    state.counters["frame_pool_x"] = frameCallerUs / state.counters["frame_pool_us"];
}
// The count is fixed so that each median rests on 200 samples. The time the library itself reports
// covers all five ways together; the counters hold the separate figures.
BENCHMARK(BM_CullSortSideBySide)->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace
