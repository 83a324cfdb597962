// GameFlow's boot chain: the language table, the wait for the loading screen, the boot bundles
// and the outline font, input, users and the GUI root with its configuration, the front-end GUI,
// the platform's readiness, the queued bundles, and the frames before the service start-up.
#include <cmath>
#include <iterator>
#include <type_traits>

#include "Skurls/App/GameApp.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiEngineDrawables.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputDevices.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/progeometry/XPsMultiTexFontPage.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "XTask/TaskManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/text/XTextInstance.h"

namespace
{
constexpr const char* kOutlineFont = "OutlineFont";
constexpr const char* kOutlineFontLayer = "PostProcessA:PPL_GUI_2";
constexpr const char* kOutlineFontUniform = "textureSize";
// The GUI's own font (the start-up bundle's) is a paged font of the same making: its page sizes
// its glyphs by the same uniform.
constexpr const char* kGuiFont = "Font";
constexpr const char* kGuiFontLayer = "PostProcessA:PPL_GUI_1";
constexpr const char* kFrontEndGui = "bootData:/FrontEnd.gui64";

constexpr Gui::Vector2 kLayerSize{512.0f, 288.0f};
constexpr Gui::Vector2 kScreenSize{1024.0f, 576.0f};
constexpr const char* kCursorNames[] = {"PointerCursor", "HandCursorNormal", "HandCursorPoint", "HandCursorGrab"};
// What the legends take when the game options lack their keys.
constexpr float kDefaultLegendXOffset = 0.0f;
constexpr float kDefaultLegendYOffset = 0.0f;
constexpr uint32_t kDefaultLegendFontSize = 16;

// A legend's game option, or its default when the options lack it or hold a value out of
// range: the unsigned read refuses one but has written what it parsed all the same, and the
// float read takes one too large for a float as an infinity.
template <class T> T ReadLegendOption(const char* key, T fallback)
{
    T value = fallback;
    if constexpr (std::is_same_v<T, float>)
        return SUCCEEDED(GameVars::ToFloat(key, &value)) && std::isfinite(value) ? value : fallback;
    else
        return SUCCEEDED(GameVars::ToUint(key, &value)) ? value : fallback;
}

// The shader of the outline font's text instance and the two things the step binds there: its
// "textureSize" uniform and its own font texture. Null, with what is missing named, when the
// instance has no such shader, uniform or texture.
struct OutlineFontBinding
{
    XUniformTextureSize* uniform = nullptr;
    XTextureMap* texture = nullptr;
};

const char* FindOutlineFontBinding(IXResourceInstance* instance, OutlineFontBinding* binding)
{
    if (instance->GetResourceType() != kResourceType_Text)
        return "is no text";
    const XPsMultiTexFont* font = static_cast<XTextInstance*>(instance)->GetFont();
    XPsShaderInstance* shader = font != nullptr ? font->GetPage(0) : nullptr;
    if (shader == nullptr)
        return "has no font shader";
    binding->uniform = XSCast<XUniformTextureSize>(shader->FindUniform(kOutlineFontUniform));
    if (binding->uniform == nullptr)
        return "has no texture-size uniform \"textureSize\"";
    const XPsTextureReference* reference = shader->GetTexture(0);
    binding->texture = reference != nullptr ? reference->GetTextureMap() : nullptr;
    if (binding->texture == nullptr)
        return "has no font texture";
    return nullptr;
}

// The GUI's font, when the start-up bundle carries one whose page has the uniform, gets its own
// texture as the outline font does. Without one nothing is bound and nothing said: the outline
// font is the one the boot requires.
void BindGuiFontTextureSize()
{
    HuxPtr<IXResourceInstance> instance;
    if (FAILED(QueryGraphicalResource(kGuiFont, instance.Receive(), kGuiFontLayer, 0)) || !instance)
        return;
    OutlineFontBinding binding;
    if (FindOutlineFontBinding(instance, &binding) == nullptr)
        binding.uniform->m_textureMap = static_cast<IXSerializable*>(binding.texture);
}
} // namespace

// ---- the service maker the boot and the service start-up share ---------------------------------

void GameFlow::StartService(const CLSID& classId, const char* name)
{
    HuxClass* record = Huxmo::GetInstance()->FindCreatableClass(&classId);
    if (record == nullptr)
    {
        GameLogError("game flow: no class is registered for the %s; it is not started", name);
        return;
    }
    if (!BaseTask::ClassDerivesFrom(record, Service::GetStaticClass()))
    {
        GameLogError("game flow: the class registered for the %s is no service; it is not started", name);
        return;
    }
    HuxPtr<BaseTask> service;
    if (IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&classId))
        service = static_cast<BaseTask*>(static_cast<IXSerializable*>(made));
    TaskManager* tasks = TaskManager::GetInstance();
    if (!service || tasks == nullptr || tasks->AddTask(service, kTaskHandle_Root) == kTaskHandle_None)
        GameLogError("game flow: the %s could not be started", name);
}

