#version 440
// The source recoloured: `color`'s alpha says how much of its colour replaces the source's;
// the source's own alpha is kept.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;             // premultiplied
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 s = texture(source, qt_TexCoord0);
    fragColor = vec4(s.rgb * (1.0 - color.a) + color.rgb * s.a, s.a) * qt_Opacity;
}
