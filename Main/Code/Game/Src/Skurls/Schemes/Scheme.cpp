/*
 * Translates match rules between the texts in a datum tree and the numbers the game uses, through
 * a table indexed by option. A read finds the option's row, fetches its text, lowers the case and
 * looks the value up; a write looks up the text for a value, stores it and marks the scheme
 * modified. Copies share one tree, so an option set through one is read by the others, while the
 * names are cached in each object. Option and name changes need an editable scheme.
 */
#include "Skurls/Schemes/Scheme.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"

// Kind 0 keeps it from ever being editable, since assignment does not change a scheme's kind.
Scheme g_EmptyScheme(HuxPlatform::Gamer(), nullptr, Scheme::kKind_None, 0, Scheme::kId_None);

namespace
{
// One row per option: its key, what a scheme without a tree reads, and for the optional keys the
// text read when the key is absent (with the key's optional path).
struct OptionRow
{
    // A null key marks an option that cannot be read or written here. The last two fields must be
    // set together or not at all: GetOption tests absentText and SetOption tests optionalPath. The
    // absent text passes through the same value map as a stored one, so it must be one of the
    // map's keys.
    const char* key;
    uint32_t noTree;
    const char* absentText;
    const char* optionalPath;
};

// Indexed by mapping; the per-equipment mappings have no key of their own.
constexpr OptionRow kOptions[kMappingCount] = {
    {"TurnTime", 60, nullptr, nullptr},
    {"RoundTimer", 0, nullptr, nullptr},
    {"NumberOfRounds", 0, nullptr, nullptr},
    {"RetreatTime", 0, nullptr, nullptr},
    {"HotseatTime", 0, nullptr, nullptr},
    {"RopeRetreatTime", 0, nullptr, nullptr},
    {"SkurlHealth", 100, nullptr, nullptr},
    {"EnableSkurlSelect", 0, nullptr, nullptr},
    {"TeleportIn", 0, nullptr, nullptr},
    {"ArtilleryMode", 0, nullptr, nullptr},
    {"FallDamage", 0, nullptr, nullptr},
    {"GirderRestriction", 0, nullptr, nullptr},
    {"JetpackFuel", 1, nullptr, nullptr},
    {"RopeSwings", 1, nullptr, nullptr},
    {"IndestructibleLand", 0, nullptr, nullptr},
    {"Replays", 0, nullptr, nullptr},
    {"NumberOfMines", 0, nullptr, nullptr},
    {"DudMines", 0, nullptr, nullptr},
    {"MineFuse", 0, nullptr, nullptr},
    {"NumberOfOilDrums", 0, nullptr, nullptr},
    {"NumberOfElectromagnets", 0, nullptr, nullptr},
    {"NumberOfSentryGuns", 0, nullptr, nullptr},
    {"NumberOfVehicles", 0, nullptr, nullptr},
    {"NumberOfStaticGuns", 0, nullptr, nullptr},
    {"NumberOfAntiTankMines", 0, nullptr, nullptr},
    {"WeaponPercentage", 0, nullptr, nullptr},
    {"UtilityPercentage", 0, nullptr, nullptr},
    {"HealthPercentage", 0, nullptr, nullptr},
    {"HealthValue", 0, nullptr, nullptr},
    {"CraftPercentage", 0, nullptr, nullptr},
    {"CraftValue", 0, nullptr, nullptr},
    {"VehiclePercentage", 0, nullptr, nullptr},
    {nullptr, 0, nullptr, nullptr}, // ammo: per equipment
    {nullptr, 0, nullptr, nullptr}, // delay: per equipment
    {"CraftingEnabled", 0, nullptr, nullptr},
    {"StartingSpecialSauce", 0, nullptr, nullptr},
    {"StartingDonkeyPaste", 0, nullptr, nullptr},
    {"StartingBananaBombSeeds", 0, nullptr, nullptr},
    {"StartingTearsOfASkurl", 0, nullptr, nullptr},
    {nullptr, 0, nullptr, nullptr}, // can-drop: per equipment
    {"FortAltCrateDropEnabled", 1, "Gui.Common.On", "?FortAltCrateDropEnabled"},
    {"FortVehicleEnabled", 0, "Gui.Common.Off", "?FortVehicleEnabled"},
    {"FortExtrasEnabled", 1, "Gui.Common.On", "?FortExtrasEnabled"},
};

// Null for a mapping past the table and for one without a key; reads then answer 0 and writes do
// nothing.
const OptionRow* FindRow(SchemeOptionMapping option)
{
    return option < kMappingCount && kOptions[option].key != nullptr ? &kOptions[option] : nullptr;
}
} // namespace

Scheme::Scheme() : m_name("NOTSET") {}

Scheme::Scheme(const HuxPlatform::Gamer& owner, HuxScript::Datum* tree, int32_t kind, int32_t resourceHash,
               int32_t id)
    : m_owner(owner), m_tree(tree), m_kind(kind), m_resourceHash(resourceHash), m_id(id)
{
    if (m_tree != nullptr)
        HuxScript::ToString(m_tree, "Name", &m_name);
}

Scheme::~Scheme() = default;

