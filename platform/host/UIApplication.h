// The host's application object and its life cycle: UIApplicationMain makes the delegate by
// class name, tells it of the launch, loads the main interface (a window with the root view
// controller and its view), becomes active and runs the display link; at the frame limit, or
// when the program terminates itself, it resigns, enters the background and terminates,
// telling the delegate of each step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/UIResponder.h"
#include "host/UIWindow.h"

namespace host
{
class UIApplication;

enum UIApplicationState
{
    UIApplicationStateActive = 0,
    UIApplicationStateInactive = 1,
    UIApplicationStateBackground = 2,
};

// The delegate's selectors; each defaults to doing nothing.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication* application) = 0;
    virtual void applicationWillResignActive(UIApplication*) {}
    virtual void applicationDidEnterBackground(UIApplication*) {}
    virtual void applicationWillEnterForeground(UIApplication*) {}
    virtual void applicationDidBecomeActive(UIApplication*) {}
    virtual void applicationWillTerminate(UIApplication*) {}
    // The window property, which UIApplicationMain sets.
    virtual const std::shared_ptr<UIWindow>& window() const = 0;
    virtual void setWindow(const std::shared_ptr<UIWindow>& window) = 0;
};

class UIApplication
{
public:
    static UIApplication& sharedApplication();

    UIApplicationDelegate* delegate() const { return m_pDelegate; }
    UIApplicationState applicationState() const { return m_state; }
    // Host only: the program's own arguments (the phone passes none).
    const std::vector<std::string>& GetProgramArguments() const { return m_arguments; }
    // Host only: ends the run loop after the frame in progress (or keeps it from starting), and
    // UIApplicationMain goes on through resigning, the background and termination as at the
    // frame limit. A phone's application never ends itself; the host's program ends once the
    // game has quit.
    void Terminate();
    bool IsTerminating() const { return m_terminating; }

private:
    friend int UIApplicationMain(int, char**, const char*, const char*);
    UIApplicationDelegate* m_pDelegate = nullptr;
    UIApplicationState m_state = UIApplicationStateInactive;
    std::vector<std::string> m_arguments;
    bool m_terminating = false;
};

// The scope main opens around UIApplicationMain; the host has nothing to drain.
struct AutoreleasePool
{
    AutoreleasePool() {}
    ~AutoreleasePool() {}
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
};

// The main interface, the host's stand-in for the interface resource the phone loads at
// launch: the class of the first view controller and of its root view.
class MainInterfaceRecord
{
public:
    // The last record made wins; names must outlive the process.
    MainInterfaceRecord(const char* controllerClass, const char* viewClass);
    static const MainInterfaceRecord* Get();
    const char* GetControllerClass() const { return m_pController; }
    const char* GetViewClass() const { return m_pView; }

private:
    const char* m_pController;
    const char* m_pView;
};

// principalClassName must be null (the host has one application class). Returns 1 when the
// delegate class is unknown, a host option is malformed or the "--screen-png" folder cannot be
// written, else 0 once the run ends.
int UIApplicationMain(int argc, char** argv, const char* principalClassName, const char* delegateClassName);
} // namespace host
