#pragma once

#include <cstdint>
#include <vector>

#include "models/Drawable.h"
#include "models/ModelTemplate.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

// One placed, drawable copy of a ModelTemplate: it owns the device vertex and index buffers
// filled from the template, one reference to each of the template's textures, the device
// materials, its placement, optional bone poses and the owner fields the game's collision
// passes read. The template is borrowed and must outlive the instance's binding.
class ModelInstance : public Drawable {
public:
    static constexpr int MaxTextures = ModelTemplate::MaxTextureNames;

    // What the instance belongs to (ownerType).
    enum Owner : int32_t {
        OwnerNone = -1,
        OwnerShip = 1,
        OwnerWorldObject = 2,  // asteroid, communication node or turret
        OwnerScenery = 100,
        OwnerPlanet = -2
    };

    struct Bone {
        platform::Matrix4 matrix;
        float x = 0, y = 0, z = 0;
        float yaw = 0, pitch = 0, roll = 0;  // radians
        int32_t firstVertex = 0;
        int32_t vertexCount = 0;
    };

    ModelInstance() = default;
    ~ModelInstance();
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    // Draws every visible patch; nothing before a successful SetTemplate. A parent matrix
    // acts first, in model space.
    void Draw(const platform::Matrix4* parent) override;
    // Gives back the buffers, materials, textures and bones; the template stays bound. Each
    // device object is released once. Safe to repeat.
    void ReleaseDeviceObjects() override { Release(); }
    void Release();

    virtual void SetBoneRotation(int bone, float pitch, float yaw, float roll);  // degrees
    virtual void SetBoneTranslation(int bone, float x, float y, float z);
    // Moves the vertices of every bone by its pose (from the template's positions).
    virtual bool InternalRots();
    virtual void ApplyTestPose();
    // Releases what the instance held, then creates the bone list, texture and material
    // arrays and the vertex buffer for the bound template.
    virtual bool Init(platform::GfxDevice* device);

    // Binds the template and loads its textures (names: its texture file names, or null).
    // False leaves the instance released.
    bool SetTemplate(ModelTemplate* modelTemplate, const ModelTemplate::TextureNames* names);
    void SetRotation(float pitch, float yaw, float roll);  // degrees, yaw-pitch-roll
    void SetPosition(float x, float y, float z);

    // Segment in world space against the template's collision tree; hit point and normal in
    // world space.
    bool RayHit(const platform::Vec3& start, const platform::Vec3& end, platform::Vec3& point,
                platform::Vec3& normal) const;
    // Sphere in world space; false at once when the centre lies outside the bounding radius.
    bool SphereHit(const platform::Vec3& centre, float radius, platform::Vec3& normal,
                   float& distanceSq) const;

    bool IsInitialised() const { return initialised_; }
    ModelTemplate* Template() const { return template_; }
    float BoundingRadius() const { return boundingRadius_; }
    platform::GfxTexture* TextureHandle(int number) const;
    int TextureCount() const { return static_cast<int>(textures_.size()); }
    const std::vector<Bone>& Bones() const { return bones_; }

    const platform::Matrix4& World() const { return world_; }
    const platform::Matrix4& Rotation() const { return rotation_; }
    const platform::Matrix4& InverseRotation() const { return inverseRotation_; }

    platform::Vec3 position;
    float pitch = 0, yaw = 0, roll = 0;  // radians
    bool vectorOrientation = false;
    platform::Vec3 forward{0, 0, 1};  // where +z points in vector orientation
    platform::Vec3 up{0, 1, 0};       // where +y points in vector orientation
    int32_t ownerType = OwnerNone;
    int32_t ownerIndex = -1;
    bool collidable = false;

private:
    bool FillBuffers();
    void BuildMaterials();
    void DrawPatch(int patchIndex);
    // The bone a pose setter changes; null (traced when there are no bones) for none.
    Bone* PoseBone(int bone);
    void UpdatePlacement(const platform::Matrix4& r);
    uint32_t VertexFormat() const;
    uint32_t Stride() const;

    bool initialised_ = false;
    ModelTemplate* template_ = nullptr;
    platform::Matrix4 world_;
    platform::Matrix4 inverseRotation_;
    platform::Matrix4 rotation_;
    std::vector<Bone> bones_;
    platform::GfxVertexBuffer* vertexBuffer_ = nullptr;
    int32_t vertexCount_ = 0;
    bool twoCoords_ = false;
    std::vector<platform::GfxTexture*> textures_;
    std::vector<platform::GfxMaterial> materials_;
    platform::GfxIndexBuffer* indexBuffer_ = nullptr;
    std::vector<uint32_t> patchStart_;  // each patch's first entry in the index buffer
    platform::GfxDevice* device_ = nullptr;
    float boundingRadius_ = 0;
};
