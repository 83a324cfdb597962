/*
 * Registers the signed integer details class, using XSFInt32Descriptor for "Value" and taking the
 * name and flags fields from the XResourceDetails record.
 */
#include "Xrm/databanks/XIntResourceDetails.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XIntResourceDetails = {
    0x6C0F3A21, 0x2B7E, 0x4D58, {0x9E, 0x41, 0x37, 0xA2, 0x0C, 0xD5, 0x81, 0x11}};

namespace
{
XRESOURCE_DETAILS_RECORD(XIntResourceDetails, XSFInt32Descriptor)
} // namespace

XContainerClass* XIntResourceDetails::GetStaticClass()
{
    return &g_record;
}
