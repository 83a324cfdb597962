// A 999-item UI scene: its frame (Update and Draw, the three jobs on the "UI" pool) against the
// same three passes run inline on one thread in the same run, goal within 1.2x and inside a
// 60 Hz frame, both back to back and a display frame apart (workers asleep at the start, as in
// the game); the frame on a pool without workers shows what the hand-over between threads
// costs. And the load of its scene file against a bare rapidjson parse of the same bytes, goal
// within 4x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <unistd.h>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "ios/XDefaultIOSStorage.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr uint16_t kPlain = 7003;

cIP2_2DP* MakePlain()
{
    return new cIP2_2DP();
}

// 998 items under the root, each under the one of half its index, a third of them clipping,
// spread over the 21 layers, each with a running timeline.
void Fill(cIP2_2DScene& scene)
{
    scene.Initialise(0);
    for (uint32_t i = 2; i < cIP2_2DScene::kIDCapacity; ++i)
    {
        cIP2_2DP* item = scene.CreateItem(kPlain, i, i > 2 ? (uint32_t(kPlain) << 16 | (i / 2 + 1)) : 0u);
        item->SetName(("Item" + std::to_string(i)).c_str());
        item->SetRectXYWH(float(i % 7) * 3.0f, float(i % 5) * 2.0f, 40.0f + float(i % 11), 30.0f);
        item->SetLayer(static_cast<int32_t>(i % cIP2_2DP::kLayerCount));
        item->SetFlagBits(cIP2_2DP::kFlag_Scissorable, i % 3 == 0);
        cIP2_2DEvent* event = item->GetOrCreateEventSystem()->GetOrCreateEvent(9);
        event->m_scene_length = 1u << 30;
        event->m_scenelength_dirty = false;
        event->m_active = true;
    }
}

struct Frame
{
    Frame()
    {
        ui.RegisterItemCreator(kPlain, &MakePlain);
        ui.GetClock().SetPlayMode(2);
        Fill(scene);
    }
    // Something moves every frame, as on a screen being animated.
    void Move(int frame)
    {
        for (uint32_t i = 2 + uint32_t(frame % 17); i < cIP2_2DScene::kIDCapacity; i += 31)
            scene.GetItemByIndex(i)->SetAngle(float(frame));
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
};

void BM_SceneFrameOnThePool(benchmark::State& state)
{
    Frame f;
    f.ui.GetWorkerPool().Start(std::thread::hardware_concurrency(), -1, 350);
    int frame = 0;
    for (auto _ : state)
    {
        f.Move(frame++);
        f.scene.Update(1.0f, double(frame) / 60.0);
        f.scene.Draw();
    }
    f.ui.GetWorkerPool().Stop();
}
BENCHMARK(BM_SceneFrameOnThePool)->Unit(benchmark::kMicrosecond);

// As in the game: the frames come a display frame apart, so the workers are asleep when the
// frame starts (the gap is not timed).
void BM_SceneFrameOnThePoolBetweenFrames(benchmark::State& state)
{
    Frame f;
    f.ui.GetWorkerPool().Start(std::thread::hardware_concurrency(), -1, 350);
    int frame = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
        f.Move(frame++);
        f.scene.Update(1.0f, double(frame) / 60.0);
        f.scene.Draw();
    }
    f.ui.GetWorkerPool().Stop();
}
BENCHMARK(BM_SceneFrameOnThePoolBetweenFrames)->Unit(benchmark::kMicrosecond);

void BM_SceneFramePassesInlineBetweenFrames(benchmark::State& state)
{
    Frame f;
    int frame = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
        f.Move(frame++);
        const double time = double(frame) / 60.0;
        f.scene.RunAnimation(time, 1.0f);
        f.scene.RunItemUpdate(time, 1.0f);
        f.scene.RunScissor();
        f.scene.Draw();
    }
}
BENCHMARK(BM_SceneFramePassesInlineBetweenFrames)->Unit(benchmark::kMicrosecond);

void BM_SceneFrameNoWorkers(benchmark::State& state)
{
    Frame f;
    int frame = 0;
    for (auto _ : state)
    {
        f.Move(frame++);
        f.scene.Update(1.0f, double(frame) / 60.0);
        f.scene.Draw();
    }
}
BENCHMARK(BM_SceneFrameNoWorkers)->Unit(benchmark::kMicrosecond);

void BM_SceneFramePassesInline(benchmark::State& state)
{
    Frame f;
    int frame = 0;
    for (auto _ : state)
    {
        f.Move(frame++);
        const double time = double(frame) / 60.0;
        f.scene.RunAnimation(time, 1.0f);
        f.scene.RunItemUpdate(time, 1.0f);
        f.scene.RunScissor();
        f.scene.Draw();
    }
}
BENCHMARK(BM_SceneFramePassesInline)->Unit(benchmark::kMicrosecond);

struct SceneFile
{
    SceneFile()
    {
        XDefaultIOSStorage::Install();
        cIP2_2DSystem ui;
        ui.RegisterItemCreator(kPlain, &MakePlain);
        cIP2_2DScene scene;
        Fill(scene);
        Json::Value file;
        file["system"]["version"] = 1.0;
        scene.SerialiseOut(file["scene"]);
        Json::StreamWriterBuilder builder;
        text = Json::writeString(builder, file);
        path = "/tmp/bench_ui_scene_" + std::to_string(::getpid()) + ".json";
        if (FILE* out = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        }
    }
    ~SceneFile() { std::remove(path.c_str()); }
    std::string text;
    std::string path;
};

SceneFile& TheFile()
{
    static SceneFile file;
    return file;
}

void BM_SceneLoadFile(benchmark::State& state)
{
    SceneFile& file = TheFile();
    cIP2_2DSystem ui;
    ui.RegisterItemCreator(kPlain, &MakePlain);
    cIP2_2DScene scene;
    for (auto _ : state)
    {
        if (!ui.LoadSceneFile(file.path.c_str(), &scene))
            state.SkipWithError("the scene file did not load");
        benchmark::DoNotOptimize(scene.GetItemByIndex(999));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.text.size()));
}
BENCHMARK(BM_SceneLoadFile)->Unit(benchmark::kMillisecond);

void BM_SceneFileBareParse(benchmark::State& state)
{
    SceneFile& file = TheFile();
    for (auto _ : state)
    {
        rapidjson::Document document;
        document.Parse(file.text.c_str(), file.text.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.text.size()));
}
BENCHMARK(BM_SceneFileBareParse)->Unit(benchmark::kMillisecond);
} // namespace
