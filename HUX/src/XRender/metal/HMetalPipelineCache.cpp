/*
 * Stores entries in one growing array and files each entry's index under a bucket made from its
 * key. Find goes through the bucket while FindLinear walks the array, and both apply the same two
 * tests in insertion order. Add and Clear change both containers together, which keeps the two
 * look-ups in agreement.
 */
#include "XRender/metal/HMetalPipelineCache.h"

#include <functional>

bool HMetalPipelineCache::Bucket::operator==(const Bucket& other) const
{
    return colourAttachmentCount == other.colourAttachmentCount && vertexFunction == other.vertexFunction &&
           fragmentFunction == other.fragmentFunction && renderPass == other.renderPass;
}

size_t HMetalPipelineCache::BucketHash::operator()(const Bucket& bucket) const
{
    // Multiplying by 31 at each step makes the order of the pointers count. A collision costs only
    // time, since Bucket's equality decides.
    size_t hash = std::hash<uint32_t>()(bucket.colourAttachmentCount);
    for (const void* pointer : {bucket.vertexFunction, bucket.fragmentFunction, bucket.renderPass})
        hash = hash * 31 + std::hash<const void*>()(pointer);
    return hash;
}

HMetalPipelineCache::Bucket HMetalPipelineCache::BucketOf(const PipelineKey& key)
{
    // Uses the raw attachment count, as PipelineKeyMatches does, so keys that match always land in
    // the same bucket.
    return Bucket{key.colourAttachmentCount, key.vertexFunction, key.fragmentFunction, key.renderPass};
}

int32_t HMetalPipelineCache::Find(const PipelineKey& query, const HMetalPipelineFormats& formats) const
{
    // Every entry that can match shares the query's bucket, and the bucket keeps the order
    // entries were added in, so its first match is the first match of the whole cache.
    const auto bucket = m_buckets.find(BucketOf(query));
    if (bucket == m_buckets.end())
        return -1;
    for (const uint32_t index : bucket->second)
    {
        // The cached key must be the first argument, because its counts and flag steer the
        // comparison.
        if (m_entries[index].formats == formats && PipelineKeyMatches(m_entries[index].key, query))
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t HMetalPipelineCache::FindLinear(const PipelineKey& query, const HMetalPipelineFormats& formats) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        if (m_entries[i].formats == formats && PipelineKeyMatches(m_entries[i].key, query))
            return static_cast<int32_t>(i);
    }
    return -1;
}

uint32_t HMetalPipelineCache::Add(const PipelineKey& key, const HMetalPipelineFormats& formats,
                                  HMetalRenderPipelineState* state)
{
    // Taken before the push, so the first entry gets index 0. Buckets hold indices because growing
    // the vector may move its entries.
    const uint32_t index = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(Entry{key, state, formats});
    m_buckets[BucketOf(key)].push_back(index);
    return index;
}

void HMetalPipelineCache::Clear()
{
    // Both go together: an index left in a bucket would point past the emptied array.
    m_entries.clear();
    m_buckets.clear();
}
