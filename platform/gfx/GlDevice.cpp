/*
 * Draws for the device layer with fixed-function OpenGL, turning the states, transforms, lights
 * and buffers held in state_ into GL calls. Changes reach GL lazily: DoDraw compares state_ with
 * applied_, units_ and a few tracked bindings, sends the differences, sets up the vertex arrays
 * and draws. ApplyAll throws that record away and starts afresh, after construction and after a
 * reset. The comparison trusts the record, so a GL change made here must either update it or be
 * undone, as DoClear does with the write masks. Textures and buffers carry their own GL name and
 * version and are uploaded at the draw that needs them.
 */
#include "platform/gfx/GlDevice.h"

#include "platform/gfx/MemoryIndexBuffer.h"
#include "platform/gfx/MemoryTexture.h"
#include "platform/gfx/MemoryVertexBuffer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

namespace platform {

namespace {

// Splits a 0xAARRGGBB colour into red, green, blue, alpha between 0 and 1, the order GL takes.
// 0xFF800000 gives 128/255 = 0.502, 0, 0, 1.
void ToFloats(std::uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

void ToFloats(const ColourValue& c, float out[4]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// A value that matches no case lets everything pass, as GL_ALWAYS does.
GLenum GlCompare(std::uint32_t f) {
    switch (f) {
        case Cmp::Never:
            return GL_NEVER;
        case Cmp::Less:
            return GL_LESS;
        case Cmp::Equal:
            return GL_EQUAL;
        case Cmp::LessEqual:
            return GL_LEQUAL;
        case Cmp::Greater:
            return GL_GREATER;
        case Cmp::NotEqual:
            return GL_NOTEQUAL;
        case Cmp::GreaterEqual:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

// A factor that matches no case counts as GL_ONE, which leaves its side of the blend unscaled.
GLenum GlBlend(std::uint32_t b) {
    switch (b) {
        case Blend::Zero:
            return GL_ZERO;
        case Blend::One:
            return GL_ONE;
        case Blend::SrcColor:
            return GL_SRC_COLOR;
        case Blend::InvSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case Blend::SrcAlpha:
            return GL_SRC_ALPHA;
        case Blend::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case Blend::DestAlpha:
            return GL_DST_ALPHA;
        case Blend::InvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case Blend::DestColor:
            return GL_DST_COLOR;
        case Blend::InvDestColor:
            return GL_ONE_MINUS_DST_COLOR;
        default:
            return GL_ONE;
    }
}

GLenum GlPrimitive(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::PointList:
            return GL_POINTS;
        case PrimitiveType::LineList:
            return GL_LINES;
        case PrimitiveType::LineStrip:
            return GL_LINE_STRIP;
        case PrimitiveType::TriangleList:
            return GL_TRIANGLES;
        case PrimitiveType::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case PrimitiveType::TriangleFan:
            return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Neither answer is one of GL's mipmap filters, as just level 0 is stored; this lets the same
// function serve the minifying and the magnifying filter.
GLint GlFilter(std::uint32_t f) {
    return f == TexFilter::Point || f == TexFilter::None ? GL_NEAREST : GL_LINEAR;
}

GLint GlAddress(std::uint32_t a) {
    switch (a) {
        case TexAddress::Mirror:
            return GL_MIRRORED_REPEAT;
        case TexAddress::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TexAddress::Border:
            return GL_CLAMP_TO_BORDER;
        default:
            return GL_REPEAT;
    }
}

// Combiner source and operand of a stage argument.
void GlArg(std::uint32_t arg, bool alpha, std::uint32_t& source, std::uint32_t& operand) {
    // The argument packs a source selector together with the modifier bits Complement and
    // AlphaReplicate, so the selector is masked out before the comparison.
    switch (arg & TexArg::SelectMask) {
        case TexArg::Current:
            source = GL_PREVIOUS;
            break;
        case TexArg::Texture:
            source = GL_TEXTURE;
            break;
        case TexArg::TFactor:
            source = GL_CONSTANT;
            break;
        default:
            source = GL_PRIMARY_COLOR;
            break;  // Diffuse (Specular is always black here)
    }
    const bool complement = (arg & TexArg::Complement) != 0;
    // GL accepts only alpha operands in an alpha combiner. In a colour combiner AlphaReplicate
    // picks the same operands, which spreads the source's alpha over red, green and blue.
    if (alpha || (arg & TexArg::AlphaReplicate)) {
        operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    } else {
        operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    }
}

// Fills mode, scale, sources 0..2 and operands 0..2 of one combiner (colour or alpha).
// Answers false for Disable.
bool Combiner(std::uint32_t op, std::uint32_t arg1, std::uint32_t arg2, bool alpha,
              std::uint32_t* out, bool& needsWhite) {
    // Layout of out: 0 mode, 1 scale, 2 to 4 sources, 5 to 7 operands. ApplyTextures reads the
    // values back by these indices, so the two must change together.
    std::uint32_t& mode = out[0];
    std::uint32_t& scale = out[1];
    std::uint32_t* src = out + 2;
    std::uint32_t* opd = out + 5;
    scale = 1;
    // Slots that an operation does not use still get a valid value. ApplyTextures sends all three
    // and compares the whole array with memcmp, so a slot left unset could send garbage or force
    // needless updates.
    for (int i = 0; i < 3; ++i) {
        src[i] = GL_PREVIOUS;
        opd[i] = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
    }
    switch (op) {
        case TexOp::Disable:
            return false;
        case TexOp::SelectArg1:
            mode = GL_REPLACE;
            GlArg(arg1, alpha, src[0], opd[0]);
            break;
        case TexOp::SelectArg2:
            mode = GL_REPLACE;
            GlArg(arg2, alpha, src[0], opd[0]);
            break;
        case TexOp::Modulate4x:
            scale = 4;
            [[fallthrough]];
        case TexOp::Modulate2x:
            // Coming from Modulate4x the scale is already 4 and has to stay; entered directly it
            // is still 1 and becomes 2.
            if (scale == 1) scale = 2;
            [[fallthrough]];
        case TexOp::Modulate:
            mode = GL_MODULATE;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            break;
        case TexOp::Add:
            mode = GL_ADD;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            break;
        case TexOp::AddSigned2x:
            scale = 2;
            [[fallthrough]];
        case TexOp::AddSigned:
            mode = GL_ADD_SIGNED;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            break;
        case TexOp::Subtract:
            mode = GL_SUBTRACT;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            break;
        case TexOp::AddSmooth:
            // a + b - ab = white * a + b * (1 - a)
            mode = GL_INTERPOLATE;
            // GL_INTERPOLATE computes s0 * s2 + s1 * (1 - s2), hence white in slot 0, the second
            // argument in slot 1 and the first in slot 2. With both arguments 0.5 the result is
            // 0.5 + 0.5 * 0.5 = 0.75. The white comes from the unit's constant colour, which
            // needsWhite asks ApplyTextures to load.
            src[0] = GL_CONSTANT;
            opd[0] = alpha ? GL_SRC_ALPHA : GL_SRC_COLOR;
            GlArg(arg2, alpha, src[1], opd[1]);
            GlArg(arg1, alpha, src[2], opd[2]);
            needsWhite = true;
            break;
        case TexOp::BlendDiffuseAlpha:
        case TexOp::BlendTextureAlpha:
            mode = GL_INTERPOLATE;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            // The weight is an alpha even when colours are blended: at weight 0.25 the result is a
            // quarter of the first argument and three quarters of the second.
            src[2] = op == TexOp::BlendDiffuseAlpha ? GL_PRIMARY_COLOR : GL_TEXTURE;
            opd[2] = GL_SRC_ALPHA;
            break;
        default:
            mode = GL_MODULATE;
            GlArg(arg1, alpha, src[0], opd[0]);
            GlArg(arg2, alpha, src[1], opd[1]);
            break;
    }
    return true;
}

// Tells whether a combiner samples the stage's texture. An argument that the operation ignores
// does not count, so SelectArg2 with Texture as its first argument answers false unless the second
// is Texture too. BlendTextureAlpha reads the texture for its weight whatever the arguments are.
bool ReadsTexture(std::uint32_t op, std::uint32_t a1, std::uint32_t a2) {
    if (op == TexOp::Disable) return false;
    if ((a1 & TexArg::SelectMask) == TexArg::Texture && op != TexOp::SelectArg2) return true;
    if ((a2 & TexArg::SelectMask) == TexArg::Texture && op != TexOp::SelectArg1) return true;
    return op == TexOp::BlendTextureAlpha;
}

// The projection's depth 0..1 moved to GL's -1..1.
const Matrix4 kZFix = [] {
    // Vectors are rows here, so column 2 makes the new z: 2z - w. With w = 1, depth 0 becomes -1,
    // 0.25 becomes -0.5 and 1 stays 1. It is multiplied on the right of the projection so that it
    // acts last.
    Matrix4 m;
    m.m[2][2] = 2.0f;
    m.m[3][2] = -1.0f;
    return m;
}();

}  // namespace

// Decides whether ApplyTextures may leave a unit alone, so a new field that affects GL must be
// compared here as well. The two combiner arrays hold plain 32-bit values without padding, which
// makes memcmp exact.
bool GlDevice::UnitSetup::operator==(const UnitSetup& o) const {
    return enabled == o.enabled && texture == o.texture &&
           std::memcmp(colour, o.colour, sizeof colour) == 0 &&
           std::memcmp(alpha, o.alpha, sizeof alpha) == 0 && envColour == o.envColour &&
           texGen == o.texGen && texMatrix == o.texMatrix && matrix == o.matrix;
}

// The context must already be current on this thread, because the constructor issues GL calls at
// once. The device keeps both handles; DoShutdown deletes the context.
GfxResult GlDevice::Create(const PresentParameters& params, void* window, void* context,
                           GfxDevice** out) {
    auto* device = new GlDevice(params, window, context);
    *out = device;
    return kGfxOk;
}

GlDevice::GlDevice(const PresentParameters& params, void* window, void* context)
    : DeviceCore(params), window_(window), context_(context) {
    const std::uint32_t white = 0xFFFFFFFFu;
    // One white texel stands in for a missing texture: a texture argument then reads as 1, and a
    // modulate leaves the other argument unchanged.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Rows are tightly packed. With GL's default alignment of 4, a 16-bit texture 3 texels wide
    // would be read with 8 bytes per row in place of its 6, and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR);
    // Each draw supplies positions, so this array stays on for good and SetupArrays never toggles
    // it.
    glEnableClientState(GL_VERTEX_ARRAY);
    // The window takes its size first; ApplyAll then sends the whole state to GL, which leaves a
    // complete record for the first draw to compare with.
    ApplyWindow(params);
    ApplyAll();
}

void GlDevice::ApplyWindow(const PresentParameters& params) {
    auto* window = static_cast<SDL_Window*>(window_);
    if (params.windowed) {
        // Full screen is left before the size is set, so that the size applies to the ordinary
        // window.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, static_cast<int>(params.backBufferWidth),
                          static_cast<int>(params.backBufferHeight));
    } else {
        SDL_DisplayMode mode{};
        mode.w = static_cast<int>(params.backBufferWidth);
        mode.h = static_cast<int>(params.backBufferHeight);
        SDL_DisplayMode desktop{};
        // If the desktop mode cannot be read, this is false and the mode is set explicitly.
        const bool desktopSize = SDL_GetDesktopDisplayMode(0, &desktop) == 0 &&
                                 desktop.w == mode.w && desktop.h == mode.h;
        SDL_SetWindowSize(window, mode.w, mode.h);
        if (desktopSize) {
            // The desktop's own mode: no mode switch needed.
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            // SDL uses the stored mode when the window enters full screen, so it has to be set
            // before the switch.
            SDL_SetWindowDisplayMode(window, &mode);
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        }
    }
    // Just Immediate turns the wait for the retrace off; Default and One both wait for one.
    SDL_GL_SetSwapInterval(params.presentationInterval == PresentInterval::Immediate ? 0 : 1);
}

// Makes GL match state_ without relying on what GL held before. With valid_ false,
// ApplyRenderStates sends each state it handles, compared or not. The switches, bindings and array
// flags that are tracked in members are set in GL and in the member side by side, so that both
// start out equal.
void GlDevice::ApplyAll() {
    valid_ = false;
    lightsValid_ = false;
    matrixMode_ = 0;
    // Units GL may have on from before go off.
    for (std::uint32_t i = 0; i < kGfxMaxTextureStages; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        glDisable(GL_TEXTURE_GEN_R);
        glClientActiveTexture(GL_TEXTURE0 + i);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        // A blank setup counts as disabled, which makes ApplyTextures send the complete unit when
        // a stage next turns it on.
        units_[i] = UnitSetup{};
        units_[i].texture = 0xFFFFFFFFu;  // unknown: forces the first setup
    }
    // The loop ends with the last unit selected for both selectors.
    activeUnit_ = kGfxMaxTextureStages - 1;
    clientActiveUnit_ = kGfxMaxTextureStages - 1;
    enabledTexArrays_ = 0;
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    normalArray_ = false;
    colourArray_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    arrayBuffer_ = 0;
    elementBuffer_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FOG);
    glDisable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_COLOR_MATERIAL);
    colourMaterial_ = false;
    ApplyRenderStates(false);
    ApplyMaterial();
    ApplyViewport();
    // This also copies transforms and lights that were not sent. That does no harm, because
    // matrixMode_ 0 and lightsValid_ false make the next draw that needs them send them regardless
    // of applied_.
    applied_ = state_;
    valid_ = true;
}

// Viewports count y from the top, GL from the bottom. In a back buffer 480 high, a viewport at y
// 20 with height 100 starts at GL row 480 - 120 = 360. The height comes from params_, which must
// therefore be up to date before this runs.
void GlDevice::ApplyViewport() {
    const GfxViewport& v = state_.viewport;
    glViewport(static_cast<GLint>(v.x),
               static_cast<GLint>(params_.backBufferHeight) - static_cast<GLint>(v.y + v.height),
               static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    glDepthRange(v.minZ, v.maxZ);
}

void GlDevice::SyncViewport() {
    if (applied_.viewport == state_.viewport) {
        return;
    }
    // Draws and clears both pass through here, so the viewport is recorded at once rather than
    // with the rest of the state at the end of a draw.
    ApplyViewport();
    applied_.viewport = state_.viewport;
    // The pixel projection of pre-transformed draws is built from the viewport.
    if (matrixMode_ == 2) matrixMode_ = 0;
}

// Sends the render states that differ from applied_ but does not update applied_; DoDraw and
// ApplyAll do that afterwards. Lighting and colour material are tracked in members of their own,
// because they depend on the vertex format as well as on the render states.
void GlDevice::ApplyRenderStates(bool pretransformed) {
    const DeviceState& s = state_;
    const DeviceState& a = applied_;
    // While the record is invalid each state counts as changed.
    auto changed = [&](RenderState r) { return !valid_ || s.Get(r) != a.Get(r); };
    auto toggle = [](GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); };

    if (changed(RenderState::ZEnable)) toggle(GL_DEPTH_TEST, s.Get(RenderState::ZEnable) != 0);
    if (changed(RenderState::ZWriteEnable))
        glDepthMask(s.Get(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    if (changed(RenderState::ZFunc)) glDepthFunc(GlCompare(s.Get(RenderState::ZFunc)));
    if (changed(RenderState::AlphaTestEnable))
        toggle(GL_ALPHA_TEST, s.Get(RenderState::AlphaTestEnable) != 0);
    // GL takes function and reference in one call, so a change of either sends both. The reference
    // is a byte: 128 becomes 128/255 = 0.502.
    if (changed(RenderState::AlphaFunc) || changed(RenderState::AlphaRef)) {
        glAlphaFunc(GlCompare(s.Get(RenderState::AlphaFunc)),
                    static_cast<float>(s.Get(RenderState::AlphaRef) & 0xFF) / 255.0f);
    }
    if (changed(RenderState::AlphaBlendEnable))
        toggle(GL_BLEND, s.Get(RenderState::AlphaBlendEnable) != 0);
    if (changed(RenderState::SrcBlend) || changed(RenderState::DestBlend)) {
        glBlendFunc(GlBlend(s.Get(RenderState::SrcBlend)), GlBlend(s.Get(RenderState::DestBlend)));
    }
    if (changed(RenderState::CullMode)) {
        const std::uint32_t c = s.Get(RenderState::CullMode);
        if (c == Cull::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            // GL is told to cull back faces, so the winding to be culled is made the back one:
            // culling counter-clockwise triangles means that clockwise ones are the front.
            glFrontFace(c == Cull::CounterClockwise ? GL_CW : GL_CCW);
        }
    }
    if (changed(RenderState::DitherEnable))
        toggle(GL_DITHER, s.Get(RenderState::DitherEnable) != 0);
    if (changed(RenderState::PointSize)) {
        float size;
        const std::uint32_t bits = s.Get(RenderState::PointSize);
        // The state is a 32-bit integer that carries the bits of a float, so the bits are copied,
        // not converted.
        std::memcpy(&size, &bits, sizeof size);
        // GL rejects a size of zero or less and would keep the previous one, so such a size draws
        // as 1.
        glPointSize(size > 0.0f ? size : 1.0f);
    }
    if (changed(RenderState::ColorWriteEnable)) {
        const std::uint32_t m = s.Get(RenderState::ColorWriteEnable);
        glColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
    }
    if (changed(RenderState::Ambient)) {
        float c[4];
        ToFloats(s.Get(RenderState::Ambient), c);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
    }
    if (changed(RenderState::NormalizeNormals))
        toggle(GL_NORMALIZE, s.Get(RenderState::NormalizeNormals) != 0);

    // Pre-transformed vertices already have their final colour and are never lit, whatever the
    // Lighting state says.
    const bool lit = s.Get(RenderState::Lighting) != 0 && !pretransformed;
    if (!valid_ || lit != lighting_) {
        toggle(GL_LIGHTING, lit);
        lighting_ = lit;
    }
    // The vertex colour replaces the material's diffuse colour only if the draw is lit,
    // ColorVertex is on, the format has a colour and the source state names it.
    const bool colourMaterial =
        lit && s.Get(RenderState::ColorVertex) != 0 && (s.fvf & Fvf::Diffuse) != 0 &&
        s.Get(RenderState::DiffuseMaterialSource) == MaterialSource::Colour1;
    if (!valid_ || colourMaterial != colourMaterial_) {
        if (colourMaterial) {
            // The tracked property is chosen before the switch goes on. GL's default tracks
            // ambient as well, so the other order would overwrite the material's ambient colour
            // with the current one.
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
            // The vertex colours left their mark on the material's diffuse colour.
            float c[4];
            ToFloats(s.material.diffuse, c);
            glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
        }
        colourMaterial_ = colourMaterial;
    }
}

// Relies on colourMaterial_ being settled, so ApplyRenderStates has to run first.
void GlDevice::ApplyMaterial() {
    const GfxMaterial& m = state_.material;
    float c[4];
    ToFloats(m.ambient, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, c);
    // While the vertex colour drives the diffuse property GL ignores a value set here.
    // ApplyRenderStates sends the material's diffuse colour when that tracking ends.
    if (!colourMaterial_) {
        ToFloats(m.diffuse, c);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, c);
    }
    ToFloats(m.emissive, c);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, c);
    const float black[4] = {0, 0, 0, 1};
    // Highlights are kept out by a black specular colour here and on each enabled light.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

// Returns early if neither the lights nor the view have changed since they were last sent. The
// view counts because GL stores positions and directions in eye space, transformed at the time of
// the call. It is compared with lightView_ and not with applied_, whose view follows ApplyMatrices
// and can be newer than the one the lights were sent with.
void GlDevice::ApplyLights() {
    const Matrix4& view = state_.Get(TransformType::View);
    if (lightsValid_ && view == lightView_ && state_.lights == applied_.lights &&
        state_.lightEnabled == applied_.lightEnabled) {
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    // Lights are given in world space, so the modelview must hold the view without any world
    // matrix.
    glLoadMatrixf(view.Data());
    const float black[4] = {0, 0, 0, 1};
    for (std::uint32_t i = 0; i < kGfxMaxLights; ++i) {
        const GLenum id = GL_LIGHT0 + i;
        if (!state_.lightEnabled[i]) {
            glDisable(id);
            continue;
        }
        const GfxLight& l = state_.lights[i];
        float c[4];
        ToFloats(l.diffuse, c);
        glLightfv(id, GL_DIFFUSE, c);
        ToFloats(l.ambient, c);
        glLightfv(id, GL_AMBIENT, c);
        glLightfv(id, GL_SPECULAR, black);
        if (l.type == LightType::Directional) {
            // A w of 0 makes GL treat the vector as a direction towards the light, so the
            // direction in which the light travels is negated.
            const float p[4] = {-l.direction.x, -l.direction.y, -l.direction.z, 0.0f};
            glLightfv(id, GL_POSITION, p);
            glLightf(id, GL_SPOT_CUTOFF, 180.0f);
            glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
        } else {
            const float p[4] = {l.position.x, l.position.y, l.position.z, 1.0f};
            glLightfv(id, GL_POSITION, p);
            // With all three factors 0, GL would divide by zero; a constant factor of 1 gives an
            // unattenuated light.
            const bool noAttenuation =
                l.attenuation0 == 0.0f && l.attenuation1 == 0.0f && l.attenuation2 == 0.0f;
            glLightf(id, GL_CONSTANT_ATTENUATION, noAttenuation ? 1.0f : l.attenuation0);
            glLightf(id, GL_LINEAR_ATTENUATION, l.attenuation1);
            glLightf(id, GL_QUADRATIC_ATTENUATION, l.attenuation2);
            if (l.type == LightType::Spot) {
                const float d[3] = {l.direction.x, l.direction.y, l.direction.z};
                glLightfv(id, GL_SPOT_DIRECTION, d);
                // phi is the full cone angle in radians, while GL wants half of it in degrees:
                // 1.5708 becomes 45. GL accepts nothing between 90 and 180, hence the limit.
                float cutoff = l.phi * 0.5f * 57.29578f;
                if (cutoff > 90.0f) cutoff = 90.0f;
                glLightf(id, GL_SPOT_CUTOFF, cutoff);
                glLightf(id, GL_SPOT_EXPONENT, l.falloff);
            } else {
                glLightf(id, GL_SPOT_CUTOFF, 180.0f);
            }
        }
        glEnable(id);
    }
    lightView_ = view;
    lightsValid_ = true;
    applied_.lights = state_.lights;
    applied_.lightEnabled = state_.lightEnabled;
    matrixMode_ = 0;  // the modelview now holds the view alone
}

// Loads the pixel projection or the three transforms. matrixMode_ records what GL holds: 0
// unknown, 1 transforms, 2 pixel projection. Mode 2 leaves the transforms in applied_ untouched,
// and the mode check makes the next ordinary draw reload them.
void GlDevice::ApplyMatrices(bool pretransformed) {
    const int mode = pretransformed ? 2 : 1;
    if (pretransformed) {
        if (matrixMode_ == 2) return;
        const GfxViewport& v = state_.viewport;
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Pixel centres sit on whole coordinates; depth 0 at the near end. GL breaks
        // ties of samples on horizontal edges the other way round (its y runs up), so the
        // picture moves up by a fraction of a pixel: top edges then cover the row they touch
        // and bottom edges do not, as the original device fills them.
        const double tie = 1.0 / 256.0;
        // For a viewport 640 wide at x 0 the range is -0.5 to 639.5, so x = 0 falls on the centre
        // of the first column. Bottom is passed larger than top, which makes y run downwards.
        glOrtho(static_cast<double>(v.x) - 0.5, static_cast<double>(v.x + v.width) - 0.5,
                static_cast<double>(v.y + v.height) - 0.5 + tie,
                static_cast<double>(v.y) - 0.5 + tie, 0.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    } else {
        const Matrix4& w = state_.Get(TransformType::World);
        const Matrix4& vw = state_.Get(TransformType::View);
        const Matrix4& p = state_.Get(TransformType::Projection);
        if (matrixMode_ != 1 || !(applied_.Get(TransformType::Projection) == p)) {
            const Matrix4 proj = p * kZFix;
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(proj.Data());
            applied_.At(TransformType::Projection) = p;
        }
        if (matrixMode_ != 1 || !(applied_.Get(TransformType::World) == w) ||
            !(applied_.Get(TransformType::View) == vw)) {
            // World comes first, as vectors are rows multiplied from the left.
            const Matrix4 mv = w * vw;
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(mv.Data());
            applied_.At(TransformType::World) = w;
            applied_.At(TransformType::View) = vw;
        }
    }
    matrixMode_ = mode;
}

// Binds the texture to the active unit, so the caller must have selected the stage's unit. It
// creates the GL texture on first use, uploads the texels if their version has moved on, and
// brings filters and addressing in line with the stage.
std::uint32_t GlDevice::TextureName(MemoryTexture& t, std::uint32_t stage) {
    GLuint name = t.backendName;
    const bool fresh = (name == 0);
    if (fresh) {
        glGenTextures(1, &name);
        t.backendName = name;
        t.backendVersion = 0;
        // No GL parameter used here has this value, so the first sync below sends all four.
        t.appliedMin = t.appliedMag = t.appliedU = t.appliedV = 0xFFFFFFFFu;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    }
    // The upload happens at the draw and not at the unlock, so several locks between two draws
    // cost one upload.
    if (t.backendVersion != t.Version()) {
        const GLsizei w = static_cast<GLsizei>(t.Width()), h = static_cast<GLsizei>(t.Height());
        switch (t.Format()) {
            case GfxFormat::R5G6B5:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                             t.Texels());
                break;
            case GfxFormat::X8R8G8B8:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             t.Texels());
                break;
            default:
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             t.Texels());
                break;
        }
        t.backendVersion = t.Version();
    }
    // Filters and addressing belong to the stage here and to the texture in GL.
    auto sync = [](GLenum parameter, GLint value, std::uint32_t& applied) {
        // The last values are remembered per texture. A texture bound at two stages with different
        // filters ends up with those of the later stage, since GL keeps a single set per texture.
        if (value != static_cast<GLint>(applied)) {
            glTexParameteri(GL_TEXTURE_2D, parameter, value);
            applied = static_cast<std::uint32_t>(value);
        }
    };
    sync(GL_TEXTURE_MIN_FILTER, GlFilter(state_.Get(stage, TextureStageState::MinFilter)),
         t.appliedMin);
    sync(GL_TEXTURE_MAG_FILTER, GlFilter(state_.Get(stage, TextureStageState::MagFilter)),
         t.appliedMag);
    sync(GL_TEXTURE_WRAP_S, GlAddress(state_.Get(stage, TextureStageState::AddressU)), t.appliedU);
    sync(GL_TEXTURE_WRAP_T, GlAddress(state_.Get(stage, TextureStageState::AddressV)), t.appliedV);
    return name;
}

// Works out the wanted setup of each unit, binds its texture and sends only what differs from
// units_. activeUnits returns how many units are on, counted from 0, and SetupArrays uses it to
// supply coordinates.
void GlDevice::ApplyTextures(std::uint32_t& activeUnits) {
    activeUnits = 0;
    bool on = true;
    for (std::uint32_t i = 0; i < kGfxMaxTextureStages; ++i) {
        const std::uint32_t cop = state_.Get(i, TextureStageState::ColorOp);
        // The first stage whose ColorOp is Disable ends the chain: with stage 0 on, stage 1
        // disabled and stage 2 set, only unit 0 runs.
        on = on && cop != TexOp::Disable;
        UnitSetup want;
        want.enabled = on;
        if (on) {
            activeUnits = i + 1;
            bool needsWhite = false;
            Combiner(cop, state_.Get(i, TextureStageState::ColorArg1),
                     state_.Get(i, TextureStageState::ColorArg2), false, want.colour, needsWhite);
            std::uint32_t aop = state_.Get(i, TextureStageState::AlphaOp);
            std::uint32_t a1 = state_.Get(i, TextureStageState::AlphaArg1);
            std::uint32_t a2 = state_.Get(i, TextureStageState::AlphaArg2);
            if (aop == TexOp::Disable) {
                // Alpha passes through: the diffuse alpha at stage 0, the previous later.
                aop = TexOp::SelectArg1;
                a1 = (i == 0) ? TexArg::Diffuse : TexArg::Current;
            }
            Combiner(aop, a1, a2, true, want.alpha, needsWhite);
            // A unit has a single constant colour, shared by its colour and alpha combiners.
            want.envColour = needsWhite ? 0xFFFFFFFFu : state_.Get(RenderState::TextureFactor);
            const bool readsTexture = ReadsTexture(cop, state_.Get(i, TextureStageState::ColorArg1),
                                                   state_.Get(i, TextureStageState::ColorArg2)) ||
                                      ReadsTexture(aop, a1, a2);
            if (activeUnit_ != i) {
                glActiveTexture(GL_TEXTURE0 + i);
                activeUnit_ = i;
            }
            auto* tex = static_cast<MemoryTexture*>(state_.textures[i]);
            if (tex != nullptr && readsTexture) {
                want.texture = TextureName(*tex, i);
            } else {
                // The unit stays on even without a texture to read, because GL skips the combiner
                // of a unit that has no texture target enabled.
                want.texture = whiteTexture_;
                if (units_[i].texture != whiteTexture_) {
                    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
                }
            }
            const std::uint32_t tci = state_.Get(i, TextureStageState::TexCoordIndex);
            // The upper half of the index selects how coordinates are generated and the lower half
            // the vertex's coordinate set, which SetupArrays reads.
            want.texGen = (tci & 0xFFFF0000u) == TexCoord::CameraSpaceNormal;
            want.texMatrix =
                state_.Get(i, TextureStageState::TextureTransformFlags) != TexTransform::Disable;
            if (want.texMatrix) {
                want.matrix =
                    state_.Get(i == 0 ? TransformType::Texture0 : TransformType::Texture1);
            }
        }
        UnitSetup& have = units_[i];
        // The texture is part of the comparison, but its binding was already done above; what
        // follows handles the remaining settings.
        if (want == have) {
            continue;
        }
        // A unit that is being turned off has not been selected above, so it is selected here
        // before GL is touched.
        if (activeUnit_ != i) {
            glActiveTexture(GL_TEXTURE0 + i);
            activeUnit_ = i;
        }
        if (!want.enabled) {
            if (have.enabled) {
                glDisable(GL_TEXTURE_2D);
                if (have.texGen) {
                    glDisable(GL_TEXTURE_GEN_S);
                    glDisable(GL_TEXTURE_GEN_T);
                    glDisable(GL_TEXTURE_GEN_R);
                }
            }
            have = want;
            have.texGen = false;
            continue;
        }
        if (!have.enabled) glEnable(GL_TEXTURE_2D);
        // A unit that was off is sent in full, here and in the checks below: its record was
        // blanked when it went off, while GL still holds older settings.
        if (std::memcmp(want.colour, have.colour, sizeof want.colour) != 0 ||
            std::memcmp(want.alpha, have.alpha, sizeof want.alpha) != 0 || !have.enabled) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(want.colour[0]));
            glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, static_cast<float>(want.colour[1]));
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, static_cast<GLint>(want.alpha[0]));
            glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, static_cast<float>(want.alpha[1]));
            static const GLenum kSrcRgb[3] = {GL_SRC0_RGB, GL_SRC1_RGB, GL_SRC2_RGB};
            static const GLenum kOpRgb[3] = {GL_OPERAND0_RGB, GL_OPERAND1_RGB, GL_OPERAND2_RGB};
            static const GLenum kSrcA[3] = {GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_SRC2_ALPHA};
            static const GLenum kOpA[3] = {GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA, GL_OPERAND2_ALPHA};
            for (int k = 0; k < 3; ++k) {
                glTexEnvi(GL_TEXTURE_ENV, kSrcRgb[k], static_cast<GLint>(want.colour[2 + k]));
                glTexEnvi(GL_TEXTURE_ENV, kOpRgb[k], static_cast<GLint>(want.colour[5 + k]));
                glTexEnvi(GL_TEXTURE_ENV, kSrcA[k], static_cast<GLint>(want.alpha[2 + k]));
                glTexEnvi(GL_TEXTURE_ENV, kOpA[k], static_cast<GLint>(want.alpha[5 + k]));
            }
        }
        if (want.envColour != have.envColour || !have.enabled) {
            float c[4];
            ToFloats(want.envColour, c);
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
        }
        if (want.texGen != have.texGen || !have.enabled) {
            if (want.texGen) {
                // GL_NORMAL_MAP uses the eye-space normal as the coordinates, replacing those of
                // the vertex; the texture matrix is applied to it afterwards.
                glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
                glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
                glTexGeni(GL_R, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
                glEnable(GL_TEXTURE_GEN_S);
                glEnable(GL_TEXTURE_GEN_T);
                glEnable(GL_TEXTURE_GEN_R);
            } else {
                glDisable(GL_TEXTURE_GEN_S);
                glDisable(GL_TEXTURE_GEN_T);
                glDisable(GL_TEXTURE_GEN_R);
            }
        }
        // The texture matrix belongs to the active unit and stays in force when unused, so turning
        // the transform off means loading the identity.
        if (want.texMatrix != have.texMatrix || !(want.matrix == have.matrix) || !have.enabled) {
            glMatrixMode(GL_TEXTURE);
            if (want.texMatrix) {
                glLoadMatrixf(want.matrix.Data());
            } else {
                glLoadIdentity();
            }
            glMatrixMode(GL_MODELVIEW);
        }
        have = want;
    }
}

