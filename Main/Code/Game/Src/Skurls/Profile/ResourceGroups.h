// ResourceGroups: the content catalogue's tables of cosmetic items and gravestones, and the
// mounts the installed content packs defined. The catalogue fills them as it reads the packs'
// manifests (tests install their own); the creature's poser reads them to dress its model.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/XString.h"

struct SkurlAttachmentEntry
{
    XString datumName; // hashed for look-up
    XString name;
    XString resource;
    XString locator;
    XString mappedPath; // user-made content: where the pack serves the resource from
    bool coversHead = false;
    bool coversEyes = false;
    bool coversMouth = false;
};

struct GravestoneEntry
{
    XString datumName;
    XString name;
    XString resource;
};

namespace ResourceGroups
{
// The tables, or null while the catalogue holds none.
const std::vector<SkurlAttachmentEntry>* GetSkurlAttachments();
const std::vector<GravestoneEntry>* GetGravestones();
void SetSkurlAttachments(const std::vector<SkurlAttachmentEntry>* table);
void SetGravestones(const std::vector<GravestoneEntry>* table);
// The entry whose datum name hashes as text does (case-insensitive), or null.
const SkurlAttachmentEntry* FindSkurlAttachment(const char* id);
const GravestoneEntry* FindGravestoneByHash(uint32_t hash);
// The name of the entry whose datum is named "Gravestone"; false when there is none.
bool GetDefaultGravestoneName(XString* name);

// The storage mounts the content packs defined ("pack1", without the colon).
const std::vector<XString>& GetContentPackMounts();
void SetContentPackMounts(const std::vector<XString>& mounts);
// Whether a pack's path stays inside its packs: "mount:/..." with a mount a pack defined, and
// no "..", absolute or empty part after it.
bool IsContentPackPath(const char* path);
} // namespace ResourceGroups
