/*
 * Registers the string details class, whose "Value" field uses the same descriptor type,
 * XSFStringDescriptor, as the base's "Name" field.
 */
#include "Xrm/databanks/XStringResourceDetails.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XSFStringDescriptor.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XStringResourceDetails = {
    0x6C0F3A21, 0x2B7E, 0x4D58, {0x9E, 0x41, 0x37, 0xA2, 0x0C, 0xD5, 0x81, 0x13}};

namespace
{
XRESOURCE_DETAILS_RECORD(XStringResourceDetails, XSFStringDescriptor)
} // namespace

XContainerClass* XStringResourceDetails::GetStaticClass()
{
    return &g_record;
}
