// FlightSound: the looping sound that a falling bomb carries, shared by the air-strike bombs and
// the carpet bombs. It is a sound task made under the bomb outside the computer players'
// simulations (none inside one), started with the event the bomb's definition names, moved with
// the bomb while it plays and stopped when the bomb sinks or dies. Not part of any snapshot.
#pragma once

#include "XBase/HuxPtr.h"

class BaseSound;
class PhysicsEntity;

class FlightSound
{
public:
    FlightSound();
    ~FlightSound();
    FlightSound(const FlightSound&) = delete;
    FlightSound& operator=(const FlightSound&) = delete;

    // Made under the bomb unless it is simulated or already has one.
    void Create(PhysicsEntity* bomb);
    // The event set and played at the bomb's world position, at once.
    void Start(PhysicsEntity* bomb, const char* eventName);
    // Stops on sinking; follows the bomb while it plays.
    void Follow(PhysicsEntity* bomb);
    void Stop();

    BaseSound* Get() const { return m_pSound.Get(); }

private:
    HuxPtr<BaseSound> m_pSound;
};
