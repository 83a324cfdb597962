/*
 * Reads callback records from a JSON file into one table and one id pool per kind, and finds them
 * again by local id. A record's local id names its kind and its slot here, while its global id
 * names a slot in the interface's function table. Initialise sets up the pools and tables, loads
 * the file and only then runs the registration functions, because a UI registration must find its
 * record. A load that fails is logged and does not stop the start-up. The registry owns the
 * records, so pointers to them end with a successful reload or Clear.
 */
#include "ui/Flow/cIP2_CallbackRegistry.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_FileSystem_IOS.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_CallbackRecord.h"

namespace
{
// Indexed by kind. The order must match kKindNames and the cases of TypeOfKind, since Load files a
// section's records under the section's position here.
constexpr const char* kSections[cIP2_CallbackRegistry::kKindCount] = {"UNKNOWN", "FLOW",      "EXCEPTION", "SCENE",
                                                                      "MONITOR", "ACTIVATOR", "DIALOG"};
constexpr const char* kKindNames[cIP2_CallbackRegistry::kKindCount] = {"Unknown", "Flow",      "Exception", "Scene",
                                                                       "Monitor", "Activator", "Dialog"};

// Integers keep their low 16 bits, so 65538 gives 2 and -1 gives 65535, whereas a fractional
// number outside the range gives 0. Index below is the strict counterpart.
uint32_t U16(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsNumber())
        return 0;
    if (value->IsUint64())
        return static_cast<uint32_t>(value->GetUint64() & 0xFFFFu);
    if (value->IsInt64())
        return static_cast<uint32_t>(static_cast<uint64_t>(value->GetInt64()) & 0xFFFFu);
    const double number = value->GetDouble();
    // The range is tested before the cast because converting a double that does not fit the
    // integer type is undefined. The fraction is dropped: 2.7 gives 2.
    return number >= 0.0 && number < 65536.0 ? static_cast<uint32_t>(number) : 0u;
}

// An index the file gives: the whole number decides (65538 is not index 2); kNoIndex for one
// that is negative or past 16 bits, 0 when missing or not a number.
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
uint32_t Index(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsNumber())
        return 0;
    if (value->IsUint64())
        return value->GetUint64() <= 0xFFFFu ? static_cast<uint32_t>(value->GetUint64()) : kNoIndex;
    // Non-negative integers were dealt with above, so one that gets here is negative.
    if (value->IsInt64())
        return kNoIndex;
    const double number = value->GetDouble();
    return number >= 0.0 && number < 65536.0 ? static_cast<uint32_t>(number) : kNoIndex;
}

// A 32-bit value: a number past 32 bits (or negative) is 0, not its low bits (2^32 + 3 is no
// scene kind).
uint32_t U32(const rapidjson::Value* value)
{
    if (value == nullptr || !value->IsNumber())
        return 0;
    if (value->IsUint64())
        return value->GetUint64() <= 0xFFFFFFFFu ? static_cast<uint32_t>(value->GetUint64()) : 0u;
    if (value->IsInt64())
        return 0;
    const double number = value->GetDouble();
    return number >= 0.0 && number < 4294967296.0 ? static_cast<uint32_t>(number) : 0u;
}

// Only a JSON true counts; the number 1 or a missing member is false.
bool IsTrue(const rapidjson::Value* value)
{
    return value != nullptr && value->IsTrue();
}

void ReadText(const rapidjson::Value* value, cIPB_String& out)
{
    if (value != nullptr && value->IsString())
        out.Set(value->GetString());
    else
        out.Set("");
}

// The entry number a member name "CB_[n]" carries, as "%d" writes it; -1 for any other name.
int64_t EntryNumber(const rapidjson::Value& name)
{
    const char* text = name.GetString();
    const size_t length = name.GetStringLength();
    // The strlen comparison turns away names with an embedded zero byte. Six is the shortest valid
    // length: four characters in front, one digit and the closing bracket.
    if (std::strlen(text) != length || length < 6 || std::strncmp(text, "CB_[", 4) != 0 || text[length - 1] != ']')
        return -1;
    // Five characters are not digits, so "CB_[12]" with its length of 7 has 2.
    const size_t digits = length - 5;
    // Ten digits at most keep the sum below far inside 64 bits. A leading zero is refused, so
    // "CB_[07]" does not pass for entry 7.
    if (digits > 10 || (text[4] == '0' && digits > 1))
        return -1;
    int64_t number = 0;
    for (size_t i = 4; i < length - 1; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        number = number * 10 + (text[i] - '0');
    }
    return number;
}

