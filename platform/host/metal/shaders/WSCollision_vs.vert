#version 450
// WSCollision: a full-screen quad, its corners already in clip space.
layout(location = 0) in vec4 inPosition;

void main()
{
    gl_Position = vec4(inPosition.xy, 0.0, 1.0);
}
