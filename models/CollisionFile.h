#pragma once

#include <string>
#include <string_view>

class CollisionModel;

// The cache file of one collision tree (little-endian, packed): triangle count (i32),
// checksum (i32), then the node records in pre-order, negative child first. A node record
// is axis (u8), split (f32), child mask (u16: bit 0 negative, bit 1 positive), triangle
// count (i16), then 36 bytes of corner coordinates per triangle.
class CollisionFile {
public:
    static constexpr int MaxDepth = 64;

    enum class Result { Ok, Damaged, ChecksumMismatch };

    static std::string Write(const CollisionModel& model);
    // Fills the (cleared) model from the bytes. Anything but Ok leaves the model empty: a
    // file that ends early or has bytes left over, a tree nested deeper than MaxDepth, an
    // unknown axis, node counts that disagree with the header, or a wrong checksum.
    static Result Read(std::string_view bytes, CollisionModel& model);
};
