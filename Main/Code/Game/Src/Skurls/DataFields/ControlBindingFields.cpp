#include "Skurls/DataFields/ControlBindingFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t ControlSchemeList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ControlSchemeRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ControlBindingList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ControlBindingRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PrimaryControlSchemeRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapDeviceList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapDeviceRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapActionList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapActionBinding(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapActionName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapPromptBody(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapResetLayout0(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapResetLayout1(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapApply(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapApplyAndExit(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapCancelAndExit(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RemapClearFocusMove(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {366, &ControlSchemeList},
    {367, &ControlSchemeRow},
    {368, &ControlBindingList},
    {369, &ControlBindingRow},
    {557, &PrimaryControlSchemeRow},
    {604, &RemapDeviceList},
    {605, &RemapDeviceRow},
    {606, &RemapActionList},
    {607, &RemapActionBinding},
    {608, &RemapActionName},
    {609, &RemapPromptBody},
    {610, &RemapResetLayout0},
    {630, &RemapResetLayout1},
    {611, &RemapApply},
    {633, &RemapApplyAndExit},
    {634, &RemapCancelAndExit},
    {650, &RemapClearFocusMove},
};
} // namespace

bool RegisterControlBindingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
