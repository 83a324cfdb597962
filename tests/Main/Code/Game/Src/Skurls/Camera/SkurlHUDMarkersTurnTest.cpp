// The HUD's models along the program's own path: a whole turn of the game's turn logic in which
// the shooter takes a gun whose aim shows the reticle and fires it; the reticle's model is made
// on the first render frame and, on any frame the real AimAngleHelper shows it, drawn at the
// projected point in the current team's colour. The models take no part in the game's state:
// the tree checksums are those of the turn without them, frame by frame, twice, inline and
// threaded.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../Gadgets/GadgetFixture.h"
#include "../Snapshot/RealTurnKit.h"
#include "HUDModelKit.h"
#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kShooter = 0;
constexpr int kFrames = 640;

// The kit's gun with its reticle shown, one datum for every world of the process.
const HuxScript::Datum* ReticleGun()
{
    static const HuxPtr<HuxScript::Datum> gun = GadgetTesting::Definition(
        "AimAngleHelper = { ShowReticle = true; Wedges = { W = { Dir = \"MinToMax\"; Min = 90; Max = 180; } } } "
        "NumBullets = 2; DelayBetweenBullets = 0.1; DeploymentLimit = 1; "
        "DirectFireMaxRange = 1000; ShockRangeMin = 2; ShockRangeMax = 12; "
        "ShockDamageMin = 5; ShockDamageMax = 15; PushRangeMin = 8; PushRangeMax = 12; "
        "PushForceMin = 1; PushForceMax = 2; LandGougeRadius = 16;");
    return gun.Get();
}

struct Trace
{
    std::vector<uint32_t> checksums;
    int reticleFrames = 0;
    int visibleFrames = 0;
    int modelFrames = 0;
    int wrongTint = 0;
    int wrongPoint = 0;
    uint32_t endHash = 0;
};

Trace RunTurn(bool threaded, bool models)
{
    std::unique_ptr<HUDTesting::ModelBundle> bundle;
    if (models)
        bundle = std::make_unique<HUDTesting::ModelBundle>(HUDTesting::AllModels());
    Trace trace;
    {
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded);
        SetEquipDefinition(r.gun, ReticleGun());
        if (bundle)
            HUDTesting::AddHUDLayers(XGraphicalResourceManager::GetInstance());
        r.Open();
        int frame = 0;
        r.EndInputFrames([&] {
            SendInputs(frame, RealTurnKit::VolleyScript(),
                       [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(r.gun), true); });
        });
        SkurlHUDAimReticle* reticle = r.harness.hud->GetAimReticle();
        for (; frame < kFrames;)
        {
            r.Frame();
            ++frame;
            trace.checksums.push_back(r.harness.checksums.back());
            XMeshInstance* model = reticle->GetModel();
            trace.visibleFrames += reticle->IsVisible() ? 1 : 0;
            trace.modelFrames += model != nullptr ? 1 : 0;
            if (!reticle->IsVisible() || !HUDTesting::Shown(model))
                continue;
            ++trace.reticleFrames;
            const uint32_t colour = MatchSpec::GetTeamColour(uint32_t(BaseTurnStats::GetCurrentTeam()));
            const std::vector<float> team = {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                                             float((colour >> 16) & 0xFF) / 255.0f, 1.0f};
            trace.wrongTint += HUDTesting::Tint(reticle->GetTintUniform()) == team ? 0 : 1;
            const XVector2f at = r.harness.hud->WorldToScreen(reticle->GetPosition());
            const bool placed = model->GetPosition()->x == at.x + reticle->GetOffset().x &&
                                model->GetPosition()->y == at.y + reticle->GetOffset().y &&
                                model->GetRotation()->z == reticle->GetRotation().z;
            trace.wrongPoint += placed ? 0 : 1;
        }
        trace.endHash = HashNow();
        TaskMan::BroadcastReleaseReferences(r.harness.root);
    }
    return trace;
}

TEST(SkurlHUDMarkersTurnTest, AWholeTurnWithTheModelsKeepsItsChecksumsAndDrawsEveryShownReticle)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace without = RunTurn(threaded, false);
        const Trace with = RunTurn(threaded, true);
        const Trace again = RunTurn(threaded, true);
        EXPECT_EQ(without.reticleFrames, 0) << "no models, nothing drawn";
        EXPECT_EQ(without.modelFrames, 0);
        EXPECT_EQ(with.modelFrames, kFrames) << "the reticle's model is made on the first render frame";
        EXPECT_EQ(with.reticleFrames, with.visibleFrames) << "every frame the aim shows it, it is drawn";
        EXPECT_EQ(with.wrongTint, 0);
        EXPECT_EQ(with.wrongPoint, 0);
        EXPECT_EQ(FirstDifferingFrame(without.checksums, with.checksums, 0), 0);
        EXPECT_EQ(FirstDifferingFrame(with.checksums, again.checksums, 0), 0);
        EXPECT_EQ(with.endHash, without.endHash);
        EXPECT_EQ(again.endHash, with.endHash);
    }
}
} // namespace
