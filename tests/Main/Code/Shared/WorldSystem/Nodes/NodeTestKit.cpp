/*
 * Backs the node tests with a started world, JSON helpers, fake icon textures and a drawing rig.
 * Nearly all of it works on the one WS_System instance, which outlives a test, so what a fixture
 * or scoped object changes there has to be put back by its teardown or destructor. JSON goes
 * through two libraries: nodes write themselves with jsoncpp and are read from rapidjson
 * documents, so a round trip passes through plain text. Textures and handles are plain memory
 * behind cast pointers, good for comparing but not for use as the real types.
 */
#include "NodeTestKit.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <json/json.h>

#include "WorldSystem/Json/WSJson.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/scenescript/SceneFunction.h"
#include "XRender/scenescript/SceneScript.h"

namespace NodeTest
{
rapidjson::Document Parse(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // An EXPECT, because ASSERT cannot be used in a function that returns a value: the failure is
    // recorded and the caller still gets the document.
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

uint16_t OwnIndex(const rapidjson::Value& doc)
{
    // A JSON null stands in for a missing "WSIDBase", so the read of "m_ID" falls through to 0,
    // which Make takes as a request for the lowest free index.
    const rapidjson::Value none;
    XID id;
    id.SetFull(WSJson::getUInt(WSJson::get(doc, "WSIDBase", none), "m_ID", 0));
    return id.GetIndex();
}

std::string Write(const WS_SGNodeBase& node)
{
    Json::Value object;
    if (!node.SerialiseOut(object))
        return "";
    return Json::FastWriter().write(object);
}

void FreshRenderIds()
{
    WS_System::GetInstance()->GetMouseSelectionUID().Initialise(WS_System::kMouseSelectionIds, false);
}

void WorldNodes::SetUp()
{
    FreshRegistry::SetUp();
    // Started as the program starts it, so that a run mode changed later only changes the mode.
    WS_System::GetInstance()->Initialise("data:");
    World().Initialise();
    FreshRenderIds();
}

void WorldNodes::TearDown()
{
    // Emptied and made ready again, not left reset: the world system still counts itself started
    // and never starts its graph again, so the next test to make a world node (a level kit's, with
    // no kit of this kind before it) would find none made.
    World().Initialise();
    FreshRenderIds();
    // Sets every bit of the mask again, so that a mode narrowed by one test does not carry over
    // into the next.
    WS_System::GetInstance()->SetEditorRenderModeBitmask(0xFFFFFFFFu);
    FreshRegistry::TearDown();
}

// The old mode is read in the initialiser list, before the body replaces it.
RunMode::RunMode(int32_t mode) : m_previous(WS_System::GetInstance()->GetRunMode())
{
    WS_System::GetInstance()->Initialise("data:", mode);
}

RunMode::~RunMode()
{
    WS_System::GetInstance()->Initialise("data:", m_previous);
}

namespace
{
// The source's callbacks are plain function pointers without a context argument, so they reach the
// living FakeTextures through this pointer. One instance at a time: the destructor leaves it null.
FakeTextures* g_pTextures = nullptr;

FakeTexture* AsFake(const WSRM_Texture* texture)
{
    return reinterpret_cast<FakeTexture*>(const_cast<WSRM_Texture*>(texture));
}

WSRM_Texture* Find(XID id)
{
    // Recorded before the lookup, so ids that find nothing are listed too. The lookup itself uses
    // the index half alone.
    g_pTextures->asked.push_back(id);
    auto it = g_pTextures->byIndex.find(id.GetIndex());
    if (it == g_pTextures->byIndex.end())
        return nullptr;
    ++it->second.found;
    // The address stays good while the entry exists, since std::map does not move its elements on
    // insertion.
    return reinterpret_cast<WSRM_Texture*>(&it->second);
}

const WS_EditorTexture::Source kSource = {
    &Find,
    [](const WSRM_Texture* t) { return AsFake(t)->handle; },
    [](const WSRM_Texture* t) { return AsFake(t)->width; },
    [](const WSRM_Texture* t) { return AsFake(t)->height; },
    [](const WSRM_Texture* t) { return static_cast<const float*>(AsFake(t)->uv); },
    [](const WSRM_Texture* t) { return AsFake(t)->subImage; },
};

char g_handles[8];
} // namespace

FakeTextures::FakeTextures() : m_previous(WS_EditorTexture::SetSource(&kSource))
{
    g_pTextures = this;
}

FakeTextures::~FakeTextures()
{
    // The source goes back first, so Find is no longer installed when the pointer it follows
    // becomes null.
    WS_EditorTexture::SetSource(m_previous);
    g_pTextures = nullptr;
}

HMetalTexture* FakeHandle(int n)
{
    // Just an address in the array, distinct for each n from 0 to 7.
    return reinterpret_cast<HMetalTexture*>(&g_handles[n]);
}

namespace
{
HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return 0;
}
} // namespace

std::string Section(const std::string& text, uint32_t length)
{
    // The length is the caller's and is not checked against the text, so a section can also claim
    // a wrong one. Section("{}", 2) gives six bytes, four of length and two of text.
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &length, 4);
    return bytes + text;
}

