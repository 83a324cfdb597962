// An image resource of a bundler project: the image to convert, and the frame size when it
// holds an animation strip. Its output is the image's file name with ".hux".
// Made by name when a project document is read; lives in the project tree.
#pragma once

#include "Bundler/XBundleNode.h"

class XBundleBitmapResource : public XBundleNode
{
public:
    static XContainerClass* GetStaticClass();

    XString GetSourcePath() override;
    XString GetOutputName() override;
    uint32_t GetRenderFlags() override;

    XString m_imagePath;
    uint16_t m_frameWidth = 0;
    uint16_t m_frameHeight = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBundleBitmapResource() : XBundleNode(kBitmapRes) {}
    ~XBundleBitmapResource() override = default;
};
