// The part every object of the host's Metal layer shares: its kind, a serial number that names
// it in the recording log ("buffer#3"), its label, and its place in the device's count of live
// objects. Objects are held by shared pointers, the host's form of the phone's reference counts.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace host
{
enum class MTLObjectKind : uint32_t
{
    Buffer,
    Texture,
    SamplerState,
    DepthStencilState,
    RenderPipelineState,
    Function,
    Library,
    CommandQueue,
    CommandBuffer,
    RenderCommandEncoder,
    Count
};

// The name of a kind as the log writes it ("buffer", "texture", ...).
const char* MTLObjectKindName(MTLObjectKind kind);

// One device's live objects and serial numbers per kind; shared by the device and its objects,
// so it outlives whichever goes last.
class MetalObjectCounts
{
public:
    int64_t GetLive(MTLObjectKind kind) const { return m_live[Index(kind)].load(std::memory_order_relaxed); }
    uint64_t Born(MTLObjectKind kind);
    void Died(MTLObjectKind kind) { m_live[Index(kind)].fetch_sub(1, std::memory_order_relaxed); }

private:
    static size_t Index(MTLObjectKind kind) { return static_cast<size_t>(kind); }
    std::atomic<int64_t> m_live[static_cast<size_t>(MTLObjectKind::Count)] = {};
    std::atomic<uint64_t> m_serial[static_cast<size_t>(MTLObjectKind::Count)] = {};
};

class MetalObject
{
public:
    MetalObject(const MetalObject&) = delete;
    MetalObject& operator=(const MetalObject&) = delete;

    MTLObjectKind GetKind() const { return m_kind; }
    // 1 for the first object of its kind made by its device, then 2, 3, ...
    uint64_t GetSerial() const { return m_serial; }
    // "buffer#3"
    std::string GetLogName() const;
    const std::string& label() const { return m_label; }
    // Whether both were made by the same device (objects of one device share its count).
    bool IsOfDeviceOf(const MetalObject& other) const { return m_counts == other.m_counts; }
    void setLabel(const std::string& label) { m_label = label; }

protected:
    MetalObject(std::shared_ptr<MetalObjectCounts> counts, MTLObjectKind kind);
    ~MetalObject();
    // The device's count, for the objects this one makes.
    const std::shared_ptr<MetalObjectCounts>& GetCounts() const { return m_counts; }

private:
    std::shared_ptr<MetalObjectCounts> m_counts;
    MTLObjectKind m_kind;
    uint64_t m_serial;
    std::string m_label;
};
} // namespace host
