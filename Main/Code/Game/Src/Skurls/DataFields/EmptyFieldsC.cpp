/*
 * Reports success without touching the callback interface, so no field is added.
 */
#include "Skurls/DataFields/EmptyFieldsC.h"

bool RegisterEmptyFieldsC(cIP2_CallbackInterface*)
{
    return true;
}
