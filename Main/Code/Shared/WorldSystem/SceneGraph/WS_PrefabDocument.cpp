/*
 * Finds a prefab resource, gets its text from memory or disk, parses it and reads the header
 * values out of the result. The two functions are separate steps: WS_ReadPrefabDocument fills the
 * document, and WS_ReadPrefabHeader then works on its root. Failures are reported through the
 * texts the caller passes in, so each kind of load keeps its own wording.
 */
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"

#include <memory>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr const char* kDefaultTitle = "Skurls Q.Y.V World Editor Prefab File";

// A number key's value when it holds a number, 0 when it holds anything else.
uint32_t NumberOr(const rapidjson::Value& block, const char* key, uint32_t fallback)
{
    const rapidjson::Value none;
    // Comparing addresses tells a missing key, which hands back the local fallback object, from a
    // key that is present but holds null.
    const rapidjson::Value& value = WSJson::get(block, key, none);
    if (&value == &none)
        return fallback;
    return WSJson::asUInt(value);
}
} // namespace

void WS_ReadPrefabHeader(const rapidjson::Value& root, WS_PrefabHeader& header)
{
    const rapidjson::Value none;
    // Without a "prefab" member the block is the null value, and each lookup below falls to its
    // default.
    const rapidjson::Value& block = WSJson::get(root, "prefab", none);
    header.m_Title.Set(WSJson::getCString(block, "title", kDefaultTitle));
    header.m_Version = static_cast<float>(WSJson::getReal(block, "version", 1.0));
    header.m_Name.Set(WSJson::getCString(block, "name", "Prefab"));
    header.m_Description.Set(WSJson::getCString(block, "description", "."));
    // Keeps the low 16 bits, so 67552 (65536 + 2016) is read as type 2016.
    header.m_Type = static_cast<uint16_t>(NumberOr(block, "type", g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB) & 0xFFFFu);
    header.m_ThemeID.SetFull(NumberOr(block, "themeID", 0));
}

WSRM_Resource* WS_ReadPrefabDocument(XID id, WSJsonDocument& document, const WS_PrefabMessages& messages)
{
    WSRM_Resource* resource = WSRM_System::GetInstance()->GetResource(id);
    if (resource == nullptr)
    {
        const char* type = id.GetTypeName();
        WSRM_Printf(messages.noResource, type != nullptr ? type : "", static_cast<int>(id.GetIndex()));
        return nullptr;
    }
    // The path is required even when the text is already in memory, as the parse messages below
    // name it.
    const char* path = resource->GetFileName();
    if (path == nullptr || path[0] == '\0')
    {
        WSRM_Printf(messages.noPath, resource->GetName());
        return nullptr;
    }

    const uint8_t* bytes = resource->GetFileData();
    uint32_t length = resource->GetFileSize();
    // Owns the bytes read from disk until the function returns; in-memory bytes stay with the
    // resource and are not freed here.
    std::unique_ptr<uint8_t[]> fromDisk;
    if (bytes == nullptr)
    {
        // Only the editor reads prefab files from disk; the game reads every one at start-up.
        if (!WS_System::GetInstance()->isEditorMode())
        {
            // The load fails either way; the flag decides just whether it is reported.
            if (messages.noTextReported)
                WSRM_Printf(messages.parseFailed, path);
            return nullptr;
        }
        fromDisk.reset(WS_ReadWholeFile(path, length));
        if (!fromDisk)
        {
            WSRM_Printf(messages.readFailed, messages.readFailedNamesPath ? path : resource->GetName());
            return nullptr;
        }
        bytes = fromDisk.get();
    }
    if (!document.Parse(bytes, length))
    {
        WSRM_PrintError("Error in parsing [%s] at offset %u: error %d (Main/Code/Shared/WorldSystem/WS_SGNodePrefab)",
                        path, static_cast<unsigned>(document.GetErrorOffset()), document.GetErrorCode());
        WSRM_Printf(messages.parseFailed, path);
        return nullptr;
    }
    return resource;
}
