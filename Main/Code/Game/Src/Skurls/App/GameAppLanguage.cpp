// GameApp's language: the index the device's locale chooses, and the path of an index's table.
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameLanguage.h"
#include "Skurls/App/GameShell.h"

void GameApp::ChooseLanguage()
{
    const char* locale =
        m_pShell != nullptr ? static_cast<const char*>(m_pShell->GetLanguage()) : GameShell::kDefaultLocale;
    uint32_t index = GetLanguageIndexFromLocale(locale);
    // The American table is the English one of the US region: never chosen by itself.
    if (index == kLanguage_American)
        index = kLanguage_English;
    m_languageIndex = index;
    m_languageChosen = 1;
}

void GameApp::GetLanguageFilePath(uint32_t index, XString* out) const
{
    if (out != nullptr)
        out->Format("bootData:/Language/%s%s.bin", GetLanguageTableName(index, m_settings.LocaleRegion),
                    "64");
}
