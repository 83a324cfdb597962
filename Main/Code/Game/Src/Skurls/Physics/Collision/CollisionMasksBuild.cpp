// The masks service's two start-up steps: reading the mask sheet and building the masks.
#include <string>

#include "Skurls/App/GameVars.h"
#include "Skurls/Physics/Collision/BoxCollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/Collision/LandscapeCollisionMask.h"
#include "Skurls/Physics/Collision/OceanCollisionMask.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxPtr.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageLayout.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
// Ids 6..40 in id order.
constexpr const char* kNamedMasks[] = {
    "TankTracksSide",
    "TankTracksMiddle",
    "TankBody",
    "TankBodyHalf",
    "Helicopter",
    "Mech",
    "RLCarSide",
    "RLCarMiddle",
    "RLCarBody",
    "StaticMachineGun",
    "StaticMortar",
    "StaticFlameThrower",
    "StaticSniper",
    "StaticDubstepGun",
    "WeaponCrate",
    "UtilityCrate",
    "HealthCrate",
    "CogCrate",
    "VehicleCrate",
    "OilBarrel",
    "SmallGiblet",
    "MediumGiblet",
    "LargeGiblet",
    "SentryGun",
    "Electromagnet",
    "Target",
    "TankMine",
    "BunkerBuster",
    "TastySkurlLick",
    "SkurlStinger",
    "Drone",
    "DrillboatTracksSide",
    "DrillboatTracksMiddle",
    "DrillboatBody",
    "DrillboatBodyHalf",
};
// Ids 6 to 40 make 35 names. The check catches a missing or extra name but not two that changed
// places, which would give both ids the wrong rectangle.
static_assert(std::size(kNamedMasks) == kMaskId_LastNamed - kMaskId_FirstNamed + 1);

// The named masks in the game's build order: 6 to 25, 29, 30, 26 to 28, 31 to 40.
constexpr int32_t kNamedBuildOrder[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                        18, 19, 20, 21, 22, 23, 24, 25, 29, 30, 26, 27,
                                        28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
// Only the count is checked: an id listed twice would push another one out, and that mask would
// stay null.
static_assert(std::size(kNamedBuildOrder) == std::size(kNamedMasks));

// The image of the sheet resource: the bitmap's texture, 32 bits a pixel, level 0 whole.
const XImage* SheetImageOf(IXResourceInstance* instance, const char** problem)
{
    // Each early return sets problem to the words that complete LoadMaskSheet's error line, so a
    // new check here needs its own text.
    IXBaseResourceDescriptor* descriptor = instance->GetDescriptor();
    if (descriptor == nullptr || descriptor->GetClass() != XBitmapDescriptor::GetStaticClass())
    {
        *problem = "is no bitmap";
        return nullptr;
    }
    XTextureMap* map = static_cast<XBitmapDescriptor*>(descriptor)->GetTextureMap();
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    if (image == nullptr)
    {
        *problem = "has no image";
        return nullptr;
    }
    if (XImageGetFormatLayout(image->m_format).bitsPerPixel != 32)
    {
        *problem = "is not 32 bits a pixel";
        return nullptr;
    }
    // The stride comes from the file: it must hold a row's words.
    const uint64_t stride = image->GetLevelZeroStride();
    // MakeMaskSheet reads width * 4 bytes from each row and steps by the stride, so a shorter
    // stride would take words from the next row and run past the end after the last one. The
    // product is made in 64 bits.
    if (stride < uint64_t(image->m_width) * 4 ||
        image->GetLevelZeroPixels(stride * image->m_height) == nullptr)
    {
        *problem = "does not hold its level-0 pixels";
        return nullptr;
    }
    return image;
}
} // namespace

// Flips the image top to bottom while reducing it to bits: with height 512, storage row 0 becomes
// sheet row 511 and storage row 511 becomes row 0. The caller must have checked that pixels covers
// stride * height bytes.
std::unique_ptr<BitmapImage1> MakeMaskSheet(int32_t width, int32_t height, const uint8_t* pixels,
                                            uint64_t stride)
{
    auto sheet = std::make_unique<BitmapImage1>(width, height);
    for (int32_t i = 0; i < sheet->GetHeight(); ++i)
    {
        const uint8_t* row = pixels + uint64_t(i) * stride;
        for (int32_t x = 0; x < sheet->GetWidth(); ++x)
        {
            const uint8_t* word = row + size_t(x) * 4;
            // Testing the four bytes singly needs no alignment and does not depend on byte order.
            // One nonzero byte in any channel is enough to set the pixel.
            if ((word[0] | word[1] | word[2] | word[3]) != 0)
                sheet->SetPixel(x, height - 1 - i, 1);
        }
    }
    return sheet;
}

const char* CollisionMasks::GetMaskName(int32_t id)
{
    if (id < kMaskId_FirstNamed || id > kMaskId_LastNamed)
        return nullptr;
    // Id 20 reads entry 14, "WeaponCrate".
    return kNamedMasks[id - kMaskId_FirstNamed];
}

