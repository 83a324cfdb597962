/*
 * Answers a settings screen's data-field requests. List fields fill the request's store with row
 * ids; row fields show one row's title and, when m_bSet is set, write that row's choice into the
 * rules. Both share one RLGRules object in the front-end cache, so a choice committed through a
 * row is the selection a later list call reports. Ids carry a 1-based index in their low 16 bits,
 * while the code works with 0-based rows. Row commits only edit the rules; the create and
 * seed-entry fields hand them on to the online lobby or the local generator.
 */
#include "Skurls/DataFields/LandscapeSettingsFields.h"

#include <cctype>
#include <string>
#include <vector>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "Skurls/Online/NetSetup.h"
#include "XApp/LogicalRandom.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/cIP2_2DButton.h"

namespace
{
constexpr uint32_t kSizes = 3;
// Counted from 0 like the rows, so the large size is the third title and its row id carries index
// 3.
constexpr uint32_t kLargeSize = 2;
constexpr const char* kSizeTitles[kSizes] = {"FE.RLG.Size.Setting1", "FE.RLG.Size.Setting2", "FE.RLG.Size.Setting3"};
constexpr const char* kBuildingTitles[2] = {"FE.RLG.Buildings.Setting1", "FE.RLG.Buildings.Setting2"};
constexpr uint32_t kHostTable = 0;
// Lobby option keys that carry the rules to the other players; PublishOrGenerate writes each of
// these six.
constexpr int32_t kThemeOption = 4;
constexpr int32_t kTypeOption = 5;
constexpr int32_t kVariantOption = 6;
constexpr int32_t kSeedOption = 7;
constexpr int32_t kSizeOption = 8;
constexpr int32_t kBuildingsOption = 9;
constexpr uint32_t kSeedEnteredEvent = 11;

uint16_t RowType()
{
    // Called for its effect alone, as the result is dropped; keep it ahead of the read of the type
    // numbers.
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_LANDSCAPE_SETTINGS;
}

// The rules the screen edits: the front-end cache's.
RLGRules* Rules()
{
    // The pointer leads into the cache itself, not to a copy, so what one field writes is what the
    // next one reads.
    NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr ? &cache->CustomLandscape : nullptr;
}

// Rows 1 to count, the selected one as given; 0 without a store that holds ids.
uint32_t Rows(cNDS_FieldRequest& request, uint32_t count, int32_t selected)
{
    std::vector<uint32_t> ids;
    // Ids count from 1 because index 0 means no row, while selected stays 0-based: of three rows
    // with ids 1, 2 and 3, selected 2 is the one with id 3.
    for (uint32_t i = 1; i <= count; ++i)
        ids.push_back(static_cast<uint32_t>(RowType()) << 16 | i);
    return FillRows(request, ids.data(), count, selected);
}

// A row field's start: the answer id and the blank text; the 0-based row, -1 for another type
// or index 0.
int32_t BeginRow(cNDS_FieldRequest& request)
{
    CopyContext(request);
    const int32_t row = ContextRow(request, RowType());
    if (row >= 0)
        BlankText(request);
    return row;
}

// A null title becomes an empty one, so callers can pass on a title lookup's result unchecked.
void ShowTitle(cNDS_FieldRequest& request, const char* textId)
{
    request.m_TextID.Set(textId != nullptr ? textId : "");
}

// Matches the word anywhere in the name and in either case, working on a lowered copy. The cast to
// unsigned char is needed because tolower is undefined for negative char values.
bool IsCavern(const XString& templateName)
{
    std::string lowered(static_cast<const char*>(templateName));
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered.find("cavern") != std::string::npos;
}

// The type of the theme whose templates include the name (the last that does); -1 when none.
int32_t TypeHolding(const XString& theme, const XString& templateName)
{
    int32_t found = -1;
    const uint32_t types = ThemeMan::GetTemplateTypeCount(theme);
    for (uint32_t type = 0; type < types; ++type)
        for (uint32_t i = 0; i < ThemeMan::GetTemplateCount(theme, type); ++i)
            if (ThemeMan::GetRandomTemplate(theme, type, i) == templateName)
                found = static_cast<int32_t>(type);
    return found;
}

// The rules published as the host's lobby options in an online lobby, else generated here.
void PublishOrGenerate(const RLGRules& rules)
{
    NetSetup* lobby = NetSetup::GetInstance();
    // A lobby object can exist while offline, so its presence is not enough: offline the rules go
    // to the generator.
    if (lobby != nullptr && lobby->IsOnline())
    {
        lobby->SetOptionTable(kHostTable);
        lobby->SetOptionValue(kSeedOption, rules.GetWorldSeed());
        lobby->SetOptionValue(kTypeOption, rules.GetLandscapeType());
        lobby->SetOptionValue(kVariantOption, rules.GetVariant());
        const uint32_t themes = RLGRules::GetThemeCount();
        // Theme names count from 1 and the option's choices from 0, so a match on name 3 stores
        // choice 2. The theme goes in as a choice number through SetOption, the other rules as
        // values through SetOptionValue. Without a match the option keeps its old choice.
        for (uint32_t n = 0; n < themes; ++n)
            if (RLGRules::GetThemeNameAt(n + 1) == rules.GetWorldTheme())
                lobby->SetOption(kThemeOption, static_cast<int32_t>(n));
        lobby->SetOptionValue(kSizeOption, rules.GetWorldSize());
        lobby->SetOptionValue(kBuildingsOption, rules.GetWorldBuildings() ? 1u : 0u);
        return;
    }
    if (RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance())
        generator->StartGeneration(rules);
}

uint32_t ThemeList(cNDS_FieldRequest* request)
{
    const RLGRules* rules = Rules();
    if (request == nullptr || rules == nullptr)
        return 0;
    const uint32_t count = RLGRules::GetThemeCount();
    // Stays -1, no row selected, when the rules' theme is not among the listed ones.
    int32_t selected = -1;
    for (uint32_t n = 0; n < count; ++n)
        if (RLGRules::GetThemeNameAt(n + 1) == rules->GetWorldTheme())
            selected = static_cast<int32_t>(n);
    return Rows(*request, count, selected);
}

// Shows a theme's title. On a commit it also draws a template from the new theme, so that theme
// and template change together; without a type titled like the current one the draw is from type
// 0.
uint32_t ThemeRow(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    const int32_t row = BeginRow(*request);
    if (row < 0 || rules == nullptr)
        return 1;
    const XString theme = RLGRules::GetThemeNameAt(static_cast<uint32_t>(row) + 1);
    if (theme.IsEmpty())
        return 1;
    ShowTitle(*request, ThemeMan::GetThemeTitle(theme));
    if (!request->m_bSet)
        return 1;
    // The new theme keeps the kind of landscape when it offers one titled the same.
    const int32_t currentType = ThemeMan::FindTemplateType(rules->GetWorldTheme(), rules->GetWorldThemeTemplate());
    // Null when the rules' template belongs to no type of its theme; the search below is then
    // skipped and type 0 stands.
    const char* currentTitle =
        currentType >= 0 ? ThemeMan::GetTemplateTypeTitle(rules->GetWorldTheme(), uint32_t(currentType)) : nullptr;
    uint32_t type = 0;
    const uint32_t types = ThemeMan::GetTemplateTypeCount(theme);
    for (uint32_t t = 0; currentTitle != nullptr && t < types; ++t)
    {
        // Compared by content through std::string, since == on two char pointers would only
        // compare addresses.
        const char* title = ThemeMan::GetTemplateTypeTitle(theme, t);
        if (title != nullptr && std::string(title) == currentTitle)
        {
            type = t;
            break;
        }
    }
    // A type without templates draws nothing: there is no template to take.
    const uint32_t templates = ThemeMan::GetTemplateCount(theme, type);
    const XString templateName =
        templates > 0 ? ThemeMan::GetRandomTemplate(theme, type, LogicalRandom::GetInt(templates)) : XString("");
    // The old theme and template have both been read by now. Setting the theme any earlier would
    // make the search for the current type look in the wrong theme.
    rules->SetThemeName(theme);
    if (!templateName.IsEmpty())
        rules->SetTemplate(templateName);
    return 1;
}

uint32_t TypeList(cNDS_FieldRequest* request)
{
    const RLGRules* rules = Rules();
    if (request == nullptr || rules == nullptr)
        return 0;
    return Rows(*request, ThemeMan::GetTemplateTypeCount(rules->GetWorldTheme()),
                TypeHolding(rules->GetWorldTheme(), rules->GetWorldThemeTemplate()));
}

// Shows a template type's title. Each commit draws a template afresh, so choosing the type already
// selected can still change the template.
uint32_t TypeRow(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    const int32_t row = BeginRow(*request);
    if (row < 0 || rules == nullptr)
        return 1;
    const XString theme = rules->GetWorldTheme();
    ShowTitle(*request, ThemeMan::GetTemplateTypeTitle(theme, uint32_t(row)));
    if (!request->m_bSet)
        return 1;
    const uint32_t count = ThemeMan::GetTemplateCount(theme, uint32_t(row));
    // A type without templates has none to draw: the rules' template stays.
    if (count == 0)
        return 1;
    const uint32_t r = LogicalRandom::GetUint();
    // The remainder keeps the index below count: r of 17 with 5 templates takes template 2.
    const XString templateName = ThemeMan::GetRandomTemplate(theme, uint32_t(row), r % count);
    if (!templateName.IsEmpty())
        rules->SetTemplate(templateName);
    return 1;
}

// More than a read: with a cavern template, filling the list also writes the large size into the
// rules, replacing a size chosen earlier.
uint32_t SizeList(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr || rules == nullptr)
        return 0;
    if (IsCavern(rules->GetWorldThemeTemplate()))
    {
        // Caverns come in the large size only; no row is selected, nor one the item's store
        // kept from a longer list.
        rules->SetWorldSize(kLargeSize);
        // The single row carries index 3, not 1, so SizeRow reads it as row 2 and gives it the
        // third title.
        const uint32_t large = static_cast<uint32_t>(RowType()) << 16 | (kLargeSize + 1);
        return FillRows(*request, &large, 1, -1);
    }
    return Rows(*request, kSizes, static_cast<int32_t>(rules->GetWorldSize()));
}

