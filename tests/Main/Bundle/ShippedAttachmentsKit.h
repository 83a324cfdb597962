// The shipped attachment catalogue (SkurlAttachments.txt) read as the program's resource groups
// read it, for the data tests that check what its items name: the meshes, their locators, the
// front end's models. The catalogue is the resource groups' own; it goes with them.
#pragma once

#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "XBase/HuxPtr.h"

class ShippedAttachments
{
public:
    ~ShippedAttachments() { m_groups.Reset(); }

    // Reads the catalogue (the classes started first); its items, or null.
    const RGSkurlAttachment* Load()
    {
        m_mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        m_groups->CreateControllers();
        m_groups->LoadManifest("bootScripts:/Scripts/", "SkurlAttachments.txt");
        return ResourceGroupMan::GetSkurlAttachments();
    }

private:
    SchemeTestKit::ScriptsMount m_mount{SchemeTestKit::BundleScripts()};
    HuxPtr<ResourceGroupMan> m_groups{new ResourceGroupMan};
};
