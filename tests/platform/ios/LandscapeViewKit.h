// What the host-path tests that touch the screen share: a view controller without the engine's
// start-up (only its view and Metal) on a landscape screen of 844 x 390 points and 2532 x 1170
// pixels, and the portrait screen put back after it.
#pragma once

#include <memory>

#include "host/UIScreen.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"

namespace LandscapeViewKit
{
class BareController : public ViewController
{
public:
    void viewDidLoad() override {}
};

inline std::shared_ptr<BareController> MakeController()
{
    host::UIScreen::mainScreen().SetSize(host::CGSize{844.0, 390.0}, host::CGSize{2532.0, 1170.0});
    auto controller = std::make_shared<BareController>();
    controller->setView(std::make_shared<host::MTKView>(host::CGRectMake(0.0, 0.0, 844.0, 390.0)));
    controller->loadViewIfNeeded();
    controller->initMetal();
    ViewController::ResetTouchSlots();
    return controller;
}

// After the controller is gone.
inline void PutScreenBack()
{
    ViewController::ResetTouchSlots();
    host::UIScreen::mainScreen().SetSize(host::CGSize{390.0, 844.0}, host::CGSize{1170.0, 2532.0});
}
} // namespace LandscapeViewKit
