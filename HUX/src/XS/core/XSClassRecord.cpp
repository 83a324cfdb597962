/*
 * Gives classes without fields a registration callback that only completes the record.
 */
#include "XS/core/XSClassRecord.h"

HRESULT XSRegisterNoFields(HuxClass* record)
{
    return XContainerClass::CompleteRegistration(record);
}
