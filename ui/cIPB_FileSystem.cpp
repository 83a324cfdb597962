/*
 * Resolves two root names to folders under one shared data root, once RegisterRoots has accepted a
 * non-empty paths file name.
 */
#include "ui/cIPB_FileSystem.h"

#include <cstring>

cIPB_FileSystem* cIPB_FileSystem::GetInstance()
{
    return GetOrMake();
}

bool cIPB_FileSystem::RegisterRoots(const char* pathsFile, const char* dataRoot)
{
    // A refused call changes nothing, so roots registered earlier still resolve.
    if (pathsFile == nullptr || pathsFile[0] == '\0')
        return false;
    SetDataRoot(dataRoot);
    m_registered = true;
    return true;
}

bool cIPB_FileSystem::GetPath(const char* rootName, XString* out)
{
    if (!m_registered || out == nullptr || rootName == nullptr)
        return false;
    const char* sub = std::strcmp(rootName, "[SYSTEM]") == 0   ? "/system"
                      : std::strcmp(rootName, "[WORLDS]") == 0 ? "/worlds"
                                                               : nullptr;
    if (sub == nullptr)
        return false;
    // The parts are joined as they stand: "uidata:" with "[WORLDS]" gives "uidata:/worlds".
    XString folder(static_cast<const char*>(m_dataRoot));
    folder += sub;
    *out = folder;
    return true;
}
