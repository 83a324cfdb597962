/*
 * Runs the application from launch to termination on the calling thread. UIApplicationMain checks
 * the options, makes the delegate and the window, then stays in the display link's loop until the
 * frame limit, a signal or Terminate ends it. All three endings pass through the same closing
 * delegate calls.
 */
#include "host/UIApplication.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "host/DisplayLink.h"
#include "host/HostClassRegistry.h"
#include "host/HostOptions.h"
#include "host/NSLog.h"
#include "host/UIScreen.h"

namespace host
{
namespace
{
// constinit sets the null before any constructor runs, so a record built during static
// initialisation in another source file is not overwritten later.
constinit const MainInterfaceRecord* s_pMainInterface = nullptr;

extern "C" void StopOnSignal(int)
{
    DisplayLink::Main().Stop();
}

// Loads the main interface into a new window; null without an interface record.
std::shared_ptr<UIWindow> LoadMainInterface()
{
    const MainInterfaceRecord* record = MainInterfaceRecord::Get();
    if (record == nullptr)
        return nullptr;
    std::shared_ptr<UIViewController> controller = MakeObject<UIViewController>(record->GetControllerClass());
    if (!controller)
    {
        NSLog("Could not find a view controller class named %s", record->GetControllerClass());
        return nullptr;
    }
    // The view class is optional; an empty name stands for none.
    controller->setViewClassName(record->GetViewClass() != nullptr ? record->GetViewClass() : "");
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    window->setRootViewController(controller);
    return window;
}
} // namespace

UIApplication& UIApplication::sharedApplication()
{
    static UIApplication application;
    return application;
}

void UIApplication::Terminate()
{
    // The flag covers a call made before the loop starts, when UIApplicationMain tests it and
    // skips Run; Stop covers a loop already running.
    m_terminating = true;
    DisplayLink::Main().Stop();
}

MainInterfaceRecord::MainInterfaceRecord(const char* controllerClass, const char* viewClass)
    : m_pController(controllerClass), m_pView(viewClass)
{
    s_pMainInterface = this;
}

const MainInterfaceRecord* MainInterfaceRecord::Get()
{
    return s_pMainInterface;
}

int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName)
{
    const HostOptions options = ParseHostOptions(argc, argv);
    if (options.help)
    {
        std::fputs(HostUsage(argc > 0 && argv != nullptr ? argv[0] : nullptr).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (!options.valid)
    {
        NSLog("host options: %s", options.error.c_str());
        return 1;
    }
    std::string screenError;
    // The folder is prepared before any setting is applied, so a failure returns with nothing
    // changed.
    if (!options.screenPngDirectory.empty() && !PrepareScreenPngDirectory(options.screenPngDirectory, screenError))
    {
        NSLog("host options: %s", screenError.c_str());
        return 1;
    }
    if (principalClassName != nullptr)
        NSLog("host: principal class %s ignored, the host has one application class", principalClassName);
    SetMetalChoice(options.metal);
    if (!options.screenPngDirectory.empty())
        SetScreenPngDirectory(options.screenPngDirectory);
    DisplayLink::Main().SetPaced(options.paced);

    std::shared_ptr<UIResponder> responder = MakeResponder(delegateClassName);
    // The cast gives null both when no object was made and when its class is not an application
    // delegate. The responder keeps the object alive for the run, as the application holds only a
    // raw pointer.
    UIApplicationDelegate* delegate = dynamic_cast<UIApplicationDelegate*>(responder.get());
    if (delegate == nullptr)
    {
        NSLog("Unable to instantiate the UIApplication delegate of class %s",
              delegateClassName != nullptr ? delegateClassName : "(null)");
        return 1;
    }

    UIApplication& application = UIApplication::sharedApplication();
    application.m_pDelegate = delegate;
    application.m_arguments = options.programArguments;
    // Cleared before the first delegate call, so a Terminate made during launch still counts.
    application.m_terminating = false;
    application.m_state = UIApplicationStateInactive;
    delegate->applicationDidFinishLaunchingWithOptions(&application);

    std::shared_ptr<UIWindow> window = LoadMainInterface();
    // A missing interface is not fatal: the run goes on without a window.
    if (window)
    {
        delegate->setWindow(window);
        window->makeKeyAndVisible();
    }

    // The state changes before the delegate hears of becoming active; on the way out, each
    // delegate call for resigning and the background comes before its state change.
    application.m_state = UIApplicationStateActive;
    delegate->applicationDidBecomeActive(&application);

    void (*previousInt)(int) = std::signal(SIGINT, &StopOnSignal);
    void (*previousTerm)(int) = std::signal(SIGTERM, &StopOnSignal);
    if (!application.m_terminating)
        DisplayLink::Main().Run(options.frameLimit);
    // Puts the earlier handlers back, so a signal during the closing steps no longer goes to
    // StopOnSignal.
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);

    delegate->applicationWillResignActive(&application);
    application.m_state = UIApplicationStateInactive;
    delegate->applicationDidEnterBackground(&application);
    application.m_state = UIApplicationStateBackground;
    delegate->applicationWillTerminate(&application);

    // The interface goes before the delegate that holds its window.
    if (window)
        window->setRootViewController(nullptr);
    // Drops the delegate's reference first, so the reset below releases the last one held here.
    delegate->setWindow(nullptr);
    window.reset();
    application.m_pDelegate = nullptr;
    return 0;
}
} // namespace host
