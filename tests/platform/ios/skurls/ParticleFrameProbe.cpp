/*
 * Drives one particle emitter through the running application on a fixed schedule of display
 * frames and records what came of it in the probe's public fields. The free functions build
 * in-memory archives: string tables listing the hook names, and a bundle whose resource refers to
 * those names by position. SetUp loads both and makes the emitter; OnDisplayFrame then watches the
 * render root, swaps it, reads the canvas back and releases the emitter, and TakeDown finishes two
 * frames later. Each stage relies on the one before, so a failed SetUp leaves setUp false and the
 * later stages do not run.
 */
#include "ParticleFrameProbe.h"

#include "Bundler/XBundleStringTables.h"
#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "Skurls/App/ResourceCallbacks.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XMemoryStream.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XSPx/emitters/XBasicEmitter.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "metal/MTLTexture.h"

namespace StartupTest
{
namespace
{
constexpr const char* kTablesPath = "bootBundles:/BundleStrings.hux";
// The archive's bytes are handed over together with this path in SetUp, and TakeDown unloads by
// the same path, so the two uses must agree.
constexpr const char* kBundlePath = "bundles:/ParticleProbe.bdl";
// The model the emitter's material names: "PS_<ShaderResource>_<TextureResource>".
constexpr const char* kShader = "Trans_PFX";
constexpr const char* kTexture = "White";

// Compared as pointers only: the child may be gone.
bool HoldsChild(XInteriorNode* parent, IXSerializable* child)
{
    // A null child counts as not held, so a pointer that was not set yet cannot match anything.
    return parent != nullptr && child != nullptr && XrmIndexOfChild(parent, child) >= 0;
}

XGroup* LayerGroup()
{
    // Each link is checked before the next is followed, so this gives null while the renderer, its
    // script or the layer is missing. SetUp treats that null as a failure.
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    SceneLayer* layer = script != nullptr ? script->FindLayer(ParticleFrameProbe::kLayer) : nullptr;
    return layer != nullptr ? layer->GetGroup() : nullptr;
}

// The effects shader the particle batch draws with, over a white texture.
HuxPtr<XGroup> RenderRoot()
{
    HuxPtr<XPsShaderInstance> shader =
        DrawTest::ShaderInstance("Root|SecondaryShaders|Trans_PFX", "Root.SecondaryShaders.Trans_PFX");
    shader->SetTransparencyKind(1);
    const uint8_t white[4] = {255, 255, 255, 255};
    DrawTest::AddTexture(shader, "Diffuse1", DrawTest::TextureMap(DrawTest::SolidImage(4, 4, white)));
    HuxPtr<XPsShape> model = DrawTest::Shape(shader, nullptr, 0.5f);
    // Gives "PS_Trans_PFX_White". Template puts the same two constants on the emitter, so the
    // model and the emitter's material keep matching when either constant changes.
    model->m_name = (std::string("PS_") + kShader + "_" + kTexture).c_str();
    HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
    root->AddChild(static_cast<IXSerializable*>(model.Get()));
    return root;
}

// One green particle that lives long at the emitter, drawn with alpha blending.
HuxPtr<XBasicEmitter> Template()
{
    HuxPtr<XBasicEmitter> e = DrawTest::Make<XBasicEmitter>();
    e->m_name = "Probe";
    e->m_active = true;
    e->m_lifeSpan = XParticleEmitter::kEndlessLifeSpan;
    // Caps the emitter at a single particle whatever the rate below, so the canvas holds one quad
    // to test points against.
    e->m_maxParticles = 1;
    e->m_rate = 600.0f;
    e->m_initialSize = ParticleFrameProbe::kHalfSize;
    e->m_initialEnergy = 100.0f;
    e->m_initialAlpha = 1.0f;
    e->m_colourChange = kColourChangeStatic;
    const uint8_t* c = ParticleFrameProbe::kColour;
    // Bytes to the 0 to 1 range: {0, 255, 0, 255} becomes {0, 1, 0, 1}, opaque green.
    e->m_initialColour = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    e->m_shaderResource = kShader;
    e->m_textureResource = kTexture;
    return e;
}
} // namespace

// Wraps the graph in a graph set and writes that set to a memory stream. The calls run left to
// right and stop at the first failure, so the set exists before AddGraph uses it; a failure at any
// step gives an empty string.
std::string GraphArchive(IXSerializable* graph, const GUID& type, const char* name)
{
    HuxPtr<IXGraphSet> set;
    HuxPtr<IXObjectOutputStream> writer;
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, set.ReceiveVoid())) ||
        FAILED(set->AddGraph(type, graph, name)) ||
        FAILED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                      writer.ReceiveVoid())))
        return std::string();
    writer->SetStream(stream);
    if (FAILED(writer->WriteObject(set, nullptr)))
        return std::string();
    // Built with an explicit size because the archive is binary: a zero byte inside it would
    // otherwise end the string early.
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

