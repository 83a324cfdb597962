#include "Skurls/DataFields/MatchBrowserFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t BrowserMatchList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserMatchSlots(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserMatchHost(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserMatchScheme(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserMatchLandscape(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserHandled(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserJoin(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserSortSlots(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserSortLandscape(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserSortScheme(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserSortNone(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchBeginner(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchIntermediate(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchPro(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSend(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchTwoPlayers(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchFourPlayers(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSixPlayers(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t BrowserReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSchemeBeginner(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSchemeIntermediate(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSchemePro(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSchemeFort(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t SearchSchemeAny(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {224, &BrowserMatchList},
    {225, &BrowserMatchSlots},
    {226, &BrowserMatchHost},
    {227, &BrowserMatchScheme},
    {228, &BrowserMatchLandscape},
    {229, &BrowserHandled},
    {230, &BrowserJoin},
    {391, &BrowserSortSlots},
    {392, &BrowserSortLandscape},
    {393, &BrowserSortScheme},
    {394, &BrowserSortNone},
    {496, &SearchBeginner},
    {497, &SearchIntermediate},
    {498, &SearchPro},
    {499, &SearchReserved},
    {500, &SearchReserved},
    {501, &SearchReserved},
    {502, &SearchReserved},
    {510, &SearchReserved},
    {512, &SearchReserved},
    {503, &SearchSend},
    {509, &SearchTwoPlayers},
    {511, &SearchFourPlayers},
    {513, &SearchSixPlayers},
    {524, &BrowserReserved},
    {525, &BrowserReserved},
    {745, &BrowserReserved},
    {746, &BrowserReserved},
    {740, &SearchSchemeBeginner},
    {741, &SearchSchemeIntermediate},
    {742, &SearchSchemePro},
    {743, &SearchSchemeFort},
    {744, &SearchSchemeAny},
};
} // namespace

bool RegisterMatchBrowserFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
