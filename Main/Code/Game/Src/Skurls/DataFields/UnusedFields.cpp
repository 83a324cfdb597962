/*
 * Ignores the callback interface and reports success, so null is accepted.
 */
#include "Skurls/DataFields/UnusedFields.h"

bool RegisterUnusedFields(cIP2_CallbackInterface*)
{
    return true;
}