// Assigning g_EmptyScheme to the working copy therefore clears it but leaves it kind 3, ready to
// be editable again once a scheme with a tree is assigned.
Scheme& Scheme::operator=(const Scheme& source)
{
    if (source.m_tree == nullptr)
    {
        m_tree = nullptr;
        m_resourceHash = 0;
        m_id = kId_None;
        return *this;
    }
    m_owner = source.m_owner;
    m_tree = source.m_tree;
    m_resourceHash = source.m_resourceHash;
    m_id = source.m_id;
    m_name = source.m_name;
    m_customName = source.m_customName;
    return *this;
}

HuxPtr<HuxScript::Datum> Scheme::CloneDatum() const
{
    return m_tree != nullptr ? m_tree->Clone(false) : HuxPtr<HuxScript::Datum>();
}

// ---- names ----

XString Scheme::GetName() const
{
    // The tree is tested because assignment from a treeless scheme leaves the old name in the
    // member.
    return m_tree != nullptr ? m_name : XString();
}

XString Scheme::GetDisplayName() const
{
    if (m_tree == nullptr)
        return XString();
    return m_customName.GetLength() != 0 && m_customName[0] != '\0' ? m_customName : m_name;
}

void Scheme::SetName(const char* text)
{
    if (!IsEditable())
        return;
    // The tree and the cached name change together, because GetName reads only the cache. Other
    // copies sharing the tree keep their own cached name.
    HuxScript::SetText(m_tree, "Name", text);
    m_name = text;
    m_modified = true;
}

void Scheme::SetCustomName(const char* text)
{
    // The custom name lives only in the object, so CloneDatum does not carry it; assignment does.
    if (IsEditable() && !IsDefault())
        m_customName = text;
}

bool Scheme::IsDefault() const
{
    uint8_t value = 0;
    // A missing or unreadable "Default" counts as not default.
    return m_tree != nullptr && SUCCEEDED(HuxScript::ToNumber(m_tree, "Default", &value)) && value != 0;
}

void Scheme::SetDefault(bool on)
{
    if (m_tree != nullptr)
        HuxScript::SetNumber(m_tree, "Default", on ? 1u : 0u);
}

// ---- options ----

uint32_t Scheme::GetOption(SchemeOptionMapping option) const
{
    const OptionRow* row = FindRow(option);
    if (row == nullptr)
        return 0;
    // Without a tree the row's number is returned directly, with no map lookup: 60 for the turn
    // time, 100 for the health.
    if (m_tree == nullptr)
        return row->noTree;
    XString text;
    if (row->absentText != nullptr)
    {
        // The default text goes in first and is replaced only if the key is present. With
        // "FortVehicleEnabled" absent, "Gui.Common.Off" stays and is looked up like a stored text.
        text = row->absentText;
        HuxScript::ToString(m_tree, row->optionalPath, &text);
    }
    else
    {
        HuxScript::ToString(m_tree, row->key, &text);
    }
    text.MakeLower();
    // Starts at 0 so that a text the map does not know reads as 0.
    uint32_t value = 0;
    SchemeOptions::FindValueOfKey(option, text, &value);
    return value;
}

void Scheme::SetOption(SchemeOptionMapping option, int32_t value)
{
    const OptionRow* row = FindRow(option);
    if (row == nullptr || !IsEditable())
        return;
    // GetOption has no matching special case: it reads the number back as text and looks that up,
    // so a time of 10 needs an entry keyed "10".
    if (option == kMapping_HotseatTime)
    {
        // The hot-seat time is stored as its number, not as a display text.
        HuxScript::SetNumber(m_tree, row->key, static_cast<uint32_t>(value));
        m_modified = true;
        return;
    }
    const char* text = SchemeOptions::FindKeyOfValue(option, static_cast<uint32_t>(value));
    // An optional key may not exist yet. Setting it through the optional path then fails, and the
    // text is added under the plain key, without which a first write would be lost.
    if (row->optionalPath == nullptr)
        HuxScript::SetText(m_tree, row->key, text);
    else if (FAILED(HuxScript::SetText(m_tree, row->optionalPath, text)))
        HuxScript::AddText(m_tree, row->key, text);
    m_modified = true;
}

// ---- per-equipment entries ----

HuxScript::Datum* Scheme::FindEquipment(const char* name) const
{
    // An empty path would name the tree itself.
    return m_tree != nullptr && name != nullptr && name[0] != '\0' ? m_tree->Find(name) : nullptr;
}

void Scheme::AddEquipment(const char* name, uint32_t ammo, uint32_t delay, bool canDrop)
{
    // The check for an existing entry must precede FindOrCreate, which would return that entry and
    // have the values below added to it.
    if (m_tree == nullptr || name == nullptr || name[0] == '\0' || m_tree->Find(name) != nullptr)
        return;
    HuxScript::Datum* entry = m_tree->FindOrCreate(name);
    if (entry == nullptr)
        return;
    // These are stored as plain values, not as display texts, and bypass the option maps. The new
    // entry shows in every scheme sharing the tree.
    HuxScript::AddNumber(entry, "ammo", ammo);
    HuxScript::AddNumber(entry, "delay", delay);
    HuxScript::AddBool(entry, "candrop", canDrop);
}
