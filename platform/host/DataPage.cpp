/*
 * Stores a page's fields in a flat list searched by name. Every typed setter goes through Set and
 * every getter through Find, which also checks the kind, so a number stored as one type is not
 * readable as another. Numbers and booleans share the 64-bit bits member, while strings and nested
 * pages have their own.
 */
#include "host/DataPage.h"

namespace HuxPlatform
{
DataPage::DataPage(const char* form) : m_valid(form != nullptr), m_form(form != nullptr ? form : "") {}

const DataPage::Field* DataPage::Find(const char* name, Kind kind) const
{
    if (name == nullptr)
        return nullptr;
    for (const Field& field : m_fields)
    {
        if (field.name == name)
            return field.kind == kind ? &field : nullptr;
    }
    return nullptr;
}

DataPage::Field* DataPage::Set(const char* name, Kind kind, uint64_t bits, const char* text)
{
    if (!m_valid || name == nullptr)
        return nullptr;
    for (Field& field : m_fields)
    {
        if (field.name == name)
        {
            // Replaces the whole field, so text or pages from an earlier type do not linger.
            field = {name, kind, bits, text != nullptr ? text : "", {}};
            return &field;
        }
    }
    m_fields.push_back({name, kind, bits, text != nullptr ? text : "", {}});
    // The pointer holds only until the next new field, which may move the list.
    return &m_fields.back();
}

bool DataPage::GetUint64(const char* field, uint64_t* value) const
{
    const Field* found = Find(field, Kind::kUint64);
    // A null value pointer is allowed and turns the call into a test for the field's presence.
    if (found != nullptr && value != nullptr)
        *value = found->bits;
    return found != nullptr;
}

bool DataPage::GetUint32(const char* field, uint32_t* value) const
{
    const Field* found = Find(field, Kind::kUint32);
    if (found != nullptr && value != nullptr)
        *value = static_cast<uint32_t>(found->bits);
    return found != nullptr;
}

bool DataPage::GetSint32(const char* field, int32_t* value) const
{
    const Field* found = Find(field, Kind::kSint32);
    if (found != nullptr && value != nullptr)
        *value = static_cast<int32_t>(static_cast<uint32_t>(found->bits));
    return found != nullptr;
}

bool DataPage::GetBool(const char* field, bool* value) const
{
    const Field* found = Find(field, Kind::kBool);
    if (found != nullptr && value != nullptr)
        *value = found->bits != 0;
    return found != nullptr;
}

bool DataPage::GetString(const char* field, std::string* value) const
{
    const Field* found = Find(field, Kind::kString);
    if (found != nullptr && value != nullptr)
        *value = found->text;
    return found != nullptr;
}

bool DataPage::GetPages(const char* field, std::vector<DataPage>* pages) const
{
    const Field* found = Find(field, Kind::kPages);
    if (found != nullptr && pages != nullptr)
        *pages = found->pages;
    return found != nullptr;
}

void DataPage::SetUint64(const char* field, uint64_t value)
{
    Set(field, Kind::kUint64, value, nullptr);
}

void DataPage::SetUint32(const char* field, uint32_t value)
{
    Set(field, Kind::kUint32, value, nullptr);
}

void DataPage::SetSint32(const char* field, int32_t value)
{
    // Going through uint32_t avoids sign extension: -1 is stored as 0xFFFFFFFF, and GetSint32
    // turns it back into -1.
    Set(field, Kind::kSint32, static_cast<uint32_t>(value), nullptr);
}

void DataPage::SetBool(const char* field, bool value)
{
    Set(field, Kind::kBool, value ? 1 : 0, nullptr);
}

void DataPage::SetString(const char* field, const char* value)
{
    Set(field, Kind::kString, 0, value);
}
void DataPage::SetPages(const char* field, const std::vector<DataPage>& pages)
{
    // Set clears the field's pages, so the list is copied in afterwards; null means that nothing
    // was stored.
    if (Field* set = Set(field, Kind::kPages, 0, nullptr))
        set->pages = pages;
}
} // namespace HuxPlatform
