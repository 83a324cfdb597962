// XPrimitiveSystem: the immediate primitives of the HUD, UI, fonts, world areas and debug
// drawing. One instance lives in the render manager; each frame callers take fresh records in
// numbered layers and fill them, and the render manager flushes each layer when it draws the
// scene layer of that index. This base keeps the layers, hands out and fills records, builds
// polygon and model batches, runs the capture atlas, and leaves the drawing to the Metal class.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveBatch.h"
#include "XRender/primitives/XPrimitiveCapture.h"
#include "XRender/primitives/XPrimitiveGeometry.h"
#include "XRender/primitives/XPrimitiveLayer.h"

class HMetalRenderEncoder;

class XPrimitiveSystem
{
public:
    // What the render manager builds the system with unless its set-up record says otherwise.
    static constexpr uint32_t kDefaultLayerCount = 199;
    static constexpr uint32_t kDefaultCapacity = 19999;
    // "No layer" and "no capture open".
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // AllocateLayer's request for the default capacity.
    static constexpr uint32_t kDefaultCapacityRequest = 0xFFFFFFFFu;
    // The key of the quad that erases a freed atlas area before anything else is drawn there.
    static constexpr int32_t kCaptureClearKey = -10;
    // The scratch pass and its layers.
    static constexpr const char* kScratchPassName = "Pass_PrimScratch";
    static constexpr const char* kScratchLayer2DName = "Pass_PrimScratch:Layer_PrimScratch";
    static constexpr const char* kScratchLayer3DName = "Pass_PrimScratch:Layer_PrimScratch3D";

    XPrimitiveSystem(uint32_t requestedLayerCount = kDefaultLayerCount,
                     uint32_t requestedCapacity = kDefaultCapacity);
    XPrimitiveSystem(const XPrimitiveSystem&) = delete;
    XPrimitiveSystem& operator=(const XPrimitiveSystem&) = delete;

    // Frees every layer and resets the frame counters, the capture and the scratch layers.
    virtual void Shutdown();
    // Builds layerCount empty layers whose storage will hold capacity records; an initialised
    // system shuts down first. Answers 1.
    virtual uint32_t Initialise(uint32_t layerCount, uint32_t capacity, uint8_t flag);
    // Sets up the atlas on the scratch pass; 0 without layers, else the capture's answer.
    virtual uint32_t SetUpCapture();
    // When the render manager's script is no longer the one the atlas was set up on: the
    // capture is dropped (its areas, and content captured for it not yet drawn, with it) and
    // set up again on the script now installed. The render manager calls it as it swaps
    // scripts; each frame's start checks again.
    void FollowSceneScript();
    // Sorts, batches and draws the pending primitives of one layer, which is then empty.
    virtual uint32_t FlushLayer(uint32_t layer, const XMatrix4f& matrix, HMetalRenderEncoder* encoder) = 0;
    // Frame bookkeeping; nothing before Initialise. Answers 1.
    virtual uint32_t BeginFrame(uint32_t frameValue, float frameTime);
    // Discards the pending primitives of every layer.
    virtual void ClearLayers();
    virtual void OnShutdown() = 0;
    virtual void BuildQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                   uint64_t count) = 0;
    // The batch's quads from the vertex lists of its records.
    virtual void BuildPolygonVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                      uint64_t count);
    virtual void BuildLineVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                   uint64_t count) = 0;
    // A captured model's batch: the mesh instance, its atlas area and its camera position.
    virtual void PrepareModelBatch(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                   uint64_t count);
    virtual uint32_t DrawModelBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                    HMetalRenderEncoder* encoder) = 0;
    virtual uint32_t DrawQuadBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                   HMetalRenderEncoder* encoder) = 0;
    virtual uint32_t DrawLineBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                   HMetalRenderEncoder* encoder) = 0;
    virtual uint32_t DrawSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                         HMetalRenderEncoder* encoder) = 0;
    virtual uint32_t DrawWorldSilhouetteBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                              HMetalRenderEncoder* encoder) = 0;
    virtual uint32_t DrawGlyphBatch(XPrimitiveBatch& batch, const XMatrix4f& matrix,
                                    HMetalRenderEncoder* encoder) = 0;
    virtual void BindBatchTextures(XPrimitiveBatch& batch, HMetalRenderEncoder* encoder) = 0;

    // A cleared record of layer L (of a scratch layer while a capture is open), or null when
    // the layer is full, in which case every layer's pending primitives are discarded.
    XPrimitive* NewPrimitive(uint32_t layer, uint32_t toScratch3D);
    // Gives a layer storage for capacity records (kDefaultCapacityRequest: the default).
    void AllocateLayer(uint32_t layer, uint32_t capacity);
    // One colour on all corners, four with kPrimitiveFlag_CornerColours, magenta for null.
    static XPrimitive* SetColours(XPrimitive* primitive, uint32_t flags, const float* colours);
    // An untextured quad with key 0, rotated by degrees about its top-left corner; or null.
    XPrimitive* AddQuad(uint32_t layer, const float* colours, uint32_t flags, float x, float y, float depth,
                        float width, float height, float degrees);
    XPrimitive* AddTexturedQuad(uint32_t layer, HMetalTexture* texture, const float* colours, uint32_t flags,
                                float x, float y, float depth, float width, float height, float degrees);
    // Frees one layer's storage, records, batches and order array.
    void ResetLayer(uint32_t layer);

    // Frees the handle's atlas area and queues the quad that erases it. 1, or 0 for null.
    uint32_t FreeHandle(XPrimitiveAtlasNode* handle);
    // Opens a capture (freeing oldHandle): new primitives go to a scratch layer. Answers 1.
    uint32_t BeginCapture(XPrimitiveAtlasNode* oldHandle, uint32_t to3D);
    // Closes the capture: an atlas area holding everything captured since BeginCapture, or null.
    XPrimitiveAtlasNode* EndCapture();
    // A quad in layer that shows the handle's area centred on (x, y); or null.
    XPrimitive* DrawCaptured(uint32_t layer, int32_t key, XPrimitiveAtlasNode* handle, float x, float y);

    XPrimitiveLayer* GetLayer(uint32_t layer)
    {
        return m_layers && layer < m_layerCount ? &m_layers[layer] : nullptr;
    }
    uint32_t GetLayerCount() const { return m_layerCount; }
    uint32_t GetRequestedLayerCount() const { return m_requestedLayerCount; }
    uint32_t GetRequestedCapacity() const { return m_requestedCapacity; }
    uint32_t GetDefaultCapacity() const { return m_defaultCapacity; }
    uint8_t GetFlag() const { return m_flag; }
    float GetTotalTime() const { return m_totalTime; }
    float GetFrameTime() const { return m_frameTime; }
    uint32_t GetFrameValue() const { return m_frameValue; }
    uint32_t GetSequence() const { return m_sequence; }
    XPrimitiveCapture& GetCapture() { return m_capture; }
    const XPrimitiveCapture& GetCapture() const { return m_capture; }
    uint32_t GetFirstCaptured() const { return m_firstCaptured; }
    uint32_t GetScratchLayer2D() const { return m_scratchLayer2D; }
    uint32_t GetScratchLayer3D() const { return m_scratchLayer3D; }
    // The scene list a model drawn into the atlas is created with: its instance hangs in the
    // three-dimensional scratch layer, which the model batch culls and draws.
    static const char* GetModelSceneList() { return kScratchLayer3DName; }
    IXUnknown* GetCullSortAction() const { return m_pCullSort.Get(); }

