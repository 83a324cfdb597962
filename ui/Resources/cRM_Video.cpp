/*
 * Prints a video's list entry below its folder lines: a "#" line for readers, then the [VIDEO]
 * line with the same index and name.
 */
#include "ui/Resources/cRM_Video.h"

void cRM_Video::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const uint16_t id = GetID()->GetIndex();
    writer.Print("#-- VIDEO --> ID [%u] --> Filename [%s]\n", static_cast<unsigned>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
    writer.Print("[VIDEO] %u %s\n\n", static_cast<unsigned>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
}
