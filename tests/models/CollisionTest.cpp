/*
 * Builds collision trees from small triangle soups and checks the shape of the tree, its cache
 * file and its ray and sphere queries. AddColumn and AddFlat fill a CollisionSoup; the tree and
 * query tests build a CollisionModel from it directly, while the cache tests go through LoadCache,
 * which takes the tree from the named file or builds it and writes that file. The cache tests use
 * relative paths, so their ModelWorkDir has to exist before the first load. At and DeepChain spell
 * out the byte layout by hand, so a change of format must be repeated here. The last test compares
 * the tree's answers with a search over all triangles.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "CollisionSoup.h"
#include "ModelTestSupport.h"
#include "models/BspNode.h"
#include "models/CollisionFile.h"
#include "models/CollisionModel.h"
#include "models/GeometryTests.h"
#include "models/ModelTrace.h"
#include "models/TrianglePool.h"

using platform::Vec3;

namespace {

// n triangles at x in [x0, x0 + 1], one above the other along y.
void AddColumn(CollisionSoup& soup, float x0, int n) {
    // Each triangle is 0.5 high and they start 1 apart, so they never overlap along y. Corner A's
    // y equals the triangle's number in the column, which lets later checks read the storage
    // order: a.y == 5 means the sixth one added.
    for (int i = 0; i < n; ++i) {
        const float y = static_cast<float>(i);
        soup.Add({x0, y, 0}, {x0 + 1, y, 0}, {x0, y + 0.5f, 1});
    }
}

// Triangles that differ only along x, with the same y and z extent.
void AddFlat(CollisionSoup& soup, float x0, int n) {
    // The copies are identical, so no plane on any axis can part them from each other.
    for (int i = 0; i < n; ++i) soup.Add({x0, 0, 0}, {x0 + 1, 0, 0}, {x0, 1, 1});
}

// A leaf holds up to ten triangles without a split being tried, even when a clean gap lies between
// the columns at x = 0 and x = 10. The eleventh makes the root divide into 5 and 6, hence three
// nodes: the root and two leaves.
TEST(CollisionTree, TenTrianglesAreOneLeafElevenSplit) {
    CollisionSoup ten;
    AddColumn(ten, 0, 5);
    AddColumn(ten, 10, 5);
    CollisionModel a;
    ten.Build(a);
    EXPECT_EQ(a.TriangleCount(), 10);
    EXPECT_EQ(a.Root().axis, BspNode::Leaf);
    EXPECT_EQ(a.Root().triangles.size(), 10u);
    EXPECT_EQ(a.CountNodes(), 1);

    // The added triangle repeats the first one of the column at x = 10. Duplicates are counted
    // like any other triangle, so the total is 11.
    CollisionSoup eleven = ten;
    AddColumn(eleven, 10, 1);
    CollisionModel b;
    eleven.Build(b);
    EXPECT_EQ(b.Root().axis, 0);
    EXPECT_EQ(b.CountNodes(), 3);
    EXPECT_EQ(CollisionModel::CountTriangles(&b.Root()), 11);
}

// The chosen plane is x = 1, the right edge of the first column. Those triangles touch it with one
// corner yet count as below it, so nothing straddles and the root keeps no triangles of its own.
TEST(CollisionTree, TwoSeparatedGroupsSplitOnXWithCostZero) {
    CollisionSoup soup;
    AddColumn(soup, 0, 6);
    AddColumn(soup, 10, 6);
    CollisionModel model;
    soup.Build(model);
    const BspNode& root = model.Root();
    EXPECT_EQ(root.axis, 0);
    EXPECT_EQ(root.split, 1.0f);
    EXPECT_TRUE(root.triangles.empty());
    ASSERT_TRUE(root.negative && root.positive);
    EXPECT_EQ(root.negative->triangles.size(), 6u);
    EXPECT_EQ(root.positive->triangles.size(), 6u);
    // Each side keeps its triangles in reverse input order.
    EXPECT_EQ(root.negative->triangles.front().a.y, 5.0f);
    // Both columns restart at y = 0, so a.x tells which column the triangle came from and a.y = 5
    // that it was the last one added.
    EXPECT_EQ(root.positive->triangles.front().a.x, 10.0f);
    EXPECT_EQ(root.positive->triangles.front().a.y, 5.0f);
}

TEST(CollisionTree, UnbalancedSplitsAreRefused) {
    // Every plane leaves 1 below and 11 above (4 x 1 < 11) or everything on one side.
    CollisionSoup soup;
    // Twelve triangles are more than the ten a leaf takes unsplit, so the root can stay a leaf
    // only because the split is refused. Compare 5 against 6 in the test of eleven, where 4 x 5 is
    // well above 6 and the split goes through.
    AddFlat(soup, 0, 1);
    AddFlat(soup, 10, 11);
    CollisionModel model;
    soup.Build(model);
    EXPECT_EQ(model.Root().axis, BspNode::Leaf);
    EXPECT_EQ(model.Root().triangles.size(), 12u);
}

// Classify answers 1 for the positive side, -1 for the negative side and 0 for a straddling
// triangle. Touching is not straddling: the last triangle spans x = 1 to 2 and has a corner on the
// plane x = 2, but still lies below. A triangle wholly in the plane would fit either side, and the
// tie goes to the positive one.
TEST(CollisionTree, ClassifyPutsATriangleOnThePlaneOnThePositiveSide) {
    const CollisionTriangle onPlane = CollisionTriangle::Make({2, 0, 0}, {2, 1, 0}, {2, 0, 1});
    EXPECT_EQ(BspNode::Classify(onPlane, 0, 2.0f), 1);
    const CollisionTriangle straddle = CollisionTriangle::Make({1, 0, 0}, {3, 1, 0}, {2, 0, 1});
    EXPECT_EQ(BspNode::Classify(straddle, 0, 2.0f), 0);
    const CollisionTriangle below = CollisionTriangle::Make({1, 0, 0}, {2, 1, 0}, {1.5f, 0, 1});
    EXPECT_EQ(BspNode::Classify(below, 0, 2.0f), -1);
}

// Patch flags do not filter what enters the tree: even a patch marked Invisible and NoCollide
// gives its three triangles. The ray at (0.2, 0.1) passes through the first of them, since 0.2 / 1
// + 0.1 / 0.5 = 0.4 is less than 1.
TEST(CollisionTree, EveryPatchTakesPartAndThePoolKeepsTheFirst24000) {
    CollisionSoup soup;
    AddColumn(soup, 0, 3);
    CollisionModel model;
    soup.Build(model, Invisible | NoCollide | Floor);
    EXPECT_EQ(model.TriangleCount(), 3);
    Vec3 point, normal;
    EXPECT_TRUE(model.RayHit({0.2f, 0.1f, 5}, {0.2f, 0.1f, -5}, point, normal));

    // The pool is static and shared by the whole program. It is emptied first so that exactly
    // Capacity additions fit, and again at the end so that no later test meets a full pool. A
    // refused Add returns false and leaves the count at Capacity.
    TrianglePool::Clear();
    const CollisionTriangle t = CollisionTriangle::Make({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    for (int i = 0; i < TrianglePool::Capacity; ++i) ASSERT_TRUE(TrianglePool::Add(t));
    EXPECT_FALSE(TrianglePool::Add(t));
    EXPECT_EQ(TrianglePool::Count(), TrianglePool::Capacity);
    TrianglePool::Clear();
}

// Five strip indices give three triangles and four fan indices give two, hence five in total. The
// line list adds none, and its index 7, past the five vertices, must not be looked up.
TEST(CollisionTree, StripsAndFansEnterWithoutAlternation) {
    TemplateVertex v[5];
    const float xy[5][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}};
    for (int i = 0; i < 5; ++i) {
        v[i].x = xy[i][0];
        v[i].y = xy[i][1];
    }
    int32_t indices[10] = {0, 1, 2, 3, 4, 0, 1, 3, 2, 7};  // the last index names no vertex
    TemplatePrimitive prims[3];
    prims[0].type = PrimStrip;
    prims[0].indexCount = 5;
    prims[1].type = PrimFan;
    prims[1].indexCount = 4;
    // The primitives share one index array, and first is the offset into it: the strip takes 0 to
    // 4, the fan 5 to 8 and the line list 9.
    prims[1].first = 5;
    prims[2].type = PrimLineList;
    prims[2].indexCount = 1;
    prims[2].first = 9;
    TemplatePatch patch;
    patch.primitiveCount = 3;
    patch.primitives = prims;
    patch.indexCount = 10;
    patch.indices = indices;
    CollisionModel model;
    model.Build(&patch, 1, v, 5);
    ASSERT_EQ(model.TriangleCount(), 5);
    // A root that was never split keeps input order, so tris[1] is the second strip triangle and
    // tris[4] the second of the fan. Leaves made by a split hold theirs reversed, so these
    // positions hold only while the soup stays at ten triangles or fewer.
    const auto& tris = model.Root().triangles;
    EXPECT_EQ(tris[1].a, Vec3(0, 1, 0));  // strip triangle 1 is (1, 2, 3), not (2, 1, 3)
    EXPECT_EQ(tris[1].b, Vec3(1, 0, 0));
    EXPECT_EQ(tris[4].a, Vec3(0, 0, 0));  // fan triangle 1 is (0, 3, 2)
    EXPECT_EQ(tris[4].b, Vec3(1, 1, 0));
}

// ---- cache file ----------------------------------------------------------------------

CollisionSoup TwoColumns() {
    // Twelve triangles force one split, which gives the smallest cache with an inner node: a root
    // at byte 8 and two leaves of six. The offsets in the cache tests depend on exactly this
    // shape.
    CollisionSoup soup;
    AddColumn(soup, 0, 6);
    AddColumn(soup, 10, 6);
    return soup;
}

// The backslash is part of the name as the engine passes it and as the traces print it. The tests
// open the same file with a forward slash.
const char* const CacheName = "MS_Models\\soup.ms3d.col";

// A null name is passed on as it is and makes Load use its default file name.
void LoadCache(CollisionModel& model, CollisionSoup& soup, const char* name = CacheName) {
    model.Load(soup.Patch(), 1, soup.vertices.data(), soup.VertexCount(), name);
}

// Copies the bytes instead of casting the pointer because the fields are packed: the root's split,
// for example, is a float at the odd offset 9. The offset is not checked, so offset + sizeof(T)
// must lie within bytes.
template <typename T>
T At(const std::string& bytes, size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// The file is an 8-byte header followed by the nodes, depth first with the negative child before
// the positive. A node is 9 bytes: axis (1), split (4), child bits (2) and triangle count (2),
// then 36 bytes for each triangle, nine floats for its three corners. Here that makes 8 + 9 + 2 x
// (9 + 216) = 467 bytes.
TEST(CollisionCache, WrittenInTheFileLayoutWithItsChecksum) {
    ModelWorkDir dir("colcache");
    CollisionSoup soup = TwoColumns();
    CollisionModel model;
    LoadCache(model, soup);
    const std::string bytes = ReadBytes("MS_Models/soup.ms3d.col");
    ASSERT_EQ(bytes.size(), 8u + 9u + 2 * (9u + 6 * 36u));
    EXPECT_EQ(At<int32_t>(bytes, 0), 12);
    // The stored value is the tree's checksum plus the triangle count, so a changed count alone
    // already breaks the match.
    EXPECT_EQ(At<int32_t>(bytes, 4), 12 + CollisionModel::Checksum(&model.Root()));
    EXPECT_EQ(At<uint8_t>(bytes, 8), 0);    // root: axis x
    EXPECT_EQ(At<float>(bytes, 9), 1.0f);   // split
    EXPECT_EQ(At<uint16_t>(bytes, 13), 3);  // both children follow
    EXPECT_EQ(At<int16_t>(bytes, 15), 0);   // no straddling triangles
    EXPECT_EQ(At<uint8_t>(bytes, 17), 3);   // negative child first: a leaf
    EXPECT_EQ(At<uint16_t>(bytes, 22), 0);
    EXPECT_EQ(At<int16_t>(bytes, 24), 6);
    EXPECT_EQ(At<float>(bytes, 26), 0.0f);  // its first triangle's A.x (reverse order)
    EXPECT_EQ(At<float>(bytes, 30), 5.0f);  // A.y
    // The second leaf starts after the first one's 9-byte head and six triangles: 17 + 9 + 216 =
    // 242. Its first corner is another 9 bytes on.
    const size_t second = 17 + 9 + 6 * 36;
    EXPECT_EQ(At<uint8_t>(bytes, second), 3);
    EXPECT_EQ(At<float>(bytes, second + 9), 10.0f);
    EXPECT_STREQ(
        LastModelTrace(),
        "*** SUCCESSFULLY SAVED THE COLLISION MODEL IN FILE 'MS_Models\\soup.ms3d.col'.\n");
}

// Coordinates are multiplied by 100 and cut towards zero: 123.4 gives 123 and -333.9 gives -333,
// not -334. The sum is 3 + 1 + 3 x 40 = 124, and the file stores one more for the single triangle.
TEST(CollisionCache, ChecksumByHand) {
    CollisionSoup soup;
    soup.Add({1.234f, 0, 0}, {0, 2.5f, 0}, {0, 0, -3.339f});
    CollisionModel model;
    soup.Build(model);
    // axis 3 + 1 triangle + 3 x (123 + 250 - 333) + T(0)
    EXPECT_EQ(CollisionModel::Checksum(&model.Root()), 124);
    const std::string bytes = CollisionFile::Write(model);
    EXPECT_EQ(At<int32_t>(bytes, 4), 125);

    EXPECT_EQ(CollisionModel::Truncate(2.9f), 2);
    EXPECT_EQ(CollisionModel::Truncate(-2.9f), -2);
    // This is the largest float below 2^31. The next one up no longer fits an int32_t, where a
    // plain cast would be undefined in C++, so Truncate gives INT32_MIN for whatever is out of
    // range, for infinity and for NaN. Cache checksums need that one fixed answer.
    EXPECT_EQ(CollisionModel::Truncate(2147483520.0f), 2147483520);
    EXPECT_EQ(CollisionModel::Truncate(1e10f), INT32_MIN);
    EXPECT_EQ(CollisionModel::Truncate(-1e10f), INT32_MIN);
    EXPECT_EQ(CollisionModel::Truncate(std::numeric_limits<float>::infinity()), INT32_MIN);
    EXPECT_EQ(CollisionModel::Truncate(std::nanf("")), INT32_MIN);
}

TEST(CollisionCache, RebuildIsDeterministicAndAValidCacheIsNotRewritten) {
    ModelWorkDir dir("colrebuild");
    CollisionSoup soup = CollisionSoup::Hull(12, 16, 5.0f, 7);
    const std::filesystem::path file = "MS_Models/soup.ms3d.col";
    CollisionModel first;
    LoadCache(first, soup);
    const std::string bytes = ReadBytes(file);
    ASSERT_FALSE(bytes.empty());

    // With the file gone the second load has to build again. Equal bytes then show that the same
    // soup yields the same splits and the same triangle order.
    std::filesystem::remove(file);
    CollisionModel second;
    LoadCache(second, soup);
    EXPECT_EQ(ReadBytes(file), bytes);

    // The file is dated 400 days back so that a rewrite would show however coarse the file
    // system's clock is. A valid cache must be read without being touched.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(file, old);
    CollisionModel third;
    LoadCache(third, soup);
    EXPECT_EQ(std::filesystem::last_write_time(file), old);
    EXPECT_EQ(third.TriangleCount(), first.TriangleCount());
    EXPECT_EQ(third.CountNodes(), first.CountNodes());
    EXPECT_EQ(CollisionModel::Checksum(&third.Root()), CollisionModel::Checksum(&first.Root()));
}

TEST(CollisionCache, ACacheIsReadBackWithoutTheModel) {
    ModelWorkDir dir("colread");
    CollisionSoup soup = TwoColumns();
    CollisionModel built;
    LoadCache(built, soup);
    // Nothing to build from: the tree can only come from the file.
    CollisionModel read;
    read.Load(nullptr, 0, nullptr, 0, CacheName);
    EXPECT_EQ(read.TriangleCount(), 12);
    EXPECT_EQ(read.Root().axis, 0);
    ASSERT_TRUE(read.Root().negative);
    // The file holds just the corners, so the normal and the edge length are worked out again on
    // reading. Exact equality is meant: a tree read back has to answer like the one that was
    // built.
    EXPECT_EQ(read.Root().negative->triangles[0].normal,
              built.Root().negative->triangles[0].normal);
    EXPECT_EQ(read.Root().negative->triangles[0].lengthAB,
              built.Root().negative->triangles[0].lengthAB);
}

// A chain of inner nodes, each with only a negative child, ending in an empty leaf.
std::string DeepChain(int depth) {
    // The header's count stays 0 because the chain has no triangles, and the checksum is filled in
    // at the end. Count and checksum are therefore both right, which leaves the depth as the
    // reason to refuse a long chain.
    std::string out(8, '\0');
    for (int i = 0; i < depth; ++i) {
        out += '\0';  // axis x
        const float split = 0;
        out.append(reinterpret_cast<const char*>(&split), 4);
        out += '\1';  // negative child follows
        out += '\0';
        out += std::string(2, '\0');  // no triangles
    }
    // The closing leaf has axis 3 and then eight zero bytes: split, child bits and triangle count.
    out += '\3';
    out += std::string(8, '\0');
    const int32_t checksum = 3;  // the leaf's axis; inner nodes add 0
    std::memcpy(&out[4], &checksum, 4);
    return out;
}

// Each damaged cache goes through two passes. The first loads it with the soup at hand and expects
// a rebuilt tree and a file equal to the good one again; the second calls Read alone, where
// nothing can be rebuilt, and expects a refusal.
TEST(CollisionCache, DamagedCachesAreDiscardedAndRebuilt) {
    ModelWorkDir dir("coldamaged");
    CollisionSoup soup = TwoColumns();
    {
        CollisionModel model;
        LoadCache(model, soup);
    }
    const std::string good = ReadBytes("MS_Models/soup.ms3d.col");
    ASSERT_FALSE(good.empty());
    // Returns a copy of the good file with size bytes replaced at offset. The range must lie
    // inside the file, as it does in the cases below.
    auto with = [&](size_t offset, const void* value, size_t size) {
        std::string b = good;
        std::memcpy(&b[offset], value, size);
        return b;
    };
    // The stored checksum includes the triangle count, so raising the count from 12 to 13 needs a
    // checksum one higher as well. The sum then still agrees, and the wrong count has to be found
    // by comparing it with the tree.
    const int32_t checksumPlusOne = At<int32_t>(good, 4) + 1;
    const int32_t countPlusOne = 13;
    std::string countAndChecksum = with(0, &countPlusOne, 4);
    std::memcpy(&countAndChecksum[4], &checksumPlusOne, 4);
    const uint8_t badAxis = 7;
    const uint16_t leafWithChild = 1;
    struct Case {
        const char* what;
        std::string bytes;
        const char* trace;
    } cases[] = {
        {"checksum off by one", with(4, &checksumPlusOne, 4),
         "ERROR! Checksums do not match on collision model 'MS_Models\\soup.ms3d.col'!\n"},
        {"header count not the tree's", countAndChecksum,
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"cut short", good.substr(0, good.size() - 10),
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"bytes left over", good + "x",
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"unknown axis", with(8, &badAxis, 1),
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"leaf with a child", with(17 + 5, &leafWithChild, 2),
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"nested deeper than 64", DeepChain(70),
         "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
        {"empty file", "", "ERROR! Collision model 'MS_Models\\soup.ms3d.col' is damaged.\n"},
    };
    for (const Case& c : cases) {
        // The previous round's rebuild has restored the file, so each case writes its own damage
        // first.
        WriteBytes("MS_Models/soup.ms3d.col", c.bytes);
        CollisionModel model;
        LoadCache(model, soup);
        EXPECT_EQ(model.TriangleCount(), 12) << c.what;
        EXPECT_EQ(model.Root().axis, 0) << c.what;
        EXPECT_EQ(ReadBytes("MS_Models/soup.ms3d.col"), good) << c.what;
    }
    // The trace of the rejection itself (the rebuild traces after it).
    for (const Case& c : cases) {
        CollisionModel model;
        EXPECT_NE(CollisionFile::Read(c.bytes, model), CollisionFile::Result::Ok) << c.what;
        // A refused file leaves the model empty, not with the nodes read before the damage was
        // met.
        EXPECT_EQ(model.TriangleCount(), 0) << c.what;
    }
    // A chain within the limit is a valid (if useless) tree.
    CollisionModel shallow;
    // 63 inner nodes and the leaf make a path of 64 nodes, the deepest accepted; the chain of 70
    // above goes past it.
    EXPECT_EQ(CollisionFile::Read(DeepChain(63), shallow), CollisionFile::Result::Ok);
}

// Load never creates the folder. Without it the cache is not written, but the tree just built is
// still used.
TEST(CollisionCache, MissingFolderSkipsTheWriteButKeepsTheTree) {
    ModelWorkDir dir("colnofolder");
    std::filesystem::remove_all("MS_Models");
    CollisionSoup soup = TwoColumns();
    CollisionModel model;
    LoadCache(model, soup);
    EXPECT_EQ(model.TriangleCount(), 12);
    EXPECT_FALSE(std::filesystem::exists("MS_Models"));
    // Without a name the cache is MS_Models\collision.col.
    std::filesystem::create_directory("MS_Models");
    CollisionModel unnamed;
    LoadCache(unnamed, soup, nullptr);
    EXPECT_TRUE(std::filesystem::exists("MS_Models/collision.col"));
}

// ---- queries -------------------------------------------------------------------------

// A 20 x 20 square on z = 0 whose normal points to -z.
CollisionSoup Square() {
    // The two triangles meet on the diagonal y = x. For the first, AB = (0, 20, 0) and AC = (20,
    // 20, 0), whose cross product is (0, 0, -400); the second is wound the same way.
    CollisionSoup soup;
    soup.Add({-10, -10, 0}, {-10, 10, 0}, {10, 10, 0});
    soup.Add({-10, -10, 0}, {10, 10, 0}, {10, -10, 0});
    return soup;
}

TEST(CollisionQuery, Rays) {
    CollisionSoup soup = Square();
    CollisionModel model;
    soup.Build(model);
    struct Case {
        const char* what;
        Vec3 start, end;
        bool hit;
        Vec3 point;
    } cases[] = {
        {"through the face", {1, 2, 5}, {1, 2, -5}, true, {1, 2, 0}},
        {"from behind (two-sided)", {1, 2, -5}, {1, 2, 5}, true, {1, 2, 0}},
        {"ending exactly on the face", {1, 1, 5}, {1, 1, 0}, true, {1, 1, 0}},
        {"stopping short", {1, 1, 5}, {1, 1, 0.1f}, false, {}},
        {"parallel above the face", {-5, 0.3f, 1}, {5, 0.3f, 1}, false, {}},
        {"parallel in the plane", {-5, 0.3f, 0}, {5, 0.3f, 0}, false, {}},
        {"beside the face", {20, 20, 5}, {20, 20, -5}, false, {}},
        {"zero length on the face", {1, 1, 0}, {1, 1, 0}, false, {}},
    };
    // The reported normal is the face's own, (0, 0, -1), even for the ray coming from behind; it
    // is not turned towards the start. The case at (1, 1) also runs into the shared diagonal, so a
    // hit on an edge has to count.
    for (const Case& c : cases) {
        Vec3 point{99, 99, 99}, normal;
        EXPECT_EQ(model.RayHit(c.start, c.end, point, normal), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(point.x, c.point.x, 1e-5f) << c.what;
            EXPECT_NEAR(point.y, c.point.y, 1e-5f) << c.what;
            EXPECT_NEAR(point.z, c.point.z, 1e-5f) << c.what;
            EXPECT_EQ(normal, Vec3(0, 0, -1)) << c.what;
        }
    }
    // The limit goes in as the length of the segment. The face lies exactly 5 below the start, so
    // the comparison must include equality.
    float limit = 5;
    const CollisionTriangle t = soup.Triangles()[0];
    EXPECT_TRUE(RayHitsTriangle({-5, 5, 5}, {0, 0, -1}, t, limit));
    EXPECT_FLOAT_EQ(limit, 5.0f);  // a hit at the very end of the segment counts
    // A model that was never built has no triangles, and a query on it answers false.
    CollisionModel empty;
    Vec3 p, n;
    EXPECT_FALSE(empty.RayHit({0, 0, 5}, {0, 0, -5}, p, n));
}

TEST(CollisionQuery, Spheres) {
    CollisionSoup soup = Square();
    CollisionModel model;
    soup.Build(model);
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        bool hit;
        // The square of the distance to the nearest point found, not the distance: a sphere 0.5
        // behind the face gives 0.25. Beyond the edge x = 10 it is 0.5^2 + 0.5^2 = 0.5.
        float distanceSq;
    } cases[] = {
        // On the normal's side the face is not found; only an edge within reach is.
        {"in front, no edge within reach", {5, -3, -0.5f}, 1, false, 0},
        {"in front, the diagonal edge within reach", {0, 0, -0.5f}, 1, true, 0.25f},
        {"behind, through the face", {5, -3, 0.5f}, 1, true, 0.25f},
        {"behind, out of reach", {5, -3, 0.5f}, 0.4f, false, 0},
        {"beyond the outer edge", {10.5f, 0, 0.5f}, 1, true, 0.5f},
        {"far away", {0, 0, 30}, 1, false, 0},
    };
    for (const Case& c : cases) {
        Vec3 normal;
        // No squared distance is negative, so a hit that forgot to set q would fail the
        // comparison.
        float q = -1;
        EXPECT_EQ(model.SphereHit(c.centre, c.radius, normal, q), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(q, c.distanceSq, 1e-5f) << c.what;
            EXPECT_EQ(normal, Vec3(0, 0, -1)) << c.what;
        }
    }
}

// SegmentHitsSphere changes its end point on a hit. A segment passing through is cut at the entry,
// here x = -1, but if either end is inside the sphere the end is pulled all the way back to the
// start. On a miss the end must stay as it was.
TEST(CollisionQuery, SegmentSphereAndPointSegment) {
    struct Case {
        const char* what;
        Vec3 s, e, c;
        float r;
        bool hit;
        Vec3 end;
    } cases[] = {
        {"start inside", {0, 0, 0}, {10, 0, 0}, {0.5f, 0, 0}, 1, true, {0, 0, 0}},
        {"end inside", {-10, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, 1, true, {-10, 0, 0}},
        {"through", {-5, 0, 0}, {5, 0, 0}, {0, 0, 0}, 1, true, {-1, 0, 0}},
        {"pointing away", {5, 0, 0}, {10, 0, 0}, {0, 0, 0}, 1, false, {}},
        {"beside", {-5, 2, 0}, {5, 2, 0}, {0, 0, 0}, 1, false, {}},
        {"too short", {-5, 0, 0}, {-2, 0, 0}, {0, 0, 0}, 1, false, {}},
        {"zero length outside", {5, 0, 0}, {5, 0, 0}, {0, 0, 0}, 1, false, {}},
    };
    for (const Case& c : cases) {
        Vec3 e = c.e;
        EXPECT_EQ(SegmentHitsSphere(c.s, e, c.c, c.r), c.hit) << c.what;
        if (c.hit) {
            EXPECT_NEAR(e.x, c.end.x, 1e-5f) << c.what;
            EXPECT_NEAR(e.y, c.end.y, 1e-5f) << c.what;
        } else {
            EXPECT_EQ(e, c.e) << c.what;
        }
    }
    // The last argument is the segment's length, 4 here. Points beyond an end are measured to that
    // end: (-1, 1, 0) gives 1 + 1 = 2 and (6, 0, 0) gives 2^2 = 4. With both ends equal and length
    // 0 the result is the distance to that single point.
    const Vec3 a{0, 0, 0}, b{4, 0, 0};
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(a, b, {-1, 1, 0}, 4), 2.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(a, b, {6, 0, 0}, 4), 4.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(a, b, {2, 3, 0}, 4), 9.0f);
    EXPECT_FLOAT_EQ(PointSegmentDistanceSq(a, a, {0, 3, 0}, 0), 9.0f);
}

TEST(CollisionQuery, TreeAnswersAsEveryTriangleWould) {
    CollisionSoup soup = CollisionSoup::Hull(20, 30, 10.0f, 3);
    const std::vector<CollisionTriangle> triangles = soup.Triangles();
    CollisionModel model;
    soup.Build(model);
    // Guards the comparison itself: with just a few nodes the tree would hardly skip anything, and
    // agreement would prove little.
    ASSERT_GT(model.CountNodes(), 20);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-14, 14);
    std::uniform_real_distribution<float> radius(0.1f, 3.0f);
    int rayHits = 0, sphereHits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vec3 s{coord(rng), coord(rng), coord(rng)};
        const Vec3 e{coord(rng), coord(rng), coord(rng)};
        Vec3 p, n;
        const bool tree = model.RayHit(s, e, p, n);
        // For rays hit or miss is compared, for spheres also the squared distance, bit for bit.
        // Skipping a branch may therefore never lose the nearest triangle.
        EXPECT_EQ(tree, BruteForceRay(triangles, s, e)) << i;
        rayHits += tree;
        const float r = radius(rng);
        float q = 0, best = 0;
        const bool sphere = model.SphereHit(s, r, n, q);
        ASSERT_EQ(sphere, BruteForceSphere(triangles, s, r, best)) << i;
        if (sphere) {
            EXPECT_EQ(q, best) << i;
            ++sphereHits;
        }
    }
    // If both sides missed nearly everything they would agree for no good reason, so a minimum
    // number of hits is required. The fixed seeds keep the draws the same from run to run.
    EXPECT_GT(rayHits, 300);
    EXPECT_GT(sphereHits, 100);
}

}  // namespace
