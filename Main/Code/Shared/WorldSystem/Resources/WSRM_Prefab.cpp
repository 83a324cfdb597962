/*
 * Writes a prefab's part of a resource list: the shared lines first, then a readable comment and
 * the [PREFAB] record.
 */
#include "WorldSystem/Resources/WSRM_Prefab.h"

#include "WorldSystem/Files/WSRM_String.h"

void WSRM_Prefab::WriteListEntry(IXSequentialStream* stream) const
{
    WriteBaseListLines(stream);
    const WSRM_String file = GetBareFileName();
    WSRM_String line;
    // The comment shows the theme's index, while the record below carries its full id.
    line.Format("#-- PREFAB --> ID [%d] --> Type [%s] --> Theme [%d] --> FullID [%d] --> Filename [%s]\n",
                static_cast<int>(m_ID.GetIndex()), m_ID.GetTypeName(), static_cast<int>(m_themeID.GetIndex()),
                static_cast<int>(m_ID.GetFull()), file.GetText());
    WSRM_WriteListText(stream, line.GetText());
    // A prefab without a name is written as "None".
    line.Format("[PREFAB] %d %d %d \"%s\" \"%s\"\n\n", static_cast<int>(m_ID.GetIndex()),
                static_cast<int>(m_ID.GetType()), static_cast<int>(m_themeID.GetFull()),
                m_name.IsNotEmpty() ? m_name.GetText() : "None", file.GetText());
    WSRM_WriteListText(stream, line.GetText());
}
