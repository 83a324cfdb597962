// XTexCoord2sSet: the texture coordinates of a geometry set's vertices, each as two 16-bit integers
// (XCoord2s), one element per vertex in the bulk array "TexCoord". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XTexCoordSet.h"

extern const CLSID CLSID_XTexCoord2sSet;

class XTexCoord2sSet : public XTexCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_texCoord; // XCoord2s

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexCoord2sSet();
    ~XTexCoord2sSet() override = default;
};
