// BaseVehicle: what a vehicle (tank, helicopter, mech, static gun, drill boat) is to the rest of
// the game. Here so far: its state bits and the physics entities of its parts, which the
// landscape's placement search keeps crates clear of; the vehicles themselves come with their
// own code.
#pragma once

#include <cstdint>

class PhysicsEntity;

class BaseVehicle
{
public:
    virtual ~BaseVehicle() = default;
    // Bits 0..1 are 1 while the vehicle is alive.
    virtual uint32_t GetStateBits() const = 0;
    bool IsAlive() const { return (GetStateBits() & 3u) == 1u; }
    virtual uint32_t GetPartCount() const = 0;
    // Null past the count.
    virtual PhysicsEntity* GetPart(uint32_t index) const = 0;
};
