// structControllerInput: one game controller's buttons and axes as the game's polling reads
// them, filled by GamePadControllerManagerImpl for the player index the caller sets. Plain
// data: the caller owns the record and sets each element's id; the filler never touches ids.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

// Buttons, in record order.
enum ControllerButton : uint32_t
{
    kControllerButton_Pause = 0,
    kControllerButton_A = 1,
    kControllerButton_B = 2,
    kControllerButton_X = 3,
    kControllerButton_Y = 4,
    kControllerButton_LeftShoulder = 5,
    kControllerButton_LeftTrigger = 6,
    kControllerButton_RightShoulder = 7,
    kControllerButton_RightTrigger = 8,
    kControllerButton_DpadUp = 9,
    kControllerButton_DpadDown = 10,
    kControllerButton_DpadLeft = 11,
    kControllerButton_DpadRight = 12,
    kControllerButton_Count = 13,
};

// Axes, in record order.
enum ControllerAxis : uint32_t
{
    kControllerAxis_LeftX = 0,
    kControllerAxis_LeftY = 1,
    kControllerAxis_RightX = 2,
    kControllerAxis_RightY = 3,
    kControllerAxis_DpadX = 4,
    kControllerAxis_DpadY = 5,
    kControllerAxis_Count = 6,
};

struct structButton
{
    int32_t id = 0;
    bool present = false;
    float value = 0.0f;
    bool analog = false;
};

struct structAxis
{
    int32_t id = 0;
    bool present = false;
    float value = 0.0f;
    bool analog = false;
};

struct structControllerInput
{
    // Set by the poller: 1 connected in this poll, 2 disconnected in it, 0 otherwise.
    int32_t state = 0;
    bool connected = false;
    bool attachedToDevice = false;
    bool extended = false;
    XString vendorName;
    // Input: 0 to 3, or -1 for the controller without a player index.
    int32_t playerIndex = -1;
    structButton buttons[kControllerButton_Count];
    structAxis axes[kControllerAxis_Count];
};
