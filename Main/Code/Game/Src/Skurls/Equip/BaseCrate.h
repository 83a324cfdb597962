// BaseCrate: what a crate on the landscape is to the rest of the game. Here so far: more
// contents handed to it after it was made (the match description's second to fourth pairs);
// the base crate ignores them, crates that hold contents add the pair. Only subclasses are made.
#pragma once

#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"

extern const CLSID CLSID_BaseCrate;

class BaseCrate : public PhysicsEntity
{
public:
    virtual void AddContent(uint32_t contentIndex, uint32_t ammo) { (void)contentIndex, (void)ammo; }

    static HuxClass* GetStaticClass();

protected:
    explicit BaseCrate(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass()) {}
    ~BaseCrate() override = default;
};
