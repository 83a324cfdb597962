// Test kit of the level generator: a test theme of our own ("testland") written to a scratch
// data folder and read by the world resource system as start-up reads it (theme file, resource
// list, prefab files loaded into memory, textures through their load callback with a fake GPU
// handle, collision rectangles from their ".tco" files), node documents written in a few lines,
// templates read into the world scene graph, and the generator pumped as the frame pumps it.
// The resources are made once per process and kept: the generator's databases hold them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldSystem/Random/WS_RandomGenerator.h"

namespace RandomKit
{
constexpr uint16_t kTextureKind = 3002;
constexpr uint16_t kPrefabKind = 3009;
constexpr uint16_t kGroupKind = 3011;
constexpr uint16_t kLandKind = 3003;
constexpr uint16_t kBuildingKind = 3010;

// One node entry of a scene-graph document.
struct NodeSpec
{
    NodeSpec(uint16_t type_, uint16_t index_, uint32_t parent_ = 0, uint32_t resource_ = 0, float x_ = 0.0f,
             float y_ = 0.0f, float halfWidth_ = 0.0f, float halfHeight_ = 0.0f)
        : type(type_), index(index_), parent(parent_), resource(resource_), x(x_), y(y_), halfWidth(halfWidth_),
          halfHeight(halfHeight_)
    {
    }

    uint16_t type = 0;
    uint16_t index = 0;
    uint32_t parent = 0; // full id of the parent, 0 for none
    uint32_t resource = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Half extents; 0 leaves the file's default bounds.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    int tier = 2;
    bool invisible = false;
    bool active = true;
    // The class member's members, as JSON text without braces.
    std::string member;
};

// {"scenegraph": {"nodeloop": n, "Node_[i]": ...}}.
std::string SceneDocument(const std::vector<NodeSpec>& nodes);
// A random list member: "NumberOfRandomGroups" and its entries.
std::string ListMember(const std::vector<std::string>& names);
// A random start's member: map size, origin, chains ("dx,dy:name|name" each, "" names
// unspecified steps), origin angle range.
std::string StartMember(int mapSize, const std::string& origin, const std::vector<std::string>& chains,
                        int originAngle = 0, float originProbability = 1.0f, int chainAngle = 0);
uint32_t Full(uint16_t type, uint16_t index);

// Reads the template into the world scene graph (emptied first); false when it does not read.
bool LoadTemplate(const std::string& document);

// The texture load and collision callbacks of the kit (a fake GPU handle, 32 x 32).
void InstallTextureCallbacks();
// One placed piece as the golden file lists it.
std::string DescribePlaced();

class RandomLevels : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static WS_RandomGenerator* Generator() { return WS_RandomGenerator::GetInstance(); }
    // Update until the generator is idle (1) again; false after too many frames.
    static bool PumpUntilIdle();
    // Seed, request, pump: the level of the template currently in the world graph.
    static bool GenerateLevel(uint32_t seed, int32_t mapSize = 2, uint8_t buildings = 1);
    static bool ReleaseLevel();
};
} // namespace RandomKit
