// What the gadget tests share: a round's neighbours of a gadget (turn statistics and ender,
// gadget manager, HUD memory, two teams of two creatures) on the match harness, gadgets made by
// class id and attached, definitions from datum text, and the input actions registered.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "HuxScript/Datum.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace GadgetTesting
{
using MatchHarness::Harness;

// An equipment definition from the text of its "Gadget" section (and more sections after it).
inline HuxPtr<HuxScript::Datum> Definition(const std::string& gadget, const std::string& more = "")
{
    const std::string text = "Equip = { Gadget = { " + gadget + " } " + more + " }";
    return HuxScript::Datum::Load("definition", text.data(), text.data() + text.size());
}

// A definition numbered as the equipment loader numbers each row's (it and its "Poser" sections):
// a gadget's set-up finds its id, and a snapshot load finds the datum again.
inline HuxPtr<HuxScript::Datum> Numbered(const HuxPtr<HuxScript::Datum>& definition)
{
    RegisterEquipDefinition(definition.Get());
    return definition;
}

// The seven gadget actions and two others, registered as the input mapping would.
inline void RegisterGadgetActions()
{
    ClearInputActions();
    for (const char* name : {"SkurlJumpPrimary", "SkurlFireWeapon", "SkurlAltFireWeapon", "SkurlLeft",
                             "SkurlRight", "SkurlUp", "SkurlDown", "FuseNext", "SkurlAimAngle"})
        UserMan::RegisterAction(name, true, true);
}

class GadgetRound
{
public:
    explicit GadgetRound(const MatchHarness::HarnessOptions& options = CreatureTesting::Plain()) : harness(options)
    {
        CreatureTesting::BuildTeams({0, 1});
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlCount(0, 2);
        MatchSpec::SetTeamSkurlCount(1, 2);
        MatchSpec::SetDefaultRetreatTimeSecs(5);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        harness.teamLogic.Initialise();
        RegisterGadgetActions();
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        ender = harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        gadgets = harness.Attach<GadgetMan>(CLSID_GadgetMan);
        memory = harness.Attach<UISettings>(CLSID_UISettings);
        turn->SetCurrentTeam(0);
        turn->SetCurrentSkurl(0);
        turn->SetWeaponChangeAllowed(true); // as the turn's start leaves it
    }
    ~GadgetRound()
    {
        // The registry keeps every definition a set-up numbered; one kept past the datum pools'
        // shutdown (another test's) would be released into freed memory at exit.
        DefinitionRegistry::Reset();
        CreatureTesting::ClearTeams();
    }
    GadgetRound(const GadgetRound&) = delete;
    GadgetRound& operator=(const GadgetRound&) = delete;

    // A gadget made by class id, attached under the round and paused, as the manager keeps it.
    HuxPtr<BaseGadget> MakeGadget()
    {
        HuxPtr<BaseGadget> gadget = harness.Attach<BaseGadget>(CLSID_BaseGadget);
        if (gadget)
            gadget->Pause();
        return gadget;
    }
    // The control of creature 0 of team 0, standing on the ground.
    static ControlState Standing()
    {
        ControlState control;
        control.skurlIndex = 0;
        control.teamIndex = 0;
        control.teamMemberIndex = 0;
        control.ownerEntityId = 7;
        control.status |= 1u;
        return control;
    }

    Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<BaseTurnEnder> ender;
    HuxPtr<GadgetMan> gadgets;
    HuxPtr<UISettings> memory;
};
} // namespace GadgetTesting
