#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/DisplayLink.h"
#include "host/HostClassRegistry.h"
#include "host/UIApplication.h"

namespace
{
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class ProbeDelegate : public host::UIResponder, public host::UIApplicationDelegate
{
public:
    bool applicationDidFinishLaunchingWithOptions(host::UIApplication*) override
    {
        Events().push_back("launch");
        return true;
    }
    void applicationWillResignActive(host::UIApplication*) override { Events().push_back("resign"); }
    void applicationDidEnterBackground(host::UIApplication*) override { Events().push_back("background"); }
    void applicationDidBecomeActive(host::UIApplication* application) override
    {
        Events().push_back(application->applicationState() == host::UIApplicationStateActive ? "active"
                                                                                             : "?");
    }
    void applicationWillTerminate(host::UIApplication*) override { Events().push_back("terminate"); }
    const std::shared_ptr<host::UIWindow>& window() const override { return m_window; }
    void setWindow(const std::shared_ptr<host::UIWindow>& window) override
    {
        Events().push_back(window ? "window" : "no window");
        m_window = window;
    }

private:
    std::shared_ptr<host::UIWindow> m_window;
};
HOST_REGISTER_CLASS(ProbeDelegate);

int RunApplication(std::vector<std::string> arguments, const char* delegate)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    return host::UIApplicationMain(static_cast<int>(argv.size()), argv.data(), nullptr, delegate);
}
} // namespace

TEST(UIApplicationTest, TheLifeCycleInOrder)
{
    Events().clear();
    const uint64_t before = host::DisplayLink::Main().GetFrameCount();
    EXPECT_EQ(RunApplication({"app", "--frames", "4", "--no-pacing", "extra"}, "ProbeDelegate"), 0);
    EXPECT_EQ(host::DisplayLink::Main().GetFrameCount() - before, 4u);
    EXPECT_EQ(host::UIApplication::sharedApplication().GetProgramArguments(),
              std::vector<std::string>{"extra"});
    // No main interface in this program: no window is loaded.
    EXPECT_EQ(Events(), (std::vector<std::string>{"launch", "active", "resign", "background", "terminate",
                                                  "no window"}));
}

TEST(UIApplicationTest, AnUnknownDelegateOrABadOptionEndsAtOnce)
{
    Events().clear();
    EXPECT_EQ(RunApplication({"app", "--frames", "1"}, "NoSuchDelegate"), 1);
    EXPECT_EQ(RunApplication({"app", "--frames", "x"}, "ProbeDelegate"), 1);
    EXPECT_TRUE(Events().empty());
}

// "--help" prints the usage on stdout and an unknown "--" option a message on stderr; neither
// launches the delegate or runs a frame.
TEST(UIApplicationTest, HelpAndAnUnknownOptionEndBeforeTheLaunch)
{
    Events().clear();
    const uint64_t before = host::DisplayLink::Main().GetFrameCount();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApplication({"app", "--help"}, "ProbeDelegate"), 0);
    const std::string helpOut = testing::internal::GetCapturedStdout();
    const std::string helpErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(helpOut.rfind("usage: app ", 0), 0u) << helpOut;
    EXPECT_EQ(helpErr, "");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NE(RunApplication({"app", "--frames", "2", "--verbose"}, "ProbeDelegate"), 0);
    const std::string unknownOut = testing::internal::GetCapturedStdout();
    const std::string unknownErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(unknownOut, "");
    EXPECT_NE(unknownErr.find("unknown option --verbose"), std::string::npos) << unknownErr;

    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(host::DisplayLink::Main().GetFrameCount(), before);
}

namespace
{
// Ends the program from inside its frames, as the shell does once the game has quit.
class TerminatingSource : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 0; }
    void OnDisplayFrame() override
    {
        if (++frames == 3)
            host::UIApplication::sharedApplication().Terminate();
    }
    uint64_t frames = 0;
};
} // namespace

TEST(UIApplicationTest, TerminatingEndsTheRunLoopBeforeTheFrameLimit)
{
    Events().clear();
    TerminatingSource source;
    host::DisplayLink::Main().Add(&source);
    EXPECT_EQ(RunApplication({"app", "--frames", "100000", "--no-pacing"}, "ProbeDelegate"), 0);
    host::DisplayLink::Main().Remove(&source);
    EXPECT_EQ(source.frames, 3u);
    EXPECT_TRUE(host::UIApplication::sharedApplication().IsTerminating());
    EXPECT_EQ(Events(), (std::vector<std::string>{"launch", "active", "resign", "background", "terminate",
                                                  "no window"}));

    // The next run starts afresh.
    Events().clear();
    EXPECT_EQ(RunApplication({"app", "--frames", "2", "--no-pacing"}, "ProbeDelegate"), 0);
    EXPECT_FALSE(host::UIApplication::sharedApplication().IsTerminating());
    EXPECT_EQ(source.frames, 3u);
}
