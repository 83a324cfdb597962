/*
 * Registers no callbacks: it ignores the interface and reports success.
 */
#include "Skurls/DataFields/EmptyFieldsA.h"

bool RegisterEmptyFieldsA(cIP2_CallbackInterface*)
{
    return true;
}