void GlDevice::BindArrayBuffer(std::uint32_t name) {
    if (arrayBuffer_ != name) {
        glBindBuffer(GL_ARRAY_BUFFER, name);
        arrayBuffer_ = name;
    }
}

void GlDevice::BindElementBuffer(std::uint32_t name) {
    if (elementBuffer_ != name) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        elementBuffer_ = name;
    }
}

// Leaves the buffer bound on return, and both callers need that: SetupArrays for its pointer calls
// and DoDraw for glDrawElements. The data is uploaded whole, and only when the version differs
// from the one GL has.
void GlDevice::SyncBuffer(MemoryResource& buffer, bool elements, const void* contents,
                          std::uint32_t length, GfxPool pool) {
    if (buffer.backendName == 0) {
        GLuint name = 0;
        glGenBuffers(1, &name);
        buffer.backendName = name;
        buffer.backendVersion = 0;
    }
    if (elements) {
        BindElementBuffer(buffer.backendName);
    } else {
        BindArrayBuffer(buffer.backendName);
    }
    if (buffer.backendVersion != buffer.Version()) {
        // The last argument is a hint on how often the contents change: managed buffers count as
        // rarely rewritten, the other pools as often.
        glBufferData(elements ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER, length, contents,
                     pool == GfxPool::Managed ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
        buffer.backendVersion = buffer.Version();
    }
}

// Points GL at the vertex fields in the order of the format bits, with offset running along the
// vertex. For XyzNormalDiffuseTex2 it goes 12, 24, 28, so the two coordinate sets start at 28 and
// 36.
void GlDevice::SetupArrays(const DrawCall& call, std::uint32_t activeUnits) {
    const std::uint32_t fvf = state_.fvf;
    const std::uint8_t* base = nullptr;
    std::uint32_t stride = 0;
    if (call.fromUser) {
        // With no buffer bound GL takes the pointers as addresses in the caller's memory, which
        // must stay readable until the draw call returns.
        BindArrayBuffer(0);
        base = static_cast<const std::uint8_t*>(call.userVertices);
        stride = call.userStride;
    } else {
        auto* vb = static_cast<MemoryVertexBuffer*>(state_.stream);
        SyncBuffer(*vb, false, vb->Bytes(), vb->Length(), vb->Pool());
        stride = state_.streamStride;
        // Indexed draws add the base vertex by moving the arrays.
        const std::size_t first = call.indexed ? state_.baseVertex : 0;
        // With a buffer bound the pointer is a byte offset: base vertex 100 at stride 36 gives
        // 3600. Draws without indices start at 0 here and pass their start vertex to glDrawArrays.
        base = reinterpret_cast<const std::uint8_t*>(first * stride);
    }
    std::size_t offset = 0;
    if (fvf & Fvf::XyzRhw) {
        // x, y in pixels; z and rhw are ignored.
        glVertexPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), base);
        // All 16 bytes of the position are stepped over, although only the first two floats are
        // read.
        offset = 16;
    } else {
        glVertexPointer(3, GL_FLOAT, static_cast<GLsizei>(stride), base);
        offset = 12;
    }
    const bool wantNormals = (fvf & Fvf::Normal) != 0;
    if (wantNormals) {
        glNormalPointer(GL_FLOAT, static_cast<GLsizei>(stride), base + offset);
        offset += 12;
    }
    if (wantNormals != normalArray_) {
        wantNormals ? glEnableClientState(GL_NORMAL_ARRAY) : glDisableClientState(GL_NORMAL_ARRAY);
        normalArray_ = wantNormals;
    }
    const bool wantColours = (fvf & Fvf::Diffuse) != 0;
    if (wantColours) {
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), base + offset);
        offset += 4;
    } else {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (wantColours != colourArray_) {
        wantColours ? glEnableClientState(GL_COLOR_ARRAY) : glDisableClientState(GL_COLOR_ARRAY);
        colourArray_ = wantColours;
    }
    const std::uint32_t sets = (fvf & Fvf::Tex2) ? 2 : (fvf & Fvf::Tex1) ? 1 : 0;
    std::uint32_t wantArrays = 0;
    for (std::uint32_t i = 0; i < activeUnits; ++i) {
        // Stages choose their set freely, so two units may read the same one. A set the format
        // does not have leaves the unit's array off.
        const std::uint32_t set = state_.Get(i, TextureStageState::TexCoordIndex) & 0xFFFF;
        if (set < sets) {
            wantArrays |= 1u << i;
            if (clientActiveUnit_ != i) {
                glClientActiveTexture(GL_TEXTURE0 + i);
                clientActiveUnit_ = i;
            }
            glTexCoordPointer(2, GL_FLOAT, static_cast<GLsizei>(stride), base + offset + set * 8);
        }
    }
    // Goes over all units and not just the active ones, so that arrays left on by an earlier draw
    // with more stages are switched off.
    for (std::uint32_t i = 0; i < kGfxMaxTextureStages; ++i) {
        const std::uint32_t bit = 1u << i;
        if ((wantArrays & bit) == (enabledTexArrays_ & bit)) continue;
        if (clientActiveUnit_ != i) {
            glClientActiveTexture(GL_TEXTURE0 + i);
            clientActiveUnit_ = i;
        }
        if (wantArrays & bit) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            // After drawing from an array GL leaves the current coordinate undefined, so it is put
            // back to the origin for draws without one.
            glMultiTexCoord4f(GL_TEXTURE0 + i, 0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    enabledTexArrays_ = wantArrays;
}

// The order matters. The viewport comes before the matrices, as the pixel projection is built from
// it; the render states come before the material and lights, which need colourMaterial_ and
// lighting_. Lights come before the matrices because they load the view alone, and the textures
// yield the unit count for the arrays.
GfxResult GlDevice::DoDraw(const DrawCall& call) {
    const bool pretransformed = (state_.fvf & Fvf::XyzRhw) != 0;
    SyncViewport();
    ApplyRenderStates(pretransformed);
    if (!(applied_.material == state_.material)) {
        ApplyMaterial();
    }
    if (lighting_) {
        ApplyLights();
    }
    ApplyMatrices(pretransformed);
    std::uint32_t activeUnits = 0;
    ApplyTextures(activeUnits);
    // Everything but the lights and transforms (tracked above) now matches.
    const auto lights = applied_.lights;
    const auto enabled = applied_.lightEnabled;
    const auto transforms = applied_.transforms;
    // Lights and transforms keep their old record, as this draw may not have sent them. If an
    // unlit draw recorded a changed light as applied, the next lit draw would skip it.
    applied_ = state_;
    applied_.lights = lights;
    applied_.lightEnabled = enabled;
    applied_.transforms = transforms;
    valid_ = true;

    SetupArrays(call, activeUnits);
    const GLenum mode = GlPrimitive(call.type);
    const auto count = static_cast<GLsizei>(call.elementCount);
    if (!call.indexed) {
        glDrawArrays(mode, call.fromUser ? 0 : static_cast<GLint>(call.startVertex), count);
    } else if (call.fromUser) {
        // With no element buffer bound, the index pointer is an address in the caller's memory.
        BindElementBuffer(0);
        glDrawElements(mode, count, GL_UNSIGNED_SHORT, call.userIndices);
    } else {
        auto* ib = static_cast<MemoryIndexBuffer*>(state_.indices);
        SyncBuffer(*ib, true, ib->Indices(), ib->Length(), ib->Pool());
        // Indices take 2 bytes each, so start index 300 is byte offset 600.
        glDrawElements(mode, count, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(std::uintptr_t{call.startIndex} * 2));
    }
    return kGfxOk;
}

// Clears within the viewport only. GL's clear pays no heed to the viewport but does obey the
// scissor box and the write masks, so the first is set to the viewport and the second are opened
// for the buffers being cleared.
GfxResult GlDevice::DoClear(std::uint32_t flags, std::uint32_t colour, float z,
                            std::uint32_t /*stencil*/) {
    SyncViewport();
    const GfxViewport& v = state_.viewport;
    const bool partial = v.x != 0 || v.y != 0 || v.width != params_.backBufferWidth ||
                         v.height != params_.backBufferHeight;
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(v.x),
                  static_cast<GLint>(params_.backBufferHeight) - static_cast<GLint>(v.y + v.height),
                  static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
    }
    // Clearing ignores the write masks.
    GLbitfield bits = 0;
    if (flags & GfxClear::Target) {
        float c[4];
        ToFloats(colour, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & GfxClear::ZBuffer) {
        glClearDepth(z);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
    if (partial) {
        glDisable(GL_SCISSOR_TEST);
    }
    // Put back the masks GL holds for the draws.
    const std::uint32_t m = applied_.Get(RenderState::ColorWriteEnable);
    // The masks come from applied_ and not from state_, since later draws compare against
    // applied_; a mask changed in state_ but not yet sent is picked up by the next draw.
    glColorMask((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
    glDepthMask(applied_.Get(RenderState::ZWriteEnable) ? GL_TRUE : GL_FALSE);
    return kGfxOk;
}

GfxResult GlDevice::DoPresent() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    return kGfxOk;
}

// The context is kept, so GL names held by surviving resources remain valid and need no new
// upload.
GfxResult GlDevice::DoReset(const PresentParameters& params) {
    ApplyWindow(params);
    // The shadow returns to the defaults (DeviceCore); GL follows at once.
    params_ = params;
    // Parameters and state are replaced before ApplyAll, which sends state_ and uses the new back
    // buffer height to flip the viewport.
    state_ = DeviceState::Defaults(params.backBufferWidth, params.backBufferHeight);
    ApplyAll();
    return kGfxOk;
}

// argb must already hold width * height elements, as the rows are written without resizing it.
GfxResult GlDevice::DoReadBackBuffer(std::vector<std::uint32_t>& argb) {
    const std::uint32_t w = params_.backBufferWidth, h = params_.backBufferHeight;
    std::vector<std::uint32_t> raw(static_cast<std::size_t>(w) * h);
    glFinish();
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_BGRA, GL_UNSIGNED_BYTE,
                 raw.data());
    for (std::uint32_t y = 0; y < h; ++y) {
        // GL delivers the bottom row first. For a height of 480, output row 0 comes from row 479
        // of the raw data.
        const std::uint32_t* src = raw.data() + static_cast<std::size_t>(h - 1 - y) * w;
        std::uint32_t* dst = argb.data() + static_cast<std::size_t>(y) * w;
        for (std::uint32_t x = 0; x < w; ++x) {
            dst[x] = src[x] | 0xFF000000u;  // the back buffer has no alpha to show
        }
    }
    return glGetError() == GL_NO_ERROR ? kGfxOk : kGfxFail;
}

// Drops the GL object of a resource and sets its name to 0, after which TextureName or SyncBuffer
// would create a new one. GL may hand out a deleted number again, so no record may keep it.
void GlDevice::DoFreeBackendObject(MemoryResource& resource) {
    if (resource.backendName == 0) {
        return;
    }
    GLuint name = resource.backendName;
    if (resource.ResourceKind() == MemoryResource::Kind::Texture) {
        for (UnitSetup& u : units_) {
            if (u.texture == name) u.texture = 0xFFFFFFFFu;
        }
        glDeleteTextures(1, &name);
    } else {
        // If the old name stayed recorded, a new buffer with the same number would look bound
        // already and BindArrayBuffer would skip the call, although GL dropped the binding on
        // deletion.
        if (arrayBuffer_ == name) arrayBuffer_ = 0xFFFFFFFFu;
        if (elementBuffer_ == name) elementBuffer_ = 0xFFFFFFFFu;
        glDeleteBuffers(1, &name);
    }
    resource.backendName = 0;
}

// The white texture is deleted while the context still exists, and the context is detached before
// it is deleted. Clearing both members makes a second call do nothing. The window is left alone.
void GlDevice::DoShutdown() {
    if (whiteTexture_) {
        glDeleteTextures(1, &whiteTexture_);
        whiteTexture_ = 0;
    }
    if (context_) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
}

}  // namespace platform
