// What the draw handlers of the game's own geometry (landscape, water, girders, damage and
// particle sets) are given by the draw action that runs them: the draw record being drawn, the
// pass's render encoder, the render context, the pass code, and whether the record is only
// being prepared. The threaded Metal draw action fills one for each record whose geometry draws
// itself; tests fill one for a pass of their own. Nothing here is owned.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XMath/XMatrixTypes.h"

class HMetalFunction;
class HMetalRenderEncoder;
class IXMetalRenderContext;
class XContainer;
class XPsShaderInstance;
class XPsShape;
class XTextureMap;
class TransPfxBatch;

// The parts of the action's current draw record a set's handler reads and writes.
struct XWorldDrawRecord
{
    XPsShape* shape = nullptr;
    XPsShaderInstance* shaderInstance = nullptr;
    HMetalFunction* vertexFunction = nullptr;
    HMetalFunction* fragmentFunction = nullptr;
    // Where the record keeps its vertex buffer: the handler stores the buffer it draws from, and
    // a record without one is not drawable.
    void** vertexBuffer = nullptr;
    // World x view x projection of the shape this frame (particle sets).
    const XMatrix4f* transform = nullptr;
    // The texture map of the record's first texture slot (particle sets); may be null.
    XTextureMap* firstTexture = nullptr;
};

struct XWorldDrawContext
{
    // Null: the action has no current record.
    XWorldDrawRecord* record = nullptr;
    // The encoder of the open pass; null binds and draws nothing.
    HMetalRenderEncoder* encoder = nullptr;
    IXMetalRenderContext* renderContext = nullptr;
    // The code of the scene pass being drawn (the action's pass index).
    int32_t passCode = 0;
    // Set while the action prepares a record it sees for the first time: the handler then gives
    // the record its vertex buffer (so it stays drawable) and draws nothing, since the same
    // record is drawn once more when the bins are drawn.
    bool preparing = false;
    // The transparent-effects batch particle sets are added to; null: the process's.
    TransPfxBatch* effectsBatch = nullptr;
};

// Whether the geometry is one whose handler below draws it (rather than an indexed draw of the
// record).
bool XWorldIsSelfDrawnGeometry(const XContainer* geometry);
// Runs the handler of the geometry's class: 0x80004005 without a record (or, for the sets that
// need one, without a shape), E_NOTIMPL for a class without a handler here.
HRESULT XWorldDrawGeometry(const XWorldDrawContext& context, XContainer* geometry);
