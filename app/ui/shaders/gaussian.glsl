// A one-dimensional Gaussian blur of `source` at `uv`, `texelStep` apart, out to 3 sigma. Past
// the texture's edges the source is transparent when `transparentBorder` is set, else it
// repeats its edge pixels.

const int maxReach = 20;  // taps on each side: 3 sigma for sigmas up to 6.6 texels

vec4 gaussianTap(sampler2D source, vec2 uv, bool transparentBorder)
{
    if (transparentBorder && (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0))
        return vec4(0.0);
    return texture(source, uv);
}

vec4 gaussianBlur(sampler2D source, vec2 uv, vec2 texelStep, float sigma, bool transparentBorder)
{
    float reach = ceil(3.0 * sigma);
    float spread = 2.0 * sigma * sigma;
    vec4 sum = gaussianTap(source, uv, transparentBorder);
    float total = 1.0;
    for (int i = 1; i <= maxReach; ++i) {
        if (float(i) > reach)
            break;
        float weight = exp(-float(i * i) / spread);
        sum += weight * (gaussianTap(source, uv + float(i) * texelStep, transparentBorder)
                         + gaussianTap(source, uv - float(i) * texelStep, transparentBorder));
        total += 2.0 * weight;
    }
    return sum / total;
}