HuxPtr<XMemoryStream> StreamOf(const std::string& bytes)
{
    return HuxPtr<XMemoryStream>(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
}

HuxPtr<SceneScript> BundleSceneScript(uint32_t width, uint32_t height)
{
    std::ifstream file(std::string(WS_TEST_BUNDLE_DIR) + "/CommonData/Scripts/SceneScript_Metal.xss");
    std::stringstream text;
    text << file.rdbuf();
    HuxPtr<SceneScript> script(new SceneScript(width, height));
    for (const char* name : {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
        EXPECT_TRUE(SUCCEEDED(script->RegisterFunction(&NoEffect, name)));
    EXPECT_TRUE(SUCCEEDED(script->Parse(text.str().c_str())));
    return script;
}

DrawRig::DrawRig(uint32_t capacity)
{
    HuxRegisterClasses();
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
    EXPECT_NE(made, nullptr);
    m_pManager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
    m_pManager->SetPrimitiveSystem(&system);
    system.Initialise(XPrimitiveSystem::kDefaultLayerCount, capacity, 0);

    m_pScript = new SceneScript(64, 64);
    for (int i = 0; i < 4; ++i)
    {
        auto* layer = new SceneLayer;
        layer->SetEnabled(1);
        m_pScript->AddLayer(layer);
    }
    m_pScript->RenumberLayers();
    m_pManager->SetSceneScript(m_pScript.Get());

    // Entries count from 0 and tiers from 1: entry 0 gets layer 1, entry 2 gets layer 3. No tier
    // maps to layer 0.
    for (uint32_t tier = 1; tier <= 3; ++tier)
        WS_System::GetInstance()->SetRenderLayer(tier - 1, tier);
}

DrawRig::~DrawRig()
{
    for (uint32_t entry = 0; entry < 3; ++entry)
        WS_System::GetInstance()->SetRenderLayer(entry, 0);
    // The manager lets go of the script and the primitive system before either is shut down or
    // released.
    m_pManager->SetSceneScript(nullptr);
    m_pManager->SetPrimitiveSystem(nullptr);
    system.Shutdown();
    m_pScript.Reset();
    m_pManager.Reset();
}

void DrawRig::EnableLayer(uint32_t layer, bool enabled)
{
    m_pScript->GetLayer(layer)->SetEnabled(enabled ? 1 : 0);
}

uint64_t DrawRig::Count(uint32_t layer)
{
    const XPrimitiveLayer* records = system.GetLayer(layer);
    return records != nullptr ? records->count : 0;
}

const XPrimitive& DrawRig::At(uint32_t layer, uint64_t i)
{
    // Nothing is checked here: the layer must exist and i must be below Count(layer).
    return *system.GetLayer(layer)->order[i];
}
} // namespace NodeTest
