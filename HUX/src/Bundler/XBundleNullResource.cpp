/*
 * Registers a resource class that adds no fields and keeps the base node's empty source, empty
 * output name and zero flags.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XBundleNullResource.h"

namespace
{
HRESULT RegisterNullResourceFields(HuxClass* record)
{
    // With no rows to pass, registration is completed directly instead of through RegisterFields.
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kDescriptor = {
    "XBundleNullResource", 0, sizeof(XBundleNullResource), nullptr, nullptr, 0, 0, 0, nullptr};
XContainerClass g_record(&kDescriptor, XBundleNode::GetStaticClass(), &XContainerFactory<XBundleNullResource>,
                         &RegisterNullResourceFields);
const HuxClassRegistrar g_registrar(&g_record);
} // namespace

XContainerClass* XBundleNullResource::GetStaticClass()
{
    return &g_record;
}
