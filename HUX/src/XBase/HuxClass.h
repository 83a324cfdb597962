// The class record: one static record per engine class, naming it, counting and listing its
// live instances and carrying the class word (index, state bits, kind, live count).
// This file holds the part every object needs (the live-instance list); records grow from here.
#pragma once

#include <cstdint>
#include <mutex>

#include "XBase/HuxObject.h"

constexpr uint32_t kHuxClassIndexMask = 0x000003FFu;
constexpr uint32_t kHuxClassInitialised = 0x00000400u;
constexpr uint32_t kHuxClassRegistered = 0x00000800u;
constexpr uint32_t kHuxClassKindMask = 0x0000F000u;
constexpr uint32_t kHuxClassLiveStep = 0x00010000u;

class HuxClass
{
public:
    explicit HuxClass(uint32_t kind = 0) : m_classWord((kind << 12) & kHuxClassKindMask) {}
    virtual ~HuxClass() = default;
    HuxClass(const HuxClass&) = delete;
    HuxClass& operator=(const HuxClass&) = delete;

    uint32_t GetClassWord() const { return m_classWord; }
    uint32_t GetLiveCount() const { return m_classWord >> 16; }
    HuxObjectBase* GetLiveHead() const { return m_pLiveHead; }

    // Links at the head of the live list and raises the live count.
    static void AddInstance(HuxClass* record, HuxObjectBase* part);
    // Unlinks from the live list and lowers the live count.
    static void RemoveInstance(HuxClass* record, HuxObjectBase* part);

protected:
    uint32_t m_classWord;
    HuxObjectBase* m_pLiveHead = nullptr;
    // Loader threads make and drop objects of one class while the main thread does too.
    std::mutex m_liveLock;
};
