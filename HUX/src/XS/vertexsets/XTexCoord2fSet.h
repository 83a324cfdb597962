// XTexCoord2fSet: the texture coordinates of a geometry set's vertices, each as two 32-bit floats
// (XCoord2f), one element per vertex in the bulk array "TexCoord". Geometry sets share it through
// counted references; the renderer and the scene actions are to read the elements.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XTexCoordSet.h"

extern const CLSID CLSID_XTexCoord2fSet;

class XTexCoord2fSet : public XTexCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_texCoord; // XCoord2f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexCoord2fSet();
    ~XTexCoord2fSet() override = default;
};
