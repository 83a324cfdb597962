// The snapshot slots of a game class whose own state is one fixed block: the block is saved,
// loaded, compared and checksummed before its base's part, so a task's snapshot reads from the
// most derived class's block to the task flags byte. A load goes through the byte helpers, so a
// difference is reported before it is overwritten, and never through the class's setters. With
// the task's snapshot switch off nothing of the task is written. The class declares the slots
// with HUX_SNAPSHOT_BLOCK_SLOTS and defines them in its source file with
// HUX_SNAPSHOT_BLOCK_DEFINE (class, base class, the block's address). Every byte of the block is
// named, and reported, with the object's own class name.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/Snapshot.h"
#include "XBase/HuxClass.h"
#include "XBase/XString.h"

// The name of the object's class, as snapshot reports name its bytes.
inline const char* SnapshotClassName(HuxClass* record)
{
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "";
}

#define HUX_SNAPSHOT_BLOCK_SLOTS                                                                              \
    uint32_t GetSnapshotSize(uint8_t flag) override;                                                          \
    uint32_t SaveSnapshot(uint8_t* out) override;                                                             \
    uint32_t LoadSnapshot(const uint8_t* in) override;                                                        \
    uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare,                    \
                             uint32_t flags) override;                                                        \
    const char* GetSnapshotFieldName(uint32_t offset) override;                                               \
    uint32_t GetSnapshotChecksum() override;                                                                  \
    XString DescribeSnapshot() override;

// A block with one field (Kept, an lvalue inside the block) that a load leaves as it is and that
// compares, checksums and descriptions pass over: an id drawn on this machine, such as an input
// handler's, which another machine's or an older snapshot's would cut off.
#define HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(Class, Base, Block, Kept)                                          \
    HUX_SNAPSHOT_BLOCK_DEFINE_RANGE(Class, Base, Block,                                                       \
                                    uint32_t(reinterpret_cast<const uint8_t*>(&(Kept)) -                      \
                                             reinterpret_cast<const uint8_t*>(Block)),                        \
                                    uint32_t(sizeof(Kept)))

#define HUX_SNAPSHOT_BLOCK_DEFINE(Class, Base, Block) HUX_SNAPSHOT_BLOCK_DEFINE_RANGE(Class, Base, Block, 0u, 0u)

#define HUX_SNAPSHOT_BLOCK_DEFINE_CORE(Class, Base, Block, KeptOffset, KeptLength)                                                   \
    uint32_t Class::GetSnapshotSize(uint8_t flag)                                                             \
    {                                                                                                         \
        return IsSnapshotEnabled() != 0 ? uint32_t(sizeof(*(Block))) + Base::GetSnapshotSize(flag) : 0;     \
    }                                                                                                         \
    uint32_t Class::SaveSnapshot(uint8_t* out)                                                                \
    {                                                                                                         \
        if (IsSnapshotEnabled() == 0)                                                                         \
            return 0;                                                                                         \
        const uint32_t own = Snapshot::WriteBytes(SnapshotClassName(GetClass()), out, Block, uint32_t(sizeof(*(Block))));             \
        return own + Base::SaveSnapshot(out + own);                                                           \
    }                                                                                                         \
    uint32_t Class::LoadSnapshot(const uint8_t* in)                                                           \
    {                                                                                                         \
        if (IsSnapshotEnabled() == 0)                                                                         \
            return 0;                                                                                         \
        uint32_t differing = 0;                                                                               \
        const uint8_t* from = Snapshot::ReportDiff(SnapshotClassName(GetClass()), Block, in, uint32_t(sizeof(*(Block))),              \
                                                   IsDesyncChecked(), &differing);                            \
        const uint32_t own =                                                                                  \
            Snapshot::ReadBytesKeeping(Block, in, from, uint32_t(sizeof(*(Block))), KeptOffset, KeptLength);               \
        return own + Base::LoadSnapshot(in + own);                                                            \
    }                                                                                                         \
    uint32_t Class::CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare,             \
                                    uint32_t flags)                                                           \
    {                                                                                                         \
        if (IsSnapshotEnabled() == 0)                                                                         \
            return 0;                                                                                         \
        const uint32_t own =                                                                                  \
            Snapshot::CompareBytesKeeping(SnapshotClassName(GetClass()), a, b, uint32_t(sizeof(*(Block))),        \
                                          KeptOffset, KeptLength, IsDesyncChecked(), compare);      \
        return own + Base::CompareSnapshot(a + own, b + own, compare, flags);                                 \
    }                                                                                                         \
    const char* Class::GetSnapshotFieldName(uint32_t offset)                                                  \
    {                                                                                                         \
        const uint32_t own = uint32_t(sizeof(*(Block)));                                                      \
        return offset < own ? SnapshotClassName(GetClass()) : Base::GetSnapshotFieldName(offset - own);                                \
    }                                                                                                         \
    uint32_t Class::GetSnapshotChecksum()                                                                     \
    {                                                                                                         \
        /* A task no snapshot carries cannot agree with a loaded world: it counts for nothing. */             \
        if (IsSnapshotEnabled() == 0)                                                                         \
            return 0;                                                                                         \
        return Snapshot::ChecksumKeeping(Block, uint32_t(sizeof(*(Block))), KeptOffset, KeptLength) +               \
               Base::GetSnapshotChecksum();          \
    }

// A block whose description adds no text of its own, only its base's.
#define HUX_SNAPSHOT_BLOCK_DEFINE_UNDESCRIBED(Class, Base, Block)                                          \
    HUX_SNAPSHOT_BLOCK_DEFINE_CORE(Class, Base, Block, 0u, 0u)                                                \
    XString Class::DescribeSnapshot() { return Base::DescribeSnapshot(); }

#define HUX_SNAPSHOT_BLOCK_DEFINE_RANGE(Class, Base, Block, KeptOffset, KeptLength)                               \
    HUX_SNAPSHOT_BLOCK_DEFINE_CORE(Class, Base, Block, KeptOffset, KeptLength)                                \
    XString Class::DescribeSnapshot()                                                                         \
    {                                                                                                         \
        XString text;                                                                                         \
        text.Format(" %08x ", Snapshot::ChecksumKeeping(Block, uint32_t(sizeof(*(Block))), KeptOffset, KeptLength)); \
        return text + Base::DescribeSnapshot();                                                               \
    }
