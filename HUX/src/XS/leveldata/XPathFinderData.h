// XPathFinderData: a level's path-finding graph as parallel arrays: per node its position,
// direction, cost and the range of its edges; per edge its target and cost. Written by the
// level exporter, read by the game's path planning.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_XPathFinderData;

class XPathFinderData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_nodePosition;
    HuxArrayRef<HuxArray> m_nodeDirection;
    HuxArrayRef<HuxArray> m_nodeCost;
    HuxArrayRef<HuxArray> m_edgeIndexBase;
    HuxArrayRef<HuxArray> m_edgeCount;
    HuxArrayRef<HuxArray> m_edgeTargets;
    HuxArrayRef<HuxArray> m_edgeCost;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPathFinderData() = default;
    ~XPathFinderData() override = default;
};
