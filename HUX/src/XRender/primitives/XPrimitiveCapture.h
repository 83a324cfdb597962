// XPrimitiveCapture: the persistent texture atlas that HUD and UI content is captured into
// once and then drawn as one quad per frame. It is the primitive system's member: the scene
// pass whose colour target is the atlas, its two scratch layers (flat and three-dimensional)
// with their cameras, and the packing tree whose occupied leaves are the callers' handles.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/camera/XCamera.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"

class HMetalTexture;
class ScenePass;
class SceneLayer;
class SceneScript;
class XPrimitiveSystem;
struct SceneCanvas;
struct SceneSurface;

class XPrimitiveCapture
{
public:
    // Field of view of the three-dimensional scratch camera, in degrees.
    static constexpr float kDefaultFieldOfView = 20.87f;
    // An atlas must be larger than this in both directions.
    static constexpr int16_t kMinimumSide = 255;

    XPrimitiveCapture();
    virtual ~XPrimitiveCapture();
    XPrimitiveCapture(const XPrimitiveCapture&) = delete;
    XPrimitiveCapture& operator=(const XPrimitiveCapture&) = delete;

    // Forgets the names, pass, layers, tree, cameras and texture; not set up, not capturing.
    virtual void Reset();
    // Finds the pass and its layers in the render manager's scene script, sizes the atlas from
    // the pass's colour surface, gives both layers their cameras and has the pass clear once.
    // 1 on success or when already set up, 0 on failure (and still not set up).
    virtual uint32_t SetUp(XPrimitiveSystem* system, const char* passName, const char* layer2DName,
                           const char* layer3DName);

    // The projections the scratch cameras get for a W x H atlas: the flat one in screen mode
    // with the vertical extents swapped, the deep one a perspective of fieldOfView degrees.
    static XCameraProjection GetFlatProjection(float atlasWidth, float atlasHeight);
    static XCameraProjection GetDeepProjection(float fieldOfView, float atlasWidth, float atlasHeight);

    // The atlas texture (the pass's colour target), or null while the pass has no target.
    HMetalTexture* GetScratchTexture();

    bool IsSetUp() const { return m_isSetUp != 0; }
    bool IsCapturing() const { return m_capturing != 0; }
    float GetAtlasWidth() const { return m_atlasWidth; }
    float GetAtlasHeight() const { return m_atlasHeight; }
    XPrimitiveAtlasNode* GetRoot() const { return m_pRoot.get(); }
    ScenePass* GetPass() const { return m_pPass; }
    // The script the pass and layers belong to (held while set up, so they outlive a
    // replacement of the render manager's script until the capture follows it).
    SceneScript* GetScript() const { return m_pScript.Get(); }
    SceneLayer* GetLayer2D() const { return m_pLayer2D; }
    SceneLayer* GetLayer3D() const { return m_pLayer3D; }
    XCamera* GetCamera2D() const { return m_pCamera2D.Get(); }
    XCamera* GetCamera3D() const { return m_pCamera3D.Get(); }
    float GetFieldOfView() const { return m_fieldOfView; }
    const float* GetRequest() const { return m_request; }

private:
    friend class XPrimitiveSystem;

    // Makes a camera by class id, looking down +z from the origin under the given projection.
    static HuxPtr<XCamera> MakeCamera(const XCameraProjection& projection);
    void ResetRequest();

    uint8_t m_isSetUp = 0;
    uint8_t m_capturing = 0;
    uint8_t m_firstFrameDone = 1;
    XString m_passName;
    XString m_layer2DName;
    XString m_layer3DName;
    HuxPtr<SceneScript> m_pScript;
    ScenePass* m_pPass = nullptr; // the script owns passes, layers, canvases and surfaces
    SceneLayer* m_pLayer2D = nullptr;
    SceneLayer* m_pLayer3D = nullptr;
    SceneSurface* m_pSurface = nullptr;
    SceneCanvas* m_pCanvas = nullptr;
    std::unique_ptr<XPrimitiveAtlasNode> m_pRoot;
    float m_atlasWidth = 0.0f;
    float m_atlasHeight = 0.0f;
    float m_request[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    HuxPtr<XCamera> m_pCamera2D;
    HuxPtr<XCamera> m_pCamera3D;
    HMetalTexture* m_pScratchTexture = nullptr;
    float m_fieldOfView = kDefaultFieldOfView;
};
