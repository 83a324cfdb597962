#include "Skurls/App/CUIEditorApp.h"

#include <vector>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/Gui/KeyboardLink.h"
#include "Skurls/Gui/WeaponPanelCallbacks.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XBase/HuxClock.h"
#include "XBase/HuxStringHelpers.h"
#include "XBase/XDefaultStorage.h"
#include "XMovie/XMovieHostBackend.h"
#include "XMovie/XMoviePlayer.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XS/images/XImage.h"
#include "XWad/XWadSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_TextureLoaders.h"
#include "ui/Widgets/cIP2_2DMenu.h"

const CUIEditorApp::FontEntry CUIEditorApp::kFonts[kFontCount] = {
    {"Arial", 20, 1000},
    {"Blitzkrieg NF", 16, 1001},
    {"Blitzkrieg NF", 22, 1002},
    {"Blitzkrieg NF", 24, 1003},
    {"Blitzkrieg NF", 30, 1004},
    {"Blitzkrieg NF", 36, 1005},
    {"Blitzkrieg NF", 50, 1006},
    {"Blitzkrieg NF", 64, 1007},
    {"Blitzkrieg NF", 18, 1036},
    {"Qyv-SerifBold", 24, 1020},
    {"Qyv-SerifBold", 20, 1021},
    {"Qyv-SerifBold", 30, 1022},
    {"Qyv-SerifBold", 18, 1023},
    {"Qyv-SerifBold", 60, 1024},
    {"OrnitonsSerial-Regular", 18, 1030},
    {"OrnitonsSerial-Regular", 24, 1031},
    {"OrnitonsSerial-Regular", 16, 1032},
    {"OrnitonsSerial-Regular", 30, 1033},
    {"OrnitonsSerial-Regular", 20, 1035},
    {"Arial", 16, 1034},
};

namespace
{
constexpr const char* kPathsFile = "root:/WorldSystemPathsIOS.txt";
constexpr const char* kUiDataRoot = "uidata:";
constexpr const char* kResourceListName = "/ui_reslist_mobile.txt";
constexpr const char* kSystemRoot = "[SYSTEM]";
constexpr const char* kSystemEntry = "<SYSTEM>";
constexpr const char* kOutputLayers = "PostProcessA:PPL_GUI_1,FWDP_Transparent:PPL_GUIGAMEBG";

// The videos of the UI's movie items play through the host's decoder.
XMovieHostBackend g_movieBackend;

// A wad page's image through the UI texture loader (no resource: a page is no UI texture);
// the wad system keeps the image it answers and releases it.
IXUnknown* LoadWadPage(IXStream* stream, void** texture, uint32_t* width, uint32_t* height, void*, uint32_t,
                       XWadPageTexture**)
{
    return cRM_LoadTextureFile(stream, texture, width, height, nullptr, nullptr, nullptr);
}

// The UI's own wads, from number 0 until one does not open; once one did, the UI reads its
// data from the archives, and "uidata:" is the bundle's folder of it.
void MountUiWads(cIPB_PathSystem* paths)
{
    XWadSystem* wads = XWadSystem::GetInstance();
    if (wads == nullptr || wads->AreCallbacksInstalled())
        return;
    wads->SetPageCallbacks(&LoadWadPage, &cRM_ReleaseWadTexture);
    int32_t opened = 0;
    for (;; ++opened)
    {
        XString path;
        path.Format(CUIEditorApp::kUiWadFormat, opened);
        if (FAILED(wads->OpenWad(path, 0, nullptr)))
            break;
    }
    if (opened == 0)
        return;
    paths->m_BasePath.Set(kUiDataRoot);
    if (paths->m_BasePath.IsEmpty())
        paths->m_BasePath.Set(".");
    const GameApp* application = GameApp::GetGameInstance();
    IXStorage* storage = GetDefaultStorage();
    if (application != nullptr && storage != nullptr)
        storage->SetMount("uidata", GameApp::MakeMountPath(application->GetBundleFolder(), "uidata/"),
                          nullptr);
}

void SelectFirstDisplay()
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    if (XDisplayBase* first = displays->FindByName(nullptr))
        displays->MakeCurrent(first->GetId());
}

void RegisterFonts(FM_FontManager* fonts)
{
    for (const CUIEditorApp::FontEntry& font : CUIEditorApp::kFonts)
        fonts->CreateFont(font.name, font.pixelSize, font.id);
    fonts->SetDefaultFont(XID(FM_Font::kFontType, static_cast<uint16_t>(CUIEditorApp::kFonts[0].id)));
}

// Japanese and Chinese text wraps at any character: the fonts ask the game's language.
uint32_t GameLanguageId()
{
    const GameApp* application = GameApp::GetGameInstance();
    return application != nullptr ? application->GetLanguageIndex() : 0;
}

