// The three hooks the graphical resource manager calls when a bundle asks for the
// "ParticleInstance" resource: its descriptor gets the service's root group, each instance a copy
// of the render root's child that draws the current particle set, and deletion needs nothing.
#include "XSPx/service/ParticleService.h"

#include <cstring>

#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"

HRESULT ParticleService::CreateDescriptorRoot(HuxPtr<XGroup>* root, uint32_t* flags)
{
    if (root == nullptr || flags == nullptr)
        return E_POINTER;
    HuxPtr<XGroup> group;
    if (IXUnknown* made = HuxCreateInstance(&CLSID_XGroup))
        group = XSCast<XGroup>(static_cast<IXSerializable*>(made));
    if (!group)
        return E_OUTOFMEMORY;
    group->m_name = kRenderRootName;
    *root = group;
    *flags |= 1u;
    return S_OK;
}

HRESULT ParticleService::FillInstance(XGroup* topGroup)
{
    ParticleService* service = GetInstance();
    XGroup* root = service != nullptr ? service->m_renderRoot : nullptr;
    if (topGroup == nullptr || root == nullptr || root->GetChildCount() == 0)
        return S_OK;
    IXSerializable* chosen = root->GetChild(0);
    for (uint32_t i = 0; i < root->GetChildCount(); ++i)
    {
        IXSerializable* child = root->GetChild(i);
        if (XContainer* node = XSCast<XContainer>(child);
            node != nullptr && std::strcmp(node->GetName(), service->m_particleSetName) == 0)
        {
            chosen = child;
            break;
        }
    }
    XContainer* model = XSCast<XContainer>(chosen);
    if (model == nullptr)
        return S_OK;
    HuxPtr<XContainer> copy = model->Clone();
    if (!copy)
        return E_OUTOFMEMORY;
    return topGroup->AddChild(static_cast<IXSerializable*>(copy.Get()));
}

HRESULT ParticleService::DeleteInstance()
{
    return S_OK;
}
