// Test helpers for prefab content: scene-graph documents written as text (node entries of any
// class, visible and on tier 2 unless told otherwise), and a fixture whose world resource
// system holds the prefab resources a test adds, each a file of a temporary folder read into
// memory as the game reads prefab files at start-up.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "NodeTestKit.h"
#include "platform/ios/TempDir.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Resources/WSRM_System.h"

namespace PrefabTest
{
// Type numbers.
constexpr uint16_t kRoot = 2001;
constexpr uint16_t kPlacement = 2002;
constexpr uint16_t kTexture = 2005;
constexpr uint16_t kPrefab = 2008;
constexpr uint16_t kBuilding = 2010;
constexpr uint16_t kRandom = 2012;
constexpr uint16_t kRandomStart = 2013;
constexpr uint16_t kBranch = 2014;
constexpr uint16_t kPrefabRandom = 2015;
constexpr uint16_t kBuildingArea = 2022;
constexpr uint16_t kLandObject = 2025;
// Resource kinds.
constexpr uint16_t kLand = 3003;
constexpr uint16_t kBuildingKind = 3010;
constexpr uint16_t kRandomGroup = 3011;
constexpr uint16_t kConglomerate = 3012;

// One node entry: its id, its base member (visible, tier 2, then extra members such as
// "\"m_ResID\": 1") and its class member.
std::string Entry(uint16_t type, uint16_t index, const std::string& className, const std::string& classBlock = "{}",
                  const std::string& extraBase = "");
// A prefab-family node naming a prefab resource.
std::string PrefabEntry(uint16_t type, uint16_t index, XID resource, const std::string& extraBase = "");
// A base member naming the parent.
std::string Parent(uint16_t type, uint16_t index);
// {"scenegraph": {"nodeloop": n, "Node_[i]": entry i}} with a header member before it when given.
std::string Document(const std::vector<std::string>& entries, const std::string& header = "");

class PrefabNodes : public NodeTest::WorldNodes
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A prefab resource of that kind and index whose file holds text, read into memory.
    XID AddPrefab(uint16_t kind, uint16_t index, const std::string& text);
    // The world graph read from the document as a world load reads it (no prefab id, no list).
    bool ReadWorld(const std::string& text);
    // The world header's current world context.
    void SetWorldContext(uint32_t context);

    WSRM_System* m_resources = nullptr;
    TempDir m_folder;
};
} // namespace PrefabTest
