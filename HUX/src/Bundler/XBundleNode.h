// XBundleNode: a node of a bundler project tree and the base of every resource kind. It says
// which bundle and scene a resource goes into (or inherits), its flag words per build target,
// time stamps and callback indices; each resource kind answers its source path, the name of the
// ".hux" file the bundle tool writes for it, and its render flags. The graphical resource
// manager requires the project document's root to be one.
#pragma once

#include "Bundler/XBundleEnums.h"
#include "XS/nodes/XInteriorNode.h"
#include "XBase/HuxPtr.h"

class XBundleNode : public XInteriorNode
{
public:
    static constexpr uint8_t kFieldCount = XInteriorNode::kFieldCount + 26;

    static XContainerClass* GetStaticClass();

    // The resource's source file (empty for a plain node).
    virtual XString GetSourcePath();
    // The resource file the bundle tool writes (empty for a plain node).
    virtual XString GetOutputName();
    // The kind's rendering flags (0 for a plain node).
    virtual uint32_t GetRenderFlags();

    uint32_t m_type = kNode; // eContainerTypes
    XString m_resourceName;
    void* m_uniqueId = nullptr; // the tool's; never carried by archives
    int32_t m_bundleIndex = -1;
    int32_t m_sceneIndex = -1;
    bool m_inheritBundleIndex = false;
    bool m_inheritSceneIndex = false;
    uint32_t m_bitmapRenderingFlags = 0;
    uint32_t m_bitmapRenderingFlagsMask = 0;
    uint32_t m_meshRenderingFlags = 0;
    uint32_t m_meshRenderingFlagsMask = 0;
    HuxArrayRef<HuxArray> m_preprocessFlags;     // Uint32
    HuxArrayRef<HuxArray> m_preprocessFlagsMask; // Uint32
    HuxArrayRef<HuxArray> m_activeFlag;          // Uint8, one per SKU
    void* m_treeViewItem = nullptr;              // the tool's; never carried by archives
    bool m_treeViewExpanded = false;
    HuxArrayRef<HuxArray> m_lowTimeStamps;  // Uint32
    HuxArrayRef<HuxArray> m_highTimeStamps; // Uint32
    XString m_saveObjectPath;
    HuxArrayRef<HuxArray> m_itemsGuid;    // Uint8
    HuxPtr<IXSerializable> m_processInfo; // XBundleProcessInfo; neither written nor read
    int32_t m_baseInitCallbackFunctionIndex = -1;
    int32_t m_baseInstanceInitCallbackFunctionIndex = -1;
    int32_t m_baseInstanceDeleteCallbackFunctionIndex = -1;
    int32_t m_baseCustomDataIndex = -1;
    XString m_substituteImagePath;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleNode() = default;
    // For the resource kinds: the kind stored in "Type".
    explicit XBundleNode(eContainerTypes type) : m_type(type) {}
    ~XBundleNode() override = default;
};

// The file-name part of a path, slashes read as backslashes: the text after the last
// backslash (empty when the path ends in one). A path without a directory part answers itself
// followed by ".hux"; one with a directory part gets ".hux" only when hux is set.
XString XBundleFileNamePart(const XString& path, bool hux);
