// A flow to test with: a fresh folder as the UI's base folder (its callbacks file, style guide,
// flow file and scene files), a started 2D system and a flow system, both current for the test.
#pragma once

#include <string>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "platform/ios/TempDir.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace FlowTest
{
constexpr uint32_t kScene = 10001, kQuestion = 10002, kStart = 10003, kLink = 10004, kPlug = 10005,
                   kException = 10006;

constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// One link record: its id, the plug index and the target.
inline std::string Link(uint32_t index, uint32_t plug, uint32_t target)
{
    return "{\"m_id\": " + std::to_string(Id(kLink, index)) + ", \"m_LinkID\": " + std::to_string(Id(kLink, index)) +
           ", \"m_LinkIndex\": " + std::to_string(plug) + ", \"m_Plug\": {\"m_ConnectedToID\": " +
           std::to_string(target) + "}}";
}

// One item record: its id, its own keys (without braces) and its links.
inline std::string Item(uint32_t id, const std::string& keys, const std::vector<std::string>& links = {})
{
    std::string text = "{\"m_id\": " + std::to_string(id);
    if (!keys.empty())
        text += ", " + keys;
    if (!links.empty())
    {
        text += ", \"linkLoopMax\": " + std::to_string(links.size()) + ", \"links\": {";
        for (size_t i = 0; i < links.size(); ++i)
            text += (i == 0 ? "\"" : ", \"") + std::to_string(i) + "\": " + links[i];
        text += "}";
    }
    return text + "}";
}

inline std::string FlowFile(const std::vector<std::string>& items, const std::string& version = "1.0")
{
    std::string text = "{\"system\": {\"version\": " + version + ", \"loopMax\": " + std::to_string(items.size()) +
                       "}, \"list\": {";
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + std::to_string(i) + "\": " + items[i];
    return text + "}}";
}

// The keys of a scene that shows a file of the menu folder and is returnable.
inline std::string SceneKeys(const std::string& file, const std::string& more = "")
{
    return "\"m_MenuFilename\": \"menus/" + file + "\", \"m_bReturnable\": true, \"m_bAllowReentry\": true" +
           (more.empty() ? "" : ", " + more);
}

class Kit
{
public:
    Kit()
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        cIPB_PathSystem* paths = cIPB_PathSystem::GetInstance();
        m_basePath = paths->m_BasePath;
        paths->m_BasePath.Set(folder.Path().c_str());
        folder.Write("system/callbacks.jsn", "{}");
        folder.Write("system/styleguide.txt", "# none\n");
        EXPECT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
        log.Clear();
    }
    ~Kit() { cIPB_PathSystem::GetInstance()->m_BasePath = m_basePath; }
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    void Scene(const std::string& name) { folder.Write("menus/" + name, "{\"scene\": {}}"); }
    bool Start(const std::vector<std::string>& items, const std::string& version = "1.0")
    {
        folder.Write("system/ui_system_mobile.flw", FlowFile(items, version));
        return flow.Load(FlowPath().c_str());
    }
    std::string FlowPath() const { return folder.File("system/ui_system_mobile.flw"); }
    void Frame()
    {
        flow.Update(false, 1.0f, 0.0);
        flow.Render(false, 1.0f);
    }

    TempDir folder;
    UiLogCapture log;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;

private:
    cIPB_String m_basePath;
};
} // namespace FlowTest
