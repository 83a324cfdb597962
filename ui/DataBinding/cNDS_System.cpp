/*
 * Loads the JSON catalogue of contexts and fields into two slot tables and answers lookups by id.
 * An id has its type in the upper 16 bits and its slot in the lower 16, and slot 0 is never handed
 * out. Load parses the file, empties the tables, then reads the contexts and after them the
 * fields; each entry that is not null gets a record at the index it names, and the record then
 * fills itself from the same object. Initialise has to come first, since adding, looking up and
 * clearing do nothing until m_bInitialised is set.
 */
#include "ui/DataBinding/cNDS_System.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <vector>

#include <rapidjson/document.h>

#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"

namespace
{
// RapidJSON's own FindMember may be called on objects only, so any other kind is answered here
// with null. A record of the wrong kind therefore reads as one without members.
const rapidjson::Value* FindMember(const rapidjson::Value& value, const char* name)
{
    if (!value.IsObject())
        return nullptr;
    auto found = value.FindMember(name);
    return found != value.MemberEnd() ? &found->value : nullptr;
}

// An integer member counts when it holds a JSON number; its 32-bit value.
bool ReadNumber(const rapidjson::Value& value, const char* name, uint32_t* out)
{
    const rapidjson::Value* member = FindMember(value, name);
    // On failure out is left untouched, which NumberOr0 relies on for its 0.
    if (member == nullptr || !member->IsNumber())
        return false;
    *out = cNDS_JsonLow32(*member);
    return true;
}

uint32_t NumberOr0(const rapidjson::Value& value, const char* name)
{
    uint32_t number = 0;
    ReadNumber(value, name, &number);
    return number;
}

void ReadText(const rapidjson::Value& value, const char* name, cIPB_String* out)
{
    const rapidjson::Value* member = FindMember(value, name);
    out->Set(member != nullptr && member->IsString() ? member->GetString() : nullptr);
}

bool ReadFlag(const rapidjson::Value& value, const char* name)
{
    const rapidjson::Value* member = FindMember(value, name);
    // The number 1 and the string "true" both read as off.
    return member != nullptr && member->IsTrue();
}

// The id a record's two members give; a record that names no index, or index 0 (which also
// asks for any free slot), keeps its slot's, so the id still finds the record it was added as.
uint32_t ReadRecordID(const rapidjson::Value& value, const char* typeKey, const char* indexKey, uint32_t current)
{
    const uint32_t given = NumberOr0(value, indexKey);
    const uint32_t index = given != 0 ? given : (current & 0xFFFFu);
    // Type 12001 and index 5 give 0x2EE10005. If the object names no index and the record sits in
    // slot 7, the result is 0x2EE10007.
    return ((NumberOr0(value, typeKey) & 0xFFFFu) << 16) | (index & 0xFFFFu);
}

bool IsIdOfType(uint32_t id, uint16_t type)
{
    // Index 0 stands for no record, so an id such as 0x2EE10000 fails although its type matches.
    return (id >> 16) == type && (id & 0xFFFFu) != 0;
}
} // namespace

// ---- records ----

bool cNDS_Context::Load(const rapidjson::Value& value)
{
    ReadText(value, "m_Name", &m_Name);
    m_Name.ReplaceChar(' ', '_');
    m_Name.ReplaceChar('-', '_');
    ReadText(value, "m_Description", &m_Description);
    // AddContext has already put the slot into m_ID, and that is the fallback index here, so the
    // add must come before Load.
    m_ID = ReadRecordID(value, "m_ID:Type", "m_ID:Index", m_ID);
    return true;
}

bool cNDS_Field::Load(const rapidjson::Value& value)
{
    ReadText(value, "m_Name", &m_Name);
    // Underscores turn into spaces before the trimming, so those at either end of the name are
    // trimmed too.
    m_Name.ReplaceChar('_', ' ');
    m_Name.TrimLeft();
    m_Name.TrimRight();
    ReadText(value, "m_Description", &m_Description);
    m_ID = ReadRecordID(value, "m_ID:Type", "m_ID:Index", m_ID);
    // There is no fallback here: without the two members the id is 0, and GetContext then finds
    // nothing.
    m_ContextID = ((NumberOr0(value, "m_ContextID:Type") & 0xFFFFu) << 16) |
                  (NumberOr0(value, "m_ContextID:Index") & 0xFFFFu);
    m_bSettable = ReadFlag(value, "m_bSettable");
    m_bCustom = ReadFlag(value, "m_bCustom");
    m_bTable = ReadFlag(value, "m_bTable");
    m_bString = ReadFlag(value, "m_bString");
    m_bValue = ReadFlag(value, "m_bValue");
    m_bTexture = ReadFlag(value, "m_bTexture");
    m_bID = ReadFlag(value, "m_bID");
    m_bMoney = ReadFlag(value, "m_bMoney");
    return true;
}

