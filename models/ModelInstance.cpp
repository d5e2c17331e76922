/*
 * Turns a bound template into device buffers, textures and materials, then draws it, poses it and
 * tests it for hits. SetTemplate runs the chain in order: Release, the radius, Init for the arrays
 * and vertex buffer, the textures, FillBuffers, then BuildMaterials; a failed step leaves the
 * instance released. Draw rebuilds the placement matrices, binds the buffers and passes visible
 * patches to DrawPatch, which finds their indices through patchStart_. Bone poses are only stored
 * until InternalRots writes them into the vertex buffer. The ray and sphere tests use the position
 * and rotation matrices and need no device.
 */
#include "models/ModelInstance.h"

#include <cstddef>
#include <cstring>

#include "models/ModelGraphics.h"
#include "models/ModelTrace.h"
#include "platform/math/MathConstants.h"

using platform::GfxDevice;
using platform::Matrix4;
using platform::Vec3;

namespace {

// Position (12 bytes), normal (12) and colour (4) put u at 28, and one coordinate pair puts u2 at
// 36. FillBuffers copies the first Stride() bytes of each vertex, so moving a leading field would
// scramble the buffer.
static_assert(offsetof(TemplateVertex, u) == 28 && offsetof(TemplateVertex, u2) == 36,
              "the leading fields of TemplateVertex are the vertex buffer layouts");

platform::ColourValue Colour(const float c[4], float alpha) {
    return {c[0], c[1], c[2], alpha};
}

}  // namespace

ModelInstance::~ModelInstance() {
    Release();
}

uint32_t ModelInstance::VertexFormat() const {
    return twoCoords_ ? platform::Fvf::XyzNormalDiffuseTex2 : platform::Fvf::XyzNormalDiffuseTex1;
}

uint32_t ModelInstance::Stride() const {
    return platform::FvfStride(VertexFormat());
}

// Draw passes patch texture numbers straight in, so a number outside the list, such as -1, becomes
// null and unbinds the stage.
platform::GfxTexture* ModelInstance::TextureHandle(int number) const {
    if (number < 0 || number >= static_cast<int>(textures_.size())) {
        return nullptr;
    }
    return textures_[static_cast<size_t>(number)];
}

// Without a template this returns at once, so it must run before template_ is cleared. Pointers
// are nulled and lists emptied as they are given back, which makes a second call harmless. The
// template, placement, owner fields and bounding radius stay.
void ModelInstance::Release() {
    if (!template_) {
        return;
    }
    if (vertexBuffer_) {
        vertexBuffer_->Release();
        vertexBuffer_ = nullptr;
    }
    materials_.clear();
    // The texture cache may already be gone at program exit; it then holds nothing to give
    // back to.
    ModelTextureSource* source = GetModelGraphics().textures;
    for (platform::GfxTexture*& texture : textures_) {
        if (texture && source) {
            source->ReleaseModelTexture(texture);
        }
        texture = nullptr;
    }
    textures_.clear();
    bones_.clear();
    if (indexBuffer_) {
        indexBuffer_->Release();
        indexBuffer_ = nullptr;
    }
    patchStart_.clear();
    // Whoever binds the instance again has to set this again.
    collidable = false;
    vertexCount_ = 0;
    initialised_ = false;
}

// Sizes the arrays from the template's counts but fills only defaults; SetTemplate loads the
// textures and fills the buffers afterwards. A null device leaves the instance released, with
// device_ null so that Draw does nothing.
bool ModelInstance::Init(GfxDevice* device) {
    Release();
    device_ = device;
    if (!template_ || !device) {
        return false;
    }
    const ModelTemplate& t = *template_;
    const char* name = t.name;
    if (t.matrixCount < 0 || t.textureCount < 0 || t.materialCount < 0) {
        ModelTrace("Memory Allocation Failure initializing model %s\n", name);
        return false;
    }
    bones_.assign(static_cast<size_t>(t.matrixCount), Bone{});
    textures_.assign(static_cast<size_t>(t.textureCount), nullptr);
    materials_.assign(static_cast<size_t>(t.materialCount), platform::GfxMaterial{});
    vertexCount_ = t.vertexCount;
    if (t.vertexCount > 0 && t.vertexCount <= ModelTemplate::MaxVertices && t.vertices) {
        device->CreateVertexBuffer(static_cast<uint32_t>(t.vertexCount) * Stride(),
                                   platform::GfxUsage::None, VertexFormat(),
                                   platform::GfxPool::Managed, &vertexBuffer_);
    }
    // A vertex count of zero or above MaxVertices ends here too, since no buffer was requested;
    // Release then empties the arrays sized above.
    if (!vertexBuffer_) {
        ModelTrace("Failed to allocate enough memory for model %s. Cleaning up. Again.\n", name);
        Release();
        return false;
    }
    initialised_ = true;
    return true;
}

