// The boot scenes: the credits show a line exactly while it overlaps the space between the bars
// (the top bar's upper and the bottom bar's lower bound, as scaled), hold the roll while the flow
// is busy, forget a line deleted mid-roll and play their own track from the shipped banks; the
// legal screen leaves its signal for the boot while no game flow exists, and in the game's boot
// starts the level generator at its priority and core and fades out once it is idle.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "ShippedFlowKit.h"
#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Sound/SoundKit.h"
#include "Skurls/Screens/BootScenes.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "XSound/IXSoundInstance.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XMath/XMatrix4.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
TEST(CreditsLineTest, ALineIsShownWhileItOverlapsTheSpaceBetweenTheBars)
{
    // Bars: the bottom one's lower bound at -400, the top one's upper bound at 400.
    const struct
    {
        float lower, upper;
        bool shown;
    } cases[] = {
        {-10.0f, 10.0f, true},     // between
        {380.0f, 395.0f, true},    // inside the top bar's own extent
        {-395.0f, -380.0f, true},  // inside the bottom bar's
        {400.0f, 420.0f, false},   // lower bound at the top limit
        {-420.0f, -400.0f, false}, // upper bound at the bottom limit
        {390.0f, 410.0f, true},    // straddling the top limit
        {-410.0f, -390.0f, true},  // straddling the bottom limit
        {-500.0f, 500.0f, true},   // taller than the space
        {401.0f, 500.0f, false},   // above
        {-500.0f, -401.0f, false}, // below
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreditsLineShown(c.lower, c.upper, 400.0f, -400.0f), c.shown) << c.lower << " " << c.upper;
}

class CreditsSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        scene.Initialise(0);
        root = scene.GetRoot();
        ASSERT_NE(root, nullptr);
        roll = Place(cIP2_2DPoly::kType, 12, "MNU_Credits_01", 0.0f, 10.0f);
        roll->GetOrCreateEventSystem()->GetOrCreateEvent(kCreditsRollEvent);
        Place(cIP2_2DPoly::kType, 13, kCreditsTopBar, 350.0f, 100.0f);    // 300..400
        Place(cIP2_2DPoly::kType, 14, kCreditsBottomBar, -350.0f, 100.0f); // -400..-300
        inside = Place(cIP2_2DTxt::kType, 15, "Inside", 0.0f, 20.0f);
        above = Place(cIP2_2DTxt::kType, 16, "Above", 500.0f, 20.0f);
        straddling = Place(cIP2_2DTxt::kType, 17, "Straddling", -400.0f, 20.0f);
    }
    void TearDown() override { UICallback_Credits(root, 3); }

    cIP2_2DP* Place(uint16_t type, uint32_t index, const char* name, float y, float height)
    {
        cIP2_2DP* item = scene.CreateItem(type, index, root->GetFullID());
        item->SetName(name);
        item->SetRectXYWH(0.0f, 0.0f, 100.0f, height);
        XMatrix4f at;
        XMatrix4::MakeTranslation(at, 0.0f, y, 0.0f);
        item->SetWorldMatrix(at);
        item->SetActive(false);
        return item;
    }

    // Items are made through the UI's factory.
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* root = nullptr;
    cIP2_2DP* roll = nullptr;
    cIP2_2DP* inside = nullptr;
    cIP2_2DP* above = nullptr;
    cIP2_2DP* straddling = nullptr;
};

TEST_F(CreditsSceneTest, TheLinesBetweenTheBarsAreShownAndTheRollRunsWhileTheFlowIsIdle)
{
    ASSERT_EQ(UICallback_Credits(root, 1), 1u);
    EXPECT_EQ(CreditsLineCount(), 3u) << "the text and texture items only";
    ASSERT_EQ(UICallback_Credits(root, 2), 1u);
    EXPECT_TRUE(inside->IsActive());
    EXPECT_FALSE(above->IsActive());
    EXPECT_TRUE(straddling->IsActive());
    EXPECT_TRUE(roll->GetEventSystem()->GetEvent(kCreditsRollEvent)->m_active) << "no flow: nothing holds it";

    // The line moves out above the top bar.
    XMatrix4f at;
    XMatrix4::MakeTranslation(at, 0.0f, 450.0f, 0.0f);
    inside->SetWorldMatrix(at);
    UICallback_Credits(root, 2);
    EXPECT_FALSE(inside->IsActive());
}

