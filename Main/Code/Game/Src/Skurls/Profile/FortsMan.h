// FortsMan: the service that knows the forts (the prebuilt bases of the fort worlds) and their
// definitions. The game flow makes it at boot, under the task manager's root, unless one exists
// already, and has it load the definitions. Until the content catalogue is built it knows no
// fort.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_FortsMan;

class FortsMan : public PublishedService<FortsMan>
{
public:
    FortsMan();
    static HuxClass* GetStaticClass();

    void LoadFortDefinitions() { m_loaded = true; }
    bool AreDefinitionsLoaded() const { return m_loaded; }

protected:
    ~FortsMan() override = default;

private:
    bool m_loaded = false;
};
