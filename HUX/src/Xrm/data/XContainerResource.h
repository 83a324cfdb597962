// A data resource of kind 5 ("Container"): a counted reference to a container in the details'
// "Value", either a copy the resource owns or, for bank merges, a container shared by
// reference. Made by the data resource manager, which holds it in its table.
#pragma once

#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/data/XDataResourceDescriptor.h"

class XContainer;

class XContainerResource final : public XDataResourceDescriptor
{
public:
    // A new resource (count 0, section 255) with fresh details; null when they cannot be made.
    static XContainerResource* Create();

    uint32_t GetKind() override { return kXDataResource_Container; }
    // The stored container, null when none; no reference added.
    XContainer* GetContainer() const;

    // A new instance of the class made through the object manager becomes the value; an
    // instance whose class does not derive from XContainer is dropped and nothing changes
    // (E_FAIL, as for a class the manager does not know).
    HRESULT SetContainerValue(const CLSID* classId);
    // Takes the container by reference in place of the stored one; no hooks.
    void ShareContainer(XContainer* container);
    // Copies source's fields into the stored container (made first, of source's class, when
    // none is stored) and fires the hooks; E_FAIL when the classes differ or no copy can be made.
    HRESULT CopyContainer(XContainer* source);
    // Releases the stored container; no hooks.
    void ReleaseContainer();

private:
    explicit XContainerResource(XContainerResourceDetails* details) : XDataResourceDescriptor(details) {}
    ~XContainerResource() override = default;

    HuxPtr<IXSerializable>& Value() const { return DetailsAs<XContainerResourceDetails>()->m_value; }
};
