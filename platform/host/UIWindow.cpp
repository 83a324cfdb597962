#include "host/UIWindow.h"

namespace host
{
void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller)
{
    if (m_root && m_root->isViewLoaded())
        m_root->viewRef()->removeFromSuperview();
    m_root = controller;
    if (m_root && m_key)
        addSubview(m_root->viewRef());
}

void UIWindow::makeKeyAndVisible()
{
    m_key = true;
    setHidden(false);
    // The root view loads when the window first shows, as on the phone.
    if (m_root)
        addSubview(m_root->viewRef());
}
} // namespace host
