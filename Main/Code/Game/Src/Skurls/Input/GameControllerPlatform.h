// IGameControllerPlatform: the platform's game-controller manager as the game reaches it. The
// application shell, which sits above the game, installs its manager at launch; the controller
// poller reads the controllers through it once per logic step and the raw input translator
// gives it the place where housekeeping writes the connected-controller count. Without one
// installed (a test, a platform without controllers) nothing is polled.
#pragma once

#include <cstdint>

struct structControllerInput;

class IGameControllerPlatform
{
public:
    virtual ~IGameControllerPlatform() = default;
    // Controller support is present.
    virtual bool IsValid() = 0;
    // False while the platform is still looking for controllers.
    virtual bool FindControllers() = 0;
    // Player indices assigned when needed; the connected count written to its target.
    virtual void PerformHouseKeeping() = 0;
    // The controller of the record's player index; false when none is connected.
    virtual bool PopulateControllerInput(structControllerInput* input) = 0;
    // Null stops the writes.
    virtual void SetControllerCountTarget(int32_t* count) = 0;
    // The number of controllers connected, whatever player indices they hold.
    virtual int32_t GetControllerCount() = 0;
    // A hardware keyboard is there as the input devices are made.
    virtual bool HasKeyboard() { return false; }
};

// The installed manager (null takes it off); the caller keeps it alive while installed.
void SetGameControllerPlatform(IGameControllerPlatform* platform);
IGameControllerPlatform* GetGameControllerPlatform();
