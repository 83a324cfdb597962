// XSceneryEffectData: a scripted scenery effect of a level: its particle emitters with one
// rotation each, its placement, active and inactive timing and its sound. Older archives hold
// one "RotationSpeed" for all emitters, which is read and dropped.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XSceneryEffectData;

class XSceneryEffectData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_scriptName;
    HuxArrayRef<HuxStringArray> m_emitterNames;
    HuxArrayRef<HuxArray> m_emitterRotation;
    XVector3f m_position = {};
    XVector3f m_orientation = {};
    float m_minActiveTime = 0;
    float m_maxActiveTime = 0;
    float m_minInactiveTime = 0;
    float m_maxInactiveTime = 0;
    bool m_timerActivated = false;
    XString m_soundEffectName;
    float m_windFactor = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSceneryEffectData() = default;
    ~XSceneryEffectData() override = default;
};
