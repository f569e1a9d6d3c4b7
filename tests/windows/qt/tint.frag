#version 440
// Fills the item with one colour through the shader pipeline (baked at build time by qsb).
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 tint;
};
void main()
{
    fragColor = tint * qt_Opacity;
}
