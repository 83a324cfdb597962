/*
 * Registers the container-valued details class under XResourceDetails, with its "Value" field
 * described by XSFCtrDescriptor, and exposes the class record through GetStaticClass.
 */
#include "Xrm/databanks/XContainerResourceDetails.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "Xrm/XrmModule.h"

const CLSID CLSID_XContainerResourceDetails = {
    0x6C0F3A21, 0x2B7E, 0x4D58, {0x9E, 0x41, 0x37, 0xA2, 0x0C, 0xD5, 0x81, 0x16}};

namespace
{
XRESOURCE_DETAILS_RECORD(XContainerResourceDetails, XSFCtrDescriptor)
} // namespace

XContainerClass* XContainerResourceDetails::GetStaticClass()
{
    return &g_record;
}
