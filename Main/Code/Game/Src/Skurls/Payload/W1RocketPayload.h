// W1RocketPayload: a delayed rocket. The delayed bomb drop places it with a launch vector and a
// number of turns; it waits unseen and intangible where it was placed, counting turn ends, and
// at the turn end its count reaches it launches: visible and solid, it flies as a missile with a
// flight sound and holds the turn until it bursts, its burst spawning the chained payloads. The
// payload manager pools 6. Its state is a 12-byte block in front of the missile's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Payload/AirDropped/FlightSound.h"
#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_W1RocketPayload;

class W1RocketPayload : public MissilePayload
{
public:
    // Camera interest of the waiting rocket, and of the launched one.
    static constexpr int32_t kInterest_Waiting = 2;
    static constexpr int32_t kInterest_Launched = 10;

    struct Block
    {
        uint32_t turnsLeft;
        int32_t lastTurn;
        uint8_t launched;
        uint8_t reserved9[3];
    };

    // ---- the added operation ----
    // Visible, solid, with its trail and flight sound: the rocket flies and holds the turn.
    virtual void Launch();

    void Initialise() override;
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void Kill() override;
    uint32_t GetSourceEquip() override;
    // 0 while waiting, 1 once launched: the mesh follows the body's scale each frame.
    float GetMeshScale() override;
    void Deploy(const PayloadSpawnDesc& description) override;
    // Once per turn number: true when this turn end launches the rocket.
    bool ActAtTurnEnd() override;

    // A spawn fuse as whole turns: fractions cut, NaN and negatives 0, past the range the most.
    static uint32_t FuseToTurns(float fuse);

    const Block& GetRocketBlock() const { return m_block; }
    Block& RocketBlock() { return m_block; }
    BaseSound* GetFlightSound() const { return m_flightSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit W1RocketPayload(HuxClass* record = GetStaticClass());
    ~W1RocketPayload() override;

private:
    Block m_block;
    FlightSound m_flightSound;
};

static_assert(sizeof(W1RocketPayload::Block) == 12, "the rocket block is 12 bytes");
static_assert(offsetof(W1RocketPayload::Block, lastTurn) == 4, "last turn");
static_assert(offsetof(W1RocketPayload::Block, launched) == 8, "launched");
