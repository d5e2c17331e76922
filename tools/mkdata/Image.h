#pragma once
#include <string>
#include <vector>

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Colour Rgb(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}
inline Colour Hex(unsigned v, float a = 1.0f) {
    return {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f,
            float(v & 255) / 255.0f, a};
}
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Scale(const Colour& c, float k);  // rgb only

// A floating-point RGBA picture that the painters work on; written out quantised.
class Image {
public:
    Image() = default;
    Image(int w, int h, Colour fill = {0, 0, 0, 1});
    int W() const { return w_; }
    int H() const { return h_; }
    Colour& At(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    const Colour& At(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    Colour Sample(float u, float v) const;  // bilinear, wrapping, u,v in 0..1
    // Blends c over the texel with coverage k (0..1), alpha compositing on rgb.
    void Blend(int x, int y, const Colour& c, float k);
    void Add(int x, int y, const Colour& c, float k);
    void Fill(const Colour& c);
    void FillRect(int x, int y, int w, int h, const Colour& c);
    void Blit(const Image& src, int x, int y);
    // Sets every texel whose quantised rgb is exactly (0,0,0) to (1,1,1)/255 so that
    // colour-keyed art keeps only intended transparency; `keep` selects where.
    void LiftBlack(int x, int y, int w, int h);
    void Clamp();
    // Keyed art: texels darker than the threshold become exact black (the key), so faint
    // glow tails do not draw as dark opaque haze.
    void SnapToKey(float threshold);

    bool WriteBmp(const std::string& path) const;  // 24-bit uncompressed, bottom-up
    bool WriteTga(const std::string& path) const;  // 32-bit uncompressed with alpha
    bool WriteJpg(const std::string& path, int quality = 92) const;

    std::vector<unsigned char> Rgba8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Colour> px_;
};
