// The shipped legal scene: a backdrop "Fade_Poly" and the legal text "TXT_Legal" fade in over
// the scene's first half second; the text fades out again a second later, the backdrop a second
// and a half after the legal screen's callback starts its fade-out timeline (the scene stays under
// what the game shows next). A step raises "LoadingDone" as the scene starts, which lets the boot go on as soon as the
// game waits for it. The file is the text the code below makes; the flow then shows it from the
// shipped data and the signal comes at its tick.
#include <gtest/gtest.h>

#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "Skurls/Screens/BootScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
// The tick the scene raises its signal at, and how long the fade takes.
constexpr float kDoneTick = 0.0f;
constexpr float kFadeTicks = 30.0f;
constexpr float kFadeOutTick = 90.0f;
constexpr int32_t kOnCreate = SceneFile::kOnCreate;
// The legal notice in the game's language table.
constexpr const char* kLegalTextId = "FE.Legal.Notice";
// The legal screen's way on in the flow.
constexpr int32_t kContinueLink = 1;

// Faded in on creation, out kFadeOutTick after the out timeline starts (the creation one, or
// the legal screen's fade-out).
void FadeIn(cIP2_2DP* item, const float rgb[3], int32_t outEvent)
{
    SceneFile::AddFade(item, kOnCreate, 0.0f, kFadeTicks, rgb, 0.0f, 1.0f);
    SceneFile::AddFade(item, outEvent, kFadeOutTick, kFadeTicks, rgb, 1.0f, 0.0f);
}

std::string MadeLegalScene()
{
    SceneFile::Making made("legal.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* backdrop = scene.CreateItem(cIP2_2DPoly::kType, 2, 0);
    auto* title = static_cast<cIP2_2DTxt*>(scene.CreateItem(cIP2_2DTxt::kType, 3, 0));
    if (backdrop == nullptr || title == nullptr)
        return {};
    backdrop->SetName(kLegalFadeItem);
    backdrop->SetRectXYWH(0.0f, 0.0f, 1200.0f, 400.0f);
    const float navy[3] = {0.1f, 0.15f, 0.35f};
    FadeIn(backdrop, navy, kLegalFadeEvent);
    title->SetName(kLegalTextItem);
    title->SetRectXYWH(0.0f, 60.0f, 900.0f, 120.0f);
    // The notice stands in the middle of its box, its low letters inside it.
    title->m_bVerticalAlignment = true;
    SceneFile::SetTextId(title, kLegalTextId);
    const float white[3] = {1.0f, 1.0f, 1.0f};
    FadeIn(title, white, kOnCreate);

    SceneFile::AddSignal(backdrop, kOnCreate, kDoneTick, kLegalDoneSignal);
    // Faded out, the screen goes on to the front end.
    SceneFile::AddExit(backdrop, kLegalFadeEvent, kFadeOutTick + kFadeTicks + 1.0f, kContinueLink);
    return SceneFile::Text(scene);
}
} // namespace

TEST(LegalSceneData, TheSceneShipsAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/legal.json", MadeLegalScene()));
}

TEST(LegalSceneData, TheFlowShowsItFadingInAndItRaisesLoadingDoneAtItsTick)
{
    XDefaultIOSStorage::Install();
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
    cIP2_2DScene* legal = flow.GetCurrentScene2D();
    ASSERT_NE(legal, nullptr);
    cIP2_2DP* backdrop = legal->GetItemByName(kLegalFadeItem);
    const cIP2_2DP* title = legal->GetItemByName(kLegalTextItem);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetY(), 60.0f);
    ASSERT_EQ(title->GetType(), cIP2_2DTxt::kType);
    EXPECT_STREQ(static_cast<const cIP2_2DTxt*>(title)->GetLocaliseToken(), kLegalTextId);

    int frame = 0;
    for (; frame < 200 && legal->GetSignal(kLegalDoneSignal, false) == 0; ++frame)
    {
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
    }
    const int raisedAt = frame;
    float halfway = -1.0f;
    for (int more = 0; more < 60; ++more)
    {
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
        if (more == 15)
            halfway = backdrop->GetColours().c[0][3];
    }
    frame = raisedAt;
    EXPECT_GT(halfway, 0.2f) << "fading in";
    EXPECT_LT(halfway, 0.8f);
    EXPECT_EQ(backdrop->GetColours().c[0][3], 1.0f);
    EXPECT_EQ(title->GetColours().c[2][3], 1.0f);
    // The backdrop stays until the legal screen starts its fade-out, as it does once the boot
    // has gone on and the level generator is idle.
    for (int more = 0; more < 100; ++more)
    {
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
    }
    EXPECT_EQ(backdrop->GetColours().c[0][3], 1.0f) << "held until the fade-out is started";
    EXPECT_EQ(title->GetColours().c[2][3], 0.0f);
    EXPECT_LE(frame, static_cast<int>(kDoneTick) + 3) << "at its tick";
    EXPECT_TRUE(legal->TakeSignal(kLegalDoneSignal));
    backdrop->GetEventSystem()->SetEventState(kLegalFadeEvent, 1, 0.0f);
    // Faded out, it leaves for the front end's fade scene; the scene goes with it.
    float lastAlpha = -1.0f;
    int more = 0;
    const auto onLegal = [&flow] { return flow.GetCurrentScene() != nullptr && flow.GetCurrentScene()->GetName() == "Legal"; };
    for (; more < 200 && onLegal(); ++more)
    {
        lastAlpha = backdrop->GetColours().c[0][3];
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
    }
    EXPECT_EQ(lastAlpha, 0.0f) << "out of the way of what comes next";
    EXPECT_GE(more, static_cast<int>(kFadeOutTick + kFadeTicks)) << "not before it faded out";
    ASSERT_NE(flow.GetCurrentScene(), nullptr);
    EXPECT_EQ(flow.GetCurrentScene()->GetName(), "Fade");
}