cNDS_Context* cNDS_Field::GetContext() const
{
    cNDS_System* system = cNDS_System::GetInstance();
    // Looked up afresh on each call, so the field holds no pointer that would dangle once the
    // context is replaced or cleared.
    return system != nullptr ? system->GetContext(m_ContextID) : nullptr;
}

cNDS_FieldCallback cNDS_Field::GetCallback() const
{
    cNDS_System* system = cNDS_System::GetInstance();
    if (system == nullptr)
        return nullptr;
    // The cast checks nothing: the function registered under this id must really have the
    // cNDS_FieldCallback signature.
    return reinterpret_cast<cNDS_FieldCallback>(system->GetCallbacks().FindCallback(m_ID));
}

// ---- the database ----

cNDS_System::~cNDS_System()
{
    for (cNDS_Hinge& hinge : m_Hinges)
        hinge = cNDS_Hinge{};
    // Must run before the tables are deleted and while m_bInitialised is still true, because Clear
    // returns at once without it.
    Clear();
    delete[] m_ppContexts;
    delete[] m_ppFields;
    m_contextIds.Shutdown();
    m_fieldIds.Shutdown();
    m_bInitialised = false;
}

bool cNDS_System::Initialise(const std::vector<cIP2_RegisterFunc>& registrations)
{
    // A second call succeeds without looking at its registrations or reading the file again.
    if (m_bInitialised)
        return true;
    if (m_contextIds.Initialise(kContextSlots, false) == 0 || m_fieldIds.Initialise(kFieldSlots, false) == 0)
    {
        cIPB_LogError("Cannot initialise the DataPrimer Context UID System");
        return false;
    }
    // The null tests let a call after a failed one reuse the tables. The entries start as null
    // because AddContext and AddField delete whatever the slot holds.
    if (m_ppContexts == nullptr)
        m_ppContexts = new cNDS_Context*[kContextSlots]();
    if (m_ppFields == nullptr)
        m_ppFields = new cNDS_Field*[kFieldSlots]();
    if (!m_callbacks.Initialise(registrations))
    {
        cIPB_LogError("Problem Initialising the Callback Registry");
        return false;
    }
    // Set before Load, whose Clear, AddContext and AddField calls all depend on it. If the file
    // then fails to load, the database is still usable, only without the file's records.
    m_bInitialised = true;
    if (!Load(nullptr))
        cIPB_LogWarning("Problem Loading the NDS System or file does not currently exist!!");
    return true;
}

bool cNDS_System::Load(const char* path)
{
    cIPB_String file;
    if (path != nullptr && path[0] != '\0')
        file.Set(path);
    else
    {
        file = cIPB_PathSystem::GetInstance()->m_BasePath;
        file.Append("/system/nds.jsn");
        file.NormalisePath();
    }

    uint32_t size = 0;
    char* data = cIPB_LoadFile(file.GetString(), &size);
    // The buffer belongs to this function, so every way out from here on deletes it; a null one is
    // harmless to delete.
    if (data == nullptr || size == 0)
    {
        delete[] data;
        return false;
    }
    // The file holds no terminator; the parser wants one.
    char* text = new char[size + 1];
    std::memcpy(text, data, size);
    text[size] = '\0';
    rapidjson::Document document;
    // Iterative: a deeply nested file takes no stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text);
    // A parse that is not in situ copies the strings into the document, so the text can go before
    // the document is read.
    delete[] text;
    if (document.HasParseError())
    {
        delete[] data;
        cIPB_LogWarning("Error in parsing NDS Dbase JSON File %s @ %i [%i]", file.GetString(),
                        static_cast<int>(document.GetErrorOffset()), static_cast<int>(document.GetParseError()));
        return false;
    }

    // Reached only after a successful parse, so a missing or broken file leaves the earlier
    // records in place.
    Clear();
    ReadContexts(document);
    // Only the fields decide the result. After a failure the records read up to that point stay in
    // the tables.
    const bool fieldsRead = ReadFields(document);
    delete[] data;
    return fieldsRead;
}