bool ModelInstance::SetTemplate(ModelTemplate* modelTemplate,
                                const ModelTemplate::TextureNames* names) {
    // Must come before the new pointer is stored: Release does nothing when template_ is null, so
    // binding null first would strand the old buffers and textures.
    Release();
    template_ = modelTemplate;
    if (!template_) {
        return false;
    }
    // Set before Init, because the vertex format, and with it the size of the vertex buffer,
    // depends on it.
    twoCoords_ = template_->secondTexture;
    // Collision queries need the radius even when no device can take the buffers.
    boundingRadius_ = template_->GetRadius();
    // With no device this returns false, yet the template and radius stay bound, so RayHit and
    // SphereHit still answer.
    if (!Init(GetModelGraphics().device)) {
        return false;
    }
    ModelTextureSource* source = GetModelGraphics().textures;
    // Init sized textures_ by the full textureCount; entries from MaxTextures upwards stay null.
    const int count = template_->textureCount < MaxTextures ? template_->textureCount : MaxTextures;
    for (int i = 0; i < count; ++i) {
        const char* file = names ? (*names)[i] : "";
        // An empty name is a texture slot left null on purpose, not a failure. Without a names
        // table each slot takes this path.
        if (file[0] == '\0') {
            textures_[static_cast<size_t>(i)] = nullptr;
            continue;
        }
        // The name alone picks the format: "hull.tga" is loaded with an alpha channel, "hull.bmp"
        // as 16-bit colour without one.
        const platform::GfxFormat format =
            std::strstr(file, ".tga") ? platform::GfxFormat::A8R8G8B8 : platform::GfxFormat::R5G6B5;
        platform::GfxTexture* texture = source ? source->LoadModelTexture(file, format) : nullptr;
        if (!texture) {
            ModelTrace("Unable to load texture '%s' for model template '%s'.... aborting\n", file,
                       template_->name);
            // Also gives back the textures already taken: if the third load fails, the first two
            // references are returned.
            Release();
            return false;
        }
        textures_[static_cast<size_t>(i)] = texture;
    }
    if (!FillBuffers()) {
        ModelTrace("Error copying root verts\n");
        Release();
        return false;
    }
    BuildMaterials();
    return true;
}

// Copies the template's vertices, gives each bone its vertex range and joins the patches' indices
// into one 16-bit buffer. SetTemplate releases the instance when this returns false, so the early
// exits here do no cleanup.
bool ModelInstance::FillBuffers() {
    const ModelTemplate& t = *template_;
    void* data = nullptr;
    if (!vertexBuffer_ || platform::GfxFailed(vertexBuffer_->Lock(&data)) || !data) {
        return false;
    }
    const uint32_t stride = Stride();
    auto* out = static_cast<unsigned char*>(data);
    for (int i = 0; i < t.vertexCount; ++i) {
        // The source steps by whole TemplateVertex records and the target by the stride, so fields
        // beyond the device layout are left out.
        std::memcpy(out + static_cast<size_t>(i) * stride, &t.vertices[i], stride);
    }
    vertexBuffer_->Unlock();

    for (size_t b = 0; b < bones_.size(); ++b) {
        bones_[b].firstVertex = t.matrices ? t.matrices[b].firstVertex : 0;
        bones_[b].vertexCount = t.matrices ? t.matrices[b].vertexCount : 0;
    }

    // Each patch starts where the one before it ends: index counts of 6, 9 and 12 give starts 0, 6
    // and 15 and a total of 27, or 54 bytes at two bytes an index.
    uint32_t total = 0;
    patchStart_.assign(static_cast<size_t>(t.patchCount > 0 ? t.patchCount : 0), 0);
    for (int p = 0; t.patches && p < t.patchCount; ++p) {
        patchStart_[static_cast<size_t>(p)] = total;
        total += static_cast<uint32_t>(t.patches[p].indexCount);
    }
    // No index buffer is needed then; line lists can still be drawn, as they read the vertex
    // buffer directly.
    if (total == 0) {
        return true;
    }
    device_->CreateIndexBuffer(total * 2, platform::GfxUsage::WriteOnly,
                               platform::GfxFormat::Index16, platform::GfxPool::Managed,
                               &indexBuffer_);
    if (!indexBuffer_) {
        ModelTrace("Failed to create Index Buffer of size %u\n", total);
        return false;
    }
    void* indexData = nullptr;
    if (platform::GfxFailed(indexBuffer_->Lock(&indexData)) || !indexData) {
        ModelTrace("Failed to lock the index buffer\n");
        return false;
    }
    // Written in the same patch order as the loop above, which is what makes the patchStart_
    // values match.
    auto* indices = static_cast<uint16_t*>(indexData);
    for (int p = 0; t.patches && p < t.patchCount; ++p) {
        const TemplatePatch& patch = t.patches[p];
        for (int i = 0; patch.indices && i < patch.indexCount; ++i) {
            *indices++ = static_cast<uint16_t>(patch.indices[i]);
        }
    }
    indexBuffer_->Unlock();
    return true;
}

