// The whole computer match of the match tests (the kit's two computer teams, on the tile floor
// and on the random level), played headless with nothing drawn, on no pool workers and on eight;
// and the same match with both teams' turns passing untouched, the cost of the world alone, the
// floor the thinking adds to. Each run is the program's own run from start-up, in a process of
// its own as in the match tests; the time is the match's, from its first frame to the flow's
// leaving it (or the frame cap). Counters: game seconds per wall second, logic frames per
// second, the shares of the match's wall time in the computer players' searches, the physics,
// the rest of the world's walk and everything else, and whether the match kept the course the
// tests recorded (the computer match) or the course of its first run here (the untouched turns).
// The probe takes no checksum every frame. Beside the wall time, the processor time of the whole
// process over the same window (every thread, the pool's and the services' included) and the
// median frame's wall time. The logic steps run as a headless run has them, on the program's
// own thread; the rows with steps 0 hand each step to the logical pool's worker, as on a device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "Skurls/TaskTree/FrameCost.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::Land;
using Clock = std::chrono::steady_clock;

// The processor time of the whole process (every thread), in seconds: on a machine shared with
// other work it moves far less than the wall time, so two builds compare by it.
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The match tests' caps: the boot, the bake and the whole match fit inside (eight creatures a
// side play about four times as long).
constexpr uint32_t kFrameLimit = 12000;
constexpr uint32_t kEightASideFrameLimit = 42000;

ComputerMatchKit::Setup SetupOf(uint32_t creatures)
{
    ComputerMatchKit::Setup setup;
    setup.creatures = creatures;
    return setup;
}

uint32_t FrameLimitOf(uint32_t creatures)
{
    return creatures > 2 ? kEightASideFrameLimit : kFrameLimit;
}

class TimedProbe final : public ComputerMatchKit::MatchProbe
{
public:
    TimedProbe(Land land, bool computer, uint32_t creatures)
        : MatchProbe(FrameLimitOf(creatures), land, SetupOf(creatures))
    {
        computerTeams = computer;
        checksumEveryFrame = false;
    }

    Clock::time_point start, end;
    double cpuStart = 0.0, cpuEnd = 0.0;
    // The wall time from one started frame to the next while timing, in microseconds.
    std::vector<float> frameUs;
    Clock::time_point lastFrame;
    bool timing = false, timed = false;
    uint32_t matchFrames = 0;
    uint64_t partNs[FrameCost::kPartCount] = {};

protected:
    void OnMatchFrame(bool) override
    {
        if (!timed)
            ++matchFrames;
        if (timing)
            return;
        timing = true;
        FrameCost::StartCounting();
        cpuStart = ProcessCpuSeconds();
        start = Clock::now();
    }

    void OnStartedFrame() override
    {
        MatchProbe::OnStartedFrame();
        if (timing && !timed)
        {
            const Clock::time_point now = Clock::now();
            if (lastFrame != Clock::time_point())
                frameUs.push_back(std::chrono::duration<float, std::micro>(now - lastFrame).count());
            lastFrame = now;
        }
        if (timing && !timed && (endFrame != 0 || frames + 1 >= frameLimit))
            Stop();
    }

    void OnTakeDown() override
    {
        if (timing && !timed)
            Stop();
        MatchProbe::OnTakeDown();
    }

private:
    void Stop()
    {
        end = Clock::now();
        cpuEnd = ProcessCpuSeconds();
        FrameCost::StopCounting();
        for (uint32_t part = 0; part < FrameCost::kPartCount; ++part)
            partNs[part] = FrameCost::GetNanoseconds(FrameCost::Part(part));
        timed = true;
    }
};

struct TimedRun : ProgramRunKit::StagedRun
{
    TimedRun(Land land, bool computer, uint32_t creatures) : probe(land, computer, creatures) {}
    TimedProbe probe;
};

// What a run reports from its process.
struct Result
{
    int ran = 0;
    double wall = 0.0;
    double cpu = 0.0;
    // The median frame's wall time: the other work on a shared machine lengthens some frames
    // a great deal and most not at all, so two builds compare by it better than by the sum.
    double medianFrameUs = 0.0;
    uint32_t matchFrames = 0;
    uint32_t turns = 0;
    // The match's first and last moment on the steady clock (a profile's window), in seconds.
    double from = 0.0, to = 0.0;
    uint64_t partNs[FrameCost::kPartCount] = {};
    MatchCourse::Course course{0, 0};
};

// The match in a process of its own, as the match tests run it (the program runs once a
// process); the parent reads what it reports.
Result RunInChild(Land land, int32_t workers, bool computer, uint32_t creatures, bool stepsHere)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        // Kept to the process's end, as the program's statics may still reach the probe.
        auto* run = new TimedRun(land, computer, creatures);
        ComputerMatchKit::RunMatch(run, {{}, workers, stepsHere}, FrameLimitOf(creatures));
        const TimedProbe& probe = run->probe;
        Result result;
        result.ran = run->result == 0 && probe.timed ? 1 : 0;
        result.wall = std::chrono::duration<double>(probe.end - probe.start).count();
        result.cpu = probe.cpuEnd - probe.cpuStart;
        std::vector<float> frameUs = run->probe.frameUs;
        if (!frameUs.empty())
        {
            std::nth_element(frameUs.begin(), frameUs.begin() + frameUs.size() / 2, frameUs.end());
            result.medianFrameUs = frameUs[frameUs.size() / 2];
        }
        result.matchFrames = probe.matchFrames;
        result.from = std::chrono::duration<double>(probe.start.time_since_epoch()).count();
        result.to = std::chrono::duration<double>(probe.end.time_since_epoch()).count();
        result.turns = uint32_t(probe.turnHashes.size());
        for (uint32_t part = 0; part < FrameCost::kPartCount; ++part)
            result.partNs[part] = probe.partNs[part];
        result.course = MatchCourse::Of(probe);
        const ssize_t written = write(channel[1], &result, sizeof result);
        _exit(written == ssize_t(sizeof result) ? 0 : 1);
    }
    close(channel[1]);
    Result result;
    if (child < 0 || read(channel[0], &result, sizeof result) != ssize_t(sizeof result))
        result = {};
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

