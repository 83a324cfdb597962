// IXScene: the registry of the cameras, lights and proxies found in scene graphs, each kept
// under the graph it was found in with the chain of matrix cores above it. Three families of
// the same five operations: cameras, then lights, then proxies. Implemented by XScene.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"

class XContainer;
class XMatrix;

extern const IID IID_IXScene;

class IXScene : public IXUnknown
{
public:
    // Records the node under the root with the path of count matrix cores, outermost first (path
    // may be null when count is 0); recording it again under that root replaces its path.
    // Answers 0.
    virtual HRESULT AddCamera(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) = 0;
    // With a node: its entry under the root (0x80004005 when there is none); with none: every
    // entry under the root (0 even when there were none).
    virtual HRESULT RemoveCamera(XContainer* node, XContainer* root) = 0;
    virtual uint32_t GetCameraCount() = 0;
    // The entry at index in (root, node) address order; E_INVALIDARG past the end, E_POINTER
    // for a null out-pointer.
    virtual HRESULT GetCamera(uint32_t index, XContainer** node, XContainer** root) = 0;
    // The node's world matrix under the root: the path's cores, each brought up to date,
    // composed innermost first; the identity for an empty path. The matrix stays valid until
    // the entry changes. Null and 0x80004005 when the node is not recorded there; E_POINTER
    // for a null out-pointer.
    virtual HRESULT GetCameraWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) = 0;

    virtual HRESULT AddLight(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) = 0;
    virtual HRESULT RemoveLight(XContainer* node, XContainer* root) = 0;
    virtual uint32_t GetLightCount() = 0;
    virtual HRESULT GetLight(uint32_t index, XContainer** node, XContainer** root) = 0;
    virtual HRESULT GetLightWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) = 0;

    virtual HRESULT AddProxy(XContainer* node, XContainer* root, XMatrix* const* path, uint32_t count) = 0;
    virtual HRESULT RemoveProxy(XContainer* node, XContainer* root) = 0;
    virtual uint32_t GetProxyCount() = 0;
    virtual HRESULT GetProxy(uint32_t index, XContainer** node, XContainer** root) = 0;
    virtual HRESULT GetProxyWorldMatrix(XContainer* node, XContainer* root, const XMatrix43f** matrix) = 0;

    // Erases every light, camera and proxy, in that order. Answers 0.
    virtual HRESULT Clear() = 0;
    virtual HuxClass* GetClass() = 0;
};
