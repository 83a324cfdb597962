// cRM_Lib: an editor library of the UI (type 9006), listed with [LIBRARY] after the
// [LIB_NAME] and [LIB_DESC] lines that name and describe it. Its name is the library name, not
// the path. The manager of its type owns it.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Lib : public cRM_Resource
{
public:
    cRM_Lib() { Reset(); }
    void Reset() override;
    const char* GetName() const override { return GetLibName(); }
    void SetName(const char* name) override { SetLibName(name); }
    void WriteListEntry(cRM_ListWriter& writer) override;

    // The library name; "" when none is set.
    const char* GetLibName() const { return m_libName.IsEmpty() ? "" : m_libName.GetString(); }
    void SetLibName(const char* name) { m_libName.Set(name); }
    const cIPB_String& GetLibDesc() const { return m_libDesc; }
    void SetLibDesc(const char* description) { m_libDesc.Set(description); }

private:
    cIPB_String m_libName;
    cIPB_String m_libDesc;
};