TEST_F(CreditsSceneTest, ALineDeletedMidRollLeavesTheListAndLeavingEmptiesIt)
{
    UICallback_Credits(root, 1);
    UICallback_Credits(root, 2);
    ASSERT_TRUE(scene.DeleteItem(inside->GetFullID()));
    inside = nullptr;
    UICallback_Credits(root, 2);
    EXPECT_EQ(CreditsLineCount(), 2u);
    EXPECT_TRUE(straddling->IsActive());

    UICallback_Credits(root, 9);
    EXPECT_EQ(CreditsLineCount(), 0u) << "left";
    UICallback_Credits(root, 1);
    EXPECT_EQ(CreditsLineCount(), 2u) << "rebuilt on entry";
    UICallback_Credits(root, 3);
    EXPECT_EQ(CreditsLineCount(), 0u);
}

// The limits are the top bar's upper bound and the bottom bar's lower bound, each from the bar's
// scaled height: a line within a bar's own extent stays on, one that only touches a limit from
// outside goes off.
TEST_F(CreditsSceneTest, TheLimitsAreTheOuterBoundsOfTheBarsAsScaled)
{
    const struct
    {
        float y, height;
        bool shown;
    } lines[] = {
        {350.0f, 20.0f, true},   // within the top bar (300..400)
        {-350.0f, 20.0f, true},  // within the bottom bar (-400..-300)
        {410.0f, 20.0f, false},  // its lower bound on the top limit
        {-410.0f, 20.0f, false}, // its upper bound on the bottom limit
        {400.0f, 20.0f, true},   // straddling the top limit
    };
    uint32_t index = 20;
    std::vector<cIP2_2DP*> made;
    for (const auto& line : lines)
        made.push_back(Place(cIP2_2DTxt::kType, index++, "Line", line.y, line.height));
    UICallback_Credits(root, 1);
    UICallback_Credits(root, 2);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->IsActive(), lines[i].shown) << lines[i].y;
    UICallback_Credits(root, 3);

    // The top bar twice as tall on screen: 250..450.
    cIP2_2DP* top = scene.GetItemByName(kCreditsTopBar);
    ASSERT_NE(top, nullptr);
    top->SetScale(1.0f, 2.0f, 1.0f);
    UICallback_Credits(root, 1);
    UICallback_Credits(root, 2);
    EXPECT_TRUE(made[2]->IsActive()) << "400..420 is now within the bar";
}

// The credits bring their own track from the shipped banks: prepared and started on the first
// music channel's second layer, both layers ramping over half a second, and faded out when the
// flow leaves the roll.
TEST(CreditsMusicTest, TheShippedTrackPlaysOnTheFirstChannelsSecondLayerAndFadesOnLeave)
{
    SoundKit::Rig rig(HUX_BUNDLE_SOURCE_DIR "/Audio");
    ASSERT_NE(rig.sounds.Get(), nullptr);
    SoundResourceMan& sounds = *rig.sounds;
    XID_TypeIDSystem::GetInstance();
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    ASSERT_TRUE(scene.Initialise(0));
    ASSERT_EQ(UICallback_Credits(scene.GetRoot(), 1), 1u);
    rig.Frame();
    const SoundResourceMan::MusicLayer* track = sounds.GetMusicLayer(0, 1);
    ASSERT_NE(track, nullptr);
    EXPECT_STREQ(static_cast<const char*>(track->group), "Skurls/Frontend_Music/");
    EXPECT_STREQ(static_cast<const char*>(track->event), "Skurls/Frontend_Music/Qyv");
    ASSERT_TRUE(track->instance) << "the shipped banks hold the credits track";
    EXPECT_TRUE(track->instance->IsPlaying());
    for (uint32_t layer = 0; layer < 2; ++layer)
        EXPECT_EQ(std::bit_cast<uint32_t>(sounds.GetMusicLayer(0, layer)->rampSeconds), std::bit_cast<uint32_t>(0.5f))
            << layer;
    EXPECT_EQ(track->fadingIn, 1u);
    EXPECT_EQ(std::bit_cast<uint32_t>(track->fadeRate), std::bit_cast<uint32_t>(2.0f)) << "over half a second";

    UICallback_Credits(scene.GetRoot(), 9);
    EXPECT_EQ(track->stopRequested, 1u) << "faded out on leave";
    UICallback_Credits(scene.GetRoot(), 3);
}

