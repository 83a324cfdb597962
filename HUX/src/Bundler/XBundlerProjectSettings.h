// Project-wide settings of a bundler project: the product variants (SKUs), the default flag
// words and indices new resources take, the tool's paths and the mesh processing options. It
// hangs under the project's root node; the graphical resource manager takes the last such
// child of the root as the project's settings and looks names up in SKUNames.
#pragma once

#include "XS/nodes/XInteriorNode.h"

class XBundlerProjectSettings : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxStringArray> m_skuNames;
    uint32_t m_defaultPreprocessFlags = 0;
    uint32_t m_defaultPreprocessFlagsMask = 0;
    uint32_t m_defaultBitmapRenderFlags = 0;
    uint32_t m_defaultBitmapRenderFlagsMask = 0;
    uint32_t m_defaultMeshRenderFlags = 0;
    uint32_t m_defaultMeshRenderFlagsMask = 0;
    int32_t m_defaultBundleIndex = -1;
    int32_t m_defaultSceneIndex = -1;
    XString m_projectEnvironmentVariable;
    XString m_projectRootPath;
    XString m_sourcePath;
    HuxArrayRef<HuxStringArray> m_processedRootPaths;
    HuxArrayRef<HuxStringArray> m_bundlesTargetPaths;
    XString m_postBundleBatchFile;
    HuxArrayRef<HuxStringArray> m_saveObjectPaths;
    uint32_t m_vertexBufferSize = 48;
    uint32_t m_stripMethod = 0; // StripMethods
    bool m_buildSingleStrip = true;
    bool m_removeDuplicateShaders = true;
    bool m_lodOverride = true;
    uint32_t m_lodHigh = 350;
    uint32_t m_lodMedium = 660;
    uint32_t m_lodLow = 2000;
    bool m_forceRePostProcess = false;
    XString m_projectArtEnvironmentVariable;
    uint32_t m_dxtLevel = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundlerProjectSettings() = default;
    ~XBundlerProjectSettings() override = default;
};