void CollisionMasks::LoadMaskSheet()
{
    HuxPtr<IXResourceInstance> instance;
    const HRESULT hr = QueryGraphicalResource(kSheetName, instance.Receive(), kSheetLayer, 0);
    const char* problem = "could not be had";
    // When the query itself fails, problem keeps its first text; SheetImageOf replaces it when the
    // resource arrived but cannot be used.
    const XImage* image = SUCCEEDED(hr) && instance ? SheetImageOf(instance, &problem) : nullptr;
    if (image == nullptr)
    {
        GameLogError("collision masks: the image \"%s\" %s (0x%08X); every mask cut from it is empty",
                     kSheetName, problem, static_cast<unsigned>(hr));
        // An empty sheet rather than null, because the mask makers dereference m_sheet.
        m_sheet = std::make_unique<BitmapImage1>(0, 0);
        return;
    }
    const uint64_t stride = image->GetLevelZeroStride();
    m_sheet = MakeMaskSheet(image->m_width, image->m_height,
                            image->GetLevelZeroPixels(stride * image->m_height), stride);
    // The instance goes with its reference; the sheet stays.
}

std::unique_ptr<CollisionMask> CollisionMasks::MakeBox(const char* key, int32_t left, int32_t top,
                                                       int32_t right, int32_t bottom, int32_t centreX,
                                                       int32_t centreY) const
{
    // The differences are taken in 64 bits, since corners read from game variables may lie at
    // opposite ends of the integers. The projectile's (90, 14)-(104, 24) with centre (96, 18)
    // gives 14 x 10 and hot spot (6, 4).
    const int64_t width = int64_t(right) - left;
    const int64_t height = int64_t(bottom) - top;
    const int64_t hotX = int64_t(centreX) - left;
    const int64_t hotY = int64_t(centreY) - top;
    // A width or height of zero passes, and gives an empty box without an error line.
    const bool sized = width >= 0 && height >= 0 && width <= kMaxMaskWidth && height <= kMaxMaskHeight;
    const bool placed = hotX >= INT32_MIN && hotX <= INT32_MAX && hotY >= INT32_MIN && hotY <= INT32_MAX;
    if (sized && placed)
        return std::make_unique<BoxCollisionMask>(*m_sheet, left, top, right, bottom, centreX, centreY);
    // The text spells out the size limit, so it must change together with kMaxMaskWidth and
    // kMaxMaskHeight.
    GameLogError(
        "collision mask \"%s\": the rectangle (%d, %d)-(%d, %d) of its \".TopLeft\" and \".BottomRight\" "
        "with centre (%d, %d) is %s; the mask is empty",
        key, left, top, right, bottom, centreX, centreY,
        !sized ? "inverted or larger than 8192 x 4096" : "centred beyond reach");
    // Still a box and not null, so GetMask has something to return for this id.
    return std::make_unique<BoxCollisionMask>(*m_sheet, 0, 0, 0, 0, 0, 0);
}

// Reads the two corners and the centre under "CollisionMasks.<name>". With both corners missing,
// the rectangle is (0, 0)-(0, 0) and the box is empty; with only the bottom right missing and a
// top left of (10, 20), the width is -10 and MakeBox reports it as inverted.
std::unique_ptr<CollisionMask> CollisionMasks::MakeNamedMask(const char* name) const
{
    const std::string prefix = std::string("CollisionMasks.") + name;
    XVector2f topLeft = {0.0f, 0.0f};
    XVector2f bottomRight = {0.0f, 0.0f};
    XVector2f centre = {0.0f, 0.0f};
    // A missing corner is reported by the reader and stays (0, 0).
    GameVars::ToVector2((prefix + ".TopLeft").c_str(), &topLeft);
    GameVars::ToVector2((prefix + ".BottomRight").c_str(), &bottomRight);
    // Without a centre of its own the mask takes the middle of its rectangle. Corners (10, 20) and
    // (25, 40) give (17.5, 30), which is cut to (17, 30) below, a hot spot of (7, 10).
    if (FAILED(GameVars::ToVector2(("?" + prefix + ".Centre").c_str(), &centre)))
        centre = {topLeft.x + (bottomRight.x - topLeft.x) * 0.5f,
                  topLeft.y + (bottomRight.y - topLeft.y) * 0.5f};
    return MakeBox(prefix.c_str(), TruncateToInt(topLeft.x), TruncateToInt(topLeft.y),
                   TruncateToInt(bottomRight.x), TruncateToInt(bottomRight.y), TruncateToInt(centre.x),
                   TruncateToInt(centre.y));
}

void CollisionMasks::BuildMasks()
{
    // The code below dereferences the sheet, so a build without a load cuts from an empty one.
    if (!m_sheet)
        m_sheet = std::make_unique<BitmapImage1>(0, 0);
    // Assigning frees the mask held before, so a second build would leave pointers handed out by
    // GetMask dangling. The state counter runs this once.
    m_masks[kMaskId_Land] = std::make_unique<LandscapeCollisionMask>();
    m_masks[kMaskId_Water] = std::make_unique<OceanCollisionMask>();
    // The creature is the one plain bitmap here, so its pixels count and not just its rectangle:
    // 22 x 36 with hot spot (10, 20).
    m_masks[kMaskId_Creature] = std::make_unique<BitmapCollisionMask>(*m_sheet, 24, 18, 46, 54, 34, 38);
    m_masks[kMaskId_Projectile] = MakeBox("CollisionMasks.Projectile", 90, 14, 104, 24, 96, 18);
    m_masks[kMaskId_LongFlatBox] = MakeBox("CollisionMasks.LongFlatBox", 704, 18, 956, 20, 830, 19);
    for (int32_t id : kNamedBuildOrder)
        m_masks[size_t(id)] = MakeNamedMask(GetMaskName(id));
}
