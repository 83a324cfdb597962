// XCoord4fSet: vertex coordinates as four 32-bit floats each (XCoord4f), one element per vertex
// in the bulk array "Coord"; the bound computation uses x, y and z. "Skinned" is a runtime
// array for skinned positions that is never archived. Geometry sets share it by reference.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XCoordSet.h"

extern const CLSID CLSID_XCoord4fSet;

class XCoord4fSet : public XCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 4;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_coord;   // XCoord4f, bulk
    HuxArrayRef<HuxArray> m_skinned; // XCoord4f, ordinary set, runtime only

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord4fSet();
    // Skinned goes before Coord.
    ~XCoord4fSet() override = default;
};