// The section's entries below its count, in entry order, each number once (its first member):
// only the members the file holds are walked, whatever the count says.
std::vector<std::pair<int64_t, const rapidjson::Value*>> Entries(const rapidjson::Value& section, uint64_t count)
{
    // The pointers lead into the parsed document, which has to outlive this list.
    std::vector<std::pair<int64_t, const rapidjson::Value*>> entries;
    for (auto member = section.MemberBegin(); member != section.MemberEnd(); ++member)
    {
        const int64_t number = EntryNumber(member->name);
        if (number >= 0 && static_cast<uint64_t>(number) < count)
            entries.emplace_back(number, &member->value);
    }
    // The sort must be stable: unique keeps the first of equal numbers, and that has to be the one
    // that came first in the file. With a count of 3, members 2, 0, 2, 5 become 0 and the first 2.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  entries.end());
    return entries;
}
} // namespace

cIP2_CallbackRegistry::cIP2_CallbackRegistry()
{
    // Without this the interface would look for its database through the 2D system instead of
    // using this registry.
    m_interface.SetDatabase(this);
}

cIP2_CallbackRegistry::~cIP2_CallbackRegistry()
{
    Clear();
}

// Kind 0 and kinds out of range give type 0, so the local id of an "UNKNOWN" record is its bare
// index.
uint32_t cIP2_CallbackRegistry::TypeOfKind(uint32_t kind)
{
    // The numbers come from the type registry, built on its first use.
    XID_TypeIDSystem::GetInstance();
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    switch (kind)
    {
    case 1: return types.IP2CB_FLOW_QUESTION;
    case 2: return types.IP2CB_FLOW_EXCEPTION;
    case 3: return types.IP2CB_SCENE;
    case 4: return types.IP2CB_MONITOR;
    case 5: return types.IP2CB_ACTIVATOR;
    case 6: return types.IP2CB_DIALOGCALLBACK;
    default: return 0;
    }
}

// The reverse of TypeOfKind. The answer 0 means that no kind has this type, so a caller that also
// handles kind 0 must tell the two apart, as FiledKind does.
uint32_t cIP2_CallbackRegistry::KindOfType(uint32_t type)
{
    if (type == 0)
        return 0;
    for (uint32_t kind = 1; kind < kKindCount; ++kind)
        if (TypeOfKind(kind) == type)
            return kind;
    return 0;
}

const char* cIP2_CallbackRegistry::KindName(uint32_t kind)
{
    return kind < kKindCount ? kKindNames[kind] : kKindNames[0];
}

const char* cIP2_CallbackRegistry::SectionName(uint32_t kind)
{
    return kind < kKindCount ? kSections[kind] : nullptr;
}

const char* cIP2_CallbackRegistry::PlatformName(uint32_t platform)
{
    static constexpr const char* kNames[] = {"All", "PC", "OSX", "PS4", "XBox One", "IOS", "Android"};
    // Platforms count from 1: 1 is "All", 7 is "Android", and 0 is "Unknown".
    return platform >= 1 && platform <= 7 ? kNames[platform - 1] : "Unknown";
}

// Makes only what is not there yet, so Initialise, Load and CreateRecord can each call it first,
// and a call after a failure picks up where the last one stopped.
bool cIP2_CallbackRegistry::SetUpKinds()
{
    for (uint32_t kind = 0; kind < kKindCount; ++kind)
    {
        if (!m_kindIds[kind].IsInitialised() && m_kindIds[kind].Initialise(kPoolCapacity, false) == 0)
            return false;
        if (m_ppTables[kind] == nullptr)
            m_ppTables[kind] = new cIP2_CallbackRecord*[kTableSize]();
    }
    return true;
}

bool cIP2_CallbackRegistry::Initialise(const std::vector<cIP2_RegisterFunc>& registrations)
{
    if (m_bInitialised)
        return true;
    if (!SetUpKinds())
    {
        cIPB_LogError("Cannot initialise the Callback Manager UID System");
        return false;
    }
    if (!Load(nullptr))
        cIPB_LogWarning("Problem Loading the Callback Dbase");
    if (!m_interface.Initialise(registrations))
    {
        cIPB_LogError("Problem Initialising the Callback Registry");
        return false;
    }
    m_bInitialised = true;
    return true;
}

// Empties the tables but keeps them allocated for the next load. Global indices are not given back
// here; Clear does that by resetting the interface.
void cIP2_CallbackRegistry::DeleteRecords()
{
    for (uint32_t kind = 0; kind < kKindCount; ++kind)
    {
        if (m_ppTables[kind] != nullptr)
            for (uint32_t i = 0; i < kTableSize; ++i)
            {
                delete m_ppTables[kind][i];
                m_ppTables[kind][i] = nullptr;
            }
        if (m_kindIds[kind].IsInitialised())
            m_kindIds[kind].Reset();
    }
}

