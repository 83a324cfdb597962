// XDataMatrixHandles: the renderer's handles of the world, world-view and world-view-projection
// matrices, carried as one named data value. A named attribute holds a reference to it in
// "Data"; the renderer fills the handles.
#pragma once

#include "XS/nodes/XData.h"

extern const CLSID CLSID_XDataMatrixHandles;

class XDataMatrixHandles : public XData
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_world = 0;
    uint32_t m_worldView = 0;
    uint32_t m_worldViewProj = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDataMatrixHandles() = default;
    ~XDataMatrixHandles() override = default;
};