namespace
{
// The number a member name carries after the prefix, written as "%d" writes an entry number;
// -1 when it carries none.
int64_t EntryNumber(const rapidjson::Value& member, const char* prefix)
{
    const char* name = member.GetString();
    // A name with a zero byte inside is no entry's.
    if (std::strlen(name) != member.GetStringLength())
        return -1;
    const size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(name, prefix, prefixLength) != 0)
        return -1;
    const char* digits = name + prefixLength;
    const size_t length = std::strlen(digits);
    // Leading zeros are refused so that one number has one spelling: "CONTEXT_12" gives 12 and
    // "CONTEXT_012" gives -1. Ten digits reach at most 9999999999, which fits in 64 bits.
    if (length == 0 || length > 10 || (digits[0] == '0' && length > 1))
        return -1;
    int64_t number = 0;
    for (const char* at = digits; *at != '\0'; ++at)
    {
        if (*at < '0' || *at > '9')
            return -1;
        number = number * 10 + (*at - '0');
    }
    return number;
}

// A list's entry number and its value.
struct ListEntry
{
    // Points into the parsed document, which has to outlive the list.
    uint32_t number;
    const rapidjson::Value* value;
};

// The entries a list holds, numbered below its count, in ascending order; of two members with
// one name, the first. The count comes from the file: walking every number below it would take
// as long as the file says, and the numbers between those held are missing entries, skipped
// anyway.
std::vector<ListEntry> ListEntries(const rapidjson::Value& root, const char* listName, const char* prefix)
{
    std::vector<ListEntry> entries;
    const rapidjson::Value* list = FindMember(root, listName);
    if (list == nullptr || !list->IsObject())
        return entries;
    const uint32_t count = NumberOr0(*list, "LoopCount");
    for (auto member = list->MemberBegin(); member != list->MemberEnd(); ++member)
    {
        // "%d" writes the numbers up to the largest int.
        const int64_t number = EntryNumber(member->name, prefix);
        // With a LoopCount of 3, the members CONTEXT_2, CONTEXT_0 and CONTEXT_5 yield the entries
        // 0 and 2.
        if (number >= 0 && number <= INT32_MAX && number < count)
            entries.push_back({static_cast<uint32_t>(number), &member->value});
    }
    const auto byNumber = [](const ListEntry& a, const ListEntry& b) { return a.number < b.number; };
    // The sort must be stable: std::unique keeps the first of equal neighbours, and that has to be
    // the one that came first in the file.
    std::stable_sort(entries.begin(), entries.end(), byNumber);
    const auto sameNumber = [](const ListEntry& a, const ListEntry& b) { return a.number == b.number; };
    entries.erase(std::unique(entries.begin(), entries.end(), sameNumber), entries.end());
    return entries;
}

uint32_t EntryIndex(const rapidjson::Value& entry)
{
    return NumberOr0(entry, "m_ID:Index");
}
} // namespace

void cNDS_System::ReadContexts(const rapidjson::Value& root)
{
    for (const ListEntry& listed : ListEntries(root, "ContextList", "CONTEXT_"))
    {
        char name[32];
        std::snprintf(name, sizeof(name), "CONTEXT_%d", static_cast<int>(listed.number));
        const rapidjson::Value* entry = listed.value;
        // A null entry takes no slot.
        if (entry->IsNull())
            continue;
        cNDS_Context* context = AddContext(EntryIndex(*entry));
        if (context == nullptr)
        {
            cIPB_LogWarning("cNDS_System::Load --> Problem Loading Context %s", name);
            // The first context that cannot be added ends the reading of contexts, but Load still
            // goes on to the fields.
            return;
        }
        context->Load(*entry);
    }
}