uint32_t SizeRow(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    // The upper bound also guards the title table, which has just kSizes entries.
    const int32_t row = BeginRow(*request);
    // A size past the three changes nothing.
    if (row < 0 || row >= int32_t(kSizes) || rules == nullptr)
        return 1;
    ShowTitle(*request, kSizeTitles[row]);
    if (request->m_bSet)
        rules->SetWorldSize(static_cast<uint32_t>(row));
    return 1;
}

uint32_t BuildingsList(cNDS_FieldRequest* request)
{
    const RLGRules* rules = Rules();
    if (request == nullptr || rules == nullptr)
        return 0;
    // The flag doubles as the row number: row 0 is without buildings and row 1 with them, which is
    // how BuildingsRow writes it back.
    return Rows(*request, 2, rules->GetWorldBuildings() ? 1 : 0);
}

uint32_t BuildingsRow(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    const int32_t row = BeginRow(*request);
    if (row < 0 || row >= 2 || rules == nullptr)
        return 1;
    ShowTitle(*request, kBuildingTitles[row]);
    if (request->m_bSet)
        rules->SetWorldBuildings(row != 0);
    return 1;
}

uint32_t SeedText(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (rules == nullptr)
        return 1;
    // The rules keep the seed's text beside the seed, so it is brought up to date before it is
    // read.
    if (!rules->IsSeedTextCurrent())
        rules->UpdateSeedText();
    SetText(*request, rules->GetSeedText());
    return 1;
}

