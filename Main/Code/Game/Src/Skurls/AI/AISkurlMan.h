// AISkurlMan: how the computer player presses its creature's inputs. It owns the input source
// "AI", one control per input action, and binds the creature actions of every computer team's
// user to it, so the creature, gadgets, replays and peers see ordinary input. The turn
// processor embeds it; while it lives it is published as the AI input holder. In the
// simulation worlds, where no input path exists, it sets the controls of the world's creature,
// gadgets and vehicle directly.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"

class AISkurlMan : public PublishedInstance<AISkurlMan>
{
public:
    // The computer player's buttons, in the order of their action names.
    static constexpr uint32_t kButtonCount = 11;
    enum Button : uint32_t
    {
        kButton_Left = 0,
        kButton_Right = 1,
        kButton_Up = 2,
        kButton_Down = 3,
        kButton_Fire = 4,
        kButton_JumpSecondary = 5,
        kButton_JumpPrimary = 6,
        kButton_FuseNext = 7,
        kButton_Cancel = 8,
        kButton_TargetSelect = 9,
        kButton_EnterExitVehicle = 10,
    };
    static const char* GetButtonActionName(uint32_t button);

    // The source the computer player's users read: the device's class and nothing more.
    class LocalSource : public InputSource
    {
    public:
        LocalSource(const char* name, InputDevice* device) : InputSource(name, device) {}
        ~LocalSource() override = default;
    };

    AISkurlMan() = default;
    // Withdraws the holder, takes the source out of the source table and lets it go.
    ~AISkurlMan();
    AISkurlMan(const AISkurlMan&) = delete;
    AISkurlMan& operator=(const AISkurlMan&) = delete;

    // The "AI" device and source made and listed (a previous source let go), and every computer
    // team's user bound to it: its binder emptied, then its eleven actions mapped.
    void Initialise();
    // Every control 0.
    void ReleaseAll();
    // The button's control (0 or 1); a button outside 0..10 writes the first action's control.
    void SetButton(uint32_t button, float value);
    float GetButton(uint32_t button) const;
    // The current team's user sees the values now: its binder evaluated and its Gui input
    // given them while the user is active.
    void Send();
    // The move kind's stick pressed on the four direction buttons, then sent.
    void SetMoveDirection(int32_t kind);

    // ---- in a simulation world, where no input path exists ----
    // The world's creature placed for one move of the kind from the record's start and its
    // controls pressed; false when the move cannot be simulated (enter vehicle, landing, none,
    // a flight without a jet pack, a refused placement).
    static bool StartSimulatedMove(AIMoveTest& test, int32_t kind);
    // The creature's, the gadget manager's and the record's vehicle's controls released.
    static void ReleaseSimulatedControls(AIMoveTest& test);
    // One logic step of the world at the record's simulated time, which then advances.
    static void StepSimulation(AIMoveTest& test);
    // The in-air steering of the jump, flip and glide kinds; false when nothing is pressed.
    static bool SetSimulatedAirControls(AIMoveTest& test, int32_t kind, bool glide);
    // The creature the record names knocked with its impulse into the blasted state.
    static bool StartSimulatedKnockback(AIMoveTest& test);
    // One step of the fall; true once it ends (ready again, in the water, gone, or after 3 s).
    static bool StepSimulatedKnockback(AIMoveTest& test);
    static constexpr float kKnockbackSecs = 3.0f;
    // Up to four of the shot tester's melee candidate values, each the nearest to the record's
    // value beyond the previous pick on the side asked (1 above, 0 below, 2 within the punch's
    // reach), stored in the record; nothing while retreating.
    static void PickMeleeCandidates(AIMoveTest& test, int32_t side);

    LocalSource* GetSource() const { return m_pSource.Get(); }
    uint32_t GetActionIndex(uint32_t button) const { return button < kButtonCount ? m_actions[button] : 0; }

private:
    uint32_t ControlOf(uint32_t button) const;

    HuxPtr<LocalSource> m_pSource;
    uint32_t m_actions[kButtonCount] = {};
};
