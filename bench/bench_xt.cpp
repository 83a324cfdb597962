// Fork-join latency of the engine's job pool (add, kick, wait) against a plain pool built on
// std::condition_variable, for batches of tiny jobs: batches back to back, as the frame kicks
// them, and batches after an idle spell long enough for every worker to have gone to sleep.
// Neither pool allocates per batch. The last benchmarks run both pools side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "BenchAllocations.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
class TinyTask : public XTTask
{
public:
    int Run() override
    {
        benchmark::DoNotOptimize(++value);
        return 0;
    }
    uint64_t value = 0;
};

// Nanoseconds on the steady clock at which the batch's first job started (0 before it) and its
// last job ended.
std::atomic<int64_t> g_firstJobAt{0};
std::atomic<int64_t> g_lastJobAt{0};

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A job that also stamps the batch's first start and last end, to split a batch into its
// wake-up (until the first job runs), its jobs, and its tail (until the owner is back).
class StampingTask : public TinyTask
{
public:
    int Run() override
    {
        int64_t unset = 0;
        g_firstJobAt.compare_exchange_strong(unset, SteadyNs(), std::memory_order_relaxed);
        TinyTask::Run();
        const int64_t now = SteadyNs();
        int64_t last = g_lastJobAt.load(std::memory_order_relaxed);
        while (last < now && !g_lastJobAt.compare_exchange_weak(last, now, std::memory_order_relaxed))
        {
        }
        return 0;
    }
};

// The reference: one mutex, a start and a done condition, one job taken per lock.
class CvPool
{
public:
    explicit CvPool(unsigned threads) : m_jobs(XTThreadPoolLocal::kMaxTasks, nullptr)
    {
        for (unsigned i = 0; i < threads; ++i)
            m_threads.emplace_back([this] { Work(); });
    }
    ~CvPool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_start.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    void Add(XTTask* job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs[m_count++] = job;
    }
    void Kick()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_next = 0;
            m_finished = 0;
            ++m_generation;
        }
        m_start.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_finished == m_count; });
        m_count = 0;
    }

private:
    void Work()
    {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_start.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop)
                return;
            seen = m_generation;
            while (m_next < m_count)
            {
                XTTask* job = m_jobs[m_next++];
                lock.unlock();
                job->Run();
                lock.lock();
                if (++m_finished == m_count)
                    m_done.notify_one();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    std::vector<XTTask*> m_jobs;
    size_t m_count = 0;
    size_t m_next = 0;
    size_t m_finished = 0;
    uint64_t m_generation = 0;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

template <class Task = TinyTask> std::vector<std::unique_ptr<TinyTask>> MakeTasks(size_t count)
{
    std::vector<std::unique_ptr<TinyTask>> tasks;
    for (size_t i = 0; i < count; ++i)
        tasks.push_back(std::make_unique<Task>());
    return tasks;
}

void ReportBatch(benchmark::State& state, uint64_t allocationsBefore)
{
    const uint64_t allocations = g_allocations.load() - allocationsBefore;
    state.counters["allocs_per_batch"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_XTThreadPoolLocal(benchmark::State& state)
{
    XTThreadPoolLocal pool;
    pool.Start(static_cast<uint32_t>(state.range(0)), -1, -1);
    auto tasks = MakeTasks(static_cast<size_t>(state.range(1)));
    const uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state)
    {
        for (const auto& task : tasks)
            pool.AddTask(task.get());
        pool.Kick();
        pool.Wait();
    }
    ReportBatch(state, allocationsBefore);
}

void BM_ConditionVariablePool(benchmark::State& state)
{
    CvPool pool(static_cast<unsigned>(state.range(0)));
    auto tasks = MakeTasks(static_cast<size_t>(state.range(1)));
    const uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state)
    {
        for (const auto& task : tasks)
            pool.Add(task.get());
        pool.Kick();
        pool.Wait();
    }
    ReportBatch(state, allocationsBefore);
}

// The idle spell before each timed batch: far longer than a worker watches for the next kick.
constexpr auto kIdleSpell = std::chrono::microseconds(300);

template <class Pool, class Add>
void RunAfterIdle(benchmark::State& state, Pool& pool, const std::vector<std::unique_ptr<TinyTask>>& tasks, Add add)
{
    for (auto _ : state)
    {
        std::this_thread::sleep_for(kIdleSpell);
        const auto start = std::chrono::steady_clock::now();
        for (const auto& task : tasks)
            add(task.get());
        pool.Kick();
        pool.Wait();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_XTThreadPoolLocalAfterIdle(benchmark::State& state)
{
    XTThreadPoolLocal pool;
    pool.Start(static_cast<uint32_t>(state.range(0)), -1, -1);
    auto tasks = MakeTasks(static_cast<size_t>(state.range(1)));
    RunAfterIdle(state, pool, tasks, [&pool](XTTask* task) { pool.AddTask(task); });
}

void BM_ConditionVariablePoolAfterIdle(benchmark::State& state)
{
    CvPool pool(static_cast<unsigned>(state.range(0)));
    auto tasks = MakeTasks(static_cast<size_t>(state.range(1)));
    RunAfterIdle(state, pool, tasks, [&pool](XTTask* task) { pool.Add(task); });
}

void IdleArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"workers", "jobs"});
    for (int64_t workers : {1, 8})
        bench->Args({workers, workers});
    bench->Args({8, 1});
    // Timed are only the batches; a fixed count keeps the idle spells from filling the run.
    bench->UseManualTime()->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Both pools in one run, each batch timed on its own, so that each figure is printed beside
// its peer under the same load: batches back to back in turns of kBatchesPerTurn (a pool's
// workers still watching after its last batch share only the first batch of the other pool's
// turn). Counters: the median, the 90th percentile and the mean batch of each pool in
// microseconds, and the engine pool's over the reference's.
constexpr int kBatchesPerTurn = 32;

// kBatchesPerTurn batches on one pool, each timed; answers the turn's total.
template <class Add, class Run>
double RunTurn(const std::vector<std::unique_ptr<TinyTask>>& tasks, Add add, Run run,
               std::vector<double>* times)
{
    double total = 0.0;
    for (int b = 0; b < kBatchesPerTurn; ++b)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const auto& task : tasks)
            add(task.get());
        run();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        times->push_back(us);
        total += us;
    }
    return total;
}

