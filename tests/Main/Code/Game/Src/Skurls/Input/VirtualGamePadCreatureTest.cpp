// The virtual pad the HUD makes in a real round, against the round's current creature: which
// texture RB shows and whether it can be pressed for the equipment held (the girder's rotate
// even while the creature selection runs), A's texture, and when Y can be pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"
#include "TouchControlSetsFixture.h"

namespace
{
// The icons listed before the round, so the HUD's pad finds its textures.
struct ListedIcons
{
    ListedIcons()
    {
        ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
        EXPECT_TRUE(TouchControlKit::ListIcons());
        TouchButtonIcons::Forget();
    }
    ~ListedIcons() { TouchButtonIcons::Forget(); }
    cIP2_2DSystem ui;
    cRM_System resources;
};

class VirtualGamePadCreatureTest : public ::testing::Test
{
protected:
    VirtualGamePadCreatureTest()
        : r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
    }
    void SetUp() override
    {
        r.Open();
        for (int i = 0; i < 200 && !(r.Current() != nullptr && r.turn().IsTurnInProgress()); ++i)
            r.Frame();
        creature = r.Current();
        ASSERT_NE(creature, nullptr);
        ASSERT_NE(SkurlHUDMan::GetInstance(), nullptr);
        SkurlHUDMobileControls* controls = SkurlHUDMan::GetInstance()->GetMobileControls();
        ASSERT_NE(controls, nullptr);
        pad = controls->GetVirtualPad();
        ASSERT_NE(pad, nullptr) << "cache byte 0: the virtual pad";
        pad->SetEnabled(true, true);
    }
    void TearDown() override { ResetVirtualDPadSettings(); }

    // The creature takes the equipment as its menu gives it; its index, or -1 when refused.
    int32_t Hold(const char* name)
    {
        const int32_t equip = int32_t(GetEquipIndex(name));
        r.teams->SetAmmo(uint32_t(creature->GetTeamIndex()), uint32_t(equip), 3);
        creature->RequestEquipNow(equip);
        return creature->GetCurrentEquip() == equip ? equip : -1;
    }
    std::string Texture(uint32_t entry) const { return TouchControlKit::TextureName(pad->GetButton(entry)->GetTexture()); }

    ListedIcons icons;
    RealTurnKit::Round r;
    Skurl* creature = nullptr;
    SkurlHUDMobileVirtualGamePad* pad = nullptr;
};
} // namespace

// RB by the equipment held: delay, rotate (the girder), toggle, or nothing and off; the girder
// keeps rotate while the creature selection runs, which gives every other equipment toggle.
TEST_F(VirtualGamePadCreatureTest, RBFollowsTheEquipmentAndTheGirderRotatesWhileTheSelectionRuns)
{
    struct Case
    {
        const char* equipment;
        bool selecting;
        const char* texture;
    };
    const Case cases[] = {
        {"Grenade", false, "t3"},       {"Girder", false, "t4"},  {"Girder", true, "t4"},
        {"Electromagnet", false, "t5"}, {"Shotgun", false, "-"}, {"Shotgun", true, "t5"},
    };
    SkurlSelectHelper* selection = r.gadgets->GetSelectHelper();
    ASSERT_NE(selection, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.equipment) + (c.selecting ? " selecting" : ""));
        ASSERT_GE(Hold(c.equipment), 0) << "held";
        if (c.selecting)
        {
            // Shown at once: the selection is choosing (state 2).
            selection->SetModeFlags(SkurlSelectHelper::kMode_Immediate, true);
            selection->Begin(creature->GetTeamIndex(), 0);
            ASSERT_EQ(selection->GetState(), SkurlSelectHelper::kState_Choosing);
            ASSERT_TRUE(r.gadgets->IsSelectingSkurl());
        }
        pad->Update();
        EXPECT_EQ(Texture(kVDPad_RB), c.texture);
        EXPECT_EQ(pad->GetButton(kVDPad_RB)->IsEnabled(), std::string(c.texture) != "-");
        EXPECT_EQ(Texture(kVDPad_A), "t6") << "nothing to chain to: jump";
        if (c.selecting)
        {
            selection->End();
            selection->SetModeFlags(SkurlSelectHelper::kMode_Immediate, false);
        }
    }
}

// Y can be pressed only on the way into a vehicle (or in one); on foot with none near, not.
TEST_F(VirtualGamePadCreatureTest, YIsEnabledOnTheWayIntoAVehicleOnly)
{
    struct Case
    {
        int32_t pending;
        bool enabled;
    };
    const int32_t walking = creature->GetPendingState();
    const Case cases[] = {{walking, false}, {kSkurlState_InVehicle, true}, {walking, false}};
    for (const Case& c : cases)
    {
        creature->RequestState(c.pending);
        pad->Update();
        EXPECT_EQ(pad->GetButton(kVDPad_Y)->IsEnabled(), c.enabled) << c.pending;
    }
}

// The pad's own frame in the round: a disabled pad does not change its buttons.
TEST_F(VirtualGamePadCreatureTest, ADisabledPadLeavesItsButtonsAsTheyWere)
{
    ASSERT_GE(Hold("Girder"), 0);
    pad->Update();
    ASSERT_TRUE(pad->GetButton(kVDPad_RB)->IsEnabled());
    pad->SetEnabled(false, true);
    ASSERT_GE(Hold("Shotgun"), 0);
    pad->Update();
    EXPECT_EQ(Texture(kVDPad_RB), "t4");
}