protected:
    // The system is destroyed as its concrete class, which shuts it down first.
    virtual ~XPrimitiveSystem();

    // The batch's uniform block, 176 bytes of CPU-visible memory, made on first use.
    virtual uint8_t* GetUniformBlock(XPrimitiveBatch& batch) = 0;
    // Frees the batch's GPU buffers, for a layer that is being freed.
    virtual void ReleaseBatchBuffers(XPrimitiveBatch& batch) = 0;

    // The quad vertex builder's shared part: four vertices per record of the batch that the
    // capture rules keep (corners, pivot, capture move, snap), 6 indices each. lastQuad, when
    // given, receives the snapped corners of the last quad written; answers the quads written.
    uint32_t WriteQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first, uint64_t count,
                               XPrimitiveQuad* lastQuad);
    // Whether the capture rules of the layer draw the record, and the move into its atlas area.
    bool GetCaptureMove(const XPrimitiveLayer& layer, const XPrimitive& primitive, float* dx,
                        float* dy) const;

    void SetCullSortAction(IXUnknown* action) { m_pCullSort = action; }

private:
    friend class XPrimitiveCapture;

    // Closes the open capture with no handle.
    void CloseCapture();
    std::unique_ptr<XPrimitiveLayer[]> m_layers;
    uint32_t m_requestedLayerCount;
    uint32_t m_requestedCapacity;
    uint32_t m_layerCount = 0;
    uint32_t m_defaultCapacity = 0;
    uint8_t m_flag = 0;
    float m_totalTime = 0.0f;
    float m_frameTime = 0.0f;
    uint32_t m_frameValue = 0;
    uint32_t m_sequence = 0;
    XPrimitiveCapture m_capture;
    uint32_t m_firstCaptured = kNone;
    uint32_t m_scratchLayer2D = kNone;
    uint32_t m_scratchLayer3D = kNone;
    uint32_t m_captureTo3D = 0;
    // Culls and sorts model meshes for drawing into the atlas.
    HuxPtr<IXUnknown> m_pCullSort;
};
