// AIPhantomSkurl: the creature that stands in for a real one inside a computer player's
// simulation world. Each world holds three; a trial copies a creature into one through the
// snapshot slots and walks, jumps, flies or knocks it about there. It stays out of the match's
// consistency checks, notes the crates it collects during a trial, and as the active creature
// passes through crates of no alliance or its own.
#pragma once

#include <cstdint>

#include "Skurls/Creature/Skurl.h"

extern const CLSID CLSID_AIPhantomSkurl;

class AIPhantomSkurl : public Skurl
{
public:
    // The hazard bits of every crate collected since the phantom was last placed for a move.
    uint32_t GetCollectedCrateBits() const { return m_collectedCrateBits; }
    // The hazard bits a crate kind (1..5) stands for; 0 for any other kind.
    static uint32_t CrateKindToBits(int32_t kind);

    int32_t IsDesyncChecked() override { return 0; }
    void PostSnapshotLoad() override;
    bool CanBeSimulated() override { return true; }
    bool IgnoresCollisionWith(PhysicsEntity* other) override;
    void OnCrateCollected(int32_t kind) override;
    void PrepareForSimulatedMove() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIPhantomSkurl(HuxClass* record = GetStaticClass());
    ~AIPhantomSkurl() override = default;

private:
    uint32_t m_collectedCrateBits = 0;
};
