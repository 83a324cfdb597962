#include "ui/Widgets/cIP2_2DButton.h"

#include "ui/Base/cIPB_Log.h"

void cIP2_2DButton::Reset()
{
    cIP2_2DP::Reset();
    m_title.clear();
    m_translate = false;
    m_fontName.clear();
    m_fontSize = 0;
    m_titleColour = cIP2_PackColour(255, 255, 255, 255);
    m_icon = 0;
}

void cIP2_2DButton::SetIconImage(uint32_t id, const char* name)
{
    m_icon = id;
    if (id == 0)
        cIPB_LogError("ERROR ----> Missing Texture %s\n", name != nullptr ? name : "");
}
