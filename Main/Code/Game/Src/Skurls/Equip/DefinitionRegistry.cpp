#include "Skurls/Equip/DefinitionRegistry.h"

#include <vector>

#include "XBase/HuxPtr.h"

namespace
{
std::vector<HuxPtr<HuxScript::Datum>>& Table()
{
    static std::vector<HuxPtr<HuxScript::Datum>> table;
    return table;
}
} // namespace

uint32_t DefinitionRegistry::Register(HuxScript::Datum* datum)
{
    if (datum == nullptr)
        return 0;
    std::vector<HuxPtr<HuxScript::Datum>>& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (table[i].Get() == datum)
            return uint32_t(i + 1);
    }
    table.emplace_back(datum);
    return uint32_t(table.size());
}

HuxScript::Datum* DefinitionRegistry::Find(uint32_t id)
{
    std::vector<HuxPtr<HuxScript::Datum>>& table = Table();
    return id != 0 && id <= table.size() ? table[id - 1].Get() : nullptr;
}

void DefinitionRegistry::Clear()
{
    Table().clear();
}
