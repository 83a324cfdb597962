// RLGRules: a random landscape as a small value: the level generator's world seed, the theme,
// the template world the generator fills, the template's type and variant, the world size and
// whether buildings are placed. The whole is also one number, the seed code, whose decimal
// text is the seed a player sees, shares and types; any other text typed is hashed into a code.
// The front end builds and edits rules, the random-landscape service keeps the current ones
// (process-wide, so that a replay can set them before the service exists), the match builders
// copy their fields into the match description and replays keep the seed text. Main thread.
#pragma once

#include <cstdint>

#include "Skurls/Landscape/RLGWorldPort.h"
#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

class RLGRules
{
public:
    // The seed code's fields: world seed, theme index, landscape type, variant, world size,
    // buildings, and the first bit past them.
    enum Field
    {
        kField_WorldSeed,
        kField_ThemeIndex,
        kField_LandscapeType,
        kField_Variant,
        kField_WorldSize,
        kField_Buildings,
        kField_End,
        kFieldCount
    };
    // The first bit of each field, as every constructor writes the table.
    static const uint8_t* GetFieldOffsets();
    // Index stored for a theme or template that is not found.
    static constexpr uint8_t kNotFound = 255;
    // The cavern type of a theme's template list.
    static constexpr uint8_t kCavernType = 1;

    // The second random sequence the rules draw their theme-independent choices from: the
    // free-running one in the program; a sequence a test makes stands in while it lives.
    class SecondarySequence : public HuxPublished<SecondarySequence>
    {
    public:
        virtual ~SecondarySequence() = default;
        // [0, n); 0 for n 0.
        virtual uint32_t GetInt(uint32_t n) = 0;
        virtual uint32_t Next() = 0;
    };

    // The rules of the random-landscape service.
    static RLGRules& GetCurrent();

    RLGRules();
    RLGRules(const RLGRules& other);
    RLGRules& operator=(const RLGRules& other) = default;
    virtual ~RLGRules();

    // ---- the seed ----
    // The text and every field from it: all digits (or none) read as a decimal code, any other
    // text hashed; a code below 2^32 doubled into its high word.
    void SetSeedText(const char* text);
    // The seed code and its decimal text from the fields.
    void UpdateSeedText();
    void SetSeedCode(uint64_t code);
    const XString& GetSeedText() const { return m_SeedText; }
    uint64_t GetSeedCode() const { return m_SeedCode; }
    bool IsSeedTextCurrent() const { return m_bSeedTextCurrent; }
    // Decimal digits without leading zeros; "0" for zero.
    static XString FormatSeedCode(uint64_t code);

    // ---- the theme and the template ----
    // A theme drawn from the logic sequence, then SetTheme with it.
    void PickRandomTheme();
    // The name, a template type by the weights, a template of it, a world size; buildings on.
    void SetTheme(const char* name);
    // The name lower-cased and its index in the world's theme list (kNotFound for "shared" and
    // for names the list lacks).
    void SetThemeName(const char* name);
    // A new world seed and a template of the current type drawn.
    void PickRandomTemplate();
    // The name, its type and variant looked up in the theme's list (kNotFound when absent).
    void SetTemplate(const char* name);

    void SetWorldBuildings(bool on);
    // 0 to 2; larger sizes are stored as 2.
    void SetWorldSize(uint32_t size);
    void SetWorldSeed(uint32_t seed);

    const XString& GetWorldTheme() const { return m_Theme; }
    uint8_t GetThemeIndex() const { return m_ThemeIndex; }
    const XString& GetWorldThemeTemplate() const { return m_Template; }
    uint8_t GetLandscapeType() const { return m_LandscapeType; }
    uint8_t GetVariant() const { return m_Variant; }
    bool GetWorldBuildings() const { return m_bBuildings; }
    uint32_t GetWorldSize() const { return m_WorldSize; }
    uint32_t GetWorldSeed() const { return m_WorldSeed; }
    RLGGenerationOptions GetGenerationOptions() const;

    // Part 0 both pieces, 1 the seeds and theme, 2 the template; empty for any other.
    XString Describe(uint32_t part) const;

    // ---- the world's theme list (1-based) ----
    static uint32_t GetThemeCount();
    // The name of the theme at the index; empty when there is none.
    static XString GetThemeNameAt(uint32_t index);

private:
    bool TemplateIsCavern() const;

    bool m_bSeedTextCurrent = false;
    XString m_SeedText;
    XString m_Theme;
    uint8_t m_ThemeIndex = 0;
    XString m_Template;
    uint8_t m_LandscapeType = 0;
    uint8_t m_Variant = 0;
    bool m_bBuildings = true;
    uint32_t m_WorldSize = 2;
    uint32_t m_WorldSeed = 0;
    uint64_t m_SeedCode = 0;
};
