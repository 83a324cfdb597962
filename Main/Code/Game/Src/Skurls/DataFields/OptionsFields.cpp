#include "Skurls/DataFields/OptionsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/SaveGameMan.h"

namespace
{
uint32_t OptionsField218(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField219(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField220(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField221(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField222(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField362(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField470(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField471(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField474(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField475(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField480(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField481(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField482(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField483(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField484(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField485(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField486(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField487(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField493(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField494(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField516(cNDS_FieldRequest*)
{
    return 0;
}

// Confirm: the front end's working copy of the options goes into the save data, is applied to
// the running game and written out. A refresh only answers: it comes every frame.
uint32_t OptionsField530(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (!request->m_bSet)
        return 1;
    if (NUI_Cache* cache = NUI_Cache::GetInstance())
        cache->ApplyOptions(true);
    SaveGameMan::RequestSave();
    return 1;
}

uint32_t OptionsField531(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField533(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField543(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField544(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField547(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField553(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField554(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField559(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField561(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField563(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField564(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField566(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField567(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField710(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField733(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t OptionsField734(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {218, &OptionsField218},
    {219, &OptionsField219},
    {220, &OptionsField220},
    {221, &OptionsField221},
    {222, &OptionsField222},
    {362, &OptionsField362},
    {470, &OptionsField470},
    {471, &OptionsField471},
    {474, &OptionsField474},
    {475, &OptionsField475},
    {480, &OptionsField480},
    {481, &OptionsField481},
    {482, &OptionsField482},
    {483, &OptionsField483},
    {484, &OptionsField484},
    {485, &OptionsField485},
    {486, &OptionsField486},
    {487, &OptionsField487},
    {493, &OptionsField493},
    {494, &OptionsField494},
    {516, &OptionsField516},
    {530, &OptionsField530},
    {531, &OptionsField531},
    {533, &OptionsField533},
    {543, &OptionsField543},
    {544, &OptionsField544},
    {547, &OptionsField547},
    {553, &OptionsField553},
    {554, &OptionsField554},
    {559, &OptionsField559},
    {561, &OptionsField561},
    {563, &OptionsField563},
    {564, &OptionsField564},
    {566, &OptionsField566},
    {567, &OptionsField567},
    {710, &OptionsField710},
    {733, &OptionsField733},
    {734, &OptionsField734},
};
} // namespace

bool RegisterOptionsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
