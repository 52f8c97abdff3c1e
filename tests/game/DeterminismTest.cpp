/*
 * Plays the same number of frames in two fresh games and compares the resulting worlds and save
 * files bit for bit. Each run is reduced to text lines, one per scene object and one per file,
 * plus a hash over them; the hash gives a quick verdict and the lines show where two runs part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "harness/GameHarness.h"

namespace {

using forgerun::testing::GameHarness;

// 64-bit FNV-1a. Passing the previous result as the start value chains several strings into one
// hash.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// One line per object: its name path and its world pose, floats as bit patterns.
void DescribeTree(const engine::SceneObject& object, const std::string& parentPath, std::vector<std::string>& out) {
  const std::string path = parentPath + "/" + object.Name();
  const engine::Transform& t = object.GetTransform();
  const glm::vec3 p = t.Position(), s = t.LossyScale();
  const glm::quat r = t.Rotation();
  std::string line = path;
  // Bit patterns catch differences that rounded text would hide, and they keep 0 and -0 apart. 1.0
  // is written as 3f800000.
  for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z})
    line += fmt::format(" {:08x}", std::bit_cast<uint32_t>(f));
  out.push_back(std::move(line));
  for (const auto& child : object.Children()) DescribeTree(*child, path, out);
}

struct Playthrough {
  std::vector<std::string> poses;
  std::vector<std::string> files;  // relative path and a hash of the bytes
  std::string scene;
  uint64_t hash = 14695981039346656037ull;
};

Playthrough PlayFrames(int frames) {
  // The game is local, so it is gone before the next run starts.
  GameHarness game;
  game.Boot();
  game.Step(frames);

  Playthrough run;
  const engine::Engine& engine = game.Engine();
  run.scene = engine.ActiveSceneName();
  for (const auto& scene : engine.LoadedScenes())
    for (const auto& root : scene->Roots()) DescribeTree(*root, scene->Name(), run.poses);
  for (const auto& root : engine.PersistentScene().Roots())
    DescribeTree(*root, engine.PersistentScene().Name(), run.poses);

  std::vector<std::filesystem::path> paths;
  for (const auto& e : std::filesystem::recursive_directory_iterator(game.DataDir()))
    if (e.is_regular_file()) paths.push_back(std::filesystem::relative(e.path(), game.DataDir()));
  // Directory iteration has no specified order, so without sorting equal saves could give
  // different lists.
  std::sort(paths.begin(), paths.end());
  for (const auto& rel : paths) {
    std::ifstream in(game.DataDir() / rel, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    run.files.push_back(fmt::format("{} {:016x}", rel.string(), Fnv1a(14695981039346656037ull, bytes.str())));
  }

  // The newline keeps line borders in the hash: "ab", "c" and "a", "bc" would otherwise be equal.
  for (const auto& line : run.poses) run.hash = Fnv1a(run.hash, line + "\n");
  for (const auto& line : run.files) run.hash = Fnv1a(run.hash, line + "\n");
  EXPECT_TRUE(game.Errors().empty()) << game.Errors().front();
  return run;
}

// Two fresh games with the same seed, stepped alike, end in the same world and the same saves.
TEST(Determinism, SixHundredFramesTwiceGiveTheSamePosesAndSavedFiles) {
  const Playthrough first = PlayFrames(600);
  const Playthrough second = PlayFrames(600);

  ASSERT_EQ(first.scene, "Main");  // the whole boot chain ran
  ASSERT_FALSE(first.poses.empty());

  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.files, second.files);
  ASSERT_EQ(first.poses.size(), second.poses.size());
  // Stops at the first differing object; parents are listed before their children, so that one is
  // the nearest to the cause.
  for (std::size_t i = 0; i < first.poses.size(); ++i) ASSERT_EQ(first.poses[i], second.poses[i]) << "object " << i;
}

}  // namespace
