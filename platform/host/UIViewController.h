// The host's view controller: owns its root view, loads it once on first demand (making it
// from the view class the interface names, or a plain view), then calls viewDidLoad. The
// application's interface makes the first controller (UIApplication.h); subclasses override
// the selectors the phone would call.
#pragma once

#include <memory>
#include <string>

#include "host/UIGeometry.h"
#include "host/UIResponder.h"
#include "host/UIView.h"

namespace host
{
class UIViewController : public UIResponder
{
public:
    UIViewController() = default;
    ~UIViewController() override = default;

    // The root view, loaded first when it is not yet.
    UIView* view();
    const std::shared_ptr<UIView>& viewRef();
    // Sets the root view without loading (what the interface loader does).
    void setView(const std::shared_ptr<UIView>& view) { m_view = view; }
    bool isViewLoaded() const { return static_cast<bool>(m_view); }
    // loadView, then viewDidLoad, once.
    void loadViewIfNeeded();

    // The view class to make in loadView ("" for a plain view); set by the interface loader.
    void setViewClassName(const std::string& name) { m_viewClassName = name; }
    // The frame loadView gives the root view; the main screen's bounds unless set.
    void setInitialViewFrame(const CGRect& frame)
    {
        m_initialFrame = frame;
        m_hasInitialFrame = true;
    }

    // Makes the root view.
    virtual void loadView();
    // After the root view exists; the base does nothing.
    virtual void viewDidLoad() {}
    // Edges at which system gestures need a second swipe; none by default.
    virtual UIRectEdge preferredScreenEdgesDeferringSystemGestures() const { return UIRectEdgeNone; }

private:
    std::shared_ptr<UIView> m_view;
    std::string m_viewClassName;
    CGRect m_initialFrame;
    bool m_hasInitialFrame = false;
    bool m_loaded = false;
};
} // namespace host
