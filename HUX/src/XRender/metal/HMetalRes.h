// HMetalRes: the base of the renderer's wrappers around Metal objects. The Metal device makes
// every wrapper, lists it (its id is its place in the device's list) and hands it out; the
// wrapper owns an implementation object that holds the Metal object. Deleting a wrapper takes
// it out of the device's list and destroys its implementation, which lets the Metal object go.
#pragma once

#include <cstdint>
#include <memory>

// The kinds, as GetKind answers them.
enum HMetalResKind : int32_t
{
    kHMetalRes_RenderPass = 1,
    kHMetalRes_CommandBuffer = 2,
    kHMetalRes_RenderEncoder = 3,
    kHMetalRes_RenderPipelineState = 4,
    kHMetalRes_DepthStencilState = 5,
    kHMetalRes_SamplerState = 6,
    kHMetalRes_Texture = 7,
    kHMetalRes_Buffer = 8,
    kHMetalRes_Function = 9,
};

// What every kind's implementation object derives from.
class HMetalResImpl
{
public:
    virtual ~HMetalResImpl() = default;
};

class HMetalRes
{
public:
    explicit HMetalRes(int32_t kind) : m_kind(kind) {}
    HMetalRes(const HMetalRes&) = delete;
    HMetalRes& operator=(const HMetalRes&) = delete;
    // Out of the device's list first, then the implementation goes.
    virtual ~HMetalRes();

    // Makes the implementation object if there is none.
    virtual void CreateImpl() = 0;
    virtual void DestroyImpl() { m_impl.reset(); }
    virtual bool IsValid() const { return m_valid != 0; }
    virtual void SetValid(bool valid) { m_valid = valid ? 1 : 0; }
    virtual int32_t GetKind() const { return m_kind; }
    // The same, safe in the base's destructor.
    int32_t GetKindNow() const { return m_kind; }

    // The place in the device's list; -1 while unlisted.
    int32_t GetId() const { return m_id; }
    // The device's side.
    void SetId(int32_t id) { m_id = id; }

protected:
    int32_t m_kind;
    int32_t m_id = -1;
    int32_t m_valid = 0;
    std::unique_ptr<HMetalResImpl> m_impl;
};

// A wrapper of one kind over its implementation class.
template <class Impl, int32_t Kind> class HMetalResOf : public HMetalRes
{
public:
    static constexpr int32_t kKind = Kind;

    HMetalResOf() : HMetalRes(Kind) {}

    void CreateImpl() override
    {
        if (!m_impl)
            m_impl = std::make_unique<Impl>();
    }
    // Null before CreateImpl.
    Impl* GetImpl() const { return static_cast<Impl*>(m_impl.get()); }
};