std::string StringTablesArchive(const std::vector<const char*>& callbacks)
{
    HuxPtr<XBundleStringTables> tables;
    tables.Attach(XSNew<XBundleStringTables>());
    // Sizes the array to one string per name and returns its first slot. The loop fills the slots
    // in the caller's order, and that position is the index a resource uses to name a callback.
    auto* slots = static_cast<XString*>(HuxArray::Resize(
        tables->m_callbackFunctions.GetField(), static_cast<uint32_t>(callbacks.size()), sizeof(XString), 0));
    for (const char* name : callbacks)
        *slots++ = name;
    return GraphArchive(tables.Get(), GUID_BundleStringTables, "Strings");
}

// Delete is index 0, descriptor 1 and instance 2. ParticleInstanceBundle has these positions
// written in as numbers, so the order here cannot change alone.
std::vector<const char*> ParticleHookNames()
{
    return {ParticleService::kDeleteHookName, ParticleService::kDescriptorHookName,
            ParticleService::kInstanceHookName};
}

std::string ParticleInstanceBundle()
{
    HuxPtr<XCustomDescriptor> descriptor(static_cast<XCustomDescriptor*>(static_cast<IXBaseResourceDescriptor*>(
        Huxmo::GetInstance()->CreateInstance(&CLSID_XCustomDescriptor))));
    if (!descriptor)
        return std::string();
    descriptor->SetResourceId(ParticleService::kInstanceResourceName);
    // Positions in ParticleHookNames: 1 is the descriptor hook, 2 the instance hook and 0 the
    // delete hook; -1 refers to no entry in that list.
    descriptor->SetCallbackIndices(1, 2, 0, -1);
    return GraphArchive(descriptor.Get(), {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}},
                        ParticleService::kInstanceResourceName);
}

// With the header's constants: set-up in frame 8, the render root looked for in frames 9 to 12,
// its replacement given in 12 and checked in 14, read-back and release in 16, the rest taken down
// in 18.
void ParticleFrameProbe::OnDisplayFrame(uint32_t frame)
{
    if (frame == kSetUpFrame)
        SetUp();
    // Past this point the manager, the service and the emitter are known to exist, because SetUp
    // sets setUp only after checking them. After TakeDown the pointers are reset, so nothing more
    // may run.
    if (!setUp || tornDown)
        return;
    XInteriorNode* sceneRoot = XGraphicalResourceManager::PeekInstance()->GetRootNode();
    // Stays true once the root was seen in any of these frames. It stands above the swap, so frame
    // 12 still looks for the old root before the new one is handed over.
    if (frame > kSetUpFrame && frame <= kNewRootFrame)
        rootUnderSceneRoot =
            rootUnderSceneRoot || HoldsChild(sceneRoot, static_cast<IXSerializable*>(m_renderRoot.Get()));
    if (frame == kNewRootFrame)
    {
        m_newRoot = RenderRoot();
        ParticleService::GetInstance()->SetRenderRoot(m_newRoot);
    }
    // Two frames on, the new root must be there and the old one gone. m_renderRoot still holds the
    // old group, so its address cannot have been reused by another object and confuse the
    // comparison.
    if (frame == kNewRootFrame + 2)
        rootReplaced = HoldsChild(sceneRoot, static_cast<IXSerializable*>(m_newRoot.Get())) &&
                       !HoldsChild(sceneRoot, static_cast<IXSerializable*>(m_renderRoot.Get()));
    if (frame == kTakeDownFrame)
    {
        // The count and the canvas are read before the release, while the emitter still exists and
        // its particle is on the canvas.
        particlesDrawn = m_entity->GetParticleCount();
        ReadCanvas();
        // The request needs the pointer, so it goes before Reset. The camera and render root that
        // were installed for the run are then cleared as well.
        m_entity->RequestRelease();
        m_entity.Reset();
        XMetalRenderManager::GetInstance()->SetLayerCamera(kLayer, nullptr);
        ParticleService::GetInstance()->SetRenderRoot(nullptr);
    }
    // The service let the emitter go in the take-down frame; the frame after gave its record back.
    if (frame == kTakeDownFrame + 2)
        TakeDown();
}

