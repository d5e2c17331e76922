/*
 * Turns a collision tree into the bytes of its cache file and back. Writing puts the header first
 * and then walks the tree recursively; reading repeats that walk through a cursor that refuses to
 * pass the end of the bytes. The reader checks the structure, then the triangle total, then the
 * checksum, and empties the model on a failure, so a caller finds either a whole tree or none.
 * Normals, edge lengths and boxes are not in the bytes and are worked out again on reading.
 */
#include "models/CollisionFile.h"

#include <cstdint>
#include <cstring>

#include "models/CollisionModel.h"

namespace {

void PutBytes(std::string& out, const void* data, size_t size) {
    out.append(static_cast<const char*>(data), size);
}

// The host is little-endian (x86_64), so fields are copied as they lie in memory.
template <typename T>
void Put(std::string& out, T value) {
    PutBytes(out, &value, sizeof value);
}

void PutNode(std::string& out, const BspNode& node) {
    Put<uint8_t>(out, node.axis);
    Put<float>(out, node.split);
    // Two children give 3, a positive child alone gives 2, none gives 0. ReadNode expects the
    // child records in the order written below.
    const uint16_t mask = (node.negative ? 1 : 0) | (node.positive ? 2 : 0);
    Put<uint16_t>(out, mask);
    Put<int16_t>(out, static_cast<int16_t>(node.triangles.size()));
    for (const CollisionTriangle& t : node.triangles) {
        const float corners[9] = {t.a.x, t.a.y, t.a.z, t.b.x, t.b.y, t.b.z, t.c.x, t.c.y, t.c.z};
        PutBytes(out, corners, sizeof corners);
    }
    if (node.negative) {
        PutNode(out, *node.negative);
    }
    if (node.positive) {
        PutNode(out, *node.positive);
    }
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T>
    bool Get(T& value) {
        // pos_ never exceeds the size, so this subtraction cannot wrap. A failed Get leaves both
        // value and position as they were.
        if (bytes_.size() - pos_ < sizeof value) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + pos_, sizeof value);
        pos_ += sizeof value;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

constexpr size_t TriangleBytes = 36;

// The header's checksum: the triangle count plus the tree's sum (wrapping 32-bit).
int32_t FileChecksum(int32_t triangleCount, const BspNode& root) {
    return static_cast<int32_t>(static_cast<uint32_t>(triangleCount) +
                                static_cast<uint32_t>(CollisionModel::Checksum(&root)));
}

bool ReadNode(Reader& in, BspNode& node, int depth, int64_t& triangles) {
    // The root counts as depth 1. The limit bounds the recursion when the masks in a file keep
    // announcing children.
    if (depth > CollisionFile::MaxDepth) {
        return false;
    }
    uint8_t axis = 0;
    float split = 0;
    uint16_t mask = 0;
    int16_t count = 0;
    if (!in.Get(axis) || !in.Get(split) || !in.Get(mask) || !in.Get(count)) {
        return false;
    }
    if (axis > BspNode::Leaf || (mask & ~3u) != 0 || (axis == BspNode::Leaf && mask != 0)) {
        return false;
    }
    node.axis = axis;
    node.split = split;
    if (count > 0) {
        // Checked before the reserve, so the Get calls in the loop cannot run short and their
        // results need no test. A count of 2 needs 72 bytes left.
        if (in.Remaining() < TriangleBytes * static_cast<size_t>(count)) {
            return false;
        }
        node.triangles.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            float c[9];
            for (float& f : c) {
                in.Get(f);
            }
            node.triangles.push_back(CollisionTriangle::Make({c[0], c[1], c[2]}, {c[3], c[4], c[5]},
                                                             {c[6], c[7], c[8]}));
        }
        triangles += count;
    }
    if (mask & 1) {
        node.negative = std::make_unique<BspNode>();
        if (!ReadNode(in, *node.negative, depth + 1, triangles)) {
            return false;
        }
    }
    if (mask & 2) {
        node.positive = std::make_unique<BspNode>();
        if (!ReadNode(in, *node.positive, depth + 1, triangles)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string CollisionFile::Write(const CollisionModel& model) {
    std::string out;
    Put<int32_t>(out, model.triangleCount_);
    Put<int32_t>(out, FileChecksum(model.triangleCount_, model.root_));
    PutNode(out, model.root_);
    return out;
}

CollisionFile::Result CollisionFile::Read(std::string_view bytes, CollisionModel& model) {
    model.Clear();
    Reader in(bytes);
    int32_t count = 0;
    int32_t stored = 0;
    int64_t triangles = 0;
    // Evaluation stops at the first failure, so the tree is only parsed after a complete header.
    // The total is summed in 64 bits and compared once the whole tree has been read.
    if (!in.Get(count) || !in.Get(stored) || count < 0 ||
        !ReadNode(in, model.root_, 1, triangles) || !in.AtEnd() || triangles != count) {
        model.Clear();
        return Result::Damaged;
    }
    model.triangleCount_ = count;
    if (FileChecksum(count, model.root_) != stored) {
        model.Clear();
        return Result::ChecksumMismatch;
    }
    // Queries test the boxes before anything else, so they must be computed before the model is
    // used.
    model.root_.ComputeBounds();
    return Result::Ok;
}