// The shipped flow on show: a dialog asked for makes it busy, which holds the roll; closed, the
// roll goes on from where it stood.
TEST_F(CreditsSceneTest, ABusyFlowHoldsTheRollWhichGoesOnWhereItStopped)
{
    XDefaultIOSStorage::Install();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    cIP2_RFlowSystem flow;
    ASSERT_TRUE(LoadSettledShippedFlow(flow));
    cIP2_2DEvent* rolling = roll->GetEventSystem()->GetEvent(kCreditsRollEvent);
    UICallback_Credits(root, 1);
    UICallback_Credits(root, 2);
    EXPECT_TRUE(rolling->m_active);
    rolling->m_last_time = 40.0f;

    HuxPlatform::DataPage page("DialogRequest");
    page.SetUint32("DialogCode", 31);
    ASSERT_NE(flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, &page), 0u);
    UICallback_Credits(root, 2);
    EXPECT_FALSE(rolling->m_active) << "held while the flow is busy";
    ASSERT_TRUE(flow.CloseDialogByCode(31));
    UICallback_Credits(root, 2);
    EXPECT_TRUE(rolling->m_active);
    EXPECT_EQ(rolling->m_last_time, 40.0f) << "where it stopped";
}

TEST(PassThroughScenesTest, TheFadeScreenTakesTheLastInputAndTheBlankAnswersEverything)
{
    cIP2_2DSystem system;
    cIP2_2DScene scene;
    scene.Initialise(0);
    cIP2_2DP* root = scene.GetRoot();
    ASSERT_NE(root, nullptr);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ui->m_LastInputType = 12;
    EXPECT_EQ(UICallback_FadeScreen(root, 1), 1u);
    EXPECT_EQ(UICallback_FadeScreen(root, 2), 1u);
    EXPECT_EQ(ui->m_LastInputType, 0u);
    EXPECT_EQ(UICallback_FadeScreen(root, 3), 1u);
    for (uint32_t message : {0u, 1u, 2u, 3u, 9u, 77u})
        EXPECT_EQ(UICallback_Blank(nullptr, message), 1u);
}
// The input and docked screens take the last input only while their scene is the flow's top one:
// a screen under a dialog leaves the dialog its press. Once left, an update takes nothing.
TEST(PassThroughScenesTest, TheInputAndDockedScreensTakeTheLastInputOnlyWhileOnTop)
{
    using namespace FlowTest;
    struct Case
    {
        const char* name;
        uint32_t (*callback)(cIP2_2DP*, uint32_t);
    };
    const Case cases[] = {{"input", &UICallback_InputScreen}, {"docked", &UICallback_DockedScreen}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Kit kit;
        kit.Scene("top.json");
        ASSERT_TRUE(kit.Start({Item(Id(kScene, 1), SceneKeys("top.json", "\"m_Name\": \"Top\""))}));
        kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
        kit.Frame();
        cIP2_2DScene* top = kit.flow.GetCurrentScene2D();
        ASSERT_NE(top, nullptr);
        cIP2_2DScene under;
        ASSERT_TRUE(under.Initialise(0));

        ASSERT_EQ(c.callback(under.GetRoot(), 1), 1u);
        kit.ui.m_LastInputType = 11;
        EXPECT_EQ(c.callback(under.GetRoot(), 2), 1u);
        EXPECT_EQ(kit.ui.m_LastInputType, 11u) << "another scene is on top";
        EXPECT_EQ(c.callback(under.GetRoot(), 3), 1u);

        ASSERT_EQ(c.callback(top->GetRoot(), 1), 1u);
        EXPECT_EQ(c.callback(top->GetRoot(), 2), 1u);
        EXPECT_EQ(kit.ui.m_LastInputType, 0u) << "on top";
        EXPECT_EQ(c.callback(top->GetRoot(), 3), 1u);
        kit.ui.m_LastInputType = 11;
        EXPECT_EQ(c.callback(top->GetRoot(), 2), 1u);
        EXPECT_EQ(kit.ui.m_LastInputType, 11u) << "after the exit";
        kit.ui.m_LastInputType = 0;
    }
}

