// The level generator's test theme of our own ("testland"), shared by its tests and its
// benchmark: node documents written in a few lines, the theme's files written to a data folder
// and read by the world resource system as start-up reads them (theme file, resource list,
// prefab files loaded into memory, textures through their load callback with a stand-in GPU
// handle, collision rectangles from ".tco" files), the generator's themes registered, and
// templates read into the world scene graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace RandomKit
{
constexpr uint16_t kTextureKind = 3002;
constexpr uint16_t kPrefabKind = 3009;
constexpr uint16_t kGroupKind = 3011;
constexpr uint16_t kLandKind = 3003;
constexpr uint16_t kBuildingKind = 3010;
// "cand_decor" (shown by every piece of "group_d") holds decorations this far right of its
// texture: an engine object, a particle node and a dressing, then an engine object and a
// particle node switched off.
constexpr uint16_t kDecoratedCandidate = 16;
constexpr float kDecorationX = 200.0f;
// A building prefab of two parts: a background texture (3) 256 to the left of its origin and a
// middle texture (1) 256 to the right; no group lists it.
constexpr uint16_t kTwoPartBuilding = 17;
// Groups "bulk_0" to "bulk_6", each like "group_a".
constexpr int kBulkGroups = 7;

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
// The float as the documents write it (%.9g).
std::string Number(float value);

// Reads the template into the world scene graph (emptied first); false when it does not read.
bool LoadTemplate(const std::string& document);

// The texture load and collision callbacks of the kit (a fake GPU handle, 32 x 32).
void InstallTextureCallbacks();
// The theme written below folder and started: resources, the world system in game mode with
// its graph, the generator's themes registered and "testland" current. False at the first step
// that fails.
bool StartTestTheme(const std::string& folder);
// Update until the generator is idle (1) again; false after too many frames.
bool PumpUntilIdle();
} // namespace RandomKit
