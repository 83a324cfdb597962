// XMetalDrawAction: the draw action that walks a scene graph or a display list node by node for
// the Metal back end. Its handlers turn render-state attributes into the encoder's state, give
// index sets, geometry sets and images their Metal buffers and textures, bind a shader
// instance's textures and write its uniforms into the shape's uniform buffer, and draw every
// programmable shape on the render encoder the pass hands over (without one a walk only prepares
// the Metal objects). The threaded Metal draw action keeps one as its companion and the render
// manager gives it its render context. Made by class id; one thread at a time.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "XCtr/XActionClass.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/draw/IXDrawActionImpl.h"
#include "XRender/draw/IXMetalDrawAction.h"
#include "XS/uniforms/XUniformValues.h"

extern const CLSID CLSID_XMetalDrawAction;

class HMetalBuffer;
class XPsShaderInstance;
class XPsShape;

class XMetalDrawAction final
    : public IXDrawActionImpl<IXMetalDrawAction, IXMetalRenderContext, &IID_IXMetalRenderContext>
{
public:
    // Texture stages the state manager keeps for a Metal draw.
    static constexpr uint32_t kTextureStages = 8;
    static constexpr uint32_t kDefaultScratchSize = 131072;

    HUX_BEGIN_INTERFACE_TABLE(XMetalDrawAction)
    HUX_INTERFACE_ENTRY(IXMetalDrawAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXDrawAction, IXMetalDrawAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXMetalDrawAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXMetalDrawAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    // The action behind the base part its handlers receive.
    static XMetalDrawAction* Of(XActionBase* action) { return static_cast<XMetalDrawAction*>(action); }

    // Eight texture stages requesting the default stage, the scratch block on first use, and the
    // cull attribute sent again by the next shape.
    HRESULT PreApply(XContainer* node) override;
    HRESULT SetScratchSize(uint32_t size) override;
    // The Metal action never swaps culling.
    HRESULT SetAuxValue(uint8_t) override { return S_OK; }

    uint8_t GetWireframe() override { return m_wireframe; }
    HRESULT SetWireframe(uint8_t on) override;
    uint8_t GetCullDisabled() override { return m_cullDisabled; }
    HRESULT SetCullDisabled(uint8_t on) override;
    HRESULT SetRenderEncoder(HMetalRenderEncoder* encoder) override;
    HMetalRenderEncoder* GetRenderEncoder() override { return m_pEncoder; }
    HRESULT SetProjectionMatrix(const XMatrix4f& matrix) override;
    const XMatrix4f* GetProjectionMatrix() override { return &m_projection; }

    // ---- for the handlers ----
    XPsShape* GetCurrentShape() const { return m_pShape; }
    void SetCurrentShape(XPsShape* shape);
    XPsShaderInstance* GetCurrentShaderInstance() const { return m_pShaderInstance; }
    void SetCurrentShaderInstance(XPsShaderInstance* instance) { m_pShaderInstance = instance; }
    // The library whose layouts name the current shader's uniforms and textures ("" without one).
    const char* GetCurrentLibrary() const;
    // Where the uniform being visited goes: the slot its uniform instance resolved (a proxy
    // writes the uniform it stands for there); none (-1) outside a uniform instance.
    void SetUniformSlot(int32_t bufferIndex, int32_t offset);
    int32_t GetUniformSlotBuffer() const { return m_slotBuffer; }
    int32_t GetUniformSlotOffset() const { return m_slotOffset; }
    // What the draw-time uniforms of the current shape take, worked out once per shape.
    const XUniformDrawValues& GetDrawValues();
    // The current shape's uniform buffer, made on first use.
    HMetalBuffer* GetShapeUniformBuffer();
    // Whether the shape was drawn on the current encoder, and marking it so.
    bool WasDrawnOnEncoder(const XPsShape* shape) const { return m_drawnShapes.count(shape) != 0; }
    void NoteDrawnOnEncoder(const XPsShape* shape) { m_drawnShapes.insert(shape); }
    // Forgets the applied attribute of the class's slot, so the next one is sent again.
    void ForgetAppliedState(HuxClass* attributeClass);
    // Whether the current encoder draws with a depth bias.
    bool* GetDepthBiasedFlag() { return &m_depthBiased; }
    uint8_t* GetScratch() const { return m_pScratch; }
    uint32_t GetScratchSize() const { return m_scratchSize; }

private:
    XMetalDrawAction();
    ~XMetalDrawAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    bool m_scratchWanted = true;
    bool m_scratchMade = false;
    uint8_t* m_pScratch = nullptr;
    uint32_t m_scratchSize = kDefaultScratchSize;
    HMetalRenderEncoder* m_pEncoder = nullptr; // not referenced: the pass owns it
    XPsShape* m_pShape = nullptr;              // not referenced: the walk holds the graph
    XPsShaderInstance* m_pShaderInstance = nullptr;
    uint8_t m_wireframe = 0;
    uint8_t m_cullDisabled = 0;
    bool m_depthBiased = false;
    XMatrix4f m_projection;
    int32_t m_slotBuffer = -1;
    int32_t m_slotOffset = -1;
    XUniformDrawValues m_drawValues;
    bool m_drawValuesValid = false;
    // Shapes drawn on the current encoder (not referenced; only compared).
    std::unordered_set<const XPsShape*> m_drawnShapes;
};
