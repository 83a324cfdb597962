/*
 * Builds the scene objects behind custom resources: an interior node for a descriptor, a group
 * with its transform for an instance. Both builders check the resource's kind before they downcast
 * it, and answer E_FAIL when the kind is wrong or an object cannot be made. The two
 * post-processing functions only forward to PostProcessor and return its result unchanged.
 */
#include "Skurls/Render/RenderCallbacks.h"

#include "Skurls/Render/PostProcessor.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"

HRESULT CreateEmptyCustomGraph(IXBaseResourceDescriptor* descriptor)
{
    // The class pointers must be equal, so a descriptor of a derived class is refused too.
    if (descriptor == nullptr || descriptor->GetClass() != XCustomDescriptor::GetStaticClass())
        return E_FAIL;
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XInteriorNode);
    if (made == nullptr)
        return E_FAIL;
    // The descriptor takes the node's first reference.
    static_cast<XCustomDescriptor*>(descriptor)->SetCustomGraph(static_cast<IXSerializable*>(made));
    return S_OK;
}

HRESULT CreateCustomDrawGroup(IXResourceInstance* instance)
{
    // Custom descriptors take their records from the custom pool, which holds custom instances only.
    if (instance == nullptr || instance->GetResourceType() != kResourceType_Custom)
        return E_FAIL;
    HuxPtr<XGroup> group = XSMakeByRecord<XGroup>();
    HuxPtr<XTransform> transform = XSMakeByRecord<XTransform>();
    // Tested before the instance is touched, so a failed creation leaves its content as it was.
    if (!group || !transform)
        return E_FAIL;
    transform->SetScale({1.0f, 1.0f, 1.0f});
    transform->SetTranslate({0.0f, 0.0f, 0.0f});
    XSMarkChanged(transform.Get());
    group->m_core = static_cast<IXSerializable*>(transform.Get());
    return static_cast<XCustomInstance*>(instance)->SetContent(static_cast<IXSerializable*>(group.Get()));
}

HRESULT CreatePostProcessGeometry(IXResourceInstance* instance)
{
    return PostProcessor::CreateCombineGeometry(instance);
}

HRESULT CreatePPSepiaGeometry(IXResourceInstance* instance)
{
    return PostProcessor::CreateEffectsGeometry(instance);
}
