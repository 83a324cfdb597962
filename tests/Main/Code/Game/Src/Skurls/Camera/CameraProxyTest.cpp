#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/Match/Harness/MatchHarness.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraProxy.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
// The camera's own clock of seconds since the last manual pan shows each of its logic steps.
TEST(CameraProxyTest, TheProxyDrivesTheCameraOnlyWhileTheCameraRuns)
{
    MatchHarness::Harness harness;
    HuxPtr<CameraProxy> proxy = MatchHarness::Harness::Make<CameraProxy>(CLSID_CameraProxy);
    ASSERT_TRUE(proxy);
    HuxPtr<CameraMan> camera = harness.Attach<CameraMan>(CLSID_CameraMan);
    ASSERT_TRUE(camera);
    EXPECT_EQ(proxy->Update(0.0f), 1.0f / 60.0f);
    EXPECT_EQ(camera->GetSecondsSinceManualPan(), 1.0f / 60.0f) << "running: driven";
    camera->PauseNow();
    ASSERT_EQ(camera->GetFlags() & kTaskFlag_Running, 0);
    proxy->Update(0.0f);
    proxy->RenderUpdate(0.0f);
    EXPECT_EQ(camera->GetSecondsSinceManualPan(), 1.0f / 60.0f) << "paused: left alone";
    camera->Resume();
    proxy->Update(0.0f);
    EXPECT_EQ(camera->GetSecondsSinceManualPan(), 2.0f / 60.0f);
    // The round's camera gone: the proxy looks it up again and finds none.
    TaskMan::DetachChild(harness.root.Get(), camera.Get());
    camera.Reset();
    ASSERT_EQ(CameraMan::GetInstance(), nullptr);
    EXPECT_EQ(proxy->Update(0.0f), 1.0f / 60.0f);
    proxy->RenderUpdate(0.0f);
}
} // namespace
