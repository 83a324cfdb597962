/*
 * Reports success without reading the callbacks, so null works too.
 */
#include "Skurls/DataFields/MasterMenuFields.h"

bool RegisterMasterMenuFields(cIP2_CallbackInterface*)
{
    return true;
}
