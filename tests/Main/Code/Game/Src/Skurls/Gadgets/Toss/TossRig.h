// What the toss tests share: a toss gadget held by creature 0 of team 0, made by class id and set
// up for the "Dynamite" row from definition text, and the launchers' recording payload manager.
#pragma once

#include <string>

#include "../Launchers/LauncherRig.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"
#include "Skurls/Online/NetGame.h"

namespace TossTesting
{
using namespace LauncherTesting;

constexpr const char* kTossKeys = "DropRadialOffset = { x = 9; y = 4; } LaunchDelay = 0; TossGadgetResetDelay = 0; "
                                  "JumpingDropVelocity = { x = 2; y = 3; } DropVelocity = { x = 1; y = 0.5; } "
                                  "DeploymentLimit = 1; OnCompletion = \"RetreatTime\"; ";

// Counts the uses that completed.
struct CompletionLog : NetGame::SyncLog
{
    CompletionLog() { NetGame::SetSyncLog(this); }
    ~CompletionLog() override { NetGame::SetSyncLog(nullptr); }
    CompletionLog(const CompletionLog&) = delete;
    CompletionLog& operator=(const CompletionLog&) = delete;
    void LogSyncPoint(const char* text, uint32_t, const void*) override
    {
        if (std::string(text) == "SignalTurnEnd(BaseGadget::OnCompletion)")
            ++completions;
    }
    int completions = 0;
};

template <class Gadget = TossGadget, class Payloads = LaunchPayloads> struct TossRig
{
    explicit TossRig(const std::string& keys, const CLSID& gadgetClass = CLSID_TossGadget,
                     const std::string& more = "", const char* equip = "Dynamite")
    {
        payloads = HuxPtr<Payloads>(new Payloads);
        round.harness.root->AddChild(payloads.Get());
        // The test's keys first: the first of two same keys is the one read.
        definition = Numbered(Definition(keys + " " + kTossKeys, more));
        gadget = round.harness.Attach<Gadget>(gadgetClass);
        gadget->Pause();
        gadget->SetUp(GetEquipIndex(equip), definition.Get());
        control = GadgetRound::Standing();
        control.facingRight = 1;
        control.position[0] = 100.0f;
        control.position[1] = 200.0f;
    }
    // Equipped and through the reset wait: the next frame sees the fire input.
    void Ready()
    {
        gadget->Equip(&control);
        Frame();
    }
    void Frame()
    {
        control.time = float(++frame) / 60.0f;
        gadget->UpdateControl(control);
        gadget->HandleInputEvent(InputChannelBits::kEvent_Clear, -1, 0.0f);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Press(uint32_t action = BaseGadget::kInput_Fire) { gadget->SetInputValue(action, 1.0f); }
    // Pressed and let go before the next frame.
    void Click(uint32_t action = BaseGadget::kInput_Fire)
    {
        Press(action);
        gadget->SetInputValue(action, 0.0f);
    }
    int32_t State() const { return gadget->GetState(); }

    GadgetRound round;
    HuxPtr<Payloads> payloads;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<Gadget> gadget;
    ControlState control;
    int frame = 0;
};
} // namespace TossTesting
