// Runs one test of this program in a child process of its own: for a test of what a process
// does only once (a clock's first reading, the first object manager, a singleton made on first
// use and kept), which the other tests of the program may already have done in any order. The
// test asks IsAloneChild() first: in the child it does its work; in the parent it calls
// RunAloneInChild with its own full name and expects it to pass.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildEnvironment.h"

extern char** environ;

namespace RunAlone
{
// Set in the child's environment.
constexpr const char* kChildVariable = "HUX_TEST_RUN_ALONE";

inline bool IsAloneChild()
{
    return std::getenv(kChildVariable) != nullptr;
}

// This program again with only the tests a GoogleTest filter names, in declared order, in this
// process's environment less GoogleTest's sharding variables (which would make the child run its
// share of them, often nothing); answers whether the child ran that many tests and all passed,
// with its output in log.
inline bool RunInChild(const std::string& filter, int tests, std::string* log)
{
    std::vector<std::string> env = {std::string(kChildVariable) + "=1"};
    for (std::string& entry : ChildEnvironment::Without(environ))
        if (entry.rfind(kChildVariable, 0) != 0)
            env.push_back(std::move(entry));
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string output = "run-alone-" + std::to_string(getpid()) + ".log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string exe = "/proc/self/exe";
    std::string filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {exe.data(), filterArgument.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    const bool exited = spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
    std::stringstream text;
    text << std::ifstream(output).rdbuf();
    *log = text.str();
    std::remove(output.c_str());
    // A filter that matched nothing also exits 0: the tests must have run and passed.
    const std::string passed = "[  PASSED  ] " + std::to_string(tests) + (tests == 1 ? " test." : " tests.");
    return exited && WEXITSTATUS(status) == 0 && log->find(passed) != std::string::npos;
}

// The named test alone (a full name, "Suite.Test"), as RunInChild.
inline bool RunAloneInChild(const std::string& test, std::string* log)
{
    return RunInChild(test, 1, log);
}

// The running test's full name.
inline std::string CurrentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}
} // namespace RunAlone

// In the parent: the test run alone in a child, and nothing more here. In the child: nothing,
// the test goes on.
#define HUX_RUN_ALONE_IN_CHILD()                                                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (!::RunAlone::IsAloneChild())                                                                     \
        {                                                                                                    \
            std::string runAloneLog;                                                                         \
            EXPECT_TRUE(::RunAlone::RunAloneInChild(::RunAlone::CurrentTestName(), &runAloneLog)) << runAloneLog; \
            return;                                                                                          \
        }                                                                                                    \
    } while (false)
