/*
 * Copies one fort section into a FortData and hashes its name, so that a lookup can compare hashes
 * before texts.
 */
#include "Skurls/Catalogue/FortData.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "WorldSystem/Runtime/RT_Message.h"

namespace
{
XString TextOf(const HuxScript::Datum* section, const char* key)
{
    XString text;
    if (FAILED(HuxScript::ToString(section, key, &text)))
        text = "";
    return text;
}
} // namespace

bool FortData::IsSame(const FortData& other) const
{
    return m_name == other.m_name && m_prefab == other.m_prefab;
}

void FortData::Read(uint32_t index, const char* name, const HuxScript::Datum* section)
{
    if (section == nullptr)
        return;
    m_index = index;
    m_name = name != nullptr ? name : "";
    m_displayName = TextOf(section, "Name");
    m_prefab = TextOf(section, "Prefab");
    m_previewImage = TextOf(section, "PreviewImage");
    // Hashes the stored copy, so a null name is hashed as the empty text; it has to follow the
    // assignment of m_name.
    m_nameHash = HashName(m_name);
}

uint32_t FortData::HashName(const char* name)
{
    return WS_MessageNameHash(name);
}
