// SkurlNameGenerator: the pool of ready-made creature names from the localised text
// "Gui.RandomSkurlNames" (names between commas, spaces kept). The team screens take default
// names from it in a shuffled order that differs from run to run; the save data counts every
// pool name as taken. One process-wide instance, made on first use, released at exit; main
// thread only.
#pragma once

#include <cstdint>

#include "XBase/HuxAutoObject.h"
#include "XBase/XString.h"

class SkurlNameGenerator : public HuxAutoObject
{
public:
    static constexpr const char* kNamesKey = "Gui.RandomSkurlNames";

    // The name at the next pool position; positions wrap after the last name.
    static XString GetRandomName();
    // Whether the name equals a pool name byte for byte.
    static bool IsRandomName(const char* name);
    // Lets go of the instance (exit, or a new language's pool on the next use).
    static void ReleaseInstance();

    uint32_t GetCount() const { return m_count; }

private:
    SkurlNameGenerator() = default;
    ~SkurlNameGenerator() override;

    static SkurlNameGenerator* Instance();
    // Splits the text at its commas and shuffles the names as they are cut (inside-out).
    void BuildPool();

    uint32_t m_count = 0;
    uint32_t m_next = 0;
    char* m_buffer = nullptr;
    const char** m_names = nullptr;
};
