// cIPB_FileSystem: the UI base library's file system. It knows the UI's named roots
// ("[SYSTEM]" and the others) from a paths file and the data root every UI path starts from
// ("uidata:"), and resolves a root name to its folder. The UI start-up registers the roots.
// The newest live one is current; the process has one from its first use on. Until the UI
// library is built the paths file is not read: "[SYSTEM]" is the data root's folder "/system"
// and "[WORLDS]" its folder "/worlds".
#pragma once

#include "XBase/HuxPublished.h"
#include "XBase/XString.h"

class cIPB_FileSystem : public HuxPublished<cIPB_FileSystem>
{
public:
    cIPB_FileSystem() = default;
    virtual ~cIPB_FileSystem() = default;

    static cIPB_FileSystem* GetInstance();

    // The roots the paths file names, each under the data root; false when it cannot be read.
    virtual bool RegisterRoots(const char* pathsFile, const char* dataRoot);
    // The folder of a root name; false, out untouched, for a name it does not know.
    virtual bool GetPath(const char* rootName, XString* out);
    virtual void SetDataRoot(const char* dataRoot) { m_dataRoot = dataRoot != nullptr ? dataRoot : ""; }
    const XString& GetDataRoot() const { return m_dataRoot; }

private:
    XString m_dataRoot;
    bool m_registered = false;
};
