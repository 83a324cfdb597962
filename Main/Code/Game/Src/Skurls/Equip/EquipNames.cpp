// The lookup from an equipment name to its row, through the engine's name trie: one step a
// character, nothing allocated. The trie is filled once, in row order, on the first lookup; a
// function-local static makes that safe when a pool job asks first.
#include <cstring>

#include "Skurls/Equip/EquipTable.h"
#include "XBase/XString.h"
#include "XBase/XTrie.h"

namespace
{
struct EquipNameMapping
{
    XString name;
    uint32_t index;
    const char* GetName() const { return name; }
};

struct EquipNames
{
    EquipNames()
    {
        for (uint32_t row = 0; row < kEquipCount; ++row)
        {
            mappings[row].name = GetEquipName(row);
            mappings[row].index = row;
            // A later row of the same name leaves the first its node.
            trie.Insert(&mappings[row]);
        }
    }

    EquipNameMapping mappings[kEquipCount];
    xtl::XTrie<EquipNameMapping> trie;
};

const EquipNames& Names()
{
    static const EquipNames names;
    return names;
}
} // namespace

uint32_t GetEquipIndex(const char* name)
{
    if (name == nullptr)
        return kEquipCount;
    // Only the exact names turn into their variants; other spellings find the plain rows.
    if (IsGoldenBazookaActive() && std::strcmp(name, "Bazooka") == 0)
        name = GetEquipName(kEquip_GoldenBazooka);
    else if (IsSilverGrenadeActive() && std::strcmp(name, "Grenade") == 0)
        name = GetEquipName(kEquip_SilverGrenade);
    const EquipNameMapping* mapping = Names().trie.Find(name);
    return mapping != nullptr ? mapping->index : kEquipCount;
}