void ModelInstance::BuildMaterials() {
    const ModelTemplate& t = *template_;
    for (size_t i = 0; i < materials_.size(); ++i) {
        platform::GfxMaterial& m = materials_[i];
        if (t.materials) {
            const TemplateMaterial& in = t.materials[i];
            m.diffuse = Colour(in.diffuse, in.transparency);
            m.ambient = Colour(in.ambient, in.transparency);
            m.specular = Colour(in.specular, in.transparency);
            m.emissive = Colour(in.emissive, in.transparency);
            m.power = in.shininess * 128.0f;
        } else {
            // A text model script declares materials but holds none.
            m = platform::GfxMaterial{};
            m.diffuse = {1, 1, 1, 1};
            m.ambient = {1, 1, 1, 1};
        }
    }
}

// The matrix r must be a pure rotation, because only then is its transpose also its inverse.
// Vectors multiply from the left, so r * Translation turns the model about its own origin first
// and then moves it.
void ModelInstance::UpdatePlacement(const Matrix4& r) {
    world_ = r * Matrix4::Translation(position);
    inverseRotation_ = Matrix4::Transpose(r);
    rotation_ = r;
}

// The angles are stored in either mode. In vector orientation the two rotation matrices used by
// the hit tests are left alone, and the next Draw derives them from forward and up.
void ModelInstance::SetRotation(float pitchDegrees, float yawDegrees, float rollDegrees) {
    pitch = pitchDegrees * platform::kDegToRad;
    yaw = yawDegrees * platform::kDegToRad;
    roll = rollDegrees * platform::kDegToRad;
    const Matrix4 r = Matrix4::RotationYawPitchRoll(yaw, pitch, roll);
    if (vectorOrientation) {
        world_ = r * Matrix4::Translation(position);
    } else {
        UpdatePlacement(r);
    }
}

// In vector orientation only the position changes here and world_ waits for the next Draw. The hit
// tests read position directly, so they see the move at once.
void ModelInstance::SetPosition(float x, float y, float z) {
    position = {x, y, z};
    if (!vectorOrientation) {
        UpdatePlacement(Matrix4::RotationYawPitchRoll(yaw, pitch, roll));
    }
}

void ModelInstance::Draw(const Matrix4* parent) {
    if (!initialised_ || !template_ || !device_) {
        return;
    }
    // LookAtLH gives the world-to-view rotation; with the eye at the origin it has no translation,
    // so its transpose is the way back and takes +z to forward. The vectors forward and up must
    // not be parallel.
    const Matrix4 r = vectorOrientation ? Matrix4::Transpose(Matrix4::LookAtLH(Vec3{}, forward, up))
                                        : Matrix4::RotationYawPitchRoll(yaw, pitch, roll);
    UpdatePlacement(r);
    // Applied after UpdatePlacement, so only world_ includes the parent; the matrices for the hit
    // tests do not.
    if (parent) {
        world_ = *parent * world_;
    }
    GfxDevice& d = *device_;
    using platform::TextureStageState;
    d.SetTransform(platform::TransformType::World, world_);
    d.SetVertexFormat(VertexFormat());
    d.SetStreamSource(0, vertexBuffer_, Stride());
    d.SetTextureStageState(0, TextureStageState::ColorArg1, platform::TexArg::Texture);
    d.SetTextureStageState(0, TextureStageState::ColorArg2, platform::TexArg::Diffuse);
    if (twoCoords_) {
        d.SetTextureStageState(1, TextureStageState::ColorArg1, platform::TexArg::Texture);
        d.SetTextureStageState(1, TextureStageState::ColorArg2, platform::TexArg::Current);
    } else {
        d.SetTextureStageState(0, TextureStageState::AlphaOp, platform::TexOp::Disable);
    }
    d.SetIndices(indexBuffer_, 0);

    const ModelTemplate& t = *template_;
    for (int p = 0; t.patches && p < t.patchCount; ++p) {
        const TemplatePatch& patch = t.patches[p];
        if (patch.flags & Invisible) {
            continue;
        }
        d.SetTexture(0, TextureHandle(patch.texture));
        // One texture is multiplied by the lit colour and stage 1 is switched off. With two, stage
        // 0 adds smoothly (a + b - ab) and stage 1 multiplies by the second texture and doubles:
        // 0.5 and 0.5 give 0.75, and a second texel of 0.5 gives 2 * 0.75 * 0.5 = 0.75.
        if (patch.secondTexture == -1) {
            d.SetTexture(1, nullptr);
            d.SetTextureStageState(0, TextureStageState::ColorOp, platform::TexOp::Modulate);
            d.SetTextureStageState(1, TextureStageState::ColorOp, platform::TexOp::Disable);
        } else {
            d.SetTexture(1, TextureHandle(patch.secondTexture));
            d.SetTextureStageState(0, TextureStageState::ColorOp, platform::TexOp::AddSmooth);
            d.SetTextureStageState(1, TextureStageState::ColorOp, platform::TexOp::Modulate2x);
        }
        // The value 255 means no material; the device then keeps the one set last.
        if (patch.material != 255 && patch.material < materials_.size()) {
            d.SetMaterial(materials_[patch.material]);
        }
        DrawPatch(p);
    }
}

