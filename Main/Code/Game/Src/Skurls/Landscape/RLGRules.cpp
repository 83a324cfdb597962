/*
 * Turns a seed text into the fields of a random landscape and back, and draws those fields at
 * random. SetSeedText unpacks the low 46 bits of a code, fitting the theme, type and variant to
 * what the theme lists offer; UpdateSeedText packs the fields again. The setters and draws only
 * clear m_bSeedTextCurrent, so text and code stay stale until UpdateSeedText runs. Theme, type and
 * variant are settled in that order, because each is looked up in a list the one before picks. The
 * instances share one table of bit offsets, which the constructors write.
 */
#include "Skurls/Landscape/RLGRules.h"
#include "XBase/HuxNameHash.h"

#include <cctype>
#include <cstring>
#include <string>

#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/ThemeMan.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "XApp/GeneralRandom.h"
#include "XApp/LogicalRandom.h"

namespace
{
uint8_t s_offsets[RLGRules::kFieldCount] = {};

void WriteOffsets()
{
    // Each offset is the one before plus that field's width: 0+32=32, 32+4=36, 36+2=38, 38+5=43,
    // 43+2=45, 45+1=46. The widths are repeated in SetSeedText and in kWidths, so the three places
    // must change together.
    static constexpr uint8_t kOffsets[RLGRules::kFieldCount] = {0, 32, 36, 38, 43, 45, 46};
    std::memcpy(s_offsets, kOffsets, sizeof(s_offsets));
}

// The chance of each template type in a random choice; types past the table are never drawn.
constexpr uint32_t kTypeWeights[] = {45, 10, 45};
constexpr uint32_t kTypeWeightCount = sizeof(kTypeWeights) / sizeof(kTypeWeights[0]);

uint32_t TypeWeight(uint32_t type)
{
    return type < kTypeWeightCount ? kTypeWeights[type] : 0;
}

class ProgramSequence final : public RLGRules::SecondarySequence
{
public:
    uint32_t GetInt(uint32_t n) override { return GeneralRandom::GetInt(n); }
    uint32_t Next() override { return GeneralRandom::GetUint(); }
};

// Made before main, so that it is the first published.
ProgramSequence s_program;

RLGRules::SecondarySequence& Secondary()
{
    RLGRules::SecondarySequence* sequence = RLGRules::SecondarySequence::GetPublished();
    return sequence != nullptr ? *sequence : s_program;
}

uint8_t StoredIndex(int32_t index)
{
    return index < 0 ? RLGRules::kNotFound : static_cast<uint8_t>(index);
}

// Bits count..first+count-1 of the code.
uint32_t Bits(uint64_t code, uint32_t first, uint32_t count)
{
    // With first 36 and count 2 this gives bits 36 and 37 as a value from 0 to 3.
    return static_cast<uint32_t>((code >> first) & ((uint64_t(1) << count) - 1));
}

const WSRM_ThemeManager& Themes()
{
    return WSRM_System::GetInstance()->GetThemeManager();
}
} // namespace

const uint8_t* RLGRules::GetFieldOffsets()
{
    return s_offsets;
}

RLGRules& RLGRules::GetCurrent()
{
    static RLGRules rules;
    return rules;
}

RLGRules::RLGRules()
{
    WriteOffsets();
}

// A field added to the class must be added to this list too, or a copy silently takes its default
// value; the defaulted assignment picks it up by itself.
RLGRules::RLGRules(const RLGRules& other)
    : m_bSeedTextCurrent(other.m_bSeedTextCurrent), m_SeedText(other.m_SeedText), m_Theme(other.m_Theme),
      m_ThemeIndex(other.m_ThemeIndex), m_Template(other.m_Template), m_LandscapeType(other.m_LandscapeType),
      m_Variant(other.m_Variant), m_bBuildings(other.m_bBuildings), m_WorldSize(other.m_WorldSize),
      m_WorldSeed(other.m_WorldSeed), m_SeedCode(other.m_SeedCode)
{
    WriteOffsets();
}

RLGRules::~RLGRules() = default;

uint32_t RLGRules::GetThemeCount()
{
    uint32_t count = 0;
    // Slot 0 is not counted, as the list is 1-based. Callers use the count as the highest index,
    // which holds while the filled slots run from 1 without a gap.
    for (uint32_t i = 1; i < WSRM_ThemeManager::kSlotCount; ++i)
        count += Themes().GetAt(i) != nullptr ? 1 : 0;
    return count;
}

