// ThemeMan: the level themes and their random-world templates. The match builders ask it for a
// template of the theme the lobby chose. It stands in for the theme manager: no themes are
// loaded yet, so every template is the empty text. An instance publishes itself while it exists.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class ThemeMan
{
public:
    // The theme manager, or null.
    static ThemeMan* GetInstance();

    ThemeMan();
    virtual ~ThemeMan();
    ThemeMan(const ThemeMan&) = delete;
    ThemeMan& operator=(const ThemeMan&) = delete;

    // The name of the template at the group and index of the named theme's template list.
    virtual XString GetRandomTemplate(const char* theme, uint32_t group, uint32_t index) const;
};
