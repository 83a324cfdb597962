/*
 * Clears an editor library and writes its list entry. The optional name and description lines are
 * written before the [LIBRARY] line they belong to, and each is left out when its text is not set.
 */
#include "ui/Resources/cRM_Lib.h"

void cRM_Lib::Reset()
{
    cRM_Resource::Reset();
    m_libName.Clear();
    m_libDesc.Clear();
}

void cRM_Lib::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const int id = GetID()->GetIndex();
    const char* name = m_fileName.IsEmpty() ? "" : m_fileName.GetString();
    writer.Print("#-- EDITOR LIB --> LIBRARY --> ID [%d] --> Filename [%s]\n", id, name);
    if (m_libName.IsSet())
        writer.Print("[LIB_NAME] \"%s\"\n", m_libName.GetString());
    if (m_libDesc.IsSet())
        writer.Print("[LIB_DESC] \"%s\"\n", m_libDesc.GetString());
    writer.Print("[LIBRARY] %d %s\n\n", id, name);
}