XString RLGRules::GetThemeNameAt(uint32_t index)
{
    const WSRM_Theme* theme = Themes().GetAt(index);
    return XString(theme != nullptr ? theme->GetName() : "");
}

void RLGRules::SetSeedText(const char* text)
{
    m_SeedText = text != nullptr ? text : "";
    const char* seed = m_SeedText;
    bool digits = true;
    for (const char* at = seed; *at != '\0'; ++at)
        digits = digits && *at >= '0' && *at <= '9';
    uint64_t code = 0;
    if (digits)
    {
        // A number too large for 64 bits wraps round; an empty text skips the loop and gives code
        // 0.
        for (const char* at = seed; *at != '\0'; ++at)
            code = code * 10 + static_cast<uint64_t>(*at - '0');
    }
    else
    {
        code = HuxNameHash64(seed);
    }
    // A short seed would leave the fields above bit 31 at zero, so it is repeated there: 5 becomes
    // 5 + 5 * 2^32, which gives world seed 5 and also theme index 5.
    if (code < (uint64_t(1) << 32))
        code |= code << 32;

    const uint8_t* offsets = GetFieldOffsets();
    m_WorldSeed = static_cast<uint32_t>(code);
    const uint32_t themes = GetThemeCount();
    if (themes == 0)
    {
        // No theme to reduce the index to: no theme.
        m_Theme = "";
        m_ThemeIndex = kNotFound;
    }
    else
    {
        // An index the list holds is kept, another is wrapped into 1..themes: with 6 themes, 13
        // becomes 13 % 6 + 1 = 2 and 0 becomes 1.
        uint32_t index = Bits(code, offsets[kField_ThemeIndex], 4);
        if (index == 0 || index > themes)
            index = index % themes + 1;
        SetThemeName(GetThemeNameAt(index));
    }
    uint32_t type = Bits(code, offsets[kField_LandscapeType], 2);
    if (const uint32_t types = ThemeMan::GetTemplateTypeCount(m_Theme); types != 0)
        type %= types;
    // Five bits give 0 to 31; with 10 templates of the type, 23 becomes variant 3.
    uint32_t variant = Bits(code, offsets[kField_Variant], 5);
    if (const uint32_t count = ThemeMan::GetTemplateCount(m_Theme, type); count != 0)
        variant %= count;
    SetTemplate(ThemeMan::GetRandomTemplate(m_Theme, type, variant));
    // Reads the template's name, so it must follow SetTemplate. A size of 3 in the two bits wraps
    // to 0.
    m_WorldSize = TemplateIsCavern() ? 2 : Bits(code, offsets[kField_WorldSize], 2) % 3;
    m_bBuildings = Bits(code, offsets[kField_Buildings], 1) != 0;
    // Set last, because SetThemeName and SetTemplate above clear it. The code is kept as read, not
    // rebuilt from the reduced fields.
    m_bSeedTextCurrent = true;
    m_SeedCode = code;
}

void RLGRules::UpdateSeedText()
{
    static constexpr uint32_t kWidths[kField_End] = {32, 4, 2, 5, 2, 1};
    const uint64_t values[kField_End] = {m_WorldSeed, m_ThemeIndex, m_LandscapeType,
                                         m_Variant,   m_WorldSize,  m_bBuildings ? 1u : 0u};
    const uint8_t* offsets = GetFieldOffsets();
    uint64_t code = 0;
    // Runs from the lowest field up, so that each field clears what the one below spilled into it:
    // a theme index of 255 ends as 15 in its four bits. World seed 5, theme 2, type 0, variant 3,
    // size 2 and buildings on give 53609781788677.
    for (uint32_t field = 0; field < kField_End; ++field)
    {
        const uint64_t mask = ((uint64_t(1) << kWidths[field]) - 1) << offsets[field];
        // The value goes in whole: one wider than its field spills into the next.
        code = (code & ~mask) | (values[field] << offsets[field]);
    }
    code &= (uint64_t(1) << offsets[kField_End]) - 1;
    m_SeedCode = code;
    m_SeedText = FormatSeedCode(code);
    m_bSeedTextCurrent = true;
}

void RLGRules::SetSeedCode(uint64_t code)
{
    // Goes through the text, so a code below 2^32 is doubled here as well.
    SetSeedText(FormatSeedCode(code));
}

XString RLGRules::FormatSeedCode(uint64_t code)
{
    return XString(std::to_string(code).c_str());
}

