// The HUD's model markers over a creature the local user must not see, on the game's own round:
// the real creature manager answers the hidden-creature test (a match of type 2, the current
// creature out of sight, its team played by the computer), and the reticle, the current arrow,
// the power bar, the selection marker and a crate pop-up all stay hidden until the creature is
// seen again.
#include <gtest/gtest.h>

#include <vector>

#include "OnScopeEnd.h"
#include "../Snapshot/RealTurnKit.h"
#include "HUDModelKit.h"
#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Camera/SkurlHUDCurrentArrow.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDPowerBar.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Match/MatchSpec.h"

namespace
{
using HUDTesting::Shown;

TEST(SkurlHUDHiddenMarkersTest, EveryMarkerOfACreatureHiddenFromTheViewerStaysHiddenUntilItIsSeen)
{
    HUDTesting::ModelBundle bundle(HUDTesting::AllModels());
    ASSERT_TRUE(bundle.ok);
    {
        RealTurnKit::Round r;
        HUDTesting::AddHUDLayers(XGraphicalResourceManager::GetInstance());
        r.Open();
        // The turn picks its creature a few frames in.
        for (int frame = 0; frame < 120 && r.Current() == nullptr; ++frame)
            r.Frame();
        Skurl* current = r.Current();
        ASSERT_NE(current, nullptr);
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(2);
        MatchSpec::SetTeamAICharacter(uint32_t(current->GetTeamIndex()), "Cautious");
        MatchSpec::EndEdit();

        SkurlHUDMan& hud = *r.harness.hud;
        SkurlHUDAimReticle* reticle = hud.GetAimReticle();
        SkurlHUDCurrentArrow* arrow = hud.GetCurrentArrow();
        SkurlHUDPowerBar* bar = hud.GetPowerBar();
        SkurlHUDSelect* marker = hud.GetSelectMarker();
        float renderTime = 100.0f;
        const auto render = [&] {
            renderTime += 1.0f / 60.0f;
            r.harness.tasks->Render(renderTime);
        };
        // Made (and their tint found) while nothing is shown.
        render();
        ASSERT_NE(reticle->GetModel(), nullptr);
        ASSERT_NE(arrow->GetModel(), nullptr);
        ASSERT_NE(bar->GetModel(), nullptr);
        ASSERT_NE(marker->GetModel(), nullptr);

        reticle->SetVisible(true);
        arrow->SetAnchor({0.0f, 0.0f, 0.0f});
        arrow->Show(true);
        bar->SetVisible(true);
        hud.ShowCrateContents(2, {0.0f, 0.0f}, 3);
        std::vector<SkurlHUDDraw::Call> drawn;
        SkurlHUDDraw::SetRecorder(&drawn);
        const OnScopeEnd putBack([] { SkurlHUDDraw::SetRecorder(nullptr); });
        for (const bool seen : {false, true})
        {
            SCOPED_TRACE(seen ? "seen" : "out of sight");
            current->SetShown(seen);
            ASSERT_EQ(r.skurls->IsHiddenFromLocalUser(-1), !seen) << "the rule the markers follow";
            drawn.clear();
            render();
            EXPECT_EQ(Shown(reticle->GetModel()), seen);
            EXPECT_EQ(Shown(arrow->GetModel()), seen);
            EXPECT_EQ(Shown(bar->GetModel()), seen);
            size_t texts = 0;
            for (const SkurlHUDDraw::Call& call : drawn)
                texts += call.kind == SkurlHUDDraw::Call::kDirectText ? 1 : 0;
            EXPECT_EQ(texts, seen ? 2u : 0u) << "the pop-up's count and its shadow";
        }
        SkurlHUDDraw::SetRecorder(nullptr);

        // The selection marker asks about its own creature, not the current one.
        reticle->SetVisible(false);
        bar->SetVisible(false);
        marker->SetTarget({0.0f, 0.0f, 1.0f}, current->GetSkurlIndex());
        marker->SetVisible(true);
        for (const bool seen : {false, true})
        {
            SCOPED_TRACE(seen ? "marker, seen" : "marker, out of sight");
            current->SetShown(seen);
            render();
            EXPECT_EQ(Shown(marker->GetModel()), seen);
        }
        TaskMan::BroadcastReleaseReferences(r.harness.root);
    }
}
} // namespace
