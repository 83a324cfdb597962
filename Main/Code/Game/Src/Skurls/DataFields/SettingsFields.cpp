#include "Skurls/DataFields/SettingsFields.h"

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameLanguage.h"
#include "Skurls/App/GameSettings.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "XBase/XString.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowNavigation.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr uint32_t kGerman = 4;
constexpr int32_t kWindowModeChangedEvent = 9;
// A window mode no row names: asked for by a row past the two.
constexpr uint32_t kOtherWindowMode = 3;

const char* const kOnOff[] = {"Gui.Common.Off", "Gui.Common.On"};
const char* const kTextureFilters[] = {"Gui.VideoSettings.NotFiltered", "Gui.VideoSettings.Filtered"};
const char* const kWindowModes[] = {"FE.VideoSettings.Windowed", "FE.VideoSettings.Borderless"};
const char* const kControlSchemes[] = {"FE.ControlScheme.VirtualPad", "FE.ControlScheme.PureTouch"};

uint16_t SettingsType()
{
    return g_XIDTypeNumbers.GAME_SETTINGS;
}

uint32_t SettingsRow(uint32_t index)
{
    return static_cast<uint32_t>(SettingsType()) << 16 | index;
}

// Rows 1 and 2 in the order given; answers 1 when the store holds them.
uint32_t TwoRowList(cNDS_FieldRequest* request, uint32_t first, uint32_t second, int32_t selected)
{
    if (request == nullptr)
        return 0;
    const uint32_t ids[] = {SettingsRow(first), SettingsRow(second)};
    return FillRows(*request, ids, 2, selected) != 0 ? 1u : 0u;
}

// The row's 0-based position when the context is a settings row other than 0; -1 otherwise.
// The request answers with its context either way.
int32_t BeginRow(cNDS_FieldRequest& request)
{
    CopyContext(request);
    return ContextRow(request, SettingsType());
}

void LabelRow(cNDS_FieldRequest& request, int32_t row, const char* const (&labels)[2])
{
    if (row >= 0 && row < 2)
        request.m_TextID.Set(labels[row]);
}

void FocusFieldItem(const cNDS_FieldRequest& request)
{
    if (cIP2_2DP* item = request.m_pItem; item != nullptr && item->GetScene() != nullptr)
        item->GetScene()->FocusItemOrHand(item, 0);
}

// A row of a two-row choice: on commit the choice goes into the front-end cache's flag (none:
// shown only) and the field's item takes the focus.
uint32_t ChoiceRow(cNDS_FieldRequest* request, const char* const (&labels)[2], uint8_t NUI_Cache::*flag)
{
    if (request == nullptr)
        return 0;
    const int32_t row = BeginRow(*request);
    if (row < 0 || row > 1)
        return 1;
    if (request->m_bSet)
    {
        if (NUI_Cache* cache = NUI_Cache::GetInstance(); cache != nullptr && flag != nullptr)
            cache->*flag = static_cast<uint8_t>(row);
        FocusFieldItem(*request);
    }
    LabelRow(*request, row, labels);
    return 1;
}

// The on/off row of a switch kept in the front-end cache: row 1 off, row 2 on.
uint32_t SwitchRow(cNDS_FieldRequest* request, uint8_t NUI_Cache::*flag)
{
    return ChoiceRow(request, kOnOff, flag);
}

// The reward switches list On before Off.
uint32_t RewardList(cNDS_FieldRequest* request, uint8_t NUI_Cache::*flag)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const bool on = cache != nullptr && cache->*flag != 0;
    return TwoRowList(request, 2, 1, on ? 0 : 1);
}

