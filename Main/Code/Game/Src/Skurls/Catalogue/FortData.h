// FortData: one fort of the fort file, the prebuilt base a team plays from in fort matches. The
// team record keeps a fort by its section name (with that name's hash and the fort's index), the
// level generator places its prefab and the team editor shows its display name and preview.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

class FortData
{
public:
    static constexpr uint32_t kUnread = 0xFFFFFFFFu;

    FortData() = default;
    virtual ~FortData() = default;

    // Same section name and same prefab, both compared exactly.
    virtual bool IsSame(const FortData& other) const;
    // Takes the index and name, and the display name, prefab and preview image of the section
    // (each empty when missing); nothing at all when there is no section.
    virtual void Read(uint32_t index, const char* name, const HuxScript::Datum* section);

    uint32_t GetIndex() const { return m_index; }
    uint32_t GetNameHash() const { return m_nameHash; }
    const XString& GetName() const { return m_name; }
    const XString& GetDisplayName() const { return m_displayName; }
    const XString& GetPrefab() const { return m_prefab; }
    const XString& GetPreviewImage() const { return m_previewImage; }

    // The hash that team records and the front end keep for a fort name: 5381, then for each
    // byte h = (h * 33) ^ byte in 32 bits.
    static uint32_t HashName(const char* name);

private:
    uint32_t m_index = kUnread;
    uint32_t m_nameHash = kUnread;
    XString m_name;
    XString m_displayName;
    XString m_prefab;
    XString m_previewImage;
};
