#include "Skurls/Landscape/ThemeMan.h"

namespace
{
ThemeMan* s_pInstance = nullptr;
}

ThemeMan* ThemeMan::GetInstance()
{
    return s_pInstance;
}

ThemeMan::ThemeMan()
{
    s_pInstance = this;
}

ThemeMan::~ThemeMan()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

XString ThemeMan::GetRandomTemplate(const char*, uint32_t, uint32_t) const
{
    return XString();
}
