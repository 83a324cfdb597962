// JoystickPovMessage (0x100A): a game-pad point of view, as an angle in radians clockwise from
// up, negative when centred; PovAngleToDirection turns it into one of eight directions.
#pragma once

#include "HuxInput/InputMessageTypes.h"
#include "XTask/Message.h"

class JoystickPovMessage : public Message
{
public:
    JoystickPovMessage(uint32_t pov, uint8_t deviceIndex, float angle)
        : Message(kInputMsg_JoystickPov), Pov(pov), DeviceIndex(deviceIndex), Angle(angle)
    {
    }

    uint32_t Pov;
    uint8_t DeviceIndex;
    float Angle;
};
