// cNDS_Store: the value store of an item that shows rows (a list, a drop-down, a selector). It
// holds at most one typed store, made by Create for the type a data-field callback asks for and
// replaced when another type is asked for; the forwarding operations do nothing (or answer 0)
// while it holds none.
#pragma once

#include <cstdint>
#include <mutex>

class cNDS_Base_Store;

class cNDS_Store
{
public:
    static constexpr uint32_t kType_ID = 1;
    static constexpr uint32_t kType_Int = 4;
    static constexpr uint32_t kType_Float = 8;
    static constexpr uint32_t kType_Ptr = 9;

    cNDS_Store() = default;
    virtual ~cNDS_Store();
    cNDS_Store(const cNDS_Store&) = delete;
    cNDS_Store& operator=(const cNDS_Store&) = delete;

    // Lets the typed store go; the wrapper is empty afterwards.
    virtual void Release();
    // Empties the typed store (values, lists and selected row).
    virtual void Reset();
    // The typed store's value array when it is of that type, else null.
    virtual uint32_t* GetIDArray();
    virtual int32_t* GetIntArray();
    virtual float* GetFloatArray();
    virtual void** GetPtrArray();

    // A typed store of the type: a held one of that type stays as it is; else a new empty one
    // of type 1, 4, 8 or 9. False for any other type, leaving the wrapper empty for 2 to 9.
    bool Create(uint32_t type);
    cNDS_Base_Store* GetTyped() const { return m_pTyped; }

    int32_t GetRemembered(int32_t i) const;
    void SetRemembered(int32_t i, int32_t row);
    void ClearRemembered(int32_t i);
    int32_t GetMark(int32_t i) const;
    void SetMark(int32_t i, int32_t value);
    void ClearMark(int32_t i);

    // Held while a binding fills the store from the item-update job, so the main thread never
    // reads rows half written.
    std::mutex& GetLock() { return m_lock; }

private:
    cNDS_Base_Store* m_pTyped = nullptr;
    std::mutex m_lock;
};