// "UIPass:PPL_NEWGUI_1", its overlay, and so on to the seventh.
std::vector<XString> UiPasses()
{
    std::vector<XString> passes;
    for (int n = 1; n <= 7; ++n)
    {
        XString pass;
        pass.Format("UIPass:PPL_NEWGUI_%d", n);
        passes.push_back(pass);
        pass.Format("UIPass:PPL_NEWGUI_%d_OVERLAY", n);
        passes.push_back(pass);
    }
    return passes;
}

bool StartUiFlow()
{
    XString flow;
    if (FAILED(GetUiSystemFlowPath(&flow)))
        return false;
    HuxDebugPrintf("    ^^^^^^^^^^^^^ Pre system.flw   %.2f \n", static_cast<double>(HuxGetTimeSeconds()));
    const bool loaded = cIP2_RFlowSystem::Initialise(flow);
    HuxDebugPrintf("    ^^^^^^^^^^^^^ Post system.flw  %.2f\n", static_cast<double>(HuxGetTimeSeconds()));
    return loaded;
}

// A shown menu's screen name, for the game's analytics.
void ReportScreen(const char* screenName)
{
    if (GameApp* game = GameApp::GetGameInstance())
        game->LogAnalyticsScreen(screenName);
}

// The textures, then the menus and scenes (which have no callbacks and prepare nothing).
bool LoadUiAssets(cRM_System* resources)
{
    cIPB_PathSystem::GetInstance()->GetLog().Info("UI System --> Loading Textures");
    for (uint32_t type : {cRM_System::kType_Texture, cRM_System::kType_Menu, cRM_System::kType_Scene})
    {
        if (!resources->LoadAssets(type))
            return false;
    }
    return true;
}
} // namespace

int32_t CUIEditorApp::Initialise(const GameShell& launcher)
{
    if (launcher.IsReady())
        return 1;
    XID_TypeIDSystem::GetInstance();
    cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
    if (!paths->Initialise(kPathsFile, kUiDataRoot))
        return 0;
    MountUiWads(paths);
    SelectFirstDisplay();

    cRM_System* resources = cRM_System::GetInstance();
    resources->Initialise(paths, cRM_System::kLoadMode_Game, false);
    resources->RegisterTypeCallbacks(cRM_System::kType_Texture, &cRM_CreateTextureAsset, &cRM_ReleaseTextureAsset,
                                     nullptr, true);
    FM_FontManager* fonts = FM_FontManager::GetInstance();
    fonts->SetLanguageQuery(&GameLanguageId);
    if (!fonts->Initialise(kFontPageSize))
        cIPB_LogError("CUIEditorApp::Initialise --> Cannot initialise the Font Manager");
    RegisterFonts(fonts);

    cIPB_String list;
    if (!paths->GetPath(kSystemRoot, kSystemEntry, &list))
        return 0;
    list.Append(kResourceListName);
    list.NormalisePath();
    if (!resources->LoadResourceList(list.GetString()))
        return 0;

    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ui->Initialise({&RegisterScreenCallbacks, &RegisterExtraScreenCallbacks}, {&RegisterDataFieldCallbacks}, false,
                   &GetUiText, &SetUiBusy);
    RegisterWeaponPanelCallbacks();
    cIP2_2DMenu::SetScreenReportHook(&ReportScreen);
    KeyboardLink::InstallForProcess(true);
    XMoviePlayer::SetDefaultBackend(&g_movieBackend);
    GetEngineIdleHooks();
    if (!ui->SetupRenderPasses(UiPasses(), XMetalRenderManager::GetInstance()))
        return 0;
    ui->BindOutput(kOutputLayers);

    if (!StartUiFlow())
        return 0;
    return LoadUiAssets(resources) ? 1 : 0;
}

void CUIEditorApp::Finish()
{
    cIP2_2DMenu::SetScreenReportHook(nullptr);
    KeyboardLink::InstallForProcess(false);
    XMoviePlayer::SetDefaultBackend(nullptr);
    // The shown scenes go before the UI they were made in.
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->Reset();
    // The 2D system outlives the game, and its input is this game's: the pointer where this
    // game's last touch left it, users, bindings and taps. Kept, the next game's first pointer
    // report at the same place would read as no move, and that game's screens would start with
    // a focus this one's never had.
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
        ui->ResetInput();
    if (FM_FontManager* fonts = FM_FontManager::GetPublished())
        fonts->Shutdown();
    if (cRM_System* resources = cRM_System::PeekInstance())
        resources->Reset();
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished())
        ui->ForgetFiles();
    // The roots were laid over this UI's base path; left behind, a later reader of the path
    // system would join its own base to them.
    cIPB_PathSystem::GetInstance()->Shutdown();
}