bool cNDS_System::ReadFields(const rapidjson::Value& root)
{
    for (const ListEntry& listed : ListEntries(root, "FieldList", "FIELD_"))
    {
        char name[32];
        std::snprintf(name, sizeof(name), "FIELD_%d", static_cast<int>(listed.number));
        const rapidjson::Value* entry = listed.value;
        if (entry->IsNull())
            continue;
        // When two entries name the same index, the one with the higher entry number is added
        // later and replaces the other.
        cNDS_Field* field = AddField(EntryIndex(*entry));
        if (field == nullptr)
        {
            cIPB_LogWarning("cNDS_System::Load --> Problem Loading Field %s", name);
            return false;
        }
        field->Load(*entry);
    }
    return true;
}

void cNDS_System::Clear()
{
    if (!m_bInitialised)
        return;
    // The second bound keeps the walk inside the table whatever the id table answers. Pointers
    // handed out earlier by the add and get operations are dangling after this.
    for (uint32_t i = 0; i < m_contextIds.GetOptimizedLoopMax() && i < kContextSlots; ++i)
    {
        delete m_ppContexts[i];
        m_ppContexts[i] = nullptr;
    }
    for (uint32_t i = 0; i < m_fieldIds.GetOptimizedLoopMax() && i < kFieldSlots; ++i)
    {
        delete m_ppFields[i];
        m_ppFields[i] = nullptr;
    }
}

namespace
{
// The slot a new record takes: the given index reserved, or the lowest free one; 0 for none.
uint32_t TakeSlot(XUID& ids, uint32_t index, uint32_t slots, const char* fullWarning)
{
    if (index != 0)
    {
        // Contexts can use the slots 1 to 1001 and fields 1 to 10001.
        if (index >= slots)
            return 0;
        ids.ReserveID(index);
        return index;
    }
    const uint32_t taken = ids.AllocateID();
    if (taken == 0 || taken >= slots)
    {
        // An id beyond the table is given back, so a failed add does not use it up. The two values
        // that stand for no id are not freed.
        if (taken != 0 && taken != XUID::kLockedID)
            ids.FreeID(taken);
        cIPB_LogWarning("%s", fullWarning);
        return 0;
    }
    return taken;
}
} // namespace

cNDS_Context* cNDS_System::AddContext(uint32_t index)
{
    if (!m_bInitialised)
        return nullptr;
    const uint32_t slot = TakeSlot(m_contextIds, index, kContextSlots, "Cannot Add another Context to the NDS System");
    if (slot == 0)
        return nullptr;
    // A record already in the slot is replaced, and goes.
    delete m_ppContexts[slot];
    // The table owns the record; the returned pointer lasts until Clear, the destructor or another
    // add at the same index.
    cNDS_Context* context = new cNDS_Context;
    context->m_ID = (static_cast<uint32_t>(kType_Context) << 16) | slot;
    m_ppContexts[slot] = context;
    return context;
}

cNDS_Field* cNDS_System::AddField(uint32_t index)
{
    if (!m_bInitialised)
        return nullptr;
    const uint32_t slot = TakeSlot(m_fieldIds, index, kFieldSlots, "Cannot Add another Field to the NDS System");
    if (slot == 0)
        return nullptr;
    // As with contexts, the old record is deleted first, so no caller may still hold it.
    delete m_ppFields[slot];
    cNDS_Field* field = new cNDS_Field;
    field->m_ID = (static_cast<uint32_t>(kType_Field) << 16) | slot;
    m_ppFields[slot] = field;
    return field;
}

cNDS_Context* cNDS_System::GetContext(uint32_t id) const
{
    // A field id such as 0x2EE20005 is refused here even if context slot 5 is filled. The slot
    // bound matters too, as the lower half can reach 65535. An empty slot gives null.
    if (!m_bInitialised || !IsIdOfType(id, kType_Context) || (id & 0xFFFFu) >= kContextSlots)
        return nullptr;
    return m_ppContexts[id & 0xFFFFu];
}

cNDS_Field* cNDS_System::GetField(uint32_t id) const
{
    if (!m_bInitialised || !IsIdOfType(id, kType_Field) || (id & 0xFFFFu) >= kFieldSlots)
        return nullptr;
    return m_ppFields[id & 0xFFFFu];
}

void cNDS_System::ClearHingeFlags()
{
    // The values stay; only the marks of a change go.
    for (cNDS_Hinge& hinge : m_Hinges)
        hinge.m_bChanged = false;
}
