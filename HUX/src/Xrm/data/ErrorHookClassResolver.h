// The data resource manager's class resolver: it answers class names and ids through the
// object manager's own resolver and reports every name or id it cannot find in the manager's
// error log (level 3). Created and destroyed with the manager, which keeps it for whoever reads
// archives on its behalf; a reader given it holds a plain counted reference.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXTypeResolver.h"

class XDataResourceManager;

class ErrorHookClassResolver final : public IXTypeResolver
{
public:
    static constexpr int32_t kReportLevel = 3;

    // Holds one reference for its creator; the inner resolver comes from the object manager.
    explicit ErrorHookClassResolver(XDataResourceManager* manager);
    ~ErrorHookClassResolver() override = default;
    ErrorHookClassResolver(const ErrorHookClassResolver&) = delete;
    ErrorHookClassResolver& operator=(const ErrorHookClassResolver&) = delete;

    // Not offered: E_NOTIMPL and null.
    HRESULT QueryInterface(const IID* iid, void** out) override;
    uint32_t AddRef() override { return ++m_refCount; }
    // Deletes the resolver when it finds the count at 1.
    uint32_t Release() override;

    HuxClass* ResolveClassByName(const char* name) override;
    HuxClass* ResolveClassById(const CLSID* classId) override;

private:
    XDataResourceManager* m_pManager;
    uint32_t m_refCount = 1;
    HuxPtr<IXTypeResolver> m_inner;
};
