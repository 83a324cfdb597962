// XTexCoord4sSet: the texture coordinates of a geometry set's vertices, each as four 16-bit integers
// (XCoord4s), one element per vertex in the bulk array "TexCoord". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XTexCoordSet.h"

extern const CLSID CLSID_XTexCoord4sSet;

class XTexCoord4sSet : public XTexCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_texCoord; // XCoord4s

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexCoord4sSet();
    ~XTexCoord4sSet() override = default;
};
