// What the input service asks of the application: its message handler, for the two key
// combinations that belong to the application rather than to the game (Escape and Enter with
// right Alt). The application installs itself with InputService::SetApplication when it
// exists and takes itself off before it goes; without one the combinations do nothing.
#pragma once

#include <cstdint>

class Message;

class IXInputApplication
{
public:
    virtual ~IXInputApplication() = default;
    virtual int32_t HandleMessage(Message* message) = 0;
};
