// RLGRules: the random world chosen for the next match (theme, template, seed, size and whether
// it has buildings), as the random-landscape service keeps it. The front end's landscape
// settings write it; the match builders copy it into the match description for offline and
// ranked matches. Process-wide, main thread only.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class RLGRules
{
public:
    // The rules of the random-landscape service.
    static RLGRules& GetCurrent();

    const XString& GetWorldTheme() const { return m_theme; }
    const XString& GetWorldThemeTemplate() const { return m_template; }
    uint32_t GetWorldSeed() const { return m_seed; }
    // 0 to 2.
    uint32_t GetWorldSize() const { return m_size; }
    bool GetWorldBuildings() const { return m_buildings; }

    void SetWorldTheme(const XString& theme) { m_theme = theme; }
    void SetWorldThemeTemplate(const XString& name) { m_template = name; }
    void SetWorldSeed(uint32_t seed) { m_seed = seed; }
    void SetWorldSize(uint32_t size) { m_size = size; }
    void SetWorldBuildings(bool on) { m_buildings = on; }

private:
    XString m_theme;
    XString m_template;
    uint32_t m_seed = 0;
    uint32_t m_size = 0;
    bool m_buildings = false;
};
