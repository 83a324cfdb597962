// Test helper for the start-up run: in the frames of the running application, the destruction's
// resources are taken from the world bundle the start-up loaded as a world takes them: the
// collision manager starts for a world (its "Collision" resource's creation callback builds and
// hangs the collision shape), the destruction manager's update takes the "Damage" resource (whose
// callback hangs the damage shape), the theme's rims and occluder image are loaded and the baker's
// preparation after a load looks the girder layer up (its callback builds the girder renderer
// with the four girder images). Then the collision manager is reset and the destruction manager
// shut down (both give their resources back).
#pragma once

#include <cstdint>
#include <string>

namespace StartupTest
{
class DestructionFrameProbe
{
public:
    static constexpr uint32_t kFrame = 26;

    // Called at the start of every display frame (frame counts from 1).
    void OnDisplayFrame(uint32_t frame);

    std::string failure;              // the first step that did not work
    bool bundleResources = false;     // "Collision", "Damage", the rims and the occluder image found
    bool collisionShapeHung = false;  // "XCollisionShape" under the "Collision" instance's root
    bool damageReady = false;         // the update's Init ran and holds the damage set
    bool damageShapeHung = false;     // "XDamageShape" under the "Damage" instance's root
    bool rimsLoaded = false;          // the four rims taken by the theme load
    bool explosionTaken = false;      // an add with the rims in place gives a record
    bool girderResources = false;     // "Girder" and the four girder images found
    bool girderShapeHung = false;     // "XGirderShape" under the "Girder" instance's root
    bool girderImagesSized = false;   // each girder type has its image's size in the set
};
} // namespace StartupTest