// The language's table replaces the main one; the manifests' tables, which that drops, are
// appended again for the new language so their texts stay translated without a restart.
uint32_t SwitchLanguage(cNDS_FieldRequest* request, uint32_t language)
{
    if (request == nullptr)
        return 0;
    if (!request->m_bSet)
        return 1;
    GameVars::SetInt("GameLanguage", static_cast<int32_t>(language));
    XString path;
    if (GameApp* application = GameApp::GetGameInstance())
    {
        application->SetLanguageIndex(language);
        application->GetLanguageFilePath(language, &path);
    }
    else
        path.Format("bootData:/Language/%s%s.bin", GetLanguageTableName(language, kLocaleRegion_Europe),
                    "64");
    Gui::LoadLanguage(path);
    if (const ResourceGroupMan* groups = ResourceGroupMan::GetInstance())
        groups->ReloadTranslations(language);
    // The screens on show translated their texts once, from the table before: they show the
    // new language at once, not only once they are entered again.
    if (const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        for (const auto& shown : flow->GetNavigation().GetActive())
            if (cIP2_2DScene* scene = shown != nullptr ? shown->GetScene() : nullptr)
                scene->RetranslateTexts();
    return 1;
}

uint32_t LanguageDefault(cNDS_FieldRequest* request)
{
    return SwitchLanguage(request, kLanguage_English);
}

uint32_t LanguageGerman(cNDS_FieldRequest* request)
{
    return SwitchLanguage(request, kGerman);
}

uint32_t Rank5RewardRow(cNDS_FieldRequest* request)
{
    return SwitchRow(request, &NUI_Cache::ShowRank5);
}

uint32_t Rank1RewardRow(cNDS_FieldRequest* request)
{
    return SwitchRow(request, &NUI_Cache::ShowRank1);
}

uint32_t Rank5RewardList(cNDS_FieldRequest* request)
{
    return RewardList(request, &NUI_Cache::ShowRank5);
}

uint32_t Rank1RewardList(cNDS_FieldRequest* request)
{
    return RewardList(request, &NUI_Cache::ShowRank1);
}

uint32_t TextureFilterList(cNDS_FieldRequest* request)
{
    return TwoRowList(request, 1, 2, -1);
}

// Shown only: no setting keeps the texture filter.
uint32_t TextureFilterRow(cNDS_FieldRequest* request)
{
    return ChoiceRow(request, kTextureFilters, nullptr);
}

uint32_t WindowModeList(cNDS_FieldRequest* request)
{
    const GameApp* application = GameApp::GetGameInstance();
    const uint32_t mode = application != nullptr ? application->GetWindowMode() : kOtherWindowMode;
    return TwoRowList(request, 1, 2, mode <= 1 ? static_cast<int32_t>(mode) : -1);
}

uint32_t WindowModeRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const int32_t row = BeginRow(*request);
    if (row < 0)
        return 1;
    const uint32_t mode = row <= 1 ? static_cast<uint32_t>(row) : kOtherWindowMode;
    GameApp* application = GameApp::GetGameInstance();
    if (request->m_bSet && application != nullptr)
    {
        if (mode != application->GetWindowMode())
        {
            // The mode left is kept so that the countdown screen can put it back.
            const DisplayModeRecord current = application->MakeDisplayModeRecord();
            if (NUI_Cache* cache = NUI_Cache::GetInstance())
                cache->SavedVideoMode = current;
            application->SetDisplayMode(current.Width, current.Height, static_cast<uint8_t>(current.RefreshA),
                                        static_cast<uint8_t>(current.ModeByteA), mode, current.VSync);
            if (cIP2_2DP* item = request->m_pItem)
                item->GetOrCreateEventSystem()->SetEventState(kWindowModeChangedEvent, 1, 0.0f);
        }
        FocusFieldItem(*request);
    }
    LabelRow(*request, row, kWindowModes);
    return 1;
}

uint32_t RenderOptionList(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return TwoRowList(request, 1, 2, cache != nullptr && cache->RenderOption != 0 ? 1 : 0);
}

uint32_t RenderOptionRow(cNDS_FieldRequest* request)
{
    return SwitchRow(request, &NUI_Cache::RenderOption);
}

uint32_t ControlSchemeChoiceList(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return TwoRowList(request, 1, 2, cache != nullptr ? cache->ControlScheme : -1);
}

// Any row type is taken: the touch screens list the schemes under rows of their own. Only the
// two schemes are stored; a row past them names none.
uint32_t ControlSchemeChoiceRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const uint32_t index = request->m_InID & 0xFFFFu;
    if (index == 0 || index > 2)
        return 1;
    const int32_t row = static_cast<int32_t>(index) - 1;
    if (request->m_bSet)
        if (NUI_Cache* cache = NUI_Cache::GetInstance())
            cache->ControlScheme = row;
    LabelRow(*request, row, kControlSchemes);
    return 1;
}

uint32_t Unused(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Echo(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

uint32_t SettingsEcho622(cNDS_FieldRequest* request)
{
    if (request != nullptr)
        CopyContext(*request);
    return 0;
}

uint32_t SettingsBlankText(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {162, &LanguageDefault},
    {163, &LanguageGerman},
    {433, &Rank5RewardRow},
    {434, &Rank1RewardRow},
    {435, &Rank5RewardList},
    {436, &Rank1RewardList},
    {616, &TextureFilterList},
    {617, &TextureFilterRow},
    {628, &WindowModeList},
    {629, &WindowModeRow},
    {631, &RenderOptionList},
    {632, &RenderOptionRow},
    {737, &ControlSchemeChoiceList},
    {738, &ControlSchemeChoiceRow},
    {612, &Unused},
    {614, &Unused},
    {618, &Unused},
    {620, &Unused},
    {624, &Unused},
    {613, &Echo},
    {615, &Echo},
    {619, &Echo},
    {621, &Echo},
    {625, &Echo},
    {622, &SettingsEcho622},
    {623, &SettingsBlankText},
};
} // namespace

bool RegisterSettingsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
