// ScenePass: one pass of a scene script: the layers it draws (indices into the script's
// layers, in drawing order) into one canvas or the display, with its clear values, viewport,
// transparency mode, display binding and optional shadow source. The script owns it; the
// parser fills it and the render manager reads it every frame and keeps its render target and
// the frame's Metal objects in it (pointers only: the pass never uses them).
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XRender/scenescript/IXRenderTarget.h"
#include "XRender/scenescript/RenderTargetDesc.h"

class XCamera;
class HMetalRenderEncoder;
class HMetalCommandBuffer;
class HMetalRenderPass;

struct SceneColour
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

struct SceneViewport
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// A rectangle of the pass's target in pixels, rows from the first row in memory.
struct SceneScissor
{
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

class ScenePass
{
public:
    static constexpr uint32_t kTransparencyNone = 0;
    static constexpr uint32_t kTransparencyTransparent = 1;
    static constexpr uint32_t kTransparencyOpaque = 2;
    static constexpr int32_t kAnyDisplay = -1;
    static constexpr int32_t kNoDisplay = -2;

    ScenePass();
    // Releases the render target and the camera.
    virtual ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Writable: the parser reads the quoted pass name into it.
    virtual XString& GetName() { return m_name; }
    virtual const XString& GetName() const { return m_name; }

    virtual void AddLayer(uint32_t index);
    // Removes the first entry when it equals index; any other case leaves the list alone.
    virtual void RemoveLayer(uint32_t index);
    virtual void Configure(int32_t canvas, uint8_t clearColour, uint8_t clearDepth, const SceneColour& colour,
                           const SceneViewport& viewport);
    virtual void SetCode(uint32_t code) { m_code = code; }
    // Takes a reference on the new target and releases the old one.
    virtual void SetRenderTarget(IXRenderTarget* target);
    virtual void SetEnabled(uint8_t enabled) { m_enabled = enabled; }
    virtual void SetCamera(XCamera* camera);
    // Also drops the render target, so the render manager makes one for the canvas anew.
    virtual void SetCanvas(int32_t index);
    // Copies the colour and sets the clear-colour flag; null clears the flag and keeps the colour.
    virtual void SetClearColour(const SceneColour* colour);
    virtual void SetViewport(const SceneViewport& viewport) { m_viewport = viewport; }
    // Also forgets the shadow pass found for the old name.
    virtual void SetShadowFrom(const char* name);
    virtual void SetShadowPass(ScenePass* pass) { m_pShadowPass = pass; }
    virtual void SetShadowSource(uint8_t flag) { m_shadowSource = flag; }
    virtual void SetUserFlag(uint8_t value) { m_userFlag = value; }
    virtual void SetUserValue(int32_t value) { m_userValue = value; }