// range(0): the land (0 the tile floor, 1 the random level); range(1): the pool's workers;
// range(2): 1 for the computer teams, 0 for the untouched turns; range(3): creatures a side;
// range(4): 1 for the steps on the program's own thread, 0 for the steps on the pool's worker.
void BM_WholeMatch(benchmark::State& state)
{
    const Land land = state.range(0) == 0 ? Land::TileFloor : Land::RandomLevel;
    const int32_t workers = int32_t(state.range(1));
    const bool computer = state.range(2) != 0;
    const uint32_t creatures = uint32_t(state.range(3));
    const bool stepsHere = state.range(4) != 0;
    for (auto _ : state)
    {
        const Result result = RunInChild(land, workers, computer, creatures, stepsHere);
        if (result.ran == 0)
        {
            state.SkipWithError("the match did not run");
            return;
        }
        const double wall = result.wall;
        state.SetIterationTime(wall);
        const double frames = double(result.matchFrames);
        const double game = frames / 60.0;
        state.counters["game_s"] = game;
        state.counters["wall_s"] = wall;
        state.counters["game_s_per_wall_s"] = wall > 0.0 ? game / wall : 0.0;
        state.counters["logic_fps"] = wall > 0.0 ? frames / wall : 0.0;
        state.counters["cpu_s"] = result.cpu;
        state.counters["median_frame_us"] = result.medianFrameUs;
        state.counters["game_s_per_cpu_s"] = result.cpu > 0.0 ? game / result.cpu : 0.0;
        double parts = 0.0;
        const char* names[FrameCost::kPartCount] = {"searches", "physics", "world"};
        for (uint32_t part = 0; part < FrameCost::kPartCount; ++part)
        {
            const double seconds = double(result.partNs[part]) * 1e-9;
            parts += seconds;
            state.counters[names[part]] = wall > 0.0 ? seconds / wall : 0.0;
        }
        state.counters["rest"] = wall > 0.0 ? 1.0 - parts / wall : 0.0;
        state.counters["turns"] = double(result.turns);
        const MatchCourse::Course course = result.course;
        bool kept = false;
        if (computer && creatures == 2)
            kept = course == MatchCourse::Recorded(land);
        else
        {
            // The first run of a match with no record here (the untouched turns, eight a side)
            // is the course the others keep.
            static std::map<std::tuple<Land, bool, uint32_t>, MatchCourse::Course> first;
            kept = first.emplace(std::make_tuple(land, computer, creatures), course).first->second == course;
        }
        state.counters["course_kept"] = kept ? 1.0 : 0.0;
        state.counters["course_hash"] = double(course.hash);
        state.counters["course_frames"] = double(course.frames);
        std::fprintf(stderr,
                     "whole match, land %d, %d workers, %s, %u a side, steps %s: %.0f game s in %.2f wall s (%.2fx), %.2f cpu s (%.2fx), median frame %.1f us, %.0f logic fps; "
                     "searches %.3f physics %.3f world %.3f rest %.3f; %u turns; course %u frames hash %u, %s; "
                     "on the steady clock from %.6f to %.6f\n",
                     int(state.range(0)), workers, computer ? "computer" : "untouched turns", creatures,
                     stepsHere ? "here" : "on the worker", game, wall,
                     state.counters["game_s_per_wall_s"].value, result.cpu,
                     state.counters["game_s_per_cpu_s"].value, result.medianFrameUs, state.counters["logic_fps"].value,
                     state.counters["searches"].value, state.counters["physics"].value, state.counters["world"].value,
                     state.counters["rest"].value, result.turns, course.frames, course.hash, kept ? "kept" : "CHANGED",
                     result.from, result.to);
        if (!kept)
            state.SkipWithError("the match left its recorded course");
    }
}

void MatchArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"land", "workers", "computer", "creatures", "steps_here"});
    for (int64_t computer : {1, 0})
        for (int64_t land : {0, 1})
            for (int64_t workers : {0, 8})
                bench->Args({land, workers, computer, 2, 1});
    // How the cost grows with creatures: eight a side on the tile floor.
    for (int64_t computer : {1, 0})
        for (int64_t workers : {0, 8})
            bench->Args({0, workers, computer, 8, 1});
    // What the hand-off of each step to the logical pool's worker costs.
    for (int64_t computer : {1, 0})
        for (int64_t land : {0, 1})
            bench->Args({land, 8, computer, 2, 0});
    bench->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}
} // namespace

BENCHMARK(BM_WholeMatch)->Apply(MatchArgs);
