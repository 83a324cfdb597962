/*
 * Builds and drops the atlas that primitives are captured into. SetUp looks up a pass, two layers
 * and a colour surface in the render manager's scene script, gives each layer a camera, starts the
 * packing tree at the surface's size and hands the layer numbers to the primitive system. The
 * pass, layers, canvas and surface are raw pointers owned by the script, which a successful SetUp
 * therefore holds until Reset. The system's BeginFrame later uses the first-frame flag to stop the
 * pass clearing.
 */
#include "XRender/primitives/XPrimitiveCapture.h"

#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/XRenderModule.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"

XPrimitiveCapture::XPrimitiveCapture()
{
    Reset();
}

XPrimitiveCapture::~XPrimitiveCapture() = default;

void XPrimitiveCapture::Reset()
{
    m_passName = "";
    m_layer2DName = "";
    m_layer3DName = "";
    // Releasing the script may destroy the pass, layers, canvas and surface, so the raw pointers
    // below are only nulled and not followed after this.
    m_pScript.Reset();
    m_pPass = nullptr;
    m_pLayer2D = nullptr;
    m_pLayer3D = nullptr;
    m_pSurface = nullptr;
    m_pCanvas = nullptr;
    // Callers' handles are leaves of this tree, so none may be used after a Reset.
    if (m_pRoot)
        XPrimitiveAtlasNode::Clear(m_pRoot.get());
    m_pRoot.reset();
    m_pCamera2D.Reset();
    m_pCamera3D.Reset();
    m_pScratchTexture = nullptr;
    m_capturing = 0;
    m_isSetUp = 0;
    // 1 means no clear is pending; SetUp changes it to 0.
    m_firstFrameDone = 1;
    m_fieldOfView = kDefaultFieldOfView;
    ResetRequest();
}

void XPrimitiveCapture::ResetRequest()
{
    m_request[0] = 0.0f;
    m_request[1] = 0.0f;
    m_request[2] = 1.0f;
    m_request[3] = 1.0f;
}

// Answers an empty pointer when creation fails or yields no object, which SetUp turns into its own
// failure.
HuxPtr<XCamera> XPrimitiveCapture::MakeCamera(const XCameraProjection& projection)
{
    HuxPtr<IXCamera> made;
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) ||
        !made)
        return {};
    // The class id names the class, so the object is an XCamera.
    HuxPtr<XCamera> camera = static_cast<XCamera*>(made.Get());
    camera->SetViewSpaceTranslation(0);
    camera->SetProjection(projection);
    camera->SetPosition({0.0f, 0.0f, 0.0f});
    camera->SetTarget({0.0f, 0.0f, 1.0f});
    return camera;
}

// A 1024 x 512 atlas gives extents of -512, 512, 256 and -256, so the origin is the atlas centre
// and one unit is one pixel. GetCaptureOffset's half-atlas terms rely on this.
XCameraProjection XPrimitiveCapture::GetFlatProjection(float W, float H)
{
    return {-W / 2.0f, W / 2.0f, H / 2.0f, -H / 2.0f, -1.0f, 1.0f, 0, 1};
}

XCameraProjection XPrimitiveCapture::GetDeepProjection(float fieldOfView, float W, float H)
{
    // Half the field of view in radians: the default 20.87 degrees gives about 0.182. The vertical
    // extents scale it by H / W, about 0.091 for a 1024 x 512 atlas.
    const float a = fieldOfView * 0.5f * 3.1415927f / 180.0f;
    return {-a, a, -a * H / W, a * H / W, 1.0f, 10000.0f, 0, 0};
}