void cIP2_CallbackRegistry::Clear()
{
    // Must come first, as it walks the tables that the loop below frees.
    DeleteRecords();
    for (uint32_t kind = 0; kind < kKindCount; ++kind)
    {
        delete[] m_ppTables[kind];
        m_ppTables[kind] = nullptr;
        m_kindIds[kind].Shutdown();
    }
    m_interface.Reset();
    m_bInitialised = false;
}

bool cIP2_CallbackRegistry::Load(const char* path)
{
    cIPB_String file;
    if (path != nullptr && path[0] != '\0')
        file.Set(path);
    else
    {
        file = cIPB_PathSystem::GetInstance()->m_BasePath;
        file.Append("/system/callbacks.jsn");
        file.NormalisePath();
    }
    uint32_t size = 0;
    char* data = cIPB_LoadFile(file.GetString(), &size);
    if (data == nullptr || size == 0)
    {
        // A buffer can come back with size 0, so it is freed here too; deleting null does nothing.
        delete[] data;
        cIPB_LogWarning("No Callback Dbase File is present [%s]", file.GetString() != nullptr ? file.GetString() : "");
        return false;
    }
    // The file holds no terminator; the parser wants one.
    std::string text(data, size);
    delete[] data;
    rapidjson::Document document;
    // The iterative parser keeps its state off the call stack, so deeply nested input cannot
    // exhaust it.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError())
    {
        cIPB_LogWarning("Error in parsing IP2 Dbase JSON File %s @ %i [%i]", file.GetString(),
                        static_cast<int>(document.GetErrorOffset()), static_cast<int>(document.GetParseError()));
        return false;
    }
    if (!SetUpKinds())
        return false;
    // The old records go only once the new file has parsed; a missing or malformed file returned
    // above and left them in place.
    DeleteRecords();
    for (uint32_t kind = 0; kind < kKindCount; ++kind)
    {
        const rapidjson::Value* section = cIPB_JsonMember(document, kSections[kind]);
        const rapidjson::Value* count = cIPB_JsonMember(section, "count");
        // A section without a numeric count is passed over whole, and the other sections still
        // load.
        if (section == nullptr || count == nullptr || !count->IsNumber())
            continue;
        for (const auto& [number, entry] : Entries(*section, cIPB_JsonCount(*count)))
        {
            if (!entry->IsObject())
                continue;
            const rapidjson::Value* global = cIPB_JsonMember(entry, "m_GlobalID:Index");
            const uint32_t globalIndex = Index(global);
            // The function table ends at 10001: a record past it could never be called.
            if (globalIndex >= cIP2_CallbackInterface::kCapacity)
            {
                // The member is known to be a number here, since Index answers 0 for anything else
                // and 0 is not out of range. A negative or oversized number arrives as kNoIndex,
                // which the same test catches.
                cIPB_LogWarning("Callback [%d] --> Global Index [%.0f] is out of range", static_cast<int>(number),
                                global->GetDouble());
                continue;
            }
            // A local index past the pool is skipped (CreateRecord refuses it).
            const uint32_t localIndex = Index(cIPB_JsonMember(entry, "m_ID:Index"));
            // A missing local index reads as 0, which makes CreateRecord pick a free one.
            cIP2_CallbackRecord* record = localIndex != kNoIndex ? CreateRecord(kind, localIndex, globalIndex) : nullptr;
            if (record == nullptr)
                continue;
            // A record that names no global index (or 0) keeps the one it was given, so it can
            // still be registered and called.
            if (globalIndex != 0)
                record->m_GlobalID = (U16(cIPB_JsonMember(entry, "m_GlobalID:Type")) << 16) | globalIndex;
            record->m_Platform = U32(cIPB_JsonMember(entry, "m_Platform"));
            // Written directly because SetKind would move the record to another table. The section
            // decides where a record is filed, so this number may differ from it. A missing one
            // reads as 0, and GetCallback then answers null.
            record->m_Type = U32(cIPB_JsonMember(entry, "m_Type"));
            record->m_Category = U32(cIPB_JsonMember(entry, "m_Category"));
            ReadText(cIPB_JsonMember(entry, "m_Name"), record->m_Name);
            ReadText(cIPB_JsonMember(entry, "m_Description"), record->m_Description);
            record->m_bOwnFile = IsTrue(cIPB_JsonMember(entry, "m_bOwnFile"));
            record->m_bIsGlobalActivator = IsTrue(cIPB_JsonMember(entry, "m_bIsGlobalActivator"));
        }
    }
    return true;
}

