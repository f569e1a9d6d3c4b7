#version 440
#extension GL_GOOGLE_include_directive : require
// The second direction of a shadow's blur: the blurred coverage of the source in the shadow's
// colour.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;             // premultiplied
    vec2 texelStep;
    float sigma;
};

layout(binding = 1) uniform sampler2D source;

#include "gaussian.glsl"

void main()
{
    fragColor = color * gaussianBlur(source, qt_TexCoord0, texelStep, sigma, true).a * qt_Opacity;
}
