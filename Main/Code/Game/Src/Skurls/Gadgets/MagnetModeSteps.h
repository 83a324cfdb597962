// The steps the two magnet-carrying gadgets (the tossed magnet, the magnetic drone) take alike:
// their two posers, and telling the player which way the magnet now works.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Render/CommentaryMan.h"

namespace MagnetModeSteps
{
// The definition's first "Poser" section poses the attracting magnet, the next the repelling one.
inline void ReadPosers(const HuxScript::Datum* definition, uint32_t* attract, uint32_t* repel)
{
    int32_t next = -1;
    const HuxScript::Datum* first = definition != nullptr ? definition->FindNext("Poser", &next) : nullptr;
    const HuxScript::Datum* second = first != nullptr ? definition->FindNext("Poser", &next) : nullptr;
    *attract = DefinitionRegistry::GetId(first);
    *repel = DefinitionRegistry::GetId(second);
}

// The HUD's magnet mode and the commentary line naming it (the real world only: the caller asks).
inline void Announce(uint8_t mode, const char* attractText, const char* repelText)
{
    if (UISettings* settings = UISettings::GetInstance())
        settings->SetAlternateMode(mode);
    if (CommentaryMan* commentary = CommentaryMan::GetInstance())
        commentary->SetPriorityMessage(Gui::Translate(mode == 1 ? attractText : repelText), 1, 1.0f);
}
} // namespace MagnetModeSteps
