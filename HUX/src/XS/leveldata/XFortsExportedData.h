// XFortsExportedData: the settings record of a "Forts" level: epoch, fog, sky box and water,
// reference points, building plots (the "BP" arrays, entry i of each describing plot i),
// phantom spheres and boxes, and the level's scenery effects, which it holds by reference.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XFortsExportedData;

class XFortsExportedData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    uint8_t m_epoch = 0;
    float m_fogNear = 0;
    float m_fogFar = 0;
    uint8_t m_fogType = 0;
    uint8_t m_skyBoxType = 0;
    XCoord3f m_skyBoxPosition = {};
    uint8_t m_waterType = 0;
    float m_waterHeight = 0;
    HuxArrayRef<HuxStringArray> m_refPointName;
    HuxArrayRef<HuxArray> m_refPointPosition;
    HuxArrayRef<HuxArray> m_refPointOrientation;
    HuxArrayRef<HuxStringArray> m_bpName;
    HuxArrayRef<HuxArray> m_bpPosition;
    HuxArrayRef<HuxArray> m_bpVictoryLocation;
    HuxArrayRef<HuxArray> m_bpBuildingType;
    HuxArrayRef<HuxArray> m_bpBonusType;
    HuxArrayRef<HuxStringArray> m_bpBuildingName;
    HuxArrayRef<HuxArray> m_bpBuildingPlayerId;
    HuxArrayRef<HuxArray> m_bpBuildingOrientation;
    HuxArrayRef<HuxArray> m_bpBuildingConnections;
    HuxArrayRef<HuxStringArray> m_phantomSphereName;
    HuxArrayRef<HuxStringArray> m_phantomBoxName;
    HuxArrayRef<HuxArray> m_phantomSpherePosition;
    HuxArrayRef<HuxArray> m_phantomBoxPosition;
    HuxArrayRef<HuxArray> m_phantomSphereRadius;
    HuxArrayRef<HuxArray> m_phantomBoxExtents;
    HuxArrayRef<HuxContainerArray> m_sceneryEffects;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XFortsExportedData() = default;
    ~XFortsExportedData() override = default;
};
