// Theme list files as start-up reads them, into a theme table of their own: every theme read is
// then found by its index and written back, environment included.
#include <cstddef>
#include <cstdint>

#include <json/json.h>

#include "WorldResourceFuzzSupport.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    Fuzz::WorldResourcesOnce();
    WSRM_ThemeManager themes;
    if (!themes.Initialise())
        return 0;
    themes.SerialiseInText(data, size, "fuzz.thm");
    for (uint32_t i = 0; i < WSRM_ThemeManager::kSlotCount; ++i)
    {
        WSRM_Theme* theme = themes.GetAt(i);
        if (theme == nullptr)
            continue;
        // Renumbered 1..k in file order, so an index names its own theme.
        if (i == 0 || theme->GetID()->GetIndex() != i || themes.Find(*theme->GetID()) != theme)
            __builtin_trap();
        themes.FindIndexByName(theme->GetName());
        Json::Value out(Json::objectValue);
        if (!theme->SerialiseOut(out))
            __builtin_trap();
    }
    return 0;
}