void RLGRules::PickRandomTheme()
{
    const uint32_t index = LogicalRandom::GetInt(GetThemeCount()) + 1;
    SetThemeName(GetThemeNameAt(index));
    const XString name = m_Theme;
    SetTheme(name);
}

void RLGRules::SetTheme(const char* name)
{
    SetThemeName(name);
    const uint32_t types = ThemeMan::GetTemplateTypeCount(m_Theme);
    uint32_t sum = 0;
    for (uint32_t type = 0; type < types; ++type)
        sum += TypeWeight(type);
    // Three types sum to 100: r 50 lies past type 0's 45 and within 45 + 10, so it picks type 1,
    // and r 70 picks type 2. Without types the sum is 0 and type 0 stays.
    const uint32_t r = Secondary().GetInt(sum);
    m_LandscapeType = 0;
    uint32_t below = 0;
    for (uint32_t type = 0; type < types; ++type)
    {
        const uint32_t upTo = below + TypeWeight(type);
        if (below <= r && r <= upTo)
        {
            m_LandscapeType = static_cast<uint8_t>(type);
            break;
        }
        below = upTo;
    }
    // Needs the type just chosen, and the world size after it needs the template drawn here.
    PickRandomTemplate();
    m_WorldSize = TemplateIsCavern() ? 2 : Secondary().Next() % 3;
    m_bBuildings = true;
    m_bSeedTextCurrent = false;
}

void RLGRules::SetThemeName(const char* name)
{
    std::string lower(name != nullptr ? name : "");
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_Theme = lower.c_str();
    m_ThemeIndex = StoredIndex(Themes().FindIndexByName(m_Theme));
    m_bSeedTextCurrent = false;
}

void RLGRules::PickRandomTemplate()
{
    m_WorldSeed = GameVars::GetRandomSeed(true);
    // The draw lies below the template count of the current theme and type, so both must be set
    // first; with no templates the variant is 0.
    m_Variant = static_cast<uint8_t>(Secondary().GetInt(ThemeMan::GetTemplateCount(m_Theme, m_LandscapeType)));
    m_Template = ThemeMan::GetRandomTemplate(m_Theme, m_LandscapeType, m_Variant);
    m_bSeedTextCurrent = false;
}

void RLGRules::SetTemplate(const char* name)
{
    m_Template = name != nullptr ? name : "";
    // Both lookups search the current theme's list, so changing the theme afterwards leaves type
    // and variant referring to the old one.
    m_LandscapeType = StoredIndex(ThemeMan::FindTemplateType(m_Theme, m_Template));
    m_Variant = StoredIndex(ThemeMan::FindTemplateIndex(m_Theme, m_Template));
    m_bSeedTextCurrent = false;
}

void RLGRules::SetWorldBuildings(bool on)
{
    m_bBuildings = on;
    m_bSeedTextCurrent = false;
}

void RLGRules::SetWorldSize(uint32_t size)
{
    m_WorldSize = size > 2 ? 2 : size;
    m_bSeedTextCurrent = false;
}

void RLGRules::SetWorldSeed(uint32_t seed)
{
    m_WorldSeed = seed;
    m_bSeedTextCurrent = false;
}

RLGGenerationOptions RLGRules::GetGenerationOptions() const
{
    RLGGenerationOptions options;
    options.buildings = m_bBuildings ? 1 : 0;
    options.worldSize = static_cast<int32_t>(m_WorldSize);
    return options;
}

XString RLGRules::Describe(uint32_t part) const
{
    XString seeds;
    seeds.Format("SEEDS: U='%s' W=%u THEME:'%s'[%u] ", static_cast<const char*>(m_SeedText), m_WorldSeed,
                 static_cast<const char*>(m_Theme), static_cast<unsigned>(m_ThemeIndex));
    XString templ;
    templ.Format("TEMPLATE: '%s' LType[%u][Var#%u]", static_cast<const char*>(m_Template),
                 static_cast<unsigned>(m_LandscapeType), static_cast<unsigned>(m_Variant));
    switch (part)
    {
    case 0:
        return seeds + templ;
    case 1:
        return seeds;
    case 2:
        return templ;
    default:
        return XString();
    }
}

bool RLGRules::TemplateIsCavern() const
{
    // Goes by the name, in lower case and anywhere in it, not by m_LandscapeType.
    return std::strstr(m_Template, "cavern") != nullptr;
}
