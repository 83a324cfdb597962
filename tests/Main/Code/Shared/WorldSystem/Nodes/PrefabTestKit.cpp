/*
 * Builds prefab content as JSON text and hands it to the fixture's world and resource system. The
 * text helpers return fragments that Document joins into one scene graph; they paste strings in
 * without parsing or escaping, so extra members must already be valid JSON. The fixture takes
 * finished text two ways: AddPrefab goes through a file that a resource loads, while ReadWorld
 * parses it straight into the world graph. SetUp has to run first, because it fetches the resource
 * system that AddPrefab uses.
 */
#include "PrefabTestKit.h"

#include "WorldSystem/Resources/WSRM_Resource.h"
#include "XBase/XDefaultStorage.h"
#include "ios/XDefaultIOSStorage.h"

namespace PrefabTest
{
std::string Entry(uint16_t type, uint16_t index, const std::string& className, const std::string& classBlock,
                  const std::string& extraBase)
{
    const XID id(type, index);
    std::string base = "\"m_bInvisible\": false, \"m_Tier\": 2";
    if (!extraBase.empty())
        base += ", " + extraBase;
    return "{\"WSIDBase\": {\"m_ID\": " + std::to_string(id.GetFull()) + "}, \"WS_SGNodeBase\": {" + base +
           "}, \"" + className + "\": " + classBlock + "}";
}

std::string PrefabEntry(uint16_t type, uint16_t index, XID resource, const std::string& extraBase)
{
    // Any type other than these two falls back to the plain prefab class.
    const char* name = type == kBuilding ? "WS_SGNodePrefabBuilding"
                       : type == kPrefabRandom ? "WS_SGNodePrefabRandom"
                                               : "WS_SGNodePrefab";
    std::string base = "\"m_ResID\": " + std::to_string(resource.GetFull());
    if (!extraBase.empty())
        base += ", " + extraBase;
    // Every prefab class reads the prefab member.
    return "{\"WSIDBase\": {\"m_ID\": " + std::to_string(XID(type, index).GetFull()) +
           "}, \"WS_SGNodeBase\": {\"m_bInvisible\": false, \"m_Tier\": 2, " + base +
           "}, \"WS_SGNodePrefab\": {}, \"" + name + "\": {}}";
}

std::string Parent(uint16_t type, uint16_t index)
{
    return "\"ParentID\": " + std::to_string(XID(type, index).GetFull());
}

std::string Document(const std::vector<std::string>& entries, const std::string& header)
{
    std::string text = "{";
    if (!header.empty())
        text += "\"prefab\": " + header + ", ";
    // The count and the keys both come from the vector, so they agree: two entries give nodeloop 2
    // with Node_[0] and Node_[1].
    text += "\"scenegraph\": {\"nodeloop\": " + std::to_string(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        text += ", \"Node_[" + std::to_string(i) + "]\": " + entries[i];
    return text + "}}";
}

void PrefabNodes::SetUp()
{
    NodeTest::WorldNodes::SetUp();
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    m_resources = WSRM_System::GetInstance();
    m_resources->Reset();
    m_resources->CreateKindTables();
}

void PrefabNodes::TearDown()
{
    World().Reset();
    // The resource system is reached through GetInstance, so resources left here would still be
    // present for the next test.
    m_resources->Reset();
    m_resources->CreateKindTables();
    SetWorldContext(0);
    NodeTest::WorldNodes::TearDown();
}

XID PrefabNodes::AddPrefab(uint16_t kind, uint16_t index, const std::string& text)
{
    const std::string name = "prefab_" + std::to_string(kind) + "_" + std::to_string(index) + ".json";
    m_folder.Write(name, text);
    const XID id(kind, index);
    WSRM_Resource* resource = m_resources->CreateResource(id);
    EXPECT_NE(resource, nullptr);
    // EXPECT records a failure and carries on, and ASSERT cannot be used in a method that returns
    // a value, so null needs its own way out.
    if (resource == nullptr)
        return id;
    resource->SetFileName((m_folder.Path() + "/" + name).c_str());
    EXPECT_TRUE(resource->Load());
    EXPECT_NE(resource->GetFileData(), nullptr);
    return id;
}

bool PrefabNodes::ReadWorld(const std::string& text)
{
    const rapidjson::Document doc = NodeTest::Parse(text);
    return World().SerialiseIn(doc, nullptr, nullptr);
}

void PrefabNodes::SetWorldContext(uint32_t context)
{
    const rapidjson::Document doc =
        NodeTest::Parse("{\"WS_WorldInfo\": {\"m_uCurrentWorldContext\": " + std::to_string(context) + "}}");
    WS_System::GetInstance()->GetWorldInfo().SerialiseIn(doc);
}
} // namespace PrefabTest