// Steps run in order of dependence, and the first that fails puts its name in failure and returns
// with setUp still false.
void ParticleFrameProbe::SetUp()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    ParticleService* service = ParticleService::GetInstance();
    if (manager == nullptr || renderer == nullptr || service == nullptr || LayerGroup() == nullptr)
    {
        failure = "the application's managers, service or layer";
        return;
    }
    const std::string tables = StringTablesArchive(ParticleHookNames());
    const std::string bundle = ParticleInstanceBundle();
    // The tables must be loaded before the callbacks are registered, which the left-to-right test
    // ensures. The expected 3 is the number of names in ParticleHookNames and changes with it.
    if (FAILED(manager->LoadStringTablesFrom(kTablesPath, tables.data(), static_cast<uint32_t>(tables.size()))) ||
        RegisterResourceCallbacks(manager) != 3)
    {
        failure = "the hooks' registration";
        return;
    }
    if (FAILED(manager->LoadBundle(kBundlePath, bundle.data(), static_cast<uint32_t>(bundle.size()))))
    {
        failure = "the \"ParticleInstance\" bundle";
        return;
    }
    m_renderRoot = RenderRoot();
    service->SetRenderRoot(m_renderRoot);
    HuxPtr<IXCamera> camera;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid());
    m_camera = static_cast<XCamera*>(camera.Get());
    // With this projection and the identity view below, the layer's units are clip space, so
    // kHalfSize and kPoints apply without conversion.
    m_camera->SetProjection({-1.0f, 1.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0, 1});
    m_camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    renderer->SetLayerCamera(kLayer, m_camera);

    m_entity.Attach(service->CreateEmitter(Template(), kLayer, 1, nullptr, nullptr));
    // A returned entity is not enough; it must also report itself created before its node and
    // shape are used below.
    if (!m_entity || !m_entity->IsCreated())
    {
        failure = "the emitter";
        return;
    }
    m_entity->SetPosition({0.0f, 0.0f, 0.5f});
    // Kept as a bare address while the emitter lives, for TakeDown to compare after the emitter is
    // gone.
    m_instanceRoot = static_cast<IXSerializable*>(m_entity->GetInstanceNode());
    instanceInLayer = HoldsChild(LayerGroup(), m_instanceRoot);
    const XShape* shape = m_entity->GetDrawnShape();
    // Compares addresses: the shape must hold the emitter's own particle set, not another set with
    // equal contents.
    shapeDrawsTheSet = shape != nullptr && shape->m_geometry.Get() ==
                                               static_cast<IXSerializable*>(m_entity->GetEmitter()->GetParticleSet());
    // Set last, so that OnDisplayFrame goes on only after a complete set-up.
    setUp = true;
}

void ParticleFrameProbe::ReadCanvas()
{
    // The frames before this one drew into the canvas; the GPU is done with them first.
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer->GetRenderContext();
    // Goes from the surface's name to its texture map, image and Metal texture. If a link is
    // missing, the function returns with pixels empty, which tells an unreadable canvas from one
    // of the wrong colour.
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(kSurface) : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    if (texture == nullptr || !texture->GetMTLTexture())
        return;
    const float width = static_cast<float>(texture->GetMTLTexture()->width());
    const float height = static_cast<float>(texture->GetMTLTexture()->height());
    // On a canvas 1920 wide, the quad's right edge at x = 0.2 falls on column 1152; the inside
    // point at 0.18 reads column 1132 and the outside one at 0.3 column 1248. An x of 1 would give
    // column 1920, one past the last, so points must stay below it.
    for (const Point& point : kPoints)
    {
        // Rows run down from the top, where clip space is +1.
        const HMetalRegion at = {static_cast<uint32_t>((point.x + 1.0f) * 0.5f * width),
                                 static_cast<uint32_t>((1.0f - point.y) * 0.5f * height), 1, 1};
        // One texel of four bytes, so the row pitch is 4 as well. Entries are added in the order
        // of kPoints, so the same index pairs a colour with its point.
        std::vector<uint8_t> rgba(4, 0);
        texture->GetBytes(rgba.data(), 4, at, 0);
        pixels.push_back(rgba);
    }
}

void ParticleFrameProbe::TakeDown()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    // Looked up before the address is cleared, since HoldsChild answers false for null and the
    // check would then pass on its own.
    instanceLeftLayer = !HoldsChild(LayerGroup(), m_instanceRoot);
    m_instanceRoot = nullptr;
    // The unload runs whether or not something failed earlier; only its message is held back, so
    // failure keeps naming the first step that went wrong.
    if (FAILED(manager->UnloadBundle(kBundlePath)) && failure.empty())
        failure = "unloading the bundle";
    m_renderRoot.Reset();
    m_newRoot.Reset();
    m_camera.Reset();
    tornDown = true;
}
} // namespace StartupTest
