// A camera made by class id under a match harness, on the tests' scene camera, with the
// bounds far away so only the moves under test limit it. Frame() runs the harness's logic and
// render frame, which steps the camera as the program does.
#pragma once

#include <memory>

#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/MatchHarness.h"
#include "Skurls/Camera/CameraMan.h"

namespace CameraTestKit
{
struct CameraRig
{
    explicit CameraRig(const char* vars, const MatchHarness::HarnessOptions& base = {})
    {
        MatchHarness::HarnessOptions options = base;
        options.gameVars = vars;
        harness = std::make_unique<MatchHarness::Harness>(options);
        camera = harness->Attach<CameraMan>(CLSID_CameraMan);
        camera->SetBounds({-1e6f, -1e6f}, {1e6f, 1e6f});
    }
    ~CameraRig()
    {
        camera.Reset();
        harness.reset();
    }
    void Frames(int count) { harness->Frames(count); }

    TestView view;
    std::unique_ptr<MatchHarness::Harness> harness;
    HuxPtr<CameraMan> camera;
};
} // namespace CameraTestKit
