/*
 * Registers the proxy uniform and resolves it to the uniform its name stands for. SetProxyName
 * raises the changed flag, and Resolve reuses the held uniform until that flag is set, then looks
 * the name up and clears it.
 */
#include "XS/uniforms/XUniformProxy.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XUniformProxy = {
    0x4F21ED0C, 0xD263, 0x4B5B, {0xBD, 0xD0, 0xF1, 0x12, 0x91, 0xE6, 0xD2, 0xDC}};

namespace
{
HRESULT RegisterProxyFields(HuxClass* record)
{
    using U = XUniformProxy;
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ProxyName", &U::m_proxyName, 3, &U::GetProxyName, &U::SetProxyName),
        XSFCtrDescriptor::Field("Uniform", &U::m_uniform, 4, {.subType = &g_SubType_XUniform}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformProxy, XUniform, 0, RegisterProxyFields)

XUniformProxy::~XUniformProxy()
{
    m_uniform.Reset();
}

void XUniformProxy::SetProxyName(const XString& value)
{
    m_proxyName = value;
    XSMarkChanged(this);
}

XUniform* XUniformProxy::Resolve(UniformLookup lookup, void* context)
{
    if (m_uniform != nullptr && !XSIsChanged(this))
        return XSCast<XUniform>(m_uniform.Get());
    XUniform* found = lookup != nullptr ? lookup(context, m_proxyName) : nullptr;
    // Leaving before the assignment keeps the changed flag set, so after a change to an unknown
    // name each call looks again, and answers null rather than the old uniform, until the name is
    // found.
    if (found == nullptr)
        return nullptr;
    m_uniform = static_cast<IXSerializable*>(found);
    XSClearChanged(this);
    return found;
}
