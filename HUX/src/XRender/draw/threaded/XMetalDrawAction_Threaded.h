// XMetalDrawAction_Threaded: the draw action the render manager keeps for every (pass, layer)
// task. While the layer is culled on a pool worker, the cull-sort job queues each programmable
// shape's draw record into the action's two bins; on the render thread, with the layer's pass
// open, DrawBins prepares the records seen for the first time (functions, state word, textures,
// uniform slots and buffers, once for the shape's life), sorts each bin and draws it on the
// pass's encoder, sending only the states that change. It keeps a Metal draw action as its
// companion, sharing its render context. Made by class id; one thread at a time.
#pragma once

#include <cstdint>

#include "XCtr/XActionClass.h"
#include "XMath/XMatrixTypes.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/draw/IXDrawActionImpl.h"
#include "XRender/draw/IXMetalDrawAction.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/threaded/IXMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XS/uniforms/XUniformValues.h"

extern const CLSID CLSID_XMetalDrawAction_Threaded;

class HMetalBuffer;
class HMetalTexture;
class XPsGeoSet;
class XPsShape;
class XTextureMap;
struct DepthStencilKey;

class XMetalDrawAction_Threaded final
    : public IXDrawActionImpl<IXMetalDrawAction_Threaded, IXMetalRenderContext, &IID_IXMetalRenderContext>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XMetalDrawAction_Threaded)
    HUX_INTERFACE_ENTRY(IXMetalDrawAction_Threaded)
    HUX_INTERFACE_ENTRY_AS(IID_IXDrawAction, IXMetalDrawAction_Threaded)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXMetalDrawAction_Threaded)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXMetalDrawAction_Threaded)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    // The action behind the base part its handlers receive.
    static XMetalDrawAction_Threaded* Of(XActionBase* action)
    {
        return static_cast<XMetalDrawAction_Threaded*>(action);
    }

    // The first call records the action and its context in the bins and sets sort modes 0
    // and 1.
    HRESULT PreApply(XContainer* node) override;
    // The companion takes the same context.
    HRESULT SetRenderContext(IXUnknown* context) override;
    HRESULT SetScratchSize(uint32_t) override { return S_OK; }
    // The threaded action never swaps culling.
    HRESULT SetAuxValue(uint8_t) override { return S_OK; }
    // Prepares the queued records, sorts both bins and draws them on the current encoder, bin 0
    // first; then resets the bins. Prepares without drawing when there is no encoder.
    HRESULT DrawBins() override;
    HRESULT ResetBins() override;
    XDrawBinSet* GetBins() override { return &m_bins; }
    IXDrawAction* GetCompanionAction() override { return m_companion.Get(); }

    HRESULT SetRenderEncoder(HMetalRenderEncoder* encoder) override;
    HMetalRenderEncoder* GetRenderEncoder() override { return m_pEncoder; }
    HRESULT SetBinCamera(const XMatrix4f& view, const XMatrix4f& projection) override;

    // ---- for the handlers ----
    XDrawRecord* GetCurrentRecord() const { return m_pRecord; }
    void SetCurrentRecord(XDrawRecord* record) { m_pRecord = record; }
    XPsShape* GetCurrentShape() const { return m_pShape; }
    // Where the uniforms of the record being drawn go: its shape's buffer, or the range of a
    // further placement; no buffer outside a record's draw.
    const XMetalUniformRange& GetUniformRange() const { return m_uniforms; }
    const XMatrix4f& GetProjection() const { return m_projection; }
    void SetProjection(const XMatrix4f& matrix) { m_projection = matrix; }
    // What the draw-time uniforms of the record being drawn take; null outside a record's draw.
    const XUniformDrawValues* GetDrawValues();

private:
    XMetalDrawAction_Threaded();
    ~XMetalDrawAction_Threaded() override;
    template <class T> friend IXUnknown* XActionFactory();

    // What was last sent to the encoder in a bin (and whether it was sent at all).
    struct SentStates;

    // ---- preparation (XThreadedRecordPrepare.cpp) ----
    void CollectBin(uint32_t bin);
    // The shape's own record ready to draw: prepared when new, its geometry refreshed when
    // changed; false when it is not drawable.
    bool Collect(XDrawRecord* record);
    // A further placement takes the own record's prepared state, keeping its matrices.
    static void TakePrepared(XDrawRecord* placed, const XDrawRecord& own);
    // Once per record: false makes the record not drawable for good.
    bool PrepareRecord(XDrawRecord* record);
    bool PrepareFunctions(XDrawRecord* record);
    bool PrepareTextures(XDrawRecord* record);
    void PrepareUniformSlots(XDrawRecord* record);

    // ---- drawing (XThreadedRecordDraw.cpp) ----
    void DrawBin(uint32_t bin);
    // The record's uniform range; false when a further placement finds none free.
    bool TakeUniforms(const XDrawRecord& record);
    void DrawRecord(XDrawRecord* record, SentStates* sent);
    void WriteUniforms(XDrawRecord* record);
    void BindTextures(XDrawRecord* record, SentStates* sent);
    void SendRenderStates(XDrawRecord* record, SentStates* sent, bool cachedPipeline);
    void DrawGeometry(XDrawRecord* record, const XPsGeoSet& geometry);

    XDrawBinSet m_bins;
    HMetalRenderEncoder* m_pEncoder = nullptr; // not referenced: the pass owns it
    XPsShape* m_pShape = nullptr;
    XDrawRecord* m_pRecord = nullptr;
    XMatrix4f m_projection;
    HuxPtr<IXMetalDrawAction> m_companion;
    XUniformDrawValues m_drawValues;
    bool m_drawValuesValid = false;
    XMetalUniformRange m_uniforms;
};

// On the producer's thread once its walk is done (the render thread waiting for it): the queued
// records that need nothing of the render thread join the draw lists as the flush would put
// them there, each bin up to its first record that does need it (one not yet prepared, a
// further placement, a changed geometry set); a bin so collected whole is sorted too. The flush
// takes the rest.
void XThreadedCollectAhead(XDrawBinSet* bins);
// The Metal texture of a texture map's image, or null.
HMetalTexture* XThreadedTextureOf(const XTextureMap* map);
// The sort key of a record's textures: the low 14 bits of the id of each slot's texture, slot 0
// at bit 50, then 36, 22 and 8. Records that share their four textures have equal keys; records
// of different textures may too, so the key orders records but never decides a bind.
uint64_t XThreadedTextureKey(const XDrawRecord& record);
