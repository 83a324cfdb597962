/*
 * Writes an animation's resource list entry: the folder lines, a readable # line, then the [ANIM]
 * line with id and file name.
 */
#include "ui/Resources/cRM_Animation.h"

void cRM_Animation::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const uint16_t id = GetID()->GetIndex();
    writer.Print("#-- 3D ANIMATION --> ID [%d] --> Filename [%s]\n", static_cast<int>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
    writer.Print("[ANIM] %d %s\n\n", static_cast<int>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
}
