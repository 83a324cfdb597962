// The shipped data a team test reads: the scripts folder (the forts) and the boot scripts (the
// save defaults) mounted, and the shipped forts loaded, for the kit's while.
#pragma once

#include <string>

#include "../Schemes/SchemeTestKit.h"
#include "Skurls/Catalogue/FortsMan.h"

struct ShippedTeamData
{
    ShippedTeamData() : mount(SchemeTestKit::BundleScripts()), forts(new FortsMan)
    {
        mount.vfs->SetMount("bootScripts", (SchemeTestKit::BundleScripts() + "/").c_str(), nullptr);
        forts->Load();
    }
    SchemeTestKit::ScriptsMount mount;
    HuxPtr<FortsMan> forts;
};
