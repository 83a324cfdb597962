// XPsShape: a shape of the programmable pipeline: a geometry set drawn with a shader instance
// (or a programmable paged font), shape-level uniforms, the pass tag that picks the render
// passes it is drawn in, and the vertex-input and texture slots the renderer found for it.
// The draw record belongs to the cull-and-sort and draw actions.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/core/XSSlotLookup.h"
#include "XS/nodes/XShape.h"

extern const CLSID CLSID_XPsShape;

class XPsShaderInstance;
class XPsShape;
class XStencilTest;
class XTextureMap;
class XUniformInstance;

// Where a producer (the threaded cull-sort, a draw action's own walk) places a shape this
// frame: what it hands on with the shape, for the draw action to put in a draw record.
struct XDrawPlacement
{
    XMatrix4f transform = kXSIdentityMatrix4f; // world x view x projection
    XMatrix4f world = kXSIdentityMatrix4f;
    float depth = 0.0f;                          // view depth of the bounds' centre
    XPsShaderInstance* shaderInstance = nullptr; // the shader, when it is a programmable instance
};

// What the cull-and-sort and draw actions keep on a shape between its cull and its draw. The
// draw action writes a placement's transform, world, depth, shader instance and shape into it
// when it queues the shape; the rest is the threaded draw action's, which prepares the record
// once (its functions, state word, textures and buffers) and then only binds and draws it. A
// shape placed more than once in a frame (two passes drawing its layer, two transforms in one
// walk) has its first placement here and each further one in a record of the draw action's own
// storage that copies this one's prepared state. The Metal objects are the renderer's and typed
// there.
struct XDrawRecord
{
    static constexpr uint32_t kTextureSlots = 4;
    // The state word's bits 0-16 at construction.
    static constexpr uint32_t kInitialStateBits = 0x7320;

    XMatrix4f transform = kXSIdentityMatrix4f; // world x view x projection for this frame
    XMatrix4f world = kXSIdentityMatrix4f;
    XTextureMap* textures[kTextureSlots] = {}; // fragment textures by slot; not referenced
    void* vertexBuffer = nullptr;              // the geometry's interleaved vertex buffer
    void* indexBuffer = nullptr;               // the buffer of its index set
    void* vertexFunction = nullptr;
    void* fragmentFunction = nullptr;
    uint64_t keyA = 0xFFFFFFFFu;                 // 0 while being prepared, all ones once prepared
    uint64_t keyB = 0xFFFFFFFFu;                 // the texture key
    float depth = 0.0f;                          // view depth of the bounds' centre
    XPsShaderInstance* shaderInstance = nullptr; // the shader, when it is a programmable instance
    XPsShape* shape = nullptr;                   // null until the shape was first handed on
    XStencilTest* stencil = nullptr;             // met while preparing; not referenced
    uint32_t indexType = 0;                      // 0: 16-bit indices, 1: 32-bit
    uint8_t prepared = 0;
    uint8_t drawable = 1;  // cleared for good when preparation fails
    uint8_t notGeoSet = 0; // the geometry draws itself
    uint32_t stateBits = kInitialStateBits;
    // A further placement: the shape's own record, whose prepared state this one copies. Null
    // in the shape's own record.
    XDrawRecord* base = nullptr;
    // The frame in which the shape's own record was last placed; taken atomically by whichever
    // producer places the shape first in a frame (producers of several layers run at once).
    alignas(4) uint32_t placedFrame = 0;
};

class XPsShape : public XShape
{
public:
    static constexpr uint8_t kFieldCount = XShape::kFieldCount + 6;
    // A cached slot for a name the compiled library lacks.
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

    static XContainerClass* GetStaticClass();

    // Whether the shape is drawn in a pass with this tag: a shape or pass tag of 0 matches
    // every tag, any other only its equal.
    bool IsDrawnInPass(uint32_t passTag) const;

    // Forgets every cached slot: both Valid flags, the uniform handles (and light-data slots)
    // of the shader instance (of every page for a programmable paged font) and of the shape's
    // own uniforms, so the next draw looks them up again.
    void ResetParameterHandles();
    // ResetParameterHandles on every live object of the class of record (the class's own
    // live list, not its subclasses'). Answers how many shapes were reset.
    static uint32_t ResetLiveParameterHandles(HuxClass* record);

    // Unless already valid: the vertex-input slot of each stream of the geometry by its
    // parameter name (kNoSlot for none), one per stream in order, and the flag set.
    HRESULT ResolveGeometrySlots(XSSlotLookup lookup, void* context);
    // Unless already valid: the texture slot of each texture reference of the shader instance
    // by its parameter name (kNoSlot for none), one per texture in order, and the flag set.
    HRESULT ResolveTextureSlots(XSSlotLookup lookup, void* context);

    // The shader as a programmable instance, or null.
    XPsShaderInstance* GetShaderInstance() const;
    uint32_t GetUniformCount() const { return m_uniforms.GetCount(); }
    XUniformInstance* GetUniform(uint32_t index) const;

    uint32_t m_passTag = 0;                           // four-character code
    HuxArrayRef<HuxArray> m_geometryParameterHandles; // Uint32; runtime
    HuxArrayRef<HuxArray> m_textureParameterHandles;  // Uint32; runtime
    bool m_geometryParameterHandlesValid = false;     // runtime
    bool m_textureParameterHandlesValid = false;      // runtime
    HuxArrayRef<HuxContainerArray> m_uniforms;

    XDrawRecord m_drawRecord;
    // Runtime: the renderer's uniform buffer of this shape; the renderer frees it.
    void* m_uniformBuffer = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsShape() = default;
    ~XPsShape() override = default;
};
