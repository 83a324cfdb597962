// SoundResourceMan: the sound resource service: it loads the game's sound banks by group name
// and pauses and resumes the sound groups SoundMan plays in. The boot chain makes it under the
// task manager's root once the platform is ready; the service start-up loads the groups of
// banks through it. Until the game's audio is built it loads no bank and keeps the groups it
// was asked for, in order.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_SoundResourceMan;

class SoundResourceMan : public PublishedService<SoundResourceMan>
{
public:
    // A group asked for, with the value it was asked with (how its banks stay loaded).
    struct BankGroup
    {
        XString name;
        uint32_t value = 0;
    };

    SoundResourceMan();
    static HuxClass* GetStaticClass();

    void LoadBankGroup(const char* name, uint32_t value);
    const std::vector<BankGroup>& GetBankGroups() const { return m_groups; }

protected:
    ~SoundResourceMan() override = default;

private:
    std::vector<BankGroup> m_groups;
};
