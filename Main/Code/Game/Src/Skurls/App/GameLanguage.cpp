#include "Skurls/App/GameLanguage.h"

#include <cstring>

#include "Skurls/App/GameSettings.h"

namespace
{
struct Language
{
    const char* table;
    // The locale language that chooses it; null for none.
    const char* locale;
};

constexpr Language kLanguages[kLanguage_Count] = {
    {nullptr, nullptr},      // English, by region
    {"AllTextUsa", nullptr}, // American
    {nullptr, nullptr},      // as English
    {"AllTextFra", "fr"},    // French
    {"AllTextGer", "de"},    // German
    {"AllTextIta", "it"},    // Italian
    {"AllTextJpn", nullptr}, // Japanese, never from the locale
    {"AllTextPol", "pl"},    // Polish
    {"AllTextRus", "ru"},    // Russian
    {"AllTextSpa", "es"},    // Spanish
    {"AllTextBra", "pt"},    // Brazilian Portuguese
    {"AllTextChs", "zh"},    // simplified Chinese
};
} // namespace

uint32_t GetLanguageIndexFromLocale(const char* locale)
{
    if (locale == nullptr)
        return kLanguage_English;
    const char* dash = std::strchr(locale, '-');
    const size_t length = dash != nullptr ? static_cast<size_t>(dash - locale) : std::strlen(locale);
    for (uint32_t index = 0; index < kLanguage_Count; ++index)
    {
        const char* language = kLanguages[index].locale;
        if (language != nullptr && std::strlen(language) == length &&
            std::strncmp(language, locale, length) == 0)
            return index;
    }
    return kLanguage_English;
}

const char* GetLanguageTableName(uint32_t index, uint32_t localeRegion)
{
    if (index < kLanguage_Count && kLanguages[index].table != nullptr)
        return kLanguages[index].table;
    return localeRegion == kLocaleRegion_US ? "AllTextUsa" : "AllTextEng";
}
