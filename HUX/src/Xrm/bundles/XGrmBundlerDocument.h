// XGrmBundlerDocument: the bundler project the graphical resource manager keeps to know which
// bundle files make up a logical bundle for the active SKU: the document's path, its root
// XBundleNode, the project settings (the root's last XBundlerProjectSettings child) and the
// index of the active SKU in their "SKUNames". Read from an XML object archive whose root
// object is named "HuxBundlerDoc"; owned by the manager.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

class XBundleNode;
class XBundlerProjectSettings;

class XGrmBundlerDocument
{
public:
    XGrmBundlerDocument();
    ~XGrmBundlerDocument();
    XGrmBundlerDocument(const XGrmBundlerDocument&) = delete;
    XGrmBundlerDocument& operator=(const XGrmBundlerDocument&) = delete;

    // Stores the path, then reads it.
    void SetPath(const char* path);
    // Reads the document at path; an unreadable file or a root that is no bundle node leaves
    // the present document as it is (both are logged).
    void Read(const char* path);
    // 0 and the SKU becomes active when "SKUNames" holds the name; 1 (unchanged) otherwise.
    HRESULT SelectPlatform(const char* name);
    // Drops the document and the settings; the path and SKU index stay.
    void Clear();

    bool HasPath() const { return !m_path.IsEmpty(); }
    const XString& GetPath() const { return m_path; }
    XBundleNode* GetRoot() const { return m_root; }
    XBundlerProjectSettings* GetSettings() const { return m_settings; }
    uint32_t GetActiveSku() const { return m_activeSku; }

private:
    XString m_path;
    HuxPtr<XBundleNode> m_root;
    HuxPtr<XBundlerProjectSettings> m_settings;
    uint32_t m_activeSku = 0;
};
