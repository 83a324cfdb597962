/*
 * Turns a finished command buffer into lines of text that stay the same from run to run as long as
 * the calls and the log names do. FormatCommandBuffer walks the passes in order, uses Attachment
 * for each texture a pass draws into and FormatCall for each recorded command, and lists the
 * drawables last. Nesting shows as indentation: none for the commit line, two spaces for passes
 * and presents, four for commands. Nothing is kept between calls. Since the text is compared with
 * golden files, a change of spacing, key or order here changes what they must contain.
 */
#include "metal/recording/RecordingFormat.h"

#include <cstdio>

#include "metal/CAMetalDrawable.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MetalObject.h"

namespace host
{
namespace
{
// %g keeps six significant digits and drops trailing zeros, so 1.0 becomes "1", 0.5 stays "0.5"
// and 1234567 becomes "1.23457e+06". Values that differ beyond the sixth digit print alike. The
// longest such text fits easily in 32 characters.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A null object is a legal argument, such as a texture slot being cleared, and prints as "nil".
std::string Name(const MetalObject* object)
{
    return object != nullptr ? object->GetLogName() : std::string("nil");
}

// Starts with a space so that it can be appended to the pass line. Level 1 of texture#2 with load
// action 2 and store action 1 gives " colour0=texture#2@1 load=2 store=1"; level 0 leaves out the
// "@" part.
std::string Attachment(const char* name, const MTLRenderPassAttachmentDescriptor& attachment)
{
    std::string text = std::string(" ") + name + "=" + Name(attachment.texture.get());
    if (attachment.level != 0)
        text += "@" + std::to_string(attachment.level);
    return text + " load=" + std::to_string(attachment.loadAction) + " store=" + std::to_string(attachment.storeAction);
}

std::string FormatCall(const MetalCommand& c)
{
    switch (c.kind)
    {
    case MetalCommandKind::SetRenderPipelineState:
        // The label is read straight from the object, so this command must carry a pipeline, where
        // the calls that use Name alone also accept null.
        return "setRenderPipelineState " + Name(c.object) + " '" + c.object->label() + "'";
    case MetalCommandKind::SetDepthStencilState:
        return "setDepthStencilState " + Name(c.object);
    case MetalCommandKind::SetStencilReferenceValue:
        return "setStencilReferenceValue " + std::to_string(c.a);
    case MetalCommandKind::SetViewport:
        return "setViewport " + Number(c.numbers[0]) + " " + Number(c.numbers[1]) + " " + Number(c.numbers[2]) + " " +
               Number(c.numbers[3]) + " " + Number(c.numbers[4]) + " " + Number(c.numbers[5]);
    case MetalCommandKind::SetScissorRect:
        return "setScissorRect " + Number(c.numbers[0]) + " " + Number(c.numbers[1]) + " " + Number(c.numbers[2]) +
               " " + Number(c.numbers[3]);
    case MetalCommandKind::SetCullMode:
        return "setCullMode " + std::to_string(c.a);
    case MetalCommandKind::SetFrontFacingWinding:
        return "setFrontFacingWinding " + std::to_string(c.a);
    case MetalCommandKind::SetTriangleFillMode:
        return "setTriangleFillMode " + std::to_string(c.a);
    case MetalCommandKind::SetDepthBias:
        return "setDepthBias " + Number(c.numbers[0]) + " " + Number(c.numbers[1]) + " " + Number(c.numbers[2]);
    case MetalCommandKind::SetVertexBuffer:
        return "setVertexBuffer " + Name(c.object) + " offset=" + std::to_string(c.offset) +
               " index=" + std::to_string(c.a);
    case MetalCommandKind::SetFragmentBuffer:
        return "setFragmentBuffer " + Name(c.object) + " offset=" + std::to_string(c.offset) +
               " index=" + std::to_string(c.a);
    case MetalCommandKind::SetFragmentTexture:
        return "setFragmentTexture " + Name(c.object) + " index=" + std::to_string(c.a);
    case MetalCommandKind::SetFragmentSamplerState:
        return "setFragmentSamplerState " + Name(c.object) + " index=" + std::to_string(c.a);
    case MetalCommandKind::DrawPrimitives:
        return "drawPrimitives type=" + std::to_string(c.a) + " start=" + std::to_string(c.b) +
               " count=" + std::to_string(c.c) + " instances=" + std::to_string(c.d);
    // The two draws keep their counts in different fields of the command, so the printed key tells
    // what a number is, not its place in the command.
    case MetalCommandKind::DrawIndexedPrimitives:
        return "drawIndexedPrimitives type=" + std::to_string(c.a) + " count=" + std::to_string(c.b) +
               " indexType=" + std::to_string(c.c) + " indexBuffer=" + Name(c.object) +
               " offset=" + std::to_string(c.offset) + " instances=" + std::to_string(c.d);
    }
    // Reached by a kind that has no case above. Leaving out a default label lets compilers warn
    // when a new kind is not handled.
    return "?";
}
} // namespace

std::string FormatCommandBuffer(const MTLCommandBuffer& buffer)
{
    std::string text = "commit " + buffer.GetLogName() + " '" + buffer.label() + "'\n";
    for (const MetalRenderPass& pass : buffer.GetPasses())
    {
        const MTLRenderPassDescriptor& d = pass.descriptor;
        text += "  " + pass.encoderName + " " + std::to_string(pass.width) + "x" + std::to_string(pass.height);
        // Slots without a texture are skipped but the others keep their index: textures in slots 0
        // and 2 print as colour0 and colour2.
        for (uint32_t i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
        {
            const MTLRenderPassColorAttachmentDescriptor& colour = d.colorAttachments[i];
            if (!colour.texture)
                continue;
            const std::string name = "colour" + std::to_string(i);
            text += Attachment(name.c_str(), colour);
            // The clear colour has an effect only under the clear load action, so it is printed
            // only then.
            if (colour.loadAction == MTLLoadActionClear)
                text += " clear=(" + Number(colour.clearColor.red) + "," + Number(colour.clearColor.green) + "," +
                        Number(colour.clearColor.blue) + "," + Number(colour.clearColor.alpha) + ")";
        }
        if (d.depthAttachment.texture)
        {
            text += Attachment("depth", d.depthAttachment);
            if (d.depthAttachment.loadAction == MTLLoadActionClear)
                text += " clear=" + Number(d.depthAttachment.clearDepth);
        }
        // Depth and stencil are written separately, so one texture used for both appears twice in
        // the line.
        if (d.stencilAttachment.texture)
        {
            text += Attachment("stencil", d.stencilAttachment);
            if (d.stencilAttachment.loadAction == MTLLoadActionClear)
                text += " clear=" + std::to_string(d.stencilAttachment.clearStencil);
        }
        text += "\n";
        for (const MetalCommand& command : pass.commands)
            text += "    " + FormatCall(command) + "\n";
        // Written for each pass rather than from a command, so a pass without commands still gets
        // its closing line.
        text += "  endEncoding\n";
    }
    // Presents follow all the passes, whatever the point at which they were asked for.
    for (const auto& drawable : buffer.GetDrawables())
        text += "  presentDrawable " + std::to_string(drawable->drawableID()) + " " +
                Name(drawable->texture().get()) + "\n";
    return text;
}
} // namespace host
