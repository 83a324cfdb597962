// MouseEventMessage (0x1007): a mouse button, motion, wheel step or absolute position, with the
// service's normalised pointer position after it.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

// Actions.
constexpr uint32_t kMouseAction_Motion = 0;
constexpr uint32_t kMouseAction_ButtonDown = 2;
constexpr uint32_t kMouseAction_ButtonUp = 3;
constexpr uint32_t kMouseAction_Wheel = 4;
constexpr uint32_t kMouseAction_Position = 5;
// The button of every action but a button's.
constexpr uint32_t kMouseButton_None = 8;

class MouseEventMessage : public Message
{
public:
    MouseEventMessage(uint32_t action, uint32_t button, int16_t dx, int16_t dy, float x, float y, float wheel)
        : Message(kInputMsg_MouseEvent), Action(action), Button(button), Dx(dx), Dy(dy), X(x), Y(y),
          Wheel(wheel)
    {
    }

    uint32_t Action;
    uint32_t Button;
    int16_t Dx;
    int16_t Dy;
    float X;
    float Y;
    float Wheel;
};
