// AirStrikePayload: a bomb of the air strike, dropped from the sky by the bomb drop gadget. It
// flies as a shell that bursts on the land, creatures and placed objects and bounces off the
// ocean, carrying a flight sound that follows it until it sinks or dies. The payload manager
// pools fifteen and recycles the oldest.
#pragma once

#include "Skurls/Payload/AirDropped/FlightSound.h"
#include "Skurls/Payload/MissilePayload.h"

extern const CLSID CLSID_AirStrikePayload;

class AirStrikePayload : public MissilePayload
{
public:
    void Initialise() override;
    float Update(float gameTime) override;
    void Kill() override;
    uint32_t GetSourceEquip() override;
    void Deploy(const PayloadSpawnDesc& description) override;

    BaseSound* GetFlightSound() const { return m_flightSound.Get(); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AirStrikePayload(HuxClass* record = GetStaticClass());
    ~AirStrikePayload() override;

private:
    FlightSound m_flightSound;
};