uint32_t XPrimitiveCapture::SetUp(XPrimitiveSystem* system, const char* passName, const char* layer2DName,
                                  const char* layer3DName)
{
    // Names that differ from the first call's are ignored here; Reset must run before the atlas
    // can move to another pass.
    if (m_isSetUp != 0)
        return 1;
    m_passName = passName;
    m_layer2DName = layer2DName;
    m_layer3DName = layer3DName;
    if (system == nullptr || m_passName.IsEmpty() || m_layer2DName.IsEmpty() || m_layer3DName.IsEmpty())
        return 0;

    // The pass, its layers, its canvas and the canvas's colour surface, from the frame's script.
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    SceneScript* script = manager != nullptr ? manager->GetSceneScript() : nullptr;
    if (script == nullptr)
        return 0;
    m_pPass = script->FindPass(m_passName);
    m_pLayer2D = script->FindLayer(m_layer2DName);
    m_pLayer3D = script->FindLayer(m_layer3DName);
    m_pCanvas = m_pPass != nullptr ? script->GetCanvasAt(m_pPass->GetCanvasIndex()) : nullptr;
    // A missing canvas leaves the surface null, so the test below covers it too.
    m_pSurface = m_pCanvas != nullptr ? script->GetSurfaceAt(m_pCanvas->ColourSurface) : nullptr;
    if (m_pPass == nullptr || m_pLayer2D == nullptr || m_pLayer3D == nullptr || m_pSurface == nullptr)
    {
        XRenderLogError("primitive capture: no pass '%s' with layers '%s' and '%s' and a colour surface",
                        passName, layer2DName, layer3DName);
        return 0;
    }
    const int16_t w = m_pSurface->Width;
    const int16_t h = m_pSurface->Height;
    // A side of 255 is refused and 256 is accepted.
    if (w <= kMinimumSide || h <= kMinimumSide)
    {
        XRenderLogError("primitive capture: atlas '%s' is %d x %d, too small",
                        static_cast<const char*>(m_pSurface->Name), w, h);
        return 0;
    }
    const float W = w;
    const float H = h;

    // The flat layer looks at the atlas with x mirrored and y down; the three-dimensional one
    // through a narrow lens.
    if (!m_pCamera2D)
        m_pCamera2D = MakeCamera(GetFlatProjection(W, H));
    if (!m_pCamera3D)
        m_pCamera3D = MakeCamera(GetDeepProjection(m_fieldOfView, W, H));
    if (!m_pCamera2D || !m_pCamera3D)
    {
        XRenderLogError("primitive capture: no camera class");
        return 0;
    }
    m_pLayer2D->SetCamera(m_pCamera2D);
    m_pLayer3D->SetCamera(m_pCamera3D);

    if (m_pRoot)
        XPrimitiveAtlasNode::Clear(m_pRoot.get());
    m_pRoot = std::make_unique<XPrimitiveAtlasNode>(0.0f, 0.0f, W, H);
    m_atlasWidth = W;
    m_atlasHeight = H;
    // NewPrimitive sends records to these layers while a capture is open. Until they are set they
    // are kNone, for which GetLayer finds no layer.
    system->m_scratchLayer2D = m_pLayer2D->GetIndex();
    system->m_scratchLayer3D = m_pLayer3D->GetIndex();

    // Cleared on the first frame only, so captured areas survive from frame to frame.
    const SceneColour transparent = {0.0f, 0.0f, 0.0f, 0.0f};
    m_pPass->SetClearColour(&transparent);
    m_pPass->SetClearColourFlag(1);
    // BeginFrame's first call after this only sets the flag to 1; from the second call on it turns
    // the pass's clearing off.
    m_firstFrameDone = 0;
    m_isSetUp = 1;
    m_pScript = script;
    XRenderLog("primitive capture: atlas of %d x %d on pass '%s', layers %u and %u", w, h, passName,
               m_pLayer2D->GetIndex(), m_pLayer3D->GetIndex());
    return 1;
}

// The texture is remembered once found, so a target the pass gets later is not noticed before
// Reset. A null answer is not remembered, so asking again later can succeed.
HMetalTexture* XPrimitiveCapture::GetScratchTexture()
{
    if (m_pScratchTexture != nullptr)
        return m_pScratchTexture;
    if (m_pPass == nullptr || m_pPass->GetRenderTarget() == nullptr)
        return nullptr;
    m_pScratchTexture = m_pPass->GetRenderTargetDesc()->ColourTextures[0];
    return m_pScratchTexture;
}