double Mean(const std::vector<double>& values)
{
    double sum = 0.0;
    for (double value : values)
        sum += value;
    return values.empty() ? 0.0 : sum / double(values.size());
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

void ReportSideBySide(benchmark::State& state, const std::vector<double>& engineTimes,
                      const std::vector<double>& referenceTimes)
{
    // The means too: a frame waits for its slowest wake-ups, which a median hides.
    const double engineMean = Mean(engineTimes);
    const double referenceMean = Mean(referenceTimes);
    state.counters["xt_mean_us"] = engineMean;
    state.counters["cv_mean_us"] = referenceMean;
    state.counters["xt_over_cv_mean"] = referenceMean > 0.0 ? engineMean / referenceMean : 0.0;
    const double engineMedian = Percentile(engineTimes, 0.5);
    const double referenceMedian = Percentile(referenceTimes, 0.5);
    state.counters["xt_us"] = engineMedian;
    state.counters["cv_us"] = referenceMedian;
    state.counters["xt_over_cv"] = referenceMedian > 0.0 ? engineMedian / referenceMedian : 0.0;
    const double engineP90 = Percentile(engineTimes, 0.9);
    const double referenceP90 = Percentile(referenceTimes, 0.9);
    state.counters["xt_p90_us"] = engineP90;
    state.counters["cv_p90_us"] = referenceP90;
    state.counters["xt_over_cv_p90"] = referenceP90 > 0.0 ? engineP90 / referenceP90 : 0.0;
}

void BM_PoolsSideBySide(benchmark::State& state)
{
    const uint32_t workers = static_cast<uint32_t>(state.range(0));
    XTThreadPoolLocal engine;
    engine.Start(workers, -1, -1);
    CvPool reference(workers);
    auto tasks = MakeTasks(static_cast<size_t>(state.range(1)));
    std::vector<double> engineTimes;
    std::vector<double> referenceTimes;
    for (auto _ : state)
    {
        const double turn =
            RunTurn(tasks, [&engine](XTTask* task) { engine.AddTask(task); },
                    [&engine] { engine.Kick(), engine.Wait(); }, &engineTimes) +
            RunTurn(tasks, [&reference](XTTask* task) { reference.Add(task); },
                    [&reference] { reference.Kick(), reference.Wait(); }, &referenceTimes);
        state.SetIterationTime(turn * 1e-6);
    }
    ReportSideBySide(state, engineTimes, referenceTimes);
}

// After an idle spell every worker of either pool sleeps, so the pools can take turns batch by
// batch: each pair of batches meets the same moment's load, and the pairs' ratios judge the
// wake-up where a slow spell of the machine would tilt turns of many batches. The pool that
// goes first alternates from pair to pair. Counters as above, the median of the pairs' ratios,
// the median wake-up of each pool (from the batch's start to its first job's) and its median
// tail (from the end of the batch's last job to the owner's return).
void BM_PoolsSideBySideAfterIdle(benchmark::State& state)
{
    const uint32_t workers = static_cast<uint32_t>(state.range(0));
    XTThreadPoolLocal engine;
    engine.Start(workers, -1, -1);
    CvPool reference(workers);
    auto tasks = MakeTasks<StampingTask>(static_cast<size_t>(state.range(1)));
    std::vector<double> engineTimes;
    std::vector<double> referenceTimes;
    std::vector<double> ratios;
    std::vector<double> engineWakes;
    std::vector<double> referenceWakes;
    std::vector<double> engineTails;
    std::vector<double> referenceTails;
    const auto timeOne = [&tasks](auto add, auto run, std::vector<double>* wakes, std::vector<double>* tails) {
        std::this_thread::sleep_for(kIdleSpell);
        g_firstJobAt.store(0, std::memory_order_relaxed);
        g_lastJobAt.store(0, std::memory_order_relaxed);
        const int64_t start = SteadyNs();
        for (const auto& task : tasks)
            add(task.get());
        run();
        const int64_t end = SteadyNs();
        wakes->push_back(double(g_firstJobAt.load(std::memory_order_relaxed) - start) * 1e-3);
        tails->push_back(double(end - g_lastJobAt.load(std::memory_order_relaxed)) * 1e-3);
        return double(end - start) * 1e-3;
    };
    const auto timeEngine = [&] {
        return timeOne([&engine](XTTask* task) { engine.AddTask(task); }, [&engine] { engine.Kick(), engine.Wait(); },
                       &engineWakes, &engineTails);
    };
    const auto timeReference = [&] {
        return timeOne([&reference](XTTask* task) { reference.Add(task); },
                       [&reference] { reference.Kick(), reference.Wait(); }, &referenceWakes,
                       &referenceTails);
    };
    bool engineFirst = true;
    for (auto _ : state)
    {
        double engineUs = 0.0;
        double referenceUs = 0.0;
        if (engineFirst)
        {
            engineUs = timeEngine();
            referenceUs = timeReference();
        }
        else
        {
            referenceUs = timeReference();
            engineUs = timeEngine();
        }
        engineFirst = !engineFirst;
        engineTimes.push_back(engineUs);
        referenceTimes.push_back(referenceUs);
        ratios.push_back(referenceUs > 0.0 ? engineUs / referenceUs : 0.0);
        state.SetIterationTime((engineUs + referenceUs) * 1e-6);
    }
    ReportSideBySide(state, engineTimes, referenceTimes);
    state.counters["xt_over_cv_paired"] = Percentile(ratios, 0.5);
    state.counters["xt_wake_us"] = Percentile(engineWakes, 0.5);
    state.counters["cv_wake_us"] = Percentile(referenceWakes, 0.5);
    state.counters["xt_tail_us"] = Percentile(engineTails, 0.5);
    state.counters["cv_tail_us"] = Percentile(referenceTails, 0.5);
}

void SideBySideArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"workers", "jobs"});
    for (int64_t jobs : {1, 8, 100, 1000})
        bench->Args({8, jobs});
    bench->UseManualTime()->Iterations(40);
}

