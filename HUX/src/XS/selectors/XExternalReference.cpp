/*
 * Binds the name and the target of XExternalReference to fields and overrides writing so that the
 * target itself stays out of the stream.
 */
#include "XS/selectors/XExternalReference.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XExternalReference = {
    0xC3F194F2, 0xF890, 0x4ED9, {0xAC, 0x21, 0x3F, 0xCB, 0x02, 0xFA, 0x05, 0x1D}};

namespace
{
HRESULT RegisterExternalReferenceFields(HuxClass* record)
{
    using C = XExternalReference;
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ResourceName", &C::m_resourceName, 0),
        XSFCtrDescriptor::Field("ResolvedTarget", &C::m_resolvedTarget, 1,
                                {.subType = &g_SubType_XContainer}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExternalReference, XContainer, 0, RegisterExternalReferenceFields)

HRESULT XExternalReference::Write(IXObjectOutputStream* stream)
{
    // Take the target out (keeping its reference) so the body stores a null in its place.
    IXSerializable* target = m_resolvedTarget.Detach();
    // The member is null only during this call; an early return before Attach would lose the
    // target and leak its reference.
    const HRESULT hr = XContainer::Write(stream);
    // Runs on failure too, so a failed write leaves the target in place.
    m_resolvedTarget.Attach(target);
    return hr;
}