// ---- steps 1 to 3 -------------------------------------------------------------------------------

void GameFlow::BootLanguage()
{
    Gui::ResetLanguages();
    uint32_t index = 0;
    if (GameApp* application = GameApp::GetGameInstance())
    {
        application->ChooseLanguage();
        index = application->GetLanguageIndex();
        XString path;
        application->GetLanguageFilePath(index, &path);
        Gui::LoadLanguage(path);
        if (!Gui::IsLanguageLoaded())
            GameLogError("game flow: the language table %s could not be loaded",
                         static_cast<const char*>(path));
    }
    GameVars::SetInt("GameLanguage", static_cast<int32_t>(index));
    Next(&GameFlow::BootSettle, "BootSettle");
}

void GameFlow::BootSettle()
{
    Next(&GameFlow::BootWaitForLoading, "BootWaitForLoading");
}

void GameFlow::BootWaitForLoading()
{
    m_waitingForLoading.store(true, std::memory_order_release);
    if (!m_loadingDone.exchange(false, std::memory_order_acq_rel))
        return;
    m_waitingForLoading.store(false, std::memory_order_release);
    LoadBundle(kBundle_Startup);
    LoadBundle(kBundle_Core);
    LoadBundle(kBundle_Font);
    SetRender(&GameFlow::RenderOutlineFont, "RenderOutlineFont");
    Next(&GameFlow::BootInputAndGui, "BootInputAndGui");
}

void GameFlow::RenderOutlineFont()
{
    ClearRender();
    BindGuiFontTextureSize();
    HuxPtr<IXResourceInstance> instance;
    const HRESULT hr = QueryGraphicalResource(kOutlineFont, instance.Receive(), kOutlineFontLayer, 0);
    if (FAILED(hr) || !instance)
    {
        GameLogWarning("game flow: the resource \"%s\" could not be had for %s (0x%08X); the outline "
                       "font keeps its texture size",
                       kOutlineFont, kOutlineFontLayer, static_cast<unsigned>(hr));
        return;
    }
    OutlineFontBinding binding;
    if (const char* problem = FindOutlineFontBinding(instance, &binding))
    {
        GameLogWarning("game flow: the resource \"%s\" %s; the outline font keeps its texture size",
                       kOutlineFont, problem);
        return;
    }
    // The uniform holds the new texture and lets go of the one it held.
    binding.uniform->m_textureMap = static_cast<IXSerializable*>(binding.texture);
    // The instance goes with its reference.
}

// ---- steps 4 to 6 -------------------------------------------------------------------------------

void GameFlow::BuildGuiParams(Gui::InitParams* params)
{
    params->layerSize = kLayerSize;
    params->screenSize = kScreenSize;
    params->pressFocusMask = 0;
    params->pointerXInput = FindInputAction("PointerPosNormalisedX");
    params->pointerYInput = FindInputAction("PointerPosNormalisedY");
    params->debugMenuInput = FindInputAction("DebugMenu");
    bool demoRezzed = false;
    if (SUCCEEDED(GameVars::ToBool("?DemoRezzed", &demoRezzed)) && demoRezzed)
        params->debugMenuInput = -1;
    params->navigateUp = GetNavigateUpAction();
    params->navigateDown = GetNavigateDownAction();
    params->navigateLeft = GetNavigateLeftAction();
    params->navigateRight = GetNavigateRightAction();
    params->select = GetSelectAction();
    params->cancel = FindInputAction("Cancel");
    params->promptName = "AutoPrompt";
    for (XString(&user)[Gui::InitParams::kCursorCount] : params->cursorNames)
    {
        for (uint32_t i = 0; i < Gui::InitParams::kCursorCount; ++i)
            user[i] = i < std::size(kCursorNames) ? kCursorNames[i] : "";
    }
    const float xOffset = ReadLegendOption("LegendXOffset", kDefaultLegendXOffset);
    const float yOffset = ReadLegendOption("LegendYOffset", kDefaultLegendYOffset);
    // The text items keep their size in 8 bits.
    const uint32_t fontSize = ReadLegendOption("LegendFontSize", kDefaultLegendFontSize) & 0xFF;
    for (Gui::InitParams::TextPlace* place : {&params->legend, &params->userName})
    {
        place->width = kScreenSize.x * xOffset;
        place->y = -0.5f * kScreenSize.y * yOffset;
        place->fontSize = int32_t(fontSize);
    }
}

