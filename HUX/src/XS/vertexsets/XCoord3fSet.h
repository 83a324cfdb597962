// XCoord3fSet: the coordinates of a geometry set's vertices, each as three 32-bit floats
// (XCoord3f), one element per vertex in the bulk array "Coord". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XCoordSet.h"

extern const CLSID CLSID_XCoord3fSet;

class XCoord3fSet : public XCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_coord; // XCoord3f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord3fSet();
    ~XCoord3fSet() override = default;
};