// Makes a record, files it and returns it, still owned by the registry. An index of 0, local or
// global, asks for a free one. Null means that the kind is out of range, its pool could not be set
// up, or no local index could be had.
cIP2_CallbackRecord* cIP2_CallbackRegistry::CreateRecord(uint32_t kind, uint32_t localIndex, uint32_t globalIndex)
{
    if (kind >= kKindCount || !SetUpKinds())
        return nullptr;
    XUID& pool = m_kindIds[kind];
    // A file's index past the pool is refused: the pool could not mark it and the table has
    // no slot for it.
    if (localIndex == 0)
        localIndex = pool.AllocateID();
    else if (localIndex > pool.GetCapacity() || localIndex >= kTableSize)
        localIndex = 0;
    else
        pool.ReserveID(localIndex);
    if (localIndex == 0)
        return nullptr;
    cIP2_CallbackRecord* record = new cIP2_CallbackRecord(this);
    record->m_LocalID = (TypeOfKind(kind) << 16) | localIndex;
    // Done before the record is in its table, so SetKind only stores the number. Once filed, the
    // same call would go through ChangeKind and take a second local index.
    record->SetKind(kind);
    // Asked before ReserveIndex, which marks the index used. A duplicate is only logged: both
    // records then share one function slot.
    if (globalIndex != 0 && m_interface.IsIndexUsed(globalIndex))
        cIPB_LogWarning("Duplicate Global Index for callback [%u]", globalIndex);
    globalIndex = m_interface.ReserveIndex(globalIndex);
    record->m_GlobalID = (uint32_t(g_XIDTypeNumbers.IP2CB_RUNTIMECALLBACK) << 16) | globalIndex;
    // A second record at a used local index replaces the first, as the table has one slot.
    delete m_ppTables[kind][localIndex];
    m_ppTables[kind][localIndex] = record;
    return record;
}

// Moves a record to another kind's table under a new local index, so its old local id no longer
// finds it. The global id does not change, so a function registered for it stays attached. Kind 0
// is no valid target.
bool cIP2_CallbackRegistry::ChangeKind(cIP2_CallbackRecord* record, uint32_t kind)
{
    if (record == nullptr || kind == 0 || kind >= kKindCount)
        return false;
    // The record is filed under the kind its local id names, whatever "m_Type" the file gave.
    const uint32_t old = FiledKind(record);
    const uint32_t index = record->GetLocalIndex();
    if (old >= kKindCount)
        return false;
    // The new index is taken before anything is given up, so a full pool leaves the record filed
    // where it was. Asking for the kind it already has also gives it a different index.
    const uint32_t fresh = m_kindIds[kind].AllocateID();
    if (fresh == 0)
        return false;
    m_kindIds[old].FreeID(index);
    // Cleared without a delete, since the same record goes on in the new slot.
    m_ppTables[old][index] = nullptr;
    m_ppTables[kind][fresh] = record;
    record->m_LocalID = (TypeOfKind(kind) << 16) | fresh;
    record->m_Type = kind;
    return true;
}

// Tells which table really holds the record, going by its local id and not by m_Type; kKindCount
// means none does.
uint32_t cIP2_CallbackRegistry::FiledKind(const cIP2_CallbackRecord* record) const
{
    if (record == nullptr)
        return kKindCount;
    const uint32_t type = record->GetLocalID() >> 16;
    const uint32_t kind = type == 0 ? 0 : KindOfType(type);
    const uint32_t index = record->GetLocalIndex();
    // A non-zero type with kind 0 is a type that no kind has, and must not be taken for the
    // "UNKNOWN" table. The last comparison rejects a record that is not filed yet or whose slot
    // holds another.
    if ((type != 0 && kind == 0) || m_ppTables[kind] == nullptr || index >= kTableSize || m_ppTables[kind][index] != record)
        return kKindCount;
    return kind;
}

cIP2_CallbackRecord* cIP2_CallbackRegistry::Find(uint32_t localId) const
{
    const uint32_t type = localId >> 16;
    const uint32_t index = localId & 0xFFFFu;
    // This also keeps "UNKNOWN" records from being found, as their local ids have type 0.
    if (type == 0 || index == 0)
        return nullptr;
    const uint32_t kind = KindOfType(type);
    if (kind == 0 || m_ppTables[kind] == nullptr || !m_kindIds[kind].IsIDUsed(index))
        return nullptr;
    return m_ppTables[kind][index];
}

// Kind 0 answers null although it has a table. The array is only lent: it has kTableSize slots,
// unused ones are null, and Clear frees it.
cIP2_CallbackRecord* const* cIP2_CallbackRegistry::GetKindTable(uint32_t kind) const
{
    return kind >= 1 && kind < kKindCount ? m_ppTables[kind] : nullptr;
}

// The pool that belongs to GetKindTable's array for the same kind, with the same refusal of kind
// 0.
const XUID* cIP2_CallbackRegistry::GetKindIDs(uint32_t kind) const
{
    return kind >= 1 && kind < kKindCount ? &m_kindIds[kind] : nullptr;
}
