// XUniform: one named shader constant, the base of every uniform kind. Its value is either
// stored (the value kinds) or supplied by the renderer at draw time (matrices, time, bone
// transforms). Shader instances, shapes, batches and constant buffers hold uniforms; the
// renderer keeps the buffer position it gave the uniform in the runtime members.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XUniform;

class XUniform : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;
    // A binding index or byte offset the renderer has not assigned.
    static constexpr int32_t kUnbound = -1;

    static XContainerClass* GetStaticClass();

    XString m_name;
    bool m_dataModified = false;
    uint32_t m_tag = 0; // four-character code

    // The renderer's: the uniform buffer the value goes to, where in it and the room it has
    // there; and two flag bytes, of which the deferred-rendering marker sets the second.
    int32_t m_bufferIndex = kUnbound;
    int32_t m_byteOffset = kUnbound;
    // The bytes the layout gives the uniform at that place (kUnbound: not known).
    int32_t m_byteSize = kUnbound;
    uint8_t m_rendererFlags[2] = {0, 0};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniform() = default;
    ~XUniform() override = default;
};
