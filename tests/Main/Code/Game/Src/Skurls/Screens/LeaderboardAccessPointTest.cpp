// The leaderboard access point: its button stands on systems from 14.0 on; the first five
// updates only count, the sixth announces the platform's button once, and leaving withdraws it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "host/UIDevice.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
// Records the pages the game sends through the portal.
class RecordingModule : public Platform::Module
{
public:
    HRESULT Initialise() override { return S_OK; }
    void Shutdown() override {}
    bool IsClosed() override { return false; }
    void Pump(uint32_t) override {}
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override
    {
        bool active = false;
        const bool has = page.GetBool("Active", &active);
        sent.push_back(std::string(page.GetForm()) + (has ? (active ? " on" : " off") : " -"));
        return S_OK;
    }
    std::vector<std::string> sent;
};

TEST(AccessPointSystemTest, TheButtonStandsFromSystem14On)
{
    const struct
    {
        const char* version;
        bool supported;
    } cases[] = {{"13.9", false}, {"14.0", true}, {"14.0.1", true}, {"16.0", true}, {"9.10", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessPointSupported(c.version), c.supported) << c.version;
    EXPECT_FALSE(AccessPointSupported(nullptr));
}

class AccessPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        Platform::SetModule(&module);
        ASSERT_TRUE(scene.Initialise(0));
        button = scene.CreateItem(cIP2_2DButton::kType, 2, 0);
        ASSERT_NE(button, nullptr);
        button->SetName("BTN_Leaderboards");
        scene.CreateItem(cIP2_2DPoly::kType, 3, 0)->SetName("MNU_Master");
    }
    void TearDown() override
    {
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
        Platform::SetModule(nullptr);
        host::UIDevice::currentDevice().SetSystemVersion(m_version);
    }

    RecordingModule module;
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* button = nullptr;
    const std::string m_version = host::UIDevice::currentDevice().systemVersion();
};

TEST_F(AccessPointTest, TheButtonFollowsTheDevicesSystemVersion)
{
    for (const char* version : {"13.9", "14.0"})
    {
        host::UIDevice::currentDevice().SetSystemVersion(version);
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
        EXPECT_EQ(button->IsActive(), std::string(version) == "14.0") << version;
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
    }
}

TEST_F(AccessPointTest, FiveUpdatesOnlyCountThenTheButtonIsAnnouncedOnceAndWithdrawnOnLeave)
{
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
    for (uint32_t update = 1; update <= 5; ++update)
    {
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
        EXPECT_EQ(AccessPointUpdateCount(), update);
        EXPECT_TRUE(module.sent.empty()) << "update " << update;
    }
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    EXPECT_EQ(module.sent, std::vector<std::string>{"AccessPointDisplay on"});

    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 9);
    EXPECT_EQ(module.sent, (std::vector<std::string>{"AccessPointDisplay on", "AccessPointDisplay off"}));
    EXPECT_EQ(AccessPointUpdateCount(), 0u);
}
} // namespace
