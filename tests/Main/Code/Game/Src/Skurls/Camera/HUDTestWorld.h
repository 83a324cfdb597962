// What the HUD tests share: the match harness with its HUD made by class id and initialised as
// the round makes it, the turn statistics, and a recorder of everything the HUD entities draw.
#pragma once

#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace HUDTesting
{
inline MatchHarness::HarnessOptions WithHUD()
{
    MatchHarness::HarnessOptions options;
    options.hud = true;
    return options;
}

struct HUDWorld
{
    HUDWorld() : harness(WithHUD())
    {
        SkurlHUDDraw::SetRecorder(&drawn);
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        turn->SetCurrentTeam(0);
        turn->SetCurrentSkurl(0);
    }
    ~HUDWorld() { SkurlHUDDraw::SetRecorder(nullptr); }
    HUDWorld(const HUDWorld&) = delete;
    HUDWorld& operator=(const HUDWorld&) = delete;

    SkurlHUDMan& HUD() { return *harness.hud; }
    // The draw calls of one kind.
    std::vector<SkurlHUDDraw::Call> Calls(SkurlHUDDraw::Call::Kind kind) const
    {
        std::vector<SkurlHUDDraw::Call> calls;
        for (const SkurlHUDDraw::Call& call : drawn)
            if (call.kind == kind)
                calls.push_back(call);
        return calls;
    }

    std::vector<SkurlHUDDraw::Call> drawn;
    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
};
} // namespace HUDTesting
