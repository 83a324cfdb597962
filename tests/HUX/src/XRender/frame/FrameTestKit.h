// Test helpers for the render manager's frames: the render manager made by its class record and
// initialised on the test's Metal device (a 64 x 64 view), a parsed scene script handed to it,
// a screen camera (identity view, depth = z in [0, 1]) on named layers, quads of one colour in
// a layer (one shape may be placed under several translations), a particle, and the pixels of
// a render texture the frame drew into.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XRender/XMetalRenderManager.h"
#include "Xrm/images/IXResourceManager.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"

class XTransform;

namespace FrameTest
{
// A quad from (x0, y0) to (x1, y1) at depth z in clip space, of one colour.
struct QuadSpec
{
    float x0, y0, x1, y1, z;
    uint8_t rgba[4];
    // Alpha-blended without depth writes: filed in the layer's second bin.
    bool blended = false;
};

// The part of the image resource manager the render manager uses, recorded: the lock's calls in
// order ("released?", "lock", "unlock"), and images by name, each answered with the debug font.
// Lives on the test's stack; the render manager holds it without a reference.
class RecordingImageResources final : public IXResourceManager
{
public:
    HRESULT QueryInterface(const IID*, void** out) override
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT SetRequestHandler(IXResourceRequestHandler*) override { return S_OK; }
    HRESULT AddResource(const char*, XImage*) override { return S_OK; }
    HRESULT AddGraphResource(const char*, IXGraphSet*) override { return S_OK; }
    HRESULT GetResource(const char* name, XImage** out) override;
    HRESULT GetGraphResource(const char*, IXGraphSet**) override { return E_FAIL; }
    HRESULT Resolve(const char*, IXUnknown**) override { return E_FAIL; }
    XAttribute* Share(XAttribute* attribute) override { return attribute; }
    HRESULT ReleaseUnused(uint32_t) override { return S_OK; }
    void Unlock() override;
    void Lock() override;
    bool IsReleased() override;
    XResourceManager* GetSelf() override { return nullptr; }
    HuxClass* GetClass() override { return nullptr; }

    std::vector<std::string> calls;
    bool released = false;
};

class FrameRig
{
public:
    // The manager initialised for a 64 x 64 display with the main cull-sort's bins set up as
    // the graphical resource manager sets them, and the script parsed (expected to parse).
    explicit FrameRig(const std::string& scriptText);
    ~FrameRig();
    FrameRig(const FrameRig&) = delete;
    FrameRig& operator=(const FrameRig&) = delete;

    XMetalRenderManager* Manager() const { return m_pManager.Get(); }
    SceneScript* Script() const { return m_pScript.Get(); }
    XCamera* Camera() const { return m_pCamera.Get(); }
    // The rig lets go of its script; the manager's reference is then the last.
    void ReleaseScript() { m_pScript.Reset(); }
    // The script the rig's helpers fill from now on (the manager is not told).
    void FillScript(SceneScript* script) { m_pScript = script; }
    // The screen camera on the comma-separated layers ("Pass:Layer").
    void UseCamera(const char* layers);
    // Quads of one colour each into the layer's group; answers the last one's shape.
    XPsShape* AddQuads(const char* layer, std::initializer_list<QuadSpec> quads);
    // RGBA of the render texture of that surface name (after the GPU finished).
    std::vector<uint8_t> SurfacePixels(const char* surface) const;
    // Wrappers in the device's lists.
    uint32_t LiveMetalObjects() const;
    // The camera on the layer, its view moved to kMovedView, and one quad there whose
    // world-view-projection slot holds the world-view uniform instead; answers its shape.
    XPsShape* AddWorldViewQuadUnderMovedCamera(const char* layer);
    // One quad shape placed in the layer once under each translation along x.
    XPsShape* AddPlacedQuad(const char* layer, const QuadSpec& quad, const std::vector<float>& moves);
    // One quad shape in the layer under a transform of its own, which the caller moves.
    XTransform* AddQuadUnderTransform(const char* layer, const QuadSpec& quad);
    // One particle of the colour, of half-size half at (x, y), drawn with the engine's particle
    // shader through the transparent-effects batch.
    XPsShape* AddParticle(const char* layer, float x, float y, float half, const uint8_t rgba[4]);
    // A screen camera whose view moves everything by dx along x.
    static HuxPtr<XCamera> ScreenCamera(float dx);

private:
    HuxPtr<XMetalRenderManager> m_pManager;
    HuxPtr<SceneScript> m_pScript;
    HuxPtr<XCamera> m_pCamera;
    std::vector<HuxPtr<XPsShape>> m_shapes;
};

// A view moved off the identity, as AddWorldViewQuadUnderMovedCamera sets it.
extern const XMatrix4f kMovedView;
// Whether the shape's uniform buffer starts with the moved view, bit for bit (world is the
// identity, so world x view is the view).
bool UniformsHoldMovedView(const XPsShape* shape);

// A shader instance of the library drawn with the engine programs of those names (a vertex and
// a fragment program reference), its record transform written into the uniform of that name,
// filed as blended.
HuxPtr<XPsShaderInstance> WorldShader(const char* library, const char* vertex, const char* fragment,
                                      const char* transformName);
// A particle set of one particle of that colour (RGBA 0 to 1) and half-size at (x, y, 0.5).
HuxPtr<XPsParticleSet> OneParticle(float x, float y, float half, const float rgba[4]);

// Occurrences of what in the text (calls in a recording log).
size_t Count(const std::string& text, const std::string& what);

// The pixel at (x, y) of a 64 x 64 RGBA image.
std::vector<uint8_t> At(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y);
} // namespace FrameTest
