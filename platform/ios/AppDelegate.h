// AppDelegate: the application's delegate, made by UIApplicationMain from its class name. It
// holds the window the interface loader makes; every life-cycle selector does nothing, since
// the game starts in the view controller's first load and ends with the process.
#pragma once

#include <memory>

#include "host/UIApplication.h"
#include "host/UIResponder.h"
#include "host/UIWindow.h"

class AppDelegate : public host::UIResponder, public host::UIApplicationDelegate
{
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Answers true and does nothing else.
    bool applicationDidFinishLaunchingWithOptions(host::UIApplication* application) override;
    void applicationWillResignActive(host::UIApplication* application) override;
    void applicationDidEnterBackground(host::UIApplication* application) override;
    void applicationWillEnterForeground(host::UIApplication* application) override;
    void applicationDidBecomeActive(host::UIApplication* application) override;
    void applicationWillTerminate(host::UIApplication* application) override;

    const std::shared_ptr<host::UIWindow>& window() const override { return m_window; }
    void setWindow(const std::shared_ptr<host::UIWindow>& window) override { m_window = window; }

private:
    std::shared_ptr<host::UIWindow> m_window;
};
