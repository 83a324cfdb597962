// XPsShaderInstance: the programmable shader a shape draws with: one prototype bound to the
// render-state attributes, texture references, uniforms, constant buffers and compiled
// library the draw needs. The game finds uniforms by name here and sets their values; render
// states go in through AddShaderAttribute. Shapes and shader libraries hold instances.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XPsShaderInstance;

class XAttribute;
class XPsShaderPrototype;
class XPsTextureReference;
class XPsTextureReferenceSet;
class XUniform;
class XUniformInstance;

class XPsShaderInstance : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 8;
    static constexpr float kDefaultVersion = 0.99f;

    static XContainerClass* GetStaticClass();

    // Puts a render-state attribute in ShaderAttributes: it replaces the first element whose
    // class is the attribute's class or derives from it, else it is appended. Marks the
    // instance changed and clears the render-state cache either way. True when it replaced.
    bool AddShaderAttribute(XAttribute* attribute);

    // The uniform of that name (exact, with case): the constant buffers' uniforms first, in
    // order, then the Contents of the uniform instances. No reference is added; null if none.
    XUniform* FindUniform(const char* name) const;

    // Forgets the parameter slot of every uniform instance (and their light-data slots).
    void ResetUniformHandles();
    // ResetUniformHandles on every live object of the class of record (the class's own live
    // list, not its subclasses'). Answers how many instances were reset.
    static uint32_t ResetLiveUniformHandles(HuxClass* record);

    // The renderer's note of the vertex layout it draws with: a layout other than the recorded
    // one clears the render-state cache and is recorded. Answers whether it changed.
    bool NoteVertexLayout(uintptr_t layout);

    XPsShaderPrototype* GetPrototypeObject() const;
    uint32_t GetTextureCount() const { return m_textures.GetCount(); }
    // The texture reference at index, or null (also for an element of another class).
    XPsTextureReference* GetTexture(uint32_t index) const;
    uint32_t GetUniformCount() const { return m_uniforms.GetCount(); }
    XUniformInstance* GetUniform(uint32_t index) const;

    IXSerializable* GetPrototype() const { return m_prototype.Get(); }
    // Stores the prototype, marks the instance changed and clears the render-state cache.
    void SetPrototype(IXSerializable* value);
    IXSerializable* GetTextureSet() const { return m_textureSet.Get(); }
    // Stores the set and marks the instance changed.
    void SetTextureSet(IXSerializable* value);

    HuxArrayRef<HuxContainerArray> m_shaderAttributes;
    HuxPtr<IXSerializable> m_prototype;
    HuxArrayRef<HuxContainerArray> m_textures;
    HuxPtr<IXSerializable> m_textureSet;
    HuxArrayRef<HuxContainerArray> m_uniforms;
    HuxArrayRef<HuxContainerArray> m_constantBuffers;
    XString m_libraryName;
    float m_version = kDefaultVersion;

    // The renderer's words: the vertex layout last drawn with, the render-state cache and the
    // render pass that cache was made for.
    uintptr_t m_vertexLayout = 0;
    uintptr_t m_renderStateCache = 0;
    uintptr_t m_renderStatePass = 0;

    // The instance's number in the order instances were made (from 1; never archived): what
    // the cull-sort key is built from, so the same scene sorts the same on every run, where an
    // address would change from run to run.
    uint32_t GetSerialNumber() const { return m_serialNumber; }

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsShaderInstance();
    // Prototype and texture set go before the arrays.
    ~XPsShaderInstance() override;

private:
    uint32_t m_serialNumber;
};
