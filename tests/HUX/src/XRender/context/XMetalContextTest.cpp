/*
 * Drives a metal render context through its interface and checks its tables of render textures,
 * targets and uniform proxies, which are looked up by name. Textures are created first because a
 * target refers to them by name; setting a target then fills the description held by a ScenePass
 * and reports which attribute classes must be forgotten. The hooks for forgotten states and for
 * target callbacks are plain functions, so they record into file-level variables that tests reset
 * before relying on them. Most tests get a fresh context from the fixture, while the last one
 * needs a device and makes its own context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XRender/context/XMetalContext.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/window/XMetalScreen.h"
#include "XRender/window/XMetalWindow.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/uniforms/XUniformFloat.h"

using MetalDeviceTest::RecordingDeviceTest;

namespace
{
// Creates a node through its class object and takes it from IXUnknown to IXSerializable to its
// container and then to T. The casts are unchecked, so T must be the type its static class
// creates. If creation fails the pointer stays empty.
template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

// Attach takes over the reference that CreateInstanceAs hands out, so no second one is added. The
// reference is attached only on success; a failure gives an empty pointer, which callers test for.
template <class Interface> HuxPtr<Interface> MakeByClassId(const CLSID* id, const IID* iid)
{
    HuxPtr<Interface> typed;
    Interface* answer = nullptr;
    if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(id, iid, reinterpret_cast<void**>(&answer))))
        typed.Attach(answer);
    return typed;
}

// The context's hook takes a function without user data, so the reported classes are gathered
// here, in the order of the calls.
std::vector<HuxClass*> g_forgotten;
void RecordForgotten(HuxClass* attributeClass)
{
    g_forgotten.push_back(attributeClass);
}

// A callback gets only the context, so this counts calls without telling which target was left.
int g_callbacks = 0;
void CountCallback(IXMetalRenderContext*)
{
    ++g_callbacks;
}

// Holds one context per test. The state forgetter is static on XMetalContext, not part of the
// instance, so it is set here and must be cleared again or it would stay in place for later tests.
class XMetalContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made as the render manager makes it: by class id.
        context = MakeByClassId<IXMetalRenderContext>(&CLSID_XMetalContext, &IID_IXMetalRenderContext);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use the context
        // without checking it.
        ASSERT_TRUE(context);
        g_forgotten.clear();
        XMetalContext::SetStateForgetter(&RecordForgotten);
    }
    void TearDown() override { XMetalContext::SetStateForgetter(nullptr); }

    // Gives the concrete class for the counts and flags that the tests read from it, not through
    // the interface. The cast is unchecked and relies on the class id used in SetUp.
    XMetalContext* Metal() { return static_cast<XMetalContext*>(context.Get()); }
    const XImage* ImageOf(const XTextureMap* map) { return XSCast<XImage>(map->m_texture.Get()); }

    HuxPtr<IXMetalRenderContext> context;
};
} // namespace

TEST_F(XMetalContextTest, StartsAsTheCurrentContextWithItsDefaults)
{
    EXPECT_EQ(XMetalContext::GetCurrent(), Metal());
    EXPECT_EQ(context->GetFlagA(), 1);
    EXPECT_EQ(context->GetLightScopeFlag(), 1);
    const float* dims = context->GetWorldSpaceDims();
    EXPECT_EQ(dims[0], 0.0f);
    EXPECT_EQ(dims[1], 0.0f);
    EXPECT_EQ(dims[2], 100.0f);
    EXPECT_EQ(dims[3], 100.0f);
    EXPECT_EQ(context->GetDisplayObject(), nullptr) << "no window";
    EXPECT_EQ(context->GetDisplayManager(), XDisplayManager::GetInstance());
    IXRenderContext* generic = nullptr;
    // QueryInterface returns a reference of its own, which is released straight away; the fixture
    // keeps the context alive.
    ASSERT_EQ(context->QueryInterface(&IID_IXRenderContext, reinterpret_cast<void**>(&generic)), S_OK);
    generic->Release();
}

TEST_F(XMetalContextTest, RenderTexturesAreClampedAndDepthFormatsSampledNearest)
{
    // The formats probe the edges of the nearest-sampled range: 32 and 36 lie just inside it and
    // 37 is the first one past it. The colour format 1 and format 39 are well outside and get
    // linear filtering.
    struct Case
    {
        const char* name;
        uint32_t format;
        uint32_t filter;
    } const cases[] = {
        {"Colour", 1, kFilterModeLinear},    {"Depth24", 33, kFilterModeNearest},
        {"Depth32", 34, kFilterModeNearest}, {"Low", 32, kFilterModeNearest},
        {"High", 36, kFilterModeNearest},    {"Past", 37, kFilterModeLinear},
        {"R8", 39, kFilterModeLinear},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(context->CreateRenderTexture(c.name, 256, 128, c.format), S_OK) << c.name;
        XTextureMap* map = context->FindRenderTexture(c.name);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->m_minFilter, c.filter) << c.name;
        EXPECT_EQ(map->m_magFilter, c.filter) << c.name;
        EXPECT_EQ(map->m_mipFilter, static_cast<uint32_t>(kFilterModeNone));
        EXPECT_EQ(map->m_addressModeS, static_cast<uint32_t>(kAddressModeClamp));
        EXPECT_EQ(map->m_addressModeT, static_cast<uint32_t>(kAddressModeClamp));
        const XImage* image = ImageOf(map);
        EXPECT_EQ(image->m_width, 256);
        EXPECT_EQ(image->m_format, c.format);
        EXPECT_TRUE(image->m_keepFullSize);
    }
    // Creation refuses a name in use and must leave the table as it was: seven cases, seven
    // textures.
    EXPECT_EQ(context->CreateRenderTexture("Colour", 8, 8, 1), E_FAIL) << "the name is taken";
    EXPECT_EQ(Metal()->GetRenderTextureCount(), 7u);
}

TEST_F(XMetalContextTest, LookUpsFallBackToTheDefaultTextureAndTheFallbackProxy)
{
    // A missing name gives null only while no default texture is set. With one set, a non-null
    // answer does not prove that the name exists.
    EXPECT_EQ(context->FindRenderTexture("Missing"), nullptr);
    HuxPtr<XTextureMap> fallback = Make<XTextureMap>();
    context->SetDefaultTexture(fallback);
    EXPECT_EQ(context->FindRenderTexture("Missing"), fallback.Get());
    context->ClearDefaultTexture();
    EXPECT_EQ(context->FindRenderTexture("Missing"), nullptr);

    EXPECT_EQ(context->FindUniformProxy("Missing"), nullptr);
    HuxPtr<XUniformFloat> first = Make<XUniformFloat>();
    HuxPtr<XUniformFloat> second = Make<XUniformFloat>();
    ASSERT_EQ(context->SetFallbackUniform(first), S_OK);
    XUniformProxy* proxy = context->FindUniformProxy("Missing");
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->m_proxyName, "FallbackProxy");
    EXPECT_STREQ(proxy->m_name, "FallbackProxy");
    EXPECT_TRUE(XSIsChanged(proxy));
    // Changing the fallback uniform points the existing proxy at the new value. A caller that kept
    // the proxy from an earlier lookup therefore sees the second uniform without looking it up
    // again.
    ASSERT_EQ(context->SetFallbackUniform(second), S_OK);
    EXPECT_EQ(context->FindUniformProxy("Missing"), proxy) << "made once";
    EXPECT_EQ(proxy->m_uniform.Get(), static_cast<IXSerializable*>(second.Get()));
}

TEST_F(XMetalContextTest, AddingReplacesByNameAndRefusesWhatHasNoName)
{
    EXPECT_EQ(context->AddRenderTexture(nullptr), E_INVALIDARG);
    // The name of a render texture is that of its image, so a map without an image has nothing to
    // be filed under.
    HuxPtr<XTextureMap> bare = Make<XTextureMap>();
    EXPECT_EQ(context->AddRenderTexture(bare), E_INVALIDARG) << "a map without image";
    ASSERT_EQ(context->CreateRenderTexture("Shared", 4, 4, 1), S_OK);
    HuxPtr<XTextureMap> replacement = Make<XTextureMap>();
    HuxPtr<XImage> image = Make<XImage>();
    image->m_name = "Shared";
    replacement->m_texture = static_cast<IXSerializable*>(image.Get());
    // AddRenderTexture replaces the entry of the same name, where CreateRenderTexture would refuse
    // it. The count stays at 1 and lookups give the new map, so a map pointer fetched earlier no
    // longer matches the table.
    ASSERT_EQ(context->AddRenderTexture(replacement), S_OK);
    EXPECT_EQ(Metal()->GetRenderTextureCount(), 1u);
    EXPECT_EQ(context->FindRenderTexture("Shared"), replacement.Get());

    EXPECT_EQ(context->AddUniformProxy(nullptr), E_INVALIDARG);
    HuxPtr<XUniformProxy> empty = Make<XUniformProxy>();
    EXPECT_EQ(context->AddUniformProxy(empty), E_INVALIDARG) << "a proxy without uniform";
    HuxPtr<XUniformFloat> value = Make<XUniformFloat>();
    HuxPtr<XUniformProxy> a = Make<XUniformProxy>();
    a->SetProxyName(XString("Time"));
    a->m_uniform = static_cast<IXSerializable*>(value.Get());
    HuxPtr<XUniformProxy> b = Make<XUniformProxy>();
    b->SetProxyName(XString("Time"));
    b->m_uniform = static_cast<IXSerializable*>(value.Get());
    // Both proxies share one uniform and differ only as objects, so the lookup below tells by
    // address that the later one took the place of the earlier.
    ASSERT_EQ(context->AddUniformProxy(a), S_OK);
    ASSERT_EQ(context->AddUniformProxy(b), S_OK);
    EXPECT_EQ(Metal()->GetUniformProxyCount(), 1u);
    EXPECT_EQ(context->FindUniformProxy("Time"), b.Get());
    context->ClearUniformProxies();
    EXPECT_EQ(context->FindUniformProxy("Time"), nullptr);
}

TEST_F(XMetalContextTest, RenderTargetsGroupTheirTexturesAndAreDeferredWithNormalAndEmissive)
{
    // Only "Depth" begins with D, so it gets format 34 and the other three get format 1.
    for (const char* name : {"Colour", "Depth", "Normal", "Emissive"})
        ASSERT_EQ(context->CreateRenderTexture(name, 16, 16, name[0] == 'D' ? 34 : 1), S_OK);
    // The number after each of the first two texture names is its resolve flag: 1 then 0 here,
    // which gives a canvas that resolves colour and not depth.
    ASSERT_EQ(context->CreateRenderTarget("Plain", "Colour", 1, "Depth", 0, nullptr, nullptr), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("HalfDeferred", "Colour", 1, "Depth", 1, "Normal", nullptr), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("Deferred", "Colour", 1, "Depth", 1, "Normal", "Emissive"), S_OK);
    // A name that no texture has makes the whole creation fail, and no half-made target may remain
    // under "Broken".
    EXPECT_EQ(context->CreateRenderTarget("Broken", "Missing", 1, nullptr, 0, nullptr, nullptr), E_FAIL);

    XRenderCanvas* plain = context->FindRenderTarget("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->m_colorBuffer.Get(), static_cast<IXSerializable*>(context->FindRenderTexture("Colour")));
    EXPECT_TRUE(plain->m_resolveColour);
    EXPECT_FALSE(plain->m_resolveDepth);
    // A normal texture alone is not enough; the canvas counts as deferred only when the emissive
    // texture is given too.
    EXPECT_FALSE(context->FindRenderTarget("HalfDeferred")->m_isDefferedCanvas);
    EXPECT_TRUE(context->FindRenderTarget("Deferred")->m_isDefferedCanvas);
    EXPECT_EQ(context->FindRenderTarget("Broken"), nullptr);

    // Removing the middle one keeps the others in order.
    ASSERT_EQ(context->RemoveRenderTarget("HalfDeferred"), S_OK);
    ASSERT_EQ(Metal()->GetRenderTargetCount(), 2u);
    EXPECT_STREQ(Metal()->GetRenderTargetAt(0)->m_name, "Plain");
    EXPECT_STREQ(Metal()->GetRenderTargetAt(1)->m_name, "Deferred");

    // Targets and textures are both dropped by this one call, so the names created above have to
    // be made anew before they are used again.
    context->ReleaseRenderResources();
    EXPECT_EQ(Metal()->GetRenderTargetCount(), 0u);
    EXPECT_EQ(Metal()->GetRenderTextureCount(), 0u);
}

TEST_F(XMetalContextTest, SettingATargetFillsThePassDescription)
{
    ASSERT_EQ(context->CreateRenderTexture("Colour", 16, 16, 1), S_OK);
    ASSERT_EQ(context->CreateRenderTexture("Depth", 16, 16, 34), S_OK);
    int colourTexture = 0, depthTexture = 0; // stand for the uploaded Metal textures
    // Only the addresses matter, as they are compared and not read through. Two separate variables
    // make a mix-up of colour and depth visible.
    const_cast<XImage*>(ImageOf(context->FindRenderTexture("Colour")))->m_texture = &colourTexture;
    const_cast<XImage*>(ImageOf(context->FindRenderTexture("Depth")))->m_texture = &depthTexture;
    ASSERT_EQ(context->CreateRenderTarget("Scene", "Colour", 1, "Depth", 1, nullptr, nullptr), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("Flat", "Colour", 1, nullptr, 1, nullptr, nullptr), S_OK);
    ASSERT_EQ(context->CreateRenderTexture("Normal", 16, 16, 1), S_OK);
    ASSERT_EQ(context->CreateRenderTexture("Emissive", 16, 16, 1), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("GBuffer", "Colour", 1, "Depth", 1, "Normal", "Emissive"), S_OK);

    ScenePass pass;
    // Preset to 1 so that the 0 expected below must have been written by SetRenderTarget.
    pass.GetRenderTargetDesc()->UseDrawable = 1;
    ASSERT_EQ(context->SetRenderTarget(&pass, context->FindRenderTarget("Scene")), S_OK);
    // This is a reference into the pass, so the checks after each later SetRenderTarget read the
    // new contents.
    const RenderTargetDesc& desc = *pass.GetRenderTargetDesc();
    EXPECT_EQ(desc.ColourAttachmentCount, 1u);
    EXPECT_EQ(static_cast<void*>(desc.ColourTextures[0]), &colourTexture);
    EXPECT_EQ(static_cast<void*>(desc.DepthTexture), &depthTexture);
    EXPECT_EQ(desc.DepthStoreAction, 1u);
    EXPECT_EQ(desc.DepthLoadAction, 2u);
    EXPECT_EQ(desc.UseDrawable, 0) << "a canvas is drawn into, not the display";
    EXPECT_EQ(Metal()->GetCanvasFlags(), XMetalContext::kCanvasTarget);
    // A canvas that has a depth texture leaves the remembered depth states valid, so nothing is
    // reported.
    EXPECT_TRUE(g_forgotten.empty());

    // "Flat" was created with a depth resolve flag of 1 but without a depth texture. The missing
    // texture decides: the store and load actions go back to 0, and both depth attribute classes
    // are reported, write enable first.
    ASSERT_EQ(context->SetRenderTarget(&pass, context->FindRenderTarget("Flat")), S_OK);
    EXPECT_EQ(desc.DepthTexture, nullptr);
    EXPECT_EQ(desc.DepthStoreAction, 0u);
    EXPECT_EQ(desc.DepthLoadAction, 0u);
    EXPECT_EQ(g_forgotten,
              (std::vector<HuxClass*>{XZBufferWriteEnable::GetStaticClass(), XDepthTest::GetStaticClass()}));

    // A deferred canvas becomes current but leaves the description to the deferred renderer.
    const RenderTargetDesc before = desc;
    // The copy was taken while "Flat" was set, with a depth store action of 0. "GBuffer" has a
    // depth texture and a resolve flag of 1, so filling the description as for "Scene" would have
    // changed that to 1.
    ASSERT_EQ(context->SetRenderTarget(&pass, context->FindRenderTarget("GBuffer")), S_OK);
    EXPECT_EQ(context->GetRenderTarget(), context->FindRenderTarget("GBuffer"));
    EXPECT_EQ(desc.DepthStoreAction, before.DepthStoreAction);
    EXPECT_EQ(desc.ColourTextures[0], before.ColourTextures[0]);

    // No target: the display's drawable.
    g_forgotten.clear();
    ASSERT_EQ(context->SetRenderTarget(&pass, nullptr), S_OK);
    EXPECT_EQ(desc.UseDrawable, 1);
    EXPECT_EQ(desc.ColourAttachmentCount, 1u);
    EXPECT_EQ(desc.ColourStoreActions[0], 1u);
    EXPECT_EQ(desc.DepthStoreAction, 1u);
    EXPECT_EQ(Metal()->GetCanvasFlags(), 0);
    EXPECT_EQ(Metal()->GetDrewToDisplay(), 1u);
    // The list was emptied just before the call, so this is the report for the drawable alone:
    // write enable is forgotten, but the depth test is not, unlike for a canvas without depth.
    EXPECT_EQ(g_forgotten, (std::vector<HuxClass*>{XZBufferWriteEnable::GetStaticClass()}));
    EXPECT_EQ(context->GetRenderTarget(), nullptr);
}

TEST_F(XMetalContextTest, LeavingATargetCallsItsCallbacks)
{
    ASSERT_EQ(context->CreateRenderTexture("Colour", 16, 16, 1), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("A", "Colour", 1, nullptr, 0, nullptr, nullptr), S_OK);
    ASSERT_EQ(context->CreateRenderTarget("B", "Colour", 1, nullptr, 0, nullptr, nullptr), S_OK);
    XRenderCanvas* a = context->FindRenderTarget("A");
    XRenderCanvas* b = context->FindRenderTarget("B");
    g_callbacks = 0;
    // The same function may be registered repeatedly, and each registration counts. The limit of
    // five is shared by all targets: B is refused although it has none of its own.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(context->AddRenderTargetCallback(a, &CountCallback), S_OK);
    EXPECT_EQ(context->AddRenderTargetCallback(b, &CountCallback), E_FAIL) << "five at most";
    ScenePass pass;
    context->SetRenderTarget(&pass, a);
    // Callbacks belong to leaving a target. Entering A runs none, going from A to B runs A's five,
    // and going back to A adds nothing.
    EXPECT_EQ(g_callbacks, 0);
    context->SetRenderTarget(&pass, b);
    EXPECT_EQ(g_callbacks, 5);
    context->SetRenderTarget(&pass, a);
    EXPECT_EQ(g_callbacks, 5) << "none registered for B";
}

TEST_F(XMetalContextTest, TheDisplayObjectIsTheWindowsDisplay)
{
    // The display manager is one shared instance, so it is reset before the test, to be free of
    // displays left by others, and again at the end.
    XDisplayManager::GetInstance()->Reset();
    IXMetalWindow* window = nullptr;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMetalWindow, &IID_IXMetalWindow,
                                                     reinterpret_cast<void**>(&window)),
              S_OK);
    ASSERT_EQ(window->CreateDisplay(nullptr, nullptr), S_OK);
    context->SetWindow(window);
    EXPECT_EQ(context->GetWindow(), window);
    EXPECT_EQ(context->GetDisplayObject(), XDisplayManager::GetInstance()->FindByName(""));
    // The display is looked up by the window's current id at the time of asking. No display has id
    // 9, so the answer turns to null although the window is still set.
    window->SetDisplayId(9);
    EXPECT_EQ(context->GetDisplayObject(), nullptr);
    // The window is taken off the context before the test gives up its own reference, so the
    // context is not left with a window that has gone.
    context->SetWindow(nullptr);
    window->Release();
    XDisplayManager::GetInstance()->Reset();
}

TEST_F(XMetalContextTest, GoingAwayMarksWhatPointedIntoIt)
{
    HuxPtr<XPsProxyTexture> proxyTexture = Make<XPsProxyTexture>();
    HuxPtr<XUniformProxy> proxy = Make<XUniformProxy>();
    // New nodes may already be marked as changed, so the marks are cleared first; otherwise the
    // checks below would pass without the context doing anything.
    XSClearChanged(proxyTexture);
    XSClearChanged(proxy);
    // This drops the fixture's reference and ends the context. Neither node was ever added to it,
    // so the marking has to reach live nodes beyond its own tables. TearDown still works because
    // it touches only the static forgetter.
    context.Reset();
    EXPECT_EQ(XMetalContext::GetCurrent(), nullptr);
    EXPECT_TRUE(XSIsChanged(proxyTexture));
    EXPECT_TRUE(XSIsChanged(proxy));
}

using XMetalContextRegistration = RecordingDeviceTest;

TEST_F(XMetalContextRegistration, NodesAreRegisteredWithTheResourceManagerThroughTheContext)
{
    HuxPtr<IXMetalRenderContext> context =
        MakeByClassId<IXMetalRenderContext>(&CLSID_XMetalContext, &IID_IXMetalRenderContext);
    ASSERT_TRUE(context);
    HuxPtr<XIndexSet> set = Make<XIndexSet>();
    HMetalBuffer* buffer = device->CreateBuffer(nullptr, 16, 0);
    // The cache is filled by hand to look as if the buffer had been made for this node, so that
    // unregistering has something to undo.
    set->m_bufferCache.made = true;
    set->m_bufferCache.deviceBuffer = buffer;
    ASSERT_EQ(context->RegisterApiResource(kMetalApiResource_IndexSet, set, buffer), S_OK);
    XMetalApiResourceManager* manager = XMetalApiResourceManager::PeekInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetApiObject(set), buffer);
    ASSERT_EQ(context->UnregisterApiResource(kMetalApiResource_IndexSet, set), S_OK);
    EXPECT_EQ(manager->GetApiObject(set), nullptr);
    // Unregistering does two things: the manager forgets the pairing, and the node's own cache no
    // longer claims a buffer. If the mark stayed, the node would still count its buffer as made
    // after the manager had let go of it.
    EXPECT_FALSE(set->m_bufferCache.made);
}
