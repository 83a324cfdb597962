// The data resource manager's field reporter: an object reader's input hook that reports the
// fields an object left unread (level 5) and the fields it asked for that its input lacks
// (level 4) in the manager's error log, leaving out the bookkeeping fields every container
// has. Created and destroyed with the manager; readers hold it by plain pointer.
#pragma once

#include <cstdint>

#include "XBase/IXObjectInputHook.h"

class XDataResourceManager;

class ErrorHookFieldResolver final : public IXObjectInputHook
{
public:
    static constexpr int32_t kMissingLevel = 4;
    static constexpr int32_t kUnreadLevel = 5;

    explicit ErrorHookFieldResolver(XDataResourceManager* manager) : m_pManager(manager) {}
    ~ErrorHookFieldResolver() override = default;

    // Nothing to do after an object's body: 0.
    HRESULT OnObjectRead(uint32_t index, IXSerializable* object) override;
    HRESULT Reserved() override { return S_OK; }
    // Reports unless the field is "id"; 0.
    HRESULT OnUnreadField(IXSerializable* object, const char* name, const char* text) override;
    // Reports unless the field is "InternalFlags", "UserFlags" or "DxFieldCount"; 0.
    HRESULT OnMissingField(IXSerializable* object, const char* name) override;

private:
    XDataResourceManager* m_pManager;
};
