// The UI log from a flow's preload thread while the main thread replaces the text callback:
// every line reaches one callback whole. Built in the race tree too.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
std::atomic<int> s_first{0};
std::atomic<int> s_second{0};

void First(const char* text)
{
    if (text != nullptr && text[0] != '\0')
        ++s_first;
}

void Second(const char* text)
{
    if (text != nullptr && text[0] != '\0')
        ++s_second;
}
} // namespace

TEST(cIPB_LogThreadsTest, APreloadThreadLogsWhileTheCallbackIsReplaced)
{
    cIPB_PathSystem::GetInstance();
    const cIPB_TextCallbackFunc previous = cIPB_TextCallback.load();
    constexpr int kLines = 500;
    s_first = 0;
    s_second = 0;
    std::atomic<bool> done{false};
    cIPB_TextCallback.store(&First);
    std::thread preload([&] {
        for (int i = 0; i < kLines; ++i)
            i % 2 == 0 ? cIPB_LogWarning("preload %d", i) : cIPB_LogError("preload %d", i);
        done = true;
    });
    for (bool first = true; !done; first = !first)
        cIPB_TextCallback.store(first ? &First : &Second);
    preload.join();
    cIPB_TextCallback.store(previous);
    EXPECT_EQ(s_first + s_second, kLines);
}

// The program's own route: two threads log through the default text callback, which reaches the
// process's path system and its info log; at level 2 every line is printed whole.
TEST(cIPB_LogThreadsTest, TwoThreadsLogThroughTheDefaultCallback)
{
    ASSERT_EQ(cIPB_TextCallback.load(), &cIPB_DefaultTextCallback);
    cIPB_Log& log = cIPB_PathSystem::GetInstance()->GetLog();
    log.SetLevel(2);
    constexpr int kLines = 200;
    testing::internal::CaptureStdout();
    auto run = [] {
        for (int i = 0; i < kLines; ++i)
            cIPB_LogWarning("line %d", i);
    };
    std::thread preload(run);
    std::thread other(run);
    preload.join();
    other.join();
    const std::string printed = testing::internal::GetCapturedStdout();
    log.Reset();
    size_t count = 0;
    for (size_t at = printed.find("INFO: ["); at != std::string::npos; at = printed.find("INFO: [", at + 1))
        ++count;
    EXPECT_EQ(count, 2u * kLines);
    EXPECT_NE(printed.find("### WARNING ### --> [ line 199 ]]\n"), std::string::npos);
}
