/*
 * Loads the root view on demand: both accessors pass through loadViewIfNeeded, which does its work
 * once per controller.
 */
#include "host/UIViewController.h"

#include "host/HostClassRegistry.h"
#include "host/UIScreen.h"

namespace host
{
UIView* UIViewController::view()
{
    loadViewIfNeeded();
    return m_view.get();
}

const std::shared_ptr<UIView>& UIViewController::viewRef()
{
    loadViewIfNeeded();
    return m_view;
}

void UIViewController::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Marked first: a viewDidLoad that asks for the view must not load it twice.
    m_loaded = true;
    // A view given through setView is kept: loadView is skipped, but viewDidLoad still runs.
    if (!m_view)
        loadView();
    // An overriding loadView may set no view, and viewDidLoad expects one.
    if (!m_view)
        m_view = std::make_shared<UIView>();
    viewDidLoad();
}

void UIViewController::loadView()
{
    const CGRect frame = m_hasInitialFrame ? m_initialFrame : UIScreen::mainScreen().bounds();
    std::shared_ptr<UIView> view;
    if (!m_viewClassName.empty())
        view = MakeObject<UIView>(m_viewClassName.c_str());
    // Reached with no class name, or when MakeObject gives nothing for it.
    if (!view)
        view = std::make_shared<UIView>();
    view->setFrame(frame);
    m_view = std::move(view);
}
} // namespace host
