// XGeometry: the base of everything a shape can draw. It carries a bounding box with the
// bound action's update mode, the render-bin query, and the renderer's render cache (device
// vertex buffer and vertex layout), which is no field and never travels in an archive. Owned
// by the shapes that reference it; the renderer owns what the cache points at.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"
#include "XMath/XBounds.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XGeometry;

// One vertex attribute the renderer binds; an attribute index of -1 marks a record not in use.
struct XGeometryVertexAttribute
{
    int32_t attributeIndex = -1;
    uint32_t offset = 0;
    uint32_t bufferIndex = 0;
    uint32_t format = 0;
};

// One vertex-buffer layout; a state of -1 marks a layout the renderer has not filled yet (it
// then stores the vertex stride).
struct XGeometryBufferLayout
{
    uint32_t bufferIndex = 0;
    int32_t state = -1;
    uint32_t stride = 0;
    uint32_t stepRate = 1;
};

// What the renderer keeps on a geometry between frames: made empty by every factory, read and
// written by the renderer alone, rebuilt while the changed flag is set.
struct XGeometryRenderCache
{
    static constexpr uint32_t kMaxAttributes = 6;
    static constexpr uint32_t kLayouts = 2;

    void* vertexBuffer = nullptr; // the renderer's; never released here
    uint32_t attributeCount = 0;
    XGeometryVertexAttribute attributes[kMaxAttributes] = {};
    XGeometryBufferLayout layouts[kLayouts] = {{0, -1, 0, 1}, {1, -1, 0, 1}};
    // Their meaning is the renderer's.
    uint32_t rendererWord = 1;
    uint8_t rendererByte = 1;
};

class XGeometry : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 2;

    static XContainerClass* GetStaticClass();

    // The bin the draw sorting puts the geometry in; plain geometry is always in bin 0.
    virtual uint32_t GetRenderBin();

    XBoundBox m_boundBox = XNode::kEmptyBox;
    uint32_t m_boundMode = kUpdateModeDynamic;
    XGeometryRenderCache m_renderCache;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGeometry() = default;
    ~XGeometry() override = default;
};
