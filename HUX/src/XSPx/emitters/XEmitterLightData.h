// XEmitterLightData: the light a basic emitter drives (a flash, a glow): when it shines over
// the emitter's life, its colour and radius. The emitter holds it by reference; its particle
// state turns it into the particle geometry's deferred light.
#pragma once

#include "XCtr/XContainer.h"
#include "XMath/XColor.h"
#include "XSPx/emitters/XEmitterEnums.h"

extern const CLSID CLSID_XEmitterLightData;

class XEmitterLightData : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 5;

    static XContainerClass* GetStaticClass();

    uint32_t m_defLightMode = kDefLightModeNoLight;
    XColor3f m_colour = {0.0f, 0.0f, 0.0f};
    float m_radius = 0.0f;
    float m_turnOn = 0.0f;  // emitter age, seconds
    float m_turnOff = 0.0f; // emitter age, seconds

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XEmitterLightData() = default;
    ~XEmitterLightData() override = default;
};
