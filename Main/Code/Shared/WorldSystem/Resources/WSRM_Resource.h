// WSRM_Resource: one resource of the world resource manager: a file of the world's data (a
// texture, a prefab) known by its kind and path, loaded and released through the callbacks
// its kind registered, and read again from its file when the file changes.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class XFile;

class WSRM_Resource
{
public:
    WSRM_Resource(uint32_t type, const char* path) : m_type(type), m_path(path != nullptr ? path : "") {}
    virtual ~WSRM_Resource() = default;
    WSRM_Resource(const WSRM_Resource&) = delete;
    WSRM_Resource& operator=(const WSRM_Resource&) = delete;

    uint32_t GetType() const { return m_type; }
    const XString& GetFilePath() const { return m_path; }
    // Reads the resource again from its open file; true on success. Until the resource kinds
    // are built there is nothing to read.
    virtual bool Reload(XFile& file);
    // Counts the reloads, for what watches the data.
    uint32_t GetReloadCount() const { return m_reloads; }

protected:
    uint32_t m_reloads = 0;

private:
    uint32_t m_type;
    XString m_path;
};
