/*
 * Lists a scene as a remark line and the [MESH] line that cRM_System reads back, after the shared
 * folder lines.
 */
#include "ui/Resources/cRM_Scene.h"

void cRM_Scene::WriteListEntry(cRM_ListWriter& writer)
{
    WriteFolderLines(writer);
    const uint16_t id = GetID()->GetIndex();
    writer.Print("#-- 3D MESH or SCENE --> ID [%u] --> Filename [%s]\n", static_cast<unsigned>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
    writer.Print("[MESH] %u %s\n\n", static_cast<unsigned>(id),
                 m_fileName.IsEmpty() ? "" : m_fileName.GetString());
}