// Collects the patch's render flags into one value and sets them together, then issues one draw
// call per usable primitive. It relies on patchStart_ having been filled by FillBuffers.
void ModelInstance::DrawPatch(int patchIndex) {
    const ModelTemplate& t = *template_;
    const TemplatePatch& patch = t.patches[patchIndex];
    int flags = 0;
    if (patch.lit == 1) {
        flags |= ModelRenderFlags::Lighting;
    }
    if (patch.doubleSided == 1) {
        flags |= ModelRenderFlags::NoCull;
    }
    const TemplateMaterial* material = t.PatchMaterial(patch);
    if (material && material->sphereMap) {
        flags |= ModelRenderFlags::SphereMap;
    }
    if (patch.flags & Cutout) {
        flags |= ModelRenderFlags::AlphaBlend;
    }
    if (patch.flags & Translucent) {
        flags |= ModelRenderFlags::Additive;
    }
    if (GetModelGraphics().setRenderFlags) {
        GetModelGraphics().setRenderFlags(flags);
    }
    if (!patch.primitives) {
        return;
    }
    GfxDevice& d = *device_;
    const uint32_t vertices = static_cast<uint32_t>(vertexCount_);
    const uint32_t base = patchStart_[static_cast<size_t>(patchIndex)];
    uint32_t offset = 0;
    for (int k = 0; k < patch.primitiveCount; ++k) {
        const TemplatePrimitive& prim = patch.primitives[k];
        const uint32_t start = base + offset;
        const uint32_t count = prim.indexCount;
        // Advanced before the checks below, so a skipped primitive still takes up its indices and
        // the next one starts in the right place. The range check adds in 64 bits, where the sum
        // cannot wrap.
        offset += count;
        // A primitive that reaches past its patch's indices is not drawn.
        if (static_cast<uint64_t>(prim.first) + count > static_cast<uint64_t>(patch.indexCount) &&
            prim.type != PrimLineList) {
            continue;
        }
        switch (prim.type) {
            case PrimStrip:
                // A strip of 6 indices makes 4 triangles. The test also protects the unsigned
                // subtraction: 1 - 2 would wrap to over four billion.
                if (count >= 3) {
                    d.DrawIndexedPrimitive(platform::PrimitiveType::TriangleStrip, 0, vertices,
                                           start, count - 2);
                }
                break;
            case PrimFan:
                if (count >= 3) {
                    d.DrawIndexedPrimitive(platform::PrimitiveType::TriangleFan, 0, vertices, start,
                                           count - 2);
                }
                break;
            case PrimLineList:
                // Here the count is in lines, drawn from the start of the vertex buffer without
                // indices: 10 lines need 20 vertices.
                if (count > 0 && 2ull * count <= vertices) {
                    d.DrawPrimitive(platform::PrimitiveType::LineList, 0, count);
                }
                break;
            case PrimTriList:
                if (count >= 3) {
                    d.DrawIndexedPrimitive(platform::PrimitiveType::TriangleList, 0, vertices,
                                           start, count / 3);
                }
                break;
            default:
                break;
        }
    }
}

