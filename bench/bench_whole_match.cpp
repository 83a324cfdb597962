// The whole computer match of the match tests (the kit's two computer teams, on the tile floor
// and on the random level), played headless with nothing drawn, on no pool workers and on eight;
// and the same match with both teams' turns passing untouched, the cost of the world alone, the
// floor the thinking adds to. Each run is the program's own run from start-up, in a process of
// its own as in the match tests; the time is the match's, from its first frame to the flow's
// leaving it (or the frame cap). Counters: game seconds per wall second, logic frames per
// second, the shares of the match's wall time in the computer players' searches, the physics,
// the rest of the world's walk and everything else, and whether the match kept the course the
// tests recorded (the computer match) or the course of its first run here (the untouched turns).
// The probe takes no checksum every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>

#include <sys/wait.h>
#include <unistd.h>

#include "Skurls/TaskTree/FrameCost.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/aimatch/MatchCourse.h"

namespace
{
using ComputerMatchKit::Land;
using Clock = std::chrono::steady_clock;

// The match tests' cap: the boot, the bake and the whole match fit inside.
constexpr uint32_t kFrameLimit = 12000;

class TimedProbe final : public ComputerMatchKit::MatchProbe
{
public:
    TimedProbe(Land land, bool computer) : MatchProbe(kFrameLimit, land)
    {
        computerTeams = computer;
        checksumEveryFrame = false;
    }

    Clock::time_point start, end;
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
        start = Clock::now();
    }

    void OnStartedFrame() override
    {
        MatchProbe::OnStartedFrame();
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
        FrameCost::StopCounting();
        for (uint32_t part = 0; part < FrameCost::kPartCount; ++part)
            partNs[part] = FrameCost::GetNanoseconds(FrameCost::Part(part));
        timed = true;
    }
};

struct TimedRun : ProgramRunKit::StagedRun
{
    TimedRun(Land land, bool computer) : probe(land, computer) {}
    TimedProbe probe;
};

// What a run reports from its process.
struct Result
{
    int ran = 0;
    double wall = 0.0;
    uint32_t matchFrames = 0;
    uint32_t turns = 0;
    // The match's first and last moment on the steady clock (a profile's window), in seconds.
    double from = 0.0, to = 0.0;
    uint64_t partNs[FrameCost::kPartCount] = {};
    MatchCourse::Course course{0, 0};
};

// The match in a process of its own, as the match tests run it (the program runs once a
// process); the parent reads what it reports.
Result RunInChild(Land land, int32_t workers, bool computer)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        // Kept to the process's end, as the program's statics may still reach the probe.
        auto* run = new TimedRun(land, computer);
        ComputerMatchKit::RunMatch(run, {{}, workers}, kFrameLimit);
        const TimedProbe& probe = run->probe;
        Result result;
        result.ran = run->result == 0 && probe.timed ? 1 : 0;
        result.wall = std::chrono::duration<double>(probe.end - probe.start).count();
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
// range(2): 1 for the computer teams, 0 for the untouched turns.
void BM_WholeMatch(benchmark::State& state)
{
    const Land land = state.range(0) == 0 ? Land::TileFloor : Land::RandomLevel;
    const int32_t workers = int32_t(state.range(1));
    const bool computer = state.range(2) != 0;
    for (auto _ : state)
    {
        const Result result = RunInChild(land, workers, computer);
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
        if (computer)
            kept = course == MatchCourse::Recorded(land);
        else
        {
            // The first run of the untouched turns on a land is the course the others keep.
            static std::map<Land, MatchCourse::Course> first;
            kept = first.emplace(land, course).first->second == course;
        }
        state.counters["course_kept"] = kept ? 1.0 : 0.0;
        state.counters["course_hash"] = double(course.hash);
        state.counters["course_frames"] = double(course.frames);
        std::fprintf(stderr,
                     "whole match, land %d, %d workers, %s: %.0f game s in %.2f wall s (%.2fx), %.0f logic fps; "
                     "searches %.3f physics %.3f world %.3f rest %.3f; %u turns; course %u frames hash %u, %s; "
                     "on the steady clock from %.6f to %.6f\n",
                     int(state.range(0)), workers, computer ? "computer" : "untouched turns", game, wall,
                     state.counters["game_s_per_wall_s"].value, state.counters["logic_fps"].value,
                     state.counters["searches"].value, state.counters["physics"].value, state.counters["world"].value,
                     state.counters["rest"].value, result.turns, course.frames, course.hash, kept ? "kept" : "CHANGED",
                     result.from, result.to);
        if (!kept)
            state.SkipWithError("the match left its recorded course");
    }
}

void MatchArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"land", "workers", "computer"});
    for (int64_t computer : {1, 0})
        for (int64_t land : {0, 1})
            for (int64_t workers : {0, 8})
                bench->Args({land, workers, computer});
    bench->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
}
} // namespace

BENCHMARK(BM_WholeMatch)->Apply(MatchArgs);