// A missing generator counts as idle, which lets CreateLandscape still publish to an online lobby.
bool GeneratorIdle()
{
    const RandomLandscapeGenerator* generator = RandomLandscapeGenerator::GetInstance();
    return generator == nullptr || !generator->IsBusy();
}

uint32_t CreateLandscape(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    // A press while the generator is busy is answered 1 but dropped; it is not kept for later.
    if (!request->m_bSet || rules == nullptr || !GeneratorIdle())
        return 1;
    // The template must be picked first, because PublishOrGenerate hands on the rules as they
    // stand when it is called.
    rules->PickRandomTemplate();
    PublishOrGenerate(*rules);
    return 1;
}

uint32_t Preview(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Set before the lookups, so that each early return below leaves the default picture in place.
    request->SetDefaultTexture();
    // Taken from GetCurrent and not from the front-end cache that the other fields edit.
    const RLGRules rules = RLGRules::GetCurrent();
    ThemeInfo info;
    if (FAILED(ThemeMan::GetThemeInfo(rules.GetWorldTheme(), &info)) || info.frontendBackground == nullptr)
        return 1;
    const cRM_Resource* picture = cRM_System::GetInstance()->GetResourceByName(info.frontendBackground, cRM_System::kType_Texture);
    // With the part of the texture the picture takes (a picture packed with others shows only
    // its own).
    if (picture != nullptr && picture->GetID() != nullptr)
        request->SetTexture(picture->GetID()->GetFull());
    return 1;
}

uint32_t SeedEntry(cNDS_FieldRequest* request)
{
    RLGRules* rules = Rules();
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    std::string typed;
    // The type check has to come before the static_cast below, which checks nothing itself.
    if (request->m_bSet && request->m_pItem != nullptr && request->m_pItem->GetType() == cIP2_2DButton::kType)
    {
        auto* button = static_cast<cIP2_2DButton*>(request->m_pItem);
        typed = button->GetTitle();
        button->PlayEvent(kSeedEnteredEvent, 0, 0, button->GetFullID(), 0.0f);
        // An empty seed changes no setting.
        if (!typed.empty() && rules != nullptr)
        {
            // A typed seed is handed on at once, without waiting for the create field.
            rules->SetSeedText(typed.c_str());
            PublishOrGenerate(*rules);
        }
    }
    // Reached on reads as well as commits; typed is still empty on a read, so the keyboard text is
    // then cleared.
    request->m_KeyboardText.Set(typed.c_str());
    return 1;
}

uint32_t AnswerOne(cNDS_FieldRequest* request)
{
    return request != nullptr ? 1u : 0u;
}

uint32_t AnswerNothing(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BlankPicture(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    BlankText(*request);
    request->SetDefaultTexture();
    return 1;
}

// Pairs each field number with its handler. The numbers need not ascend, as 626 after 636 shows,
// and one handler may serve several of them.
constexpr DataFieldRow kFields[] = {
    {350, &ThemeList},      {351, &ThemeRow},      {352, &TypeList},   {353, &TypeRow},
    {354, &SizeList},       {355, &SizeRow},       {356, &BuildingsList}, {357, &BuildingsRow},
    {358, &SeedText},       {359, &CreateLandscape}, {430, &Preview},   {473, &SeedEntry},
    {552, &AnswerOne},      {627, &AnswerOne},     {636, &AnswerOne},  {626, &AnswerNothing},
    {635, &BlankPicture},
};
} // namespace

bool RegisterLandscapeSettingsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
