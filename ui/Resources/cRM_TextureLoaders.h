// The UI texture loaders: the texture type's asset callbacks and the image loader that UI
// textures and the wad system's texture pages share. A file is decoded by its kind (PNG, TGA,
// DDS with DXT blocks, ETC2 in a KTX 1.1 container) into an XImage and uploaded into a 2D Metal
// texture; a sprite packed in a wad page decodes nothing and answers its page's texture. The
// UI start-up installs them. Main thread only: every decode shares one scratch buffer.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class IXStream;
class XImage;
class cRM_Resource;
struct XWadPageTexture;

// The scratch buffer every PNG, DDS and KTX file is read into whole; a larger file is refused.
constexpr uint32_t kRM_ScratchSize = 146800640;

// The create callback of textures: the resource itself, or null when it has no file to open
// (or, from memory, cannot be made).
void* cRM_CreateTextureAsset(cRM_Resource* resource);
// The release callback: gives back the page reference or the own texture, frees the raw data.
void cRM_ReleaseTextureAsset(cRM_Resource* resource);
// Decodes the stream into an image and a texture (*texture, *width, *height, *bitsPerPixel; any
// may be null). A sprite on a wad page answers null and the page's texture and sprite size
// (with a page reference in *page when a resource is given). Answers the image with one
// reference for the caller, or null.
XImage* cRM_LoadTextureFile(IXStream* stream, void** texture, uint32_t* width, uint32_t* height,
                            uint32_t* bitsPerPixel, cRM_Resource* resource, XWadPageTexture** page);
// The wad system's texture releaser: releases the slot's texture and clears it; true.
bool cRM_ReleaseWadTexture(void** slot);
// Makes the texture of a from-memory resource out of its raw pixels; the resource, or null.
cRM_Resource* cRM_CreateMemoryTexture(cRM_Resource* resource);

// The readers: the stream whole into an image, its size in *width and *height; null when it
// cannot be read or decoded. The image's name is the stream's.
HuxPtr<XImage> cRM_LoadPng(IXStream* stream, uint32_t* width, uint32_t* height);
HuxPtr<XImage> cRM_LoadTga(IXStream* stream, uint32_t* width, uint32_t* height);
HuxPtr<XImage> cRM_LoadDds(IXStream* stream, uint32_t* width, uint32_t* height);
HuxPtr<XImage> cRM_LoadEtc(IXStream* stream, uint32_t* width, uint32_t* height);

// The KTX formats by number ("UNKNOWN" 0 ... "SRGB8A1" 11), and the name of a number.
enum cRM_EtcFormat : int32_t
{
    kRM_Etc_Unknown = 0,
    kRM_Etc_ETC1 = 1,
    kRM_Etc_RGB8 = 2,
    kRM_Etc_SRGB8 = 3,
    kRM_Etc_RGBA8 = 4,
    kRM_Etc_SRGBA8 = 5,
    kRM_Etc_R11 = 6,
    kRM_Etc_SIGNED_R11 = 7,
    kRM_Etc_RG11 = 8,
    kRM_Etc_SIGNED_RG11 = 9,
    kRM_Etc_RGB8A1 = 10,
    kRM_Etc_SRGB8A1 = 11
};
const char* cRM_EtcFormatName(int32_t format);
