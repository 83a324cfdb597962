// The flow file: a file of 4095 items read into templates against a bare rapidjson parse of the
// same bytes, goal within 3x. The scene preload: 40 registered scene files parsed on the flow's
// own thread against the same 40 parsed one after another in the same run, goal no slower than
// 1.2x, with the UI thread free meanwhile (the time StartPreload keeps it is its own counter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// A folder of its own for the run's files, removed when the run ends.
std::string Folder()
{
    struct Made
    {
        Made()
        {
            char pattern[] = "/tmp/bench_ui_flow_XXXXXX";
            if (const char* made = mkdtemp(pattern))
                path = made;
        }
        ~Made()
        {
            if (!path.empty())
                std::filesystem::remove_all(path);
        }
        std::string path;
    };
    static const Made folder;
    return folder.path.empty() ? std::string("/tmp") : folder.path;
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// 4095 questions, each with two links to the next.
std::string FlowText()
{
    std::string text = "{\"system\": {\"version\": 1.0, \"loopMax\": 4095}, \"list\": {";
    for (uint32_t i = 1; i <= 4095; ++i)
    {
        const uint32_t next = Id(10002, i % 4095 + 1);
        text += (i == 1 ? "\"" : ", \"") + std::to_string(i - 1) + "\": {\"m_id\": " + std::to_string(Id(10002, i)) +
                ", \"m_Name\": \"Question" + std::to_string(i) + "\", \"m_bReturnable\": true, \"m_QuestionID\": " +
                std::to_string(Id(11001, i)) + ", \"linkLoopMax\": 2, \"links\": {";
        for (uint32_t j = 0; j < 2; ++j)
            text += std::string(j == 0 ? "\"0\"" : ", \"1\"") + ": {\"m_id\": " + std::to_string(Id(10004, j + 1)) +
                    ", \"m_LinkID\": " + std::to_string(Id(10004, j + 1)) + ", \"m_LinkIndex\": " +
                    std::to_string(j) + ", \"m_Plug\": {\"m_ConnectedToID\": " + std::to_string(next) + "}}";
        text += "}}";
    }
    return text + "}}";
}

// A scene file of about 60 kB.
std::string SceneText(uint32_t n)
{
    std::string text = "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"s" + std::to_string(n) +
                       ".json\", \"loopMax\": 1, \"pad\": [";
    for (int i = 0; i < 6000; ++i)
        text += (i == 0 ? "" : ",") + std::to_string(i * 7919 % 100003);
    return text + "]}}";
}

struct Setup
{
    Setup()
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        paths.Initialise("paths", (Folder() + "/").c_str());
        ui.Initialise({}, {}, false, nullptr, nullptr);
        flowPath = Folder() + "/flow.flw";
        Write(flowPath, FlowText());
        std::string scenes = "{\"system\": {\"version\": 1.0, \"loopMax\": 40}, \"list\": {";
        mkdir((Folder() + "/menus").c_str(), 0755);
        for (uint32_t i = 1; i <= 40; ++i)
        {
            const std::string name = "s" + std::to_string(i) + ".json";
            Write(Folder() + "/menus/" + name, SceneText(i));
            scenePaths.push_back(Folder() + "/menus/" + name);
            scenes += (i == 1 ? "\"" : ", \"") + std::to_string(i - 1) + "\": {\"m_id\": " +
                      std::to_string(Id(10001, i)) + ", \"m_MenuFilename\": \"" + name + "\"}";
        }
        scenesPath = Folder() + "/scenes.flw";
        Write(scenesPath, scenes + "}}");
    }

    cIPB_PathSystem paths;
    cIP2_2DSystem ui;
    std::string flowPath;
    std::string scenesPath;
    std::vector<std::string> scenePaths;
};

// User and system time of every thread of the process, those that ended included.
double ProcessCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Setup& Shared()
{
    static Setup* setup = new Setup();
    return *setup;
}

void BM_FlowFile4095(benchmark::State& state)
{
    Setup& setup = Shared();
    cIP2_RFlowSystem flow;
    for (auto _ : state)
    {
        const bool loaded = flow.Load(setup.flowPath.c_str());
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["items"] = flow.FindFlowItem(Id(10002, 4095)) != nullptr ? 4095 : 0;
}
BENCHMARK(BM_FlowFile4095)->Unit(benchmark::kMillisecond);

void BM_FlowFileBareParse(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state)
    {
        std::ifstream in(setup.flowPath, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rapidjson::Document document;
        document.Parse(bytes.c_str());
        benchmark::DoNotOptimize(document.HasParseError());
    }
}
BENCHMARK(BM_FlowFileBareParse)->Unit(benchmark::kMillisecond);

// The 40 files registered (read) by the flow file's load, untimed; then their parse.
void BM_Preload40OnItsThread(benchmark::State& state)
{
    Setup& setup = Shared();
    cIP2_RFlowSystem flow;
    double uiMicroseconds = 0.0;
    double cpuMilliseconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        flow.Load(setup.scenesPath.c_str());
        state.ResumeTiming();
        const double cpuBefore = ProcessCpuMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        flow.StartPreload();
        uiMicroseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        flow.WaitForPreload();
        cpuMilliseconds += ProcessCpuMilliseconds() - cpuBefore;
    }
    state.counters["ui_thread_us"] = benchmark::Counter(uiMicroseconds, benchmark::Counter::kAvgIterations);
    // The preload's own processor time: against the real time it tells a thread waiting for a
    // core on a loaded machine from a slower parse.
    state.counters["cpu_ms"] = benchmark::Counter(cpuMilliseconds, benchmark::Counter::kAvgIterations);
    state.counters["parsed"] = flow.GetPreloadedDocument(setup.scenePaths.back()) != nullptr ? 40 : 0;
}
BENCHMARK(BM_Preload40OnItsThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Preload40Sequential(benchmark::State& state)
{
    Setup& setup = Shared();
    cIP2_RFlowSystem flow;
    for (auto _ : state)
    {
        state.PauseTiming();
        flow.Load(setup.scenesPath.c_str());
        state.ResumeTiming();
        for (const std::string& path : setup.scenePaths)
            benchmark::DoNotOptimize(flow.ParseScene(path));
    }
}
BENCHMARK(BM_Preload40Sequential)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
