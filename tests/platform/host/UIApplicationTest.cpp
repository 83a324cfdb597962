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
