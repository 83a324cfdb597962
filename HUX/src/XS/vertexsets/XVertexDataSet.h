// XVertexDataSet: the base of the containers that hold one component of a geometry set's
// vertices (coordinates, normals, colours...), entry i of each belonging to vertex i. Its two
// handles are the renderer's and never archived: a set read from an archive has SlHandle -1
// and VbHandle 0. Geometry sets share vertex-data sets through counted references.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XVertexDataSet;

class XVertexDataSet : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 2;

    static XContainerClass* GetStaticClass();

    int32_t m_slHandle = -1;
    int32_t m_vbHandle = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XVertexDataSet() = default;
    ~XVertexDataSet() override = default;
};
