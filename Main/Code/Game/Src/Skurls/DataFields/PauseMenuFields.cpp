#include "Skurls/DataFields/PauseMenuFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t PauseMenuField728(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PauseMenuField156(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PauseMenuField157(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PauseMenuField158(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PauseMenuField159(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {728, &PauseMenuField728},
    {156, &PauseMenuField156},
    {157, &PauseMenuField157},
    {158, &PauseMenuField158},
    {159, &PauseMenuField159},
};
} // namespace

bool RegisterPauseMenuFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
