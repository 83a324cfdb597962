/*
 * Answers true for whatever interface it is given, adding no fields.
 */
#include "Skurls/DataFields/EmptyFieldsB.h"

bool RegisterEmptyFieldsB(cIP2_CallbackInterface*)
{
    return true;
}
