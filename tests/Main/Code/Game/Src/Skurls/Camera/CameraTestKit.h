// The camera tests' view: a scene, background and third camera of their own installed as the
// application's, the scene camera with the game's perspective extents for a 1280 x 720 display
// (tan of the half angle kHalfWidthFactor), taken out again when the kit goes.
#pragma once

#include "Skurls/App/GameApp.h"
#include "Skurls/Camera/CameraView.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"
#include "XS/actions/camera/XCamera.h"

namespace CameraTestKit
{
constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;

inline XCameraProjection GamePerspective()
{
    const float half = GameApp::kHalfWidthFactor;
    return {-half, half, -half * kHeight / kWidth, half * kHeight / kWidth, 20.0f, 100000.0f, 0, 0};
}

struct TestView
{
    TestView()
    {
        scene = HuxCreateObjectOf<XCamera>();
        background = HuxCreateObjectOf<XCamera>();
        third = HuxCreateObjectOf<XCamera>();
        scene->SetProjection(GamePerspective());
        scene->SetUp({0.0f, 2.0f, 0.0f});
        background->SetPosition({11.0f, 22.0f, 5.0f});
        background->SetTarget({13.0f, 24.0f, 3.0f});
        view.scene = scene.Get();
        view.background = background.Get();
        view.third = third.Get();
        view.displayWidth = kWidth;
        view.displayHeight = kHeight;
        view.halfWidthTangent = GameApp::kHalfWidthFactor;
        CameraViews::Install(&view);
    }
    ~TestView() { CameraViews::Install(nullptr); }
    TestView(const TestView&) = delete;
    TestView& operator=(const TestView&) = delete;

    HuxPtr<XCamera> scene, background, third;
    CameraView view;
};
} // namespace CameraTestKit