// Every shape of the idle rows above, and a batch larger than the workers. Repeated, with the
// repetitions' medians, so that one slow spell of a shared machine does not decide a row.
void SideBySideIdleArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"workers", "jobs"});
    bench->Args({1, 1});
    for (int64_t jobs : {1, 2, 8, 100})
        bench->Args({8, jobs});
    bench->UseManualTime()->Iterations(1000)->Repetitions(5)->ReportAggregatesOnly(true);
}

void PoolArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"workers", "jobs"});
    for (int64_t workers : {1, 8})
        for (int64_t jobs : {1, 8, 100, 1000})
            bench->Args({workers, jobs});
    bench->UseRealTime();
}
} // namespace

BENCHMARK(BM_XTThreadPoolLocal)->Apply(PoolArgs);
BENCHMARK(BM_ConditionVariablePool)->Apply(PoolArgs);
BENCHMARK(BM_XTThreadPoolLocalAfterIdle)->Apply(IdleArgs);
BENCHMARK(BM_ConditionVariablePoolAfterIdle)->Apply(IdleArgs);
BENCHMARK(BM_PoolsSideBySide)->Apply(SideBySideArgs);
BENCHMARK(BM_PoolsSideBySideAfterIdle)->Apply(SideBySideIdleArgs);
