/*
 * Checks that MotionLibrary turns JSON clips into poses: a clip is found by its state name,
 * sampled at a time, and combined with the poses of the object's parents. All but two of the loads
 * read a temp file that exists just for that one call; the others try a path that does not exist
 * and the repository's own animations.json. Load reports through a ContentErrors list, so the
 * tests look at the list before they rely on a clip. Find gives a null pointer for a state the
 * library does not have.
 */
#include "content/motion.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/engine.hpp"

namespace quon {
namespace {

// Named after the running test and the process: ctest runs the tests of this file side by side.
// A file of the test's own in the temp folder, removed once it has been read.
struct TempFile {
    // The path is set before the body runs, and the stream closes at the end of its statement, so
    // the file is complete once the constructor returns.
    TempFile(const std::string& name, const std::string& text)
        : path(std::filesystem::temp_directory_path() /
               (std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                "_" + name)) {
        std::ofstream(path) << text;
    }
    ~TempFile() { std::filesystem::remove(path); }
    // A copy would own the same path, and the first of the two to go would delete the file under
    // the other.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::filesystem::path path;
};

// Keys leave out what they do not change: in these clips a missing alpha or scale counts as 1 and
// a missing y as 0.
const char* kClips = R"({
  "fadeOut": {"keys": [{"t": 0, "alpha": 1}, {"t": 0.4, "alpha": 0}]},
  "hop": {"loop": true, "keys": [{"t": 0}, {"t": 0.1, "y": 0.2, "scale": 1.5}, {"t": 0.2}]},
  "turn": {"keys": [{"t": 0, "rotation": 90, "x": 1}]}
})";

TEST(Motion, ClipsInterpolateHoldAndLoop) {
    ContentErrors errors;
    // The TempFile lives until the end of this statement, so the file is there while Load reads it
    // and gone right after.
    const MotionLibrary library = MotionLibrary::Load(TempFile("quon_motion.json", kClips).path, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    // Halfway through a step gives half the change: "hop" at 0.05 lies midway between 0 and 0.1,
    // so y is 0.1 and scale 1.25. The loop is 0.2 long, so 0.3 wraps to 0.1 and lands on the
    // middle key.
    struct Case {
        const char* state;
        float time;
        float alpha, y, scale;
    } cases[] = {
        {"fadeOut", 0, 1, 0, 1},        {"fadeOut", 0.2f, 0.5f, 0, 1},
        {"fadeOut", 5, 0, 0, 1},                                       // holds the last key
        {"hop", 0.05f, 1, 0.1f, 1.25f}, {"hop", 0.3f, 1, 0.2f, 1.5f},  // loops
    };
    for (const auto& c : cases) {
        const Pose p = library.Find(c.state)->Sample(c.time);
        EXPECT_NEAR(p.alpha, c.alpha, 1e-4) << c.state << " at " << c.time;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.state << " at " << c.time;
        EXPECT_NEAR(p.scaleX, c.scale, 1e-4) << c.state << " at " << c.time;
    }
    EXPECT_EQ(library.Find("noSuchState"), nullptr);
}

TEST(Motion, ParentsPosesCarryTheirChildren) {
    ContentErrors errors;
    const MotionLibrary library = MotionLibrary::Load(TempFile("quon_motion.json", kClips).path, errors);
    engine::Engine engine;
    auto& parent = engine.CreateObject("parent");
    auto& child = engine.CreateObject("child", parent);
    parent.animation = engine::AnimationLook{};
    parent.animation->Play("turn");
    child.animation = engine::AnimationLook{};
    child.animation->Play("fadeOut");
    // Half of the 0.4 fade, so the child's own alpha is 0.5; setting the time by hand saves
    // running the engine.
    child.animation->stateTime = 0.2f;
    // The child's clip has no rotation or x, so the 90 and the 1 can only come from the parent's
    // "turn".
    const Pose p = library.PoseOf(child);
    EXPECT_NEAR(p.alpha, 0.5f, 1e-4);
    EXPECT_NEAR(p.rotation, 90, 1e-4);
    EXPECT_NEAR(p.x, 1, 1e-4);
    // The child's fade must not work upwards into its parent.
    EXPECT_EQ(library.PoseOf(parent).alpha, 1);
}

TEST(Motion, BrokenFilesNameTheProblemAndWhere) {
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({"a": {"keys": [{"t": 0, "wobble": 1}]}})", "/a/keys/0/wobble"},
        {R"({"a": {"keys": [{"t": "soon"}]}})", "/a/keys/0/t"},
        {R"({"a": {"keys": [{"alpha": 1}]}})", "/a/keys/0"},
        {R"({"a": {"keys": [{"t": 1}, {"t": 0.5}]}})", "/a/keys/1/t"},
        {R"({"a": {"keys": []}})", "/a/keys"},
        {R"({"a": {"loop": true, "speed": 2, "keys": [{"t": 0}]}})", "/a/speed"},
    };
    for (const auto& c : cases) {
        // A fresh list for each text, so front() is the first error of this file and not one left
        // from the last.
        ContentErrors errors;
        const MotionLibrary library = MotionLibrary::Load(TempFile("quon_motion_bad.json", c.text).path, errors);
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors.front().pointer, c.pointer) << c.text;
        // A clip with an error is not kept in a usable half.
        EXPECT_EQ(library.Find("a"), nullptr) << c.text;
    }
    ContentErrors errors;
    MotionLibrary::Load("/no/such/animations.json", errors);
    // A missing file is reported, and once, instead of passing for an empty library.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace quon

namespace quon {
namespace {

TEST(Motion, AuthoredAnimationsLoadAndTheShadeFadesBothWays) {
    ContentErrors errors;
    const MotionLibrary library =
        MotionLibrary::Load(std::filesystem::path(QUON_SOURCE_DIR) / "content/animations.json", errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    ASSERT_NE(library.Find("BlackShadowOpens"), nullptr);
    ASSERT_NE(library.Find("BlackShadowClose"), nullptr);
    // Time 10 is expected to lie past the end of both clips, where the last key is held, so these
    // compare the final alpha exactly.
    EXPECT_EQ(library.Find("BlackShadowOpens")->Sample(10).alpha, 0);
    EXPECT_EQ(library.Find("BlackShadowClose")->Sample(10).alpha, 1);
}

}  // namespace
}  // namespace quon
