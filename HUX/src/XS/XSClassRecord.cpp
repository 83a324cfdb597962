/*
 * Registers a class without fields by completing its record straight away.
 */
#include "XS/XSClassRecord.h"

HRESULT XSRegisterNoFields(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}
