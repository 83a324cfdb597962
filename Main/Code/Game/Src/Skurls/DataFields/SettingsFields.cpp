#include "Skurls/DataFields/SettingsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LanguageDefault(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LanguageGerman(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Rank5RewardRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Rank1RewardRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Rank5RewardList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Rank1RewardList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextureFilterList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TextureFilterRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t WindowModeList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t WindowModeRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RenderOptionList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RenderOptionRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ControlSchemeChoiceList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ControlSchemeChoiceRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsUnused612(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsUnused614(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsUnused618(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsUnused620(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsUnused624(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho613(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho615(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho619(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho621(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho625(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsEcho622(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SettingsBlankText(cNDS_FieldRequest*)
{
    return 0;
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
    {612, &SettingsUnused612},
    {614, &SettingsUnused614},
    {618, &SettingsUnused618},
    {620, &SettingsUnused620},
    {624, &SettingsUnused624},
    {613, &SettingsEcho613},
    {615, &SettingsEcho615},
    {619, &SettingsEcho619},
    {621, &SettingsEcho621},
    {625, &SettingsEcho625},
    {622, &SettingsEcho622},
    {623, &SettingsBlankText},
};
} // namespace

bool RegisterSettingsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
