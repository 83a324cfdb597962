// A font resource of a bundler project: the font file and the offset of its drop shadow.
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleTextResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

    XString GetSourcePath() override;
    XString GetOutputName() override;
    uint32_t GetRenderFlags() override;

    XString m_fontPath;
    float m_shadowOffsetX = 0.0f;
    float m_shadowOffsetY = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleTextResource() : XBundleNode(kTextRes) {}
    ~XBundleTextResource() override = default;
};
