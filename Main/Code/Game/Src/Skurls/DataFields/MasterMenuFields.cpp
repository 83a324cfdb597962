#include "Skurls/DataFields/MasterMenuFields.h"

bool RegisterMasterMenuFields(cIP2_CallbackInterface*)
{
    return true;
}

uint32_t MasterMenuScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
