/*
 * Reads a menu's bytes from the path system's menu root instead of the UI base path, and lists the
 * menu as a remark line and a [MENU] line after the shared folder lines.
 */
#include "ui/Resources/cRM_Menu.h"

#include "ui/Base/cIPB_PathSystem.h"

bool cRM_Menu::LoadRaw()
{
    if (m_path.IsEmpty())
        return false;
    cIPB_String full;
    cIPB_PathSystem::GetInstance()->GetPath("[MENU]", "<MENU>", &full);
    full.Append(m_path);
    uint32_t size = 0;
    uint8_t* data =
        cRM_ReadResourceFile(m_file, full.IsEmpty() ? "" : full.GetString(), &size, nullptr, nullptr);
    // Ownership passes to the resource; a failed read still frees the old buffer, leaving null and
    // size 0.
    SetRawData(data, size);
    return data != nullptr;
}

void cRM_Menu::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const int id = GetID()->GetIndex();
    const char* name = m_fileName.IsEmpty() ? "" : m_fileName.GetString();
    writer.Print("#-- MENU --> 2D MENU --> ID [%d] --> Filename [%s]\n", id, name);
    writer.Print("[MENU] %d %s\n\n", id, name);
}
