#include "Skurls/DataFields/DebugFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t DebugCameraInfoSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugEndRoundNow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugAllWeaponsSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugWorldFlagSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugGibletSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugTaskManCommand(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugOnlineOverrideA(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugOnlineOverrideB(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugEventSystemSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugLandscapeObjectSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused374(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused437(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnlockLevelsSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugBlankText(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugWeakenComputer(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused445(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugCompleteLevel(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused518(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused520(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugAIDrawSwitch(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused521(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused560(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused739(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused147(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused148(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused149(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused150(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused151(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused694(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused695(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused696(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused697(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused730(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused731(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t DebugUnused732(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {152, &DebugCameraInfoSwitch},
    {153, &DebugEndRoundNow},
    {154, &DebugAllWeaponsSwitch},
    {155, &DebugWorldFlagSwitch},
    {160, &DebugGibletSwitch},
    {176, &DebugTaskManCommand},
    {177, &DebugOnlineOverrideA},
    {179, &DebugOnlineOverrideB},
    {182, &DebugEventSystemSwitch},
    {183, &DebugLandscapeObjectSwitch},
    {374, &DebugUnused374},
    {437, &DebugUnused437},
    {441, &DebugUnlockLevelsSwitch},
    {442, &DebugBlankText},
    {444, &DebugWeakenComputer},
    {445, &DebugUnused445},
    {476, &DebugCompleteLevel},
    {518, &DebugUnused518},
    {520, &DebugUnused520},
    {519, &DebugAIDrawSwitch},
    {521, &DebugUnused521},
    {560, &DebugUnused560},
    {739, &DebugUnused739},
    {147, &DebugUnused147},
    {148, &DebugUnused148},
    {149, &DebugUnused149},
    {150, &DebugUnused150},
    {151, &DebugUnused151},
    {694, &DebugUnused694},
    {695, &DebugUnused695},
    {696, &DebugUnused696},
    {697, &DebugUnused697},
    {730, &DebugUnused730},
    {731, &DebugUnused731},
    {732, &DebugUnused732},
};
} // namespace

bool RegisterDebugFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