// Only an empty list is traced; a bone number out of range gives null silently.
ModelInstance::Bone* ModelInstance::PoseBone(int bone) {
    if (bones_.empty()) {
        ModelTrace("Error... calling MatrixList after the model has been cleaned up\n");
        return nullptr;
    }
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) {
        return nullptr;
    }
    return &bones_[static_cast<size_t>(bone)];
}

// Stores the angles only; vertices move at the next InternalRots.
void ModelInstance::SetBoneRotation(int bone, float pitchDegrees, float yawDegrees,
                                    float rollDegrees) {
    Bone* b = PoseBone(bone);
    if (!b) {
        return;
    }
    b->pitch = pitchDegrees * platform::kDegToRad;
    b->yaw = yawDegrees * platform::kDegToRad;
    b->roll = rollDegrees * platform::kDegToRad;
}

void ModelInstance::SetBoneTranslation(int bone, float x, float y, float z) {
    Bone* b = PoseBone(bone);
    if (!b) {
        return;
    }
    b->x = x;
    b->y = y;
    b->z = z;
}

// Positions are computed afresh from the template each time, so repeated calls do not add up and a
// zero pose restores the original shape. It needs bones and a vertex buffer, which Init creates.
bool ModelInstance::InternalRots() {
    if (bones_.empty()) {
        ModelTrace("Error... calling MatrixList after the model has been cleaned up\n");
        return false;
    }
    void* data = nullptr;
    if (!vertexBuffer_ || platform::GfxFailed(vertexBuffer_->Lock(&data)) || !data) {
        return false;
    }
    const uint32_t stride = Stride();
    auto* out = static_cast<unsigned char*>(data);
    const ModelTemplate& t = *template_;
    for (Bone& b : bones_) {
        // Each bone turns about the model's origin and is then shifted; no bone inherits the pose
        // of another.
        b.matrix = Matrix4::RotationYawPitchRoll(b.yaw, b.pitch, b.roll) *
                   Matrix4::Translation(b.x, b.y, b.z);
        // The range is cut at the vertex count: first 90 and count 20 in a model of 100 vertices
        // touch 90 to 99.
        for (int i = b.firstVertex; i >= 0 && i < b.firstVertex + b.vertexCount && i < vertexCount_;
             ++i) {
            const platform::Vec4 p = platform::Transform(
                Vec3{t.vertices[i].x, t.vertices[i].y, t.vertices[i].z}, b.matrix);
            const float xyz[3] = {p.x, p.y, p.z};
            // Overwrites just the 12 position bytes at the start of the vertex; normal, colour and
            // texture coordinates keep their values.
            std::memcpy(out + static_cast<size_t>(i) * stride, xyz, sizeof xyz);
        }
    }
    vertexBuffer_->Unlock();
    return true;
}

void ModelInstance::ApplyTestPose() {
    if (!template_ || template_->matrixCount <= 0) {
        return;
    }
    SetBoneRotation(0, 0, 20, 30);
    SetBoneTranslation(0, 0, 0, 0);
    if (!InternalRots()) {
        ModelTrace("Failure in InternalRots\n");
    }
}

bool ModelInstance::RayHit(const Vec3& start, const Vec3& end, Vec3& point, Vec3& normal) const {
    if (!template_) {
        return false;
    }
    // Subtracting the position and undoing the rotation brings the segment into model space. For
    // an unrotated model at (10, 0, 0), a start of (12, 0, 0) becomes (2, 0, 0). On a miss, point
    // and normal are left untouched.
    const Vec3 s = platform::TransformNormal(start - position, inverseRotation_);
    const Vec3 e = platform::TransformNormal(end - position, inverseRotation_);
    Vec3 p, n;
    if (!template_->RayHit(s, e, p, n)) {
        return false;
    }
    point = platform::TransformNormal(p, rotation_) + position;
    normal = platform::TransformNormal(n, rotation_);
    return true;
}

bool ModelInstance::SphereHit(const Vec3& centre, float radius, Vec3& normal,
                              float& distanceSq) const {
    if (!template_) {
        return false;
    }
    const Vec3 d = centre - position;
    // Compares squares to avoid a root: with a radius of 5, a centre 6 away gives 36 > 25 and is
    // rejected.
    if (platform::LengthSq(d) > boundingRadius_ * boundingRadius_) {
        return false;
    }
    Vec3 n;
    // Rotation keeps lengths, so radius and distanceSq need no conversion between the two spaces.
    if (!template_->SphereHit(platform::TransformNormal(d, inverseRotation_), radius, n,
                              distanceSq)) {
        return false;
    }
    normal = platform::TransformNormal(n, rotation_);
    return true;
}