    virtual uint32_t GetLayerCount() const { return static_cast<uint32_t>(m_layers.size()); }
    // k below GetLayerCount.
    virtual uint32_t GetLayerIndex(uint32_t k) const { return m_layers[k]; }
    virtual IXRenderTarget* GetRenderTarget() const { return m_pRenderTarget.Get(); }
    virtual int32_t GetCanvasIndex() const { return m_canvas; }
    virtual uint8_t GetClearColourFlag() const { return m_clearColourFlag; }
    virtual uint8_t GetClearDepthFlag() const { return m_clearDepthFlag; }
    virtual void SetClearColourFlag(uint8_t flag) { m_clearColourFlag = flag; }
    virtual void SetClearDepthFlag(uint8_t flag) { m_clearDepthFlag = flag; }
    virtual bool IsEnabled() const { return m_enabled != 0; }
    virtual XCamera* GetCamera() const { return m_pCamera.Get(); }
    virtual const SceneColour* GetClearColour() const { return &m_clearColour; }
    virtual SceneViewport GetViewport() const { return m_viewport; }
    virtual const uint32_t* GetCode() const { return &m_code; }
    virtual const XString& GetShadowFrom() const { return m_shadowFrom; }
    virtual ScenePass* GetShadowPass() const { return m_pShadowPass; }
    virtual bool IsShadowSource() const { return m_shadowSource != 0; }
    // "r,g,b,a", each component × 255 truncated toward zero.
    virtual XString FormatClearColour() const;
    // "r,g,b,a" with two decimals each.
    virtual XString FormatClearColourFloat() const;
    // The code's bytes, low byte first, up to the first zero; empty when the low byte is zero.
    virtual XString GetCodeText() const;
    virtual uint8_t GetUserFlag() const { return m_userFlag; }
    virtual int32_t GetUserValue() const { return m_userValue; }
    virtual void SetTransparencyMode(uint32_t mode) { m_transparencyMode = mode; }
    virtual uint32_t GetTransparencyMode() const { return m_transparencyMode; }
    virtual int32_t GetDisplayId() const { return m_displayId; }
    virtual void SetDisplayId(int32_t id) { m_displayId = id; }
    virtual const XString& GetDisplayName() const { return m_displayName; }
    virtual void SetDisplayName(const char* name) { m_displayName = name; }
    virtual bool IsCompositable() const { return m_compositable != 0; }
    virtual void SetCompositable(uint8_t flag) { m_compositable = flag; }
    virtual RenderTargetDesc* GetRenderTargetDesc() { return &m_renderTargetDesc; }
    virtual void SetRenderTargetDesc(const RenderTargetDesc& desc) { m_renderTargetDesc = desc; }
    virtual HMetalRenderEncoder* GetRenderEncoder() const { return m_pRenderEncoder; }
    virtual void SetRenderEncoder(HMetalRenderEncoder* encoder) { m_pRenderEncoder = encoder; }
    virtual HMetalCommandBuffer* GetCommandBuffer() const { return m_pCommandBuffer; }
    virtual void SetCommandBuffer(HMetalCommandBuffer* buffer) { m_pCommandBuffer = buffer; }
    virtual HMetalRenderPass* GetMetalRenderPass() const { return m_pMetalRenderPass; }
    virtual void SetMetalRenderPass(HMetalRenderPass* pass) { m_pMetalRenderPass = pass; }
    virtual uint8_t GetCommandBufferFlag() const { return m_commandBufferFlag; }
    virtual void SetCommandBufferFlag(uint8_t value) { m_commandBufferFlag = value; }
    // Draws of the pass kept to a rectangle within its viewport (a clear still clears all of
    // the target); none until set.
    virtual void SetScissor(const SceneScissor& scissor)
    {
        m_scissor = scissor;
        m_hasScissor = 1;
    }
    virtual void ClearScissor() { m_hasScissor = 0; }
    virtual bool HasScissor() const { return m_hasScissor != 0; }
    virtual SceneScissor GetScissor() const { return m_scissor; }

private:
    XString m_name = "UNDEFINED";
    HuxPtr<IXRenderTarget> m_pRenderTarget;
    int32_t m_canvas = -1;
    std::vector<uint32_t> m_layers;
    SceneColour m_clearColour;
    uint8_t m_clearColourFlag = 1;
    uint8_t m_clearDepthFlag = 1;
    uint8_t m_enabled = 1;
    uint8_t m_shadowSource = 0;
    uint8_t m_userFlag = 0;
    uint8_t m_compositable = 0;
    SceneViewport m_viewport;
    uint32_t m_code = 0;
    HuxPtr<XCamera> m_pCamera;
    XString m_shadowFrom;
    ScenePass* m_pShadowPass = nullptr;
    int32_t m_userValue = -1;
    uint32_t m_transparencyMode = kTransparencyNone;
    int32_t m_displayId = kAnyDisplay;
    XString m_displayName;
    RenderTargetDesc m_renderTargetDesc;
    HMetalRenderEncoder* m_pRenderEncoder = nullptr;
    HMetalCommandBuffer* m_pCommandBuffer = nullptr;
    HMetalRenderPass* m_pMetalRenderPass = nullptr;
    uint8_t m_commandBufferFlag = 0;
    uint8_t m_hasScissor = 0;
    SceneScissor m_scissor;
};

// The four-character code of a text: its first four bytes, the first in the low byte; bytes
// past the end of a shorter text count as 0.
uint32_t MakeSceneCode(const char* text);
// The text of a code: its bytes low first up to the first zero; empty when the low byte is 0.
XString SceneCodeText(uint32_t code);
