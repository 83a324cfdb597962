// The prefab document, a "prefab" header and a "scenegraph": what the world system's prefab load
// and a prefab node's own load share. The text is the resource's in-memory copy of its file, or
// in the editor's run modes the file read from disk; the header's keys each have a default, so a
// document without a header still loads.
#pragma once

#include <cstdint>

#include <rapidjson/fwd.h>

#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Ids/XID.h"

class WSJsonDocument;
class WSRM_Resource;

struct WS_PrefabHeader
{
    WSRM_String m_Title;
    WSRM_String m_Name;
    WSRM_String m_Description;
    XID m_ThemeID;
    uint16_t m_Type = 0;
    float m_Version = 1.0f;
};

// The diagnostic texts of a prefab load, each formatted with what it names.
struct WS_PrefabMessages
{
    // The id's type name and index.
    const char* noResource;
    // The resource's name.
    const char* noPath;
    // The resource's name, or its path when readFailedNamesPath.
    const char* readFailed;
    bool readFailedNamesPath;
    // The path; also said for a run mode without disk reads when noTextReported.
    const char* parseFailed;
    bool noTextReported;
};

// The header's keys read from the document root's "prefab" member (absent: every default):
// "title" ("Skurls Q.Y.V World Editor Prefab File"), "version" (1.0), "name" ("Prefab"),
// "description" ("."), "type" (low 16 bits, WS_TYPE_NODE_PREFAB's number), "themeID" (0). A
// string key holding no string gives "", a number key holding no number 0.
void WS_ReadPrefabHeader(const rapidjson::Value& root, WS_PrefabHeader& header);
// The prefab resource of id with its text parsed into document: its in-memory copy, else in the
// editor's run modes its file read whole (freed after the parse). Null, with the matching text
// said, when there is no such resource, it has no path, or its text cannot be had or parsed (a
// parse error is also logged as "Error in parsing").
WSRM_Resource* WS_ReadPrefabDocument(XID id, WSJsonDocument& document, const WS_PrefabMessages& messages);
