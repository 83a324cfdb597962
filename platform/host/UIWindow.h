// The application's window on the host's headless screen: a view that holds the root view
// controller and shows its view. Made by UIApplicationMain from the application's interface.
#pragma once

#include <memory>

#include "host/UIView.h"
#include "host/UIViewController.h"

namespace host
{
class UIWindow : public UIView
{
public:
    using UIView::UIView;
    ~UIWindow() override = default;

    const std::shared_ptr<UIViewController>& rootViewController() const { return m_root; }
    // The controller's view (loaded now if it is not) becomes the window's one subview.
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const { return m_key; }

private:
    std::shared_ptr<UIViewController> m_root;
    bool m_key = false;
};
} // namespace host
