// FortsMan: the service that knows the forts (the prebuilt bases of the fort worlds) and the fort
// extras a team may add to its fort. The game flow makes it at boot, under the task manager's
// root, unless one exists already, and has it load the fort file once. Forts and extras carry UI
// ids so the team editor can list them.
#pragma once

#include <cstdint>

#include "Skurls/Catalogue/FortData.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "WorldSystem/Ids/XID.h"

extern const CLSID CLSID_FortsMan;

class cNDS_ID_Store;
namespace HuxScript
{
class Datum;
}

class FortsMan : public PublishedService<FortsMan>
{
public:
    static constexpr uint32_t kMaxForts = 16;
    static constexpr uint32_t kExtraTypeCount = 6;
    static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

    // One fort extra: 0 none, 1 vehicle, 2 sentry gun, 3 magnet, 4 health crate, 5 all.
    struct ExtraType
    {
        XID id;
        uint32_t type;
    };

    FortsMan();
    static HuxClass* GetStaticClass();

    // Reads the fort file once; later calls do nothing. A missing file leaves no fort.
    void Load();
    // The same from a tree already read (null: no fort); for the loader and its tests.
    void Load(const HuxScript::Datum* file);
    bool IsLoaded() const { return m_loaded; }

    uint32_t GetFortCount() const { return m_fortCount; }
    // Null at or past the count.
    const FortData* GetFort(uint32_t index) const { return index < m_fortCount ? &m_forts[index] : nullptr; }
    // The index of the fort of exactly this name, kNotFound for none.
    uint32_t FindFortByName(const char* name) const;
    uint32_t FindFort(uint32_t hash, const char* name) const;
    // Null unless the id is a fort id (or a fort extra id) whose index names one.
    const FortData* GetFortByXid(const XID& id) const;
    const ExtraType* GetFortExtraByXid(const XID& id) const;
    static XID FortXid(uint32_t index);

    // Append the ids of the forts (of extras 0 to 4) to a list store, emptying it and giving it
    // room first when it has too little; answer its row count.
    int32_t FillFortList(cNDS_ID_Store& list) const;
    int32_t FillExtraTypeList(cNDS_ID_Store& list) const;

    // The display key of an extra type; "none"'s key for anything outside 1 to 5.
    static const char* GetFortExtraTypeTextID(uint32_t type);

protected:
    ~FortsMan() override = default;

private:
    void SetExtras();

    bool m_loaded = false;
    uint32_t m_fortCount = 0;
    FortData m_forts[kMaxForts];
    ExtraType m_extras[kExtraTypeCount] = {};
};
