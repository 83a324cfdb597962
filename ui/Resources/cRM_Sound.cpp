/*
 * Lists a sound as [STREAM] or [SAMPLE] according to its stream flag; cRM_System turns the same
 * two keywords back into that flag when it reads a list.
 */
#include "ui/Resources/cRM_Sound.h"

void cRM_Sound::Reset()
{
    cRM_Resource::Reset();
    // Not streamed until SetStream says so.
    m_stream = false;
}

void cRM_Sound::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const int id = GetID()->GetIndex();
    const char* name = m_fileName.IsEmpty() ? "" : m_fileName.GetString();
    if (m_stream)
    {
        writer.Print("#-- SOUND --> STREAM --> ID [%d] --> Filename [%s]\n", id, name);
        writer.Print("[STREAM] %d %s\n\n", id, name);
        return;
    }
    writer.Print("#-- SOUND --> SAMPLE --> ID [%d] --> Filename [%s]\n", id, name);
    writer.Print("[SAMPLE] %d %s\n\n", id, name);
}
