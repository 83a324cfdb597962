// CollisionMasks: the service that owns every collision mask of the game and answers which
// mask belongs to a mask id; entities keep only the id. Made once at boot under the root task
// by the game flow (by class id) and kept for the whole run. It starts in two steps: on the
// frame side it reads the mask sheet (the image "Masks") into one bit a pixel, then on the
// logic side, one step later, it builds the land and water masks and cuts the creature,
// projectile, vehicle, crate and other masks out of the sheet at rectangles the game
// variables tune. Until then every mask is null; bodies are not simulated before.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Skurls/Physics/Collision/BitmapImage.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XTask/Service.h"

extern const CLSID CLSID_CollisionMasks;

// The mask ids entities carry.
enum CollisionMaskId : int32_t
{
    kMaskId_None = 0,
    kMaskId_Land = 1,
    kMaskId_Water = 2,
    kMaskId_Projectile = 3,
    kMaskId_Creature = 4,
    kMaskId_LongFlatBox = 5,
    kMaskId_FirstNamed = 6,
    kMaskId_LastNamed = 40,
};

class CollisionMasks : public Service, public PublishedInstance<CollisionMasks>
{
public:
    static constexpr int32_t kMaskCount = kMaskId_LastNamed + 1;
    // Build states.
    static constexpr int32_t kState_Created = 0;
    static constexpr int32_t kState_Started = 1;
    static constexpr int32_t kState_SheetLoaded = 2;
    static constexpr int32_t kState_Built = 3;
    static constexpr int32_t kState_Ready = 4;
    static constexpr const char* kSheetName = "Masks";
    static constexpr const char* kSheetLayer = "FWDP_Transparent:WS_RenderGeometry_GameMID";
    // The largest rectangle a named mask may have: the land's size.
    static constexpr int32_t kMaxMaskWidth = 8192;
    static constexpr int32_t kMaxMaskHeight = 4096;

    // Build state 0; published as the instance.
    CollisionMasks();

    // GetInstance answers the service, or null before boot and after it has gone.

    // The mask of an id; null for 0, for ids outside 1..40 (ids come back from peers and files)
    // and before the masks are built.
    const CollisionMask* GetMask(int32_t id) const;
    int32_t GetBuildState() const { return m_state; }
    // The one-bit sheet, or null before it is read.
    const BitmapImage1* GetSheet() const { return m_sheet.get(); }
    // The game-variable name of a named mask (6..40), else null.
    static const char* GetMaskName(int32_t id);

    // State 0 to 1; state 2: builds the masks, to 3. Asks again after one logic step.
    float UpdateScheduled(float time) override;
    // State 0 to 1; state 1: reads the sheet, to 2; state 3 to 4. Stays every frame.
    float UpdateEveryFrame(float time) override;
    // Both updates.
    uint32_t GetUpdateFlags() override;

    // The sheet from the image "Masks": source row i becomes sheet row height - 1 - i, a pixel
    // set where the source's 32-bit word is not 0. No usable image: an error line and an
    // empty sheet, so every mask cut from it is made, empty.
    void LoadMaskSheet();
    // Every mask, in the game's build order.
    void BuildMasks();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Withdraws the instance, then the masks and the sheet go with it.
    ~CollisionMasks() override;

private:
    // A box cut from the sheet; a rectangle that is inverted, larger than the land or whose
    // hot spot the integers cannot hold gives an empty box and an error line naming key.
    std::unique_ptr<CollisionMask> MakeBox(const char* key, int32_t left, int32_t top, int32_t right,
                                           int32_t bottom, int32_t centreX, int32_t centreY) const;
    // The box of a named mask from its game-variable rectangle.
    std::unique_ptr<CollisionMask> MakeNamedMask(const char* name) const;

    std::array<std::unique_ptr<CollisionMask>, kMaskCount> m_masks;
    int32_t m_state = kState_Created;
    std::unique_ptr<BitmapImage1> m_sheet;
};

// The one-bit sheet of a 32-bit image's level-0 rows (stride bytes apart, in storage order):
// storage row i becomes sheet row height - 1 - i, and a pixel is set where its word is not 0.
std::unique_ptr<BitmapImage1> MakeMaskSheet(int32_t width, int32_t height, const uint8_t* pixels,
                                            uint64_t stride);