void GameFlow::BootInputAndGui()
{
    CreateInputDevices();
    UserMan::Initialise();
    ResolveNavigationActions();
    Gui::InitParams params;
    BuildGuiParams(&params);
    if (FAILED(Gui::Initialise(params)))
        GameLogError("game flow: the GUI framework could not be started");
    Gui::SetDrawableProvider(Gui::GetEngineDrawables());
    // Before the front-end blob: its screens are laid out in the rectangles set here.
    SetUpFrontEndViews(false);
    Next(&GameFlow::BootFrontEndGui, "BootFrontEndGui");
}

void GameFlow::BootFrontEndGui()
{
    Gui::LoadBlob(kFrontEndGui);
    if (!Gui::IsBlobLoaded())
        GameLogError("game flow: the front-end GUI %s could not be loaded", kFrontEndGui);
    Next(&GameFlow::BootPlatformReady, "BootPlatformReady");
}

void GameFlow::BootPlatformReady()
{
    const HuxPlatform::Matron matron = Platform::GetMatron();
    const HuxPlatform::Result result = matron.GetResult();
    if (result == HuxPlatform::kResult_Pending)
        return;
    if (result == HuxPlatform::kResult_Running && matron.IsAutoBridge())
    {
        const HuxPlatform::Bridge bridge = Platform::GetBridge();
        if (bridge.IsValid() && bridge.GetResult() == HuxPlatform::kResult_Pending)
            return;
    }
    if (HuxHelp::HuxTaskAppBase* application = HuxHelp::HuxTaskAppBase::GetInstance())
        application->EnableInputService(true);
    StartService(CLSID_RawInputTranslator, "raw input translator");
    // Nobody signs in before the front end, yet the legal screen stands through the boot: from
    // the moment the translator's pad, mouse and pointer sources exist, the start-screen
    // discovery's merged input carries the device holder's touches and pads to the UI. The
    // front end's sign-in ends it.
    UserMan::BeginUserDiscovery(false);
    StartService(CLSID_SoundResourceMan, "sound resource service");
    Next(&GameFlow::BootFrame7, "BootFrame7");
}

// ---- steps 7 to 19 ------------------------------------------------------------------------------

void GameFlow::BootFrame7()
{
    Next(&GameFlow::BootFrame8, "BootFrame8");
}

void GameFlow::BootFrame8()
{
    Next(&GameFlow::BootFrame9, "BootFrame9");
}

void GameFlow::BootFrame9()
{
    Next(&GameFlow::BootFrame10, "BootFrame10");
}

void GameFlow::BootFrame10()
{
    Next(&GameFlow::BootFrame11, "BootFrame11");
}

void GameFlow::BootFrame11()
{
    Next(&GameFlow::BootQueueBundles, "BootQueueBundles");
}

void GameFlow::BootQueueBundles()
{
    m_bootDeadline = ReadTickCount() + kBootBundleDelayMs;
    m_bundleQueue.push_back(kBundle_SuperBundle);
    m_renderFrames = 0;
    Next(&GameFlow::BootLoadQueuedBundles, "BootLoadQueuedBundles");
}

void GameFlow::BootLoadQueuedBundles()
{
    if (m_renderFrames < kRenderFramesPerQueuedBundle)
        return;
    if (!m_bundleQueue.empty())
    {
        const uint32_t flag = m_bundleQueue.back();
        m_bundleQueue.pop_back();
        LoadBundle(flag);
        m_renderFrames = 0;
        return;
    }
    // By difference: the tick count may wrap between the queueing and now.
    const bool due = static_cast<int32_t>(ReadTickCount() - m_bootDeadline) >= 0;
    const GameState* state = GameState::Get();
    if (due || (state != nullptr && state->IsRequested(kGameState_Exit)))
        Next(&GameFlow::BootFrame14, "BootFrame14");
}

void GameFlow::BootFrame14()
{
    Next(&GameFlow::BootFrame15, "BootFrame15");
}

void GameFlow::BootFrame15()
{
    Next(&GameFlow::BootFrame16, "BootFrame16");
}

void GameFlow::BootFrame16()
{
    Next(&GameFlow::BootRenderFrame, "BootRenderFrame");
}

void GameFlow::BootRenderFrame()
{
    SetRender(&GameFlow::RenderClearOnce, "RenderClearOnce");
    Next(&GameFlow::BootOverrideFrames, "BootOverrideFrames");
}

void GameFlow::RenderClearOnce()
{
    ClearRender();
}

void GameFlow::BootOverrideFrames()
{
    SetOverride(&GameFlow::OverrideFirst, "OverrideFirst");
    Next(&GameFlow::BootDone, "BootDone");
}

void GameFlow::OverrideFirst()
{
    SetOverride(&GameFlow::OverrideSecond, "OverrideSecond");
}

void GameFlow::OverrideSecond()
{
    ClearOverride();
}

void GameFlow::BootDone()
{
    Next(&GameFlow::StartServices, "StartServices");
}
