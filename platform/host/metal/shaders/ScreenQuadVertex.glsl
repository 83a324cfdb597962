// The vertex stage of the full-screen passes: the full-screen quad's vertex (four floats of
// clip-space position, two of texture coordinate at 16) as it is.
layout(location = 0) in vec4 inPosition;
layout(location = 1) in vec2 inUV;
layout(location = 0) out vec2 uv;

void main()
{
    gl_Position = inPosition;
    uv = inUV;
}
