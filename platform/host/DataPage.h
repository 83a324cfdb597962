// DataPage: one typed message page between the game and the platform layer, named by its form
// ("PadBinding", "ControllerConnection") and holding fields by name. The matron makes empty
// pages of the forms it knows and hands over the platform's waiting ones; the portal sends the
// game's; a UI dialog request holds the page its requester gave. Pages come from outside the
// game, so a getter finding no field of its name and type leaves the caller's value as it was
// and answers false.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace HuxPlatform
{
class DataPage
{
public:
    // An empty handle: no form, no fields; setters do nothing on it.
    DataPage() = default;
    explicit DataPage(const char* form);

    bool IsValid() const { return m_valid; }
    // Lets the page go: an empty handle again.
    void Reset() { *this = DataPage(); }
    // The form's name, "" for an empty handle.
    const char* GetForm() const { return m_form.c_str(); }

    bool GetUint64(const char* field, uint64_t* value) const;
    bool GetUint32(const char* field, uint32_t* value) const;
    bool GetSint32(const char* field, int32_t* value) const;
    bool GetBool(const char* field, bool* value) const;
    bool GetString(const char* field, std::string* value) const;
    // A field holding a list of pages (a request's items).
    bool GetPages(const char* field, std::vector<DataPage>* pages) const;

    // A field set again keeps its place and takes the new type and value.
    void SetUint64(const char* field, uint64_t value);
    void SetUint32(const char* field, uint32_t value);
    void SetSint32(const char* field, int32_t value);
    void SetBool(const char* field, bool value);
    void SetString(const char* field, const char* value);
    void SetPages(const char* field, const std::vector<DataPage>& pages);

private:
    enum class Kind : uint8_t
    {
        kUint64,
        kUint32,
        kSint32,
        kBool,
        kString,
        kPages,
    };
    struct Field
    {
        std::string name;
        Kind kind;
        uint64_t bits;
        std::string text;
        std::vector<DataPage> pages;
    };
    const Field* Find(const char* name, Kind kind) const;
    Field* Set(const char* name, Kind kind, uint64_t bits, const char* text);

    bool m_valid = false;
    std::string m_form;
    std::vector<Field> m_fields;
};
} // namespace HuxPlatform
