// Runs a frame test's trace in a process of its own with a general pool of a given size (the
// pool is started once per process): the test binary again, with one disabled test selected and
// the pool size and a trace file in its environment; the child writes one checksum a line.
#pragma once

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ChildEnvironment.h"
#include "XT/XTThreadPool.h"

extern char** environ;

namespace PoolRun
{
using Trace = std::vector<uint32_t>;

// The environment a child test program starts with (see ChildEnvironment.h).
inline std::vector<std::string> ChildEnvironment(char** from)
{
    return ChildEnvironment::Without(from);
}

// The trace of test (a full gtest name) run in a child with workers in poolVariable and the
// trace file's path in traceVariable.
inline Trace InChild(const char* test, const char* poolVariable, const char* traceVariable, uint32_t workers)
{
    const std::string path =
        std::string("pool-run-trace-") + std::to_string(getpid()) + "-" + std::to_string(workers) + ".txt";
    std::vector<std::string> env = {std::string(poolVariable) + "=" + std::to_string(workers),
                                    std::string(traceVariable) + "=" + path};
    for (std::string& e : ChildEnvironment(environ))
        env.push_back(std::move(e));
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "pool of " << workers;
    Trace trace;
    std::ifstream in(path);
    for (uint32_t value = 0; in >> value;)
        trace.push_back(value);
    std::remove(path.c_str());
    return trace;
}

// In the child: starts the pool the environment asks for and answers the trace file's path
// (empty, with a failure, when the variables are missing).
inline std::string StartChildPool(const char* poolVariable, const char* traceVariable)
{
    const char* workers = std::getenv(poolVariable);
    const char* path = std::getenv(traceVariable);
    EXPECT_NE(workers, nullptr);
    EXPECT_NE(path, nullptr);
    if (workers == nullptr || path == nullptr)
        return std::string();
    const uint32_t count = uint32_t(std::strtoul(workers, nullptr, 10));
    XTThreadPool* pool = XTThreadPool::GetInstance();
    if (count > 0)
    {
        EXPECT_EQ(pool->Start(count, -1, -1), 0);
        EXPECT_EQ(pool->GetThreadCount(), count);
    }
    return path;
}

inline void WriteTrace(const std::string& path, const Trace& trace)
{
    std::ofstream out(path);
    for (uint32_t value : trace)
        out << value << "\n";
}

inline void ExpectSame(const Trace& a, const Trace& b, const char* what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << what << ": frame " << i;
}
} // namespace PoolRun