// Without a game flow there is no boot to release: the legal screen leaves the scene's signal
// raised for the boot to come and does not fade out; its text is laid out again once, on the
// first update; every update takes the last input.
TEST(LegalScreenTest, WithoutAGameFlowTheSignalWaitsAndTheScreenStays)
{
    XID_TypeIDSystem::GetInstance();
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    ASSERT_TRUE(scene.Initialise(0));
    cIP2_2DP* fade = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
    fade->SetName(kLegalFadeItem);
    fade->GetOrCreateEventSystem()->GetOrCreateEvent(kLegalFadeEvent);
    cIP2_2DP* text = scene.CreateItem(cIP2_2DTxt::kType, 3, 0);
    text->SetName(kLegalTextItem);
    text->SetFlagBits(cIP2_2DP::kFlag_TextDone, true);

    ASSERT_EQ(UICallback_LegalScreen(scene.GetRoot(), 1), 1u);
    scene.SetSignal(kLegalDoneSignal, 1);
    ui.m_LastInputType = 11;
    ASSERT_EQ(UICallback_LegalScreen(scene.GetRoot(), 2), 1u);
    EXPECT_FALSE(text->HasFlagBits(cIP2_2DP::kFlag_TextDone)) << "laid out again";
    EXPECT_EQ(ui.m_LastInputType, 0u);
    text->SetFlagBits(cIP2_2DP::kFlag_TextDone, true);
    for (int update = 0; update < 3; ++update)
        UICallback_LegalScreen(scene.GetRoot(), 2);
    EXPECT_TRUE(text->HasFlagBits(cIP2_2DP::kFlag_TextDone)) << "once";
    EXPECT_EQ(scene.GetSignal(kLegalDoneSignal, false), 1) << "left for the boot";
    EXPECT_FALSE(fade->GetEventSystem()->GetEvent(kLegalFadeEvent)->m_active);
    EXPECT_EQ(UICallback_LegalScreen(scene.GetRoot(), 3), 1u);
    EXPECT_EQ(UICallback_LegalScreen(nullptr, 2), 1u);
}

// The game's own boot: the legal screen takes its scene's signal, starts the level generator's
// theme registration at its priority and on its core, lets the boot go on, and starts its
// fade-out only once the generator is idle again.
TEST(LegalScreenGameTest, TheBootGoesOnWithTheGeneratorAtItsPriorityAndTheFadeWaitsForIt)
{
    GameFlowTestKit::FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootInputAndGui", 200));
    const WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
    EXPECT_TRUE(generator->AreThemesRegistered());
    EXPECT_EQ(generator->GetCPUPriority(), 280);
    EXPECT_EQ(generator->GetCPUAffinity(), 2);

    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    ASSERT_NE(flow, nullptr);
    cIP2_2DScene* legal = flow->GetCurrentScene2D();
    ASSERT_NE(legal, nullptr);
    const cIP2_2DP* fade = legal->GetItemByName(kLegalFadeItem);
    ASSERT_NE(fade, nullptr);
    const cIP2_2DEvent* fadeOut = fade->GetEventSystem() != nullptr ? fade->GetEventSystem()->GetEvent(10) : nullptr;
    ASSERT_NE(fadeOut, nullptr);
    int frame = 0;
    for (; frame < 600 && !fadeOut->m_active; ++frame)
        run.Frame();
    ASSERT_TRUE(fadeOut->m_active) << "the fade-out never started";
    EXPECT_TRUE(generator->IsIdle()) << int(generator->GetState());
}
} // namespace
