// What the aim and fuse helpers' tests share: the fake-manager harness with the HUD, the turn
// record (team 0's turn) and the HUD settings made by class id; the input actions the helpers
// listen to; gadget definitions from datum text; and input events sent through node 4 as the
// input routing sends them.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Match/Harness/MatchHarness.h"
#include "HuxScript/Datum.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace HelperTestKit
{
inline MatchHarness::HarnessOptions Options()
{
    MatchHarness::HarnessOptions options;
    options.physics = false;
    options.skurls = false;
    options.hud = true;
    options.gameVars = "GameVars = { SkurlAimReticleZOffset = 3.5; WorldGravity = 0.15; "
                       "ControlDeadZones = { AimUp = 0.25; AimDown = 0.25; } }";
    return options;
}

// The action's index, registered when the table does not hold it yet.
inline int32_t Action(const char* name)
{
    const int32_t found = FindInputAction(name);
    return found >= 0 ? found : UserMan::RegisterAction(name, true, true);
}

// The "Gadget" section of a definition from the text of its keys.
inline HuxPtr<HuxScript::Datum> Gadget(const std::string& body)
{
    const std::string text = "Gadget = { " + body + " }";
    HuxPtr<HuxScript::Datum> gadget = HuxScript::Datum::Load("gadget", text.data(), text.data() + text.size());
    EXPECT_TRUE(gadget && gadget->GetChildCount() > 0) << text;
    return gadget;
}

// An event to the handlers on the gadget node.
inline void Send(int32_t kind, const char* action, float value)
{
    LogicalGuiInput::DeliverToNode(kNode_Gadget, kind, action != nullptr ? Action(action) : -1, value);
}

inline uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

// The harness and the round's turn record and HUD settings, team 0 to play.
struct Round
{
    Round() : harness(Options())
    {
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        settings = harness.Attach<UISettings>(CLSID_UISettings);
        turn->SetCurrentTeam(0);
    }
    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<UISettings> settings;
};

// Teams 0..n-1 in the alliances given, a network game or not, and one of them (or none, -1)
// a computer team.
inline void Teams(const std::vector<uint32_t>& allianceOf, bool network, int32_t computerTeam = -1)
{
    CreatureTesting::BuildTeams(allianceOf, 0, network);
    if (computerTeam < 0)
        return;
    MatchSpec::BeginEdit();
    MatchSpec::SetTeamAICharacter(uint32_t(computerTeam), XString("Bot"));
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// A task's saved snapshot bytes.
template <class T> std::vector<uint8_t> Saved(T* task)
{
    std::vector<uint8_t> bytes(task->GetSnapshotSize(0));
    EXPECT_EQ(task->SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}
} // namespace HelperTestKit
