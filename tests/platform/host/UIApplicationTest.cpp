/*
 * Runs host::UIApplicationMain inside the test process with made-up command lines and checks its
 * exit code, its frame count and the calls its delegate gets. The delegate is found by its
 * registered name and writes each call into one shared event list, which the tests clear before a
 * run and compare afterwards. Frame sources added to the main display link count frames and end
 * the program from within. The application, the display link, the event list and the launch hook
 * outlive a run, so tests measure differences and undo what they set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/DisplayLink.h"
#include "host/HostClassRegistry.h"
#include "host/HostOptions.h"
#include "host/UIApplication.h"

namespace
{
std::vector<std::string>& Events()
{
    // Built at the first call and kept for the whole process, so entries of an earlier run stay
    // until a test clears them.
    static std::vector<std::string> events;
    return events;
}

// Records the order of the life cycle calls. UIApplicationMain makes the instance from its name,
// so a test has no pointer to it and reaches it through the static event list and hook.
class ProbeDelegate : public host::UIResponder, public host::UIApplicationDelegate
{
public:
    bool applicationDidFinishLaunchingWithOptions(host::UIApplication* application) override
    {
        Events().push_back("launch");
        // An empty std::function throws when called, so the hook is tested first; most runs set
        // none.
        if (OnLaunch())
            OnLaunch()(application);
        return true;
    }
    // What a test has the delegate do at its launch.
    static std::function<void(host::UIApplication*)>& OnLaunch()
    {
        // Static because the test has to set it before the delegate exists. It stays set after the
        // run, so whoever sets it has to clear it.
        static std::function<void(host::UIApplication*)> hook;
        return hook;
    }
    void applicationWillResignActive(host::UIApplication*) override { Events().push_back("resign"); }
    void applicationDidEnterBackground(host::UIApplication*) override { Events().push_back("background"); }
    void applicationDidBecomeActive(host::UIApplication* application) override
    {
        // The state must already read active when this callback arrives. Otherwise "?" is recorded
        // and the comparison of the whole event list fails.
        Events().push_back(application->applicationState() == host::UIApplicationStateActive ? "active"
                                                                                             : "?");
    }
    void applicationWillTerminate(host::UIApplication*) override { Events().push_back("terminate"); }
    const std::shared_ptr<host::UIWindow>& window() const override { return m_window; }
    void setWindow(const std::shared_ptr<host::UIWindow>& window) override
    {
        // Setting a null window is recorded too: it is the last event of a full run, after
        // "terminate".
        Events().push_back(window ? "window" : "no window");
        m_window = window;
    }

private:
    std::shared_ptr<host::UIWindow> m_window;
};
// Makes the class available under the string "ProbeDelegate", which the runs below pass as the
// delegate's name.
HOST_REGISTER_CLASS(ProbeDelegate);

// Takes the strings by value because argv needs writable characters. The pointers lead into this
// copy, which lives until UIApplicationMain has returned.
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
    // The link's counter carries on from one run to the next, so just the difference tells how
    // many frames this run had.
    const uint64_t before = host::DisplayLink::Main().GetFrameCount();
    EXPECT_EQ(RunApplication({"app", "--frames", "4", "--no-pacing", "extra"}, "ProbeDelegate"), 0);
    EXPECT_EQ(host::DisplayLink::Main().GetFrameCount() - before, 4u);
    // The host takes its own options and their values out of the command line, along with the
    // program name; what remains is left for the application.
    EXPECT_EQ(host::UIApplication::sharedApplication().GetProgramArguments(),
              std::vector<std::string>{"extra"});
    // No main interface in this program: no window is loaded.
    EXPECT_EQ(Events(), (std::vector<std::string>{"launch", "active", "resign", "background", "terminate",
                                                  "no window"}));
}

TEST(UIApplicationTest, AnUnknownDelegateOrABadOptionEndsAtOnce)
{
    Events().clear();
    // Both failures come before the launch: a delegate name that is not registered, and a frame
    // count that is not a number. Neither leaves an event.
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
    // Both streams are captured so that each message is shown to go to one and not the other. A
    // capture has to be collected before the same stream can be captured again.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunApplication({"app", "--help"}, "ProbeDelegate"), 0);
    const std::string helpOut = testing::internal::GetCapturedStdout();
    const std::string helpErr = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this demands that the
    // output begins with the usage line.
    EXPECT_EQ(helpOut.rfind("usage: app ", 0), 0u) << helpOut;
    EXPECT_EQ(helpErr, "");

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The valid "--frames 2" ahead of the unknown option must not get a run started: the event
    // list and frame counter are checked after both calls.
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
    // With 0 the source is called on each frame of the link, so its own count equals the number of
    // frames run.
    uint32_t GetPreferredFramesPerSecond() const override { return 0; }
    void OnDisplayFrame() override
    {
        // Equality makes the request once, on the third call. Were the loop to go on, the count
        // would pass 3 and the test would see it.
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
    // The link is given the address of a local object, so the source has to be removed before the
    // test returns.
    host::DisplayLink::Main().Add(&source);
    EXPECT_EQ(RunApplication({"app", "--frames", "100000", "--no-pacing"}, "ProbeDelegate"), 0);
    host::DisplayLink::Main().Remove(&source);
    EXPECT_EQ(source.frames, 3u);
    EXPECT_TRUE(host::UIApplication::sharedApplication().IsTerminating());
    EXPECT_EQ(Events(), (std::vector<std::string>{"launch", "active", "resign", "background", "terminate",
                                                  "no window"}));

    // The next run starts afresh.
    Events().clear();
    // The source was removed above, so nothing ends this run but its limit of two frames. Its
    // count staying at 3 shows that the removal held.
    EXPECT_EQ(RunApplication({"app", "--frames", "2", "--no-pacing"}, "ProbeDelegate"), 0);
    EXPECT_FALSE(host::UIApplication::sharedApplication().IsTerminating());
    EXPECT_EQ(source.frames, 3u);
}

namespace
{
const std::vector<std::string> kLifeCycle = {"launch", "active", "resign", "background", "terminate", "no window"};
} // namespace

// An application that ends itself before its loop runs (at its launch) runs no frame and still
// goes out through the whole life cycle; asking again, or again from a frame, changes nothing.
TEST(UIApplicationTest, TerminatingAtTheLaunchRunsNoFrame)
{
    Events().clear();
    TerminatingSource source;
    host::DisplayLink::Main().Add(&source);
    // Terminate is called twice while launching, before the loop has begun. The "active" event
    // still follows "launch", so the early request shortens the loop and not the life cycle.
    ProbeDelegate::OnLaunch() = [](host::UIApplication* application)
    {
        application->Terminate();
        application->Terminate();
    };
    const uint64_t before = host::DisplayLink::Main().GetFrameCount();
    EXPECT_EQ(RunApplication({"app", "--frames", "50", "--no-pacing"}, "ProbeDelegate"), 0);
    // Without this reset each later launch of the delegate would end its program at once.
    ProbeDelegate::OnLaunch() = nullptr;
    host::DisplayLink::Main().Remove(&source);
    EXPECT_EQ(host::DisplayLink::Main().GetFrameCount(), before);
    EXPECT_EQ(source.frames, 0u);
    EXPECT_EQ(Events(), kLifeCycle);
}

namespace
{
// Ends the program twice in one frame, and in the frame the limit ends on.
class TwiceTerminatingSource : public host::FrameSource
{
public:
    explicit TwiceTerminatingSource(uint64_t at) : m_at(at) {}
    uint32_t GetPreferredFramesPerSecond() const override { return 0; }
    void OnDisplayFrame() override
    {
        // The count at which to stop is given by the test, so the request can be placed on the
        // last allowed frame or before it.
        if (++frames == m_at)
        {
            host::UIApplication::sharedApplication().Terminate();
            host::UIApplication::sharedApplication().Terminate();
        }
    }
    uint64_t frames = 0;

private:
    uint64_t m_at;
};
} // namespace

TEST(UIApplicationTest, TerminatingTwiceOrOnTheLastFrameEndsOnce)
{
    // With limit 5 the request falls on the very frame that would have ended the run anyway; with
    // limit 6 it comes one frame early. Both must give five frames and one set of closing events.
    for (const uint64_t limit : {5u, 6u})
    {
        Events().clear();
        TwiceTerminatingSource source(5);
        host::DisplayLink::Main().Add(&source);
        const uint64_t before = host::DisplayLink::Main().GetFrameCount();
        EXPECT_EQ(RunApplication({"app", "--frames", std::to_string(limit), "--no-pacing"}, "ProbeDelegate"), 0);
        host::DisplayLink::Main().Remove(&source);
        EXPECT_EQ(host::DisplayLink::Main().GetFrameCount() - before, 5u) << limit;
        EXPECT_EQ(source.frames, 5u) << limit;
        EXPECT_EQ(Events(), kLifeCycle) << limit;
    }
}

namespace
{
// A folder of its own for one test, removed with its contents at the end of the scope, also when
// an ASSERT leaves the test early.
struct ScratchFolder
{
    ScratchFolder()
    {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/hux_host_app_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made != nullptr)
            path = made;
    }
    ~ScratchFolder()
    {
        // The path stays empty when mkdtemp fails, and then there is nothing to remove.
        if (!path.empty())
        {
            std::error_code ignored;
            // The overload with an error code reports failure without a filesystem exception,
            // which must not leave a destructor.
            std::filesystem::remove_all(path, ignored);
        }
    }
    std::filesystem::path path;
};
} // namespace

// "--screen-png" to a folder that cannot be made is refused before the launch, where the run used
// to go its whole length writing no frame and end as a success; a missing folder is made.
TEST(UIApplicationTest, AScreenFolderThatCannotBeWrittenEndsBeforeTheLaunch)
{
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path.empty());
    const std::filesystem::path file = scratch.path / "a-file";
    std::ofstream(file) << "not a folder";

    // Three ways a folder cannot be made: the name is taken by a plain file, its parent is a plain
    // file, or it lies in /proc, where the kernel allows no new folders.
    for (const std::filesystem::path& folder : {file, file / "below", std::filesystem::path("/proc/no-such-folder")})
    {
        Events().clear();
        const uint64_t before = host::DisplayLink::Main().GetFrameCount();
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunApplication({"app", "--frames", "2", "--no-pacing", "--screen-png", folder.string()},
                                 "ProbeDelegate"),
                  1)
            << folder;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("--screen-png: "), std::string::npos) << error;
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
        EXPECT_TRUE(Events().empty()) << folder;
        EXPECT_EQ(host::DisplayLink::Main().GetFrameCount(), before) << folder;
    }

    Events().clear();
    // Neither "new" nor "frames" exists yet, so both levels have to be created. This run also
    // gives the option in its "=" form, where the loop above passes the folder as a separate
    // argument.
    const std::filesystem::path made = scratch.path / "new" / "frames";
    EXPECT_EQ(RunApplication({"app", "--frames", "1", "--no-pacing", "--screen-png=" + made.string()},
                             "ProbeDelegate"),
              0);
    // The folder setting is not tied to the run, so it is replaced here before the scratch folder
    // is removed.
    host::SetScreenPngDirectory("");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(Events(), kLifeCycle);
}
