// XRenderCanvas: a render target description. Archives keep only its name and three flags;
// the renderer attaches the colour, depth, normal and emissive buffers and the frame-buffer
// handle at run time. Its container name is empty even though it has a "Name" field.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XRenderCanvas;

class XRenderCanvas : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    HuxPtr<IXSerializable> m_colorBuffer;
    HuxPtr<IXSerializable> m_depthBuffer;
    bool m_resolveColour = true;
    bool m_resolveDepth = true;
    HuxPtr<IXSerializable> m_normalBuffer;
    HuxPtr<IXSerializable> m_emissiveBuffer;
    bool m_isDefferedCanvas = false;
    uint32_t m_frameBuffer = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XRenderCanvas() = default;
    // Colour, depth, normal, then emissive buffer.
    ~XRenderCanvas() override;
};
