// HMetalPipelineCache: the Metal device's cache of render pipeline states by PipelineKey, in the
// order they were made. A look-up answers the first entry whose key matches the query as
// PipelineKeyMatches says and whose pipeline was built for the attachment formats the query
// would be built for: a key that takes its formats from a render pass matches only while the
// pass still has the formats its pipeline was made with. Entries are indexed by what every match
// compares in full (the
// colour-attachment count, both functions and the render pass), so a look-up only tries the
// entries that can match; FindLinear tries them all and answers the same. An entry may hold no
// state: a key whose pipeline failed to build, kept so it is neither built nor reported again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "XRender/metal/HMetalKeys.h"

class HMetalRenderPipelineState;

// The Metal pixel formats a pipeline is built for: colour attachments 0 to 3, depth, stencil
// (0 where none; kHMetalNoValue for an engine format without Metal value).
struct HMetalPipelineFormats
{
    uint32_t colour[PipelineKey::kMaxColourAttachments] = {0, 0, 0, 0};
    uint32_t depth = 0;
    uint32_t stencil = 0;
    bool operator==(const HMetalPipelineFormats& other) const = default;
};

class HMetalPipelineCache
{
public:
    struct Entry
    {
        PipelineKey key;
        // Owned by the device; null for a key that failed.
        HMetalRenderPipelineState* state;
        HMetalPipelineFormats formats;
    };

    // The index of the first entry that matches the query and was built for the formats, or -1.
    int32_t Find(const PipelineKey& query, const HMetalPipelineFormats& formats) const;
    int32_t FindLinear(const PipelineKey& query, const HMetalPipelineFormats& formats) const;
    // Appends an entry built for the formats; answers its index.
    uint32_t Add(const PipelineKey& key, const HMetalPipelineFormats& formats,
                 HMetalRenderPipelineState* state);
    const Entry& GetEntry(uint32_t index) const { return m_entries[index]; }
    uint32_t GetCount() const { return static_cast<uint32_t>(m_entries.size()); }
    // Forgets every entry (the states are the caller's to free first).
    void Clear();

private:
    struct Bucket
    {
        uint32_t colourAttachmentCount;
        const void* vertexFunction;
        const void* fragmentFunction;
        const void* renderPass;
        bool operator==(const Bucket& other) const;
    };
    struct BucketHash
    {
        size_t operator()(const Bucket& bucket) const;
    };
    static Bucket BucketOf(const PipelineKey& key);

    std::vector<Entry> m_entries;
    // Entry indices per bucket, in the order they were added.
    std::unordered_map<Bucket, std::vector<uint32_t>, BucketHash> m_buckets;
};
