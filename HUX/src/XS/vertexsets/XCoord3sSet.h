// XCoord3sSet: the coordinates of a geometry set's vertices, each as three 16-bit integers
// (XCoord3s), one element per vertex in the bulk array "Coord". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XCoordSet.h"

extern const CLSID CLSID_XCoord3sSet;

class XCoord3sSet : public XCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_coord; // XCoord3s

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord3sSet();
    ~XCoord3sSet() override = default;
};
