// The game's text languages: the index the device's locale chooses and the language table each
// index loads. The boot chooses the language once; the options screens load another table by
// index. A locale is "language-region" ("fr-CA"); only the language part counts.
#pragma once

#include <cstdint>

// Indices of the language tables.
constexpr uint32_t kLanguage_English = 0;
constexpr uint32_t kLanguage_American = 1;
constexpr uint32_t kLanguage_Count = 12;

// The index of the locale's language (compared with case); English for any other language.
uint32_t GetLanguageIndexFromLocale(const char* locale);
// The table name of the index: the English ones ("AllTextUsa" in the US region, else
// "AllTextEng") for indices 0, 2 and past the last.
const char* GetLanguageTableName(uint32_t index, uint32_t localeRegion);
