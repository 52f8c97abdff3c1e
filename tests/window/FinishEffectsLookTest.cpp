// The finish's one-shot effects as a player sees them: confetti at a stage weapon, the burst of a
// falling boss.
#include "SceneBuilders.h"
#include "WindowFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Assets/Finish/FinishEffects.h"
#include "engine/core/ObjectTemplate.h"

namespace forgerun::window_tests {
namespace {

// Places two effects either side of the camera's axis, takes one picture and counts the pixels in
// each half that differ from the background, so one effect cannot make up for the other missing.
class FinishEffectsLookTest : public WindowTest {};

TEST_F(FinishEffectsLookTest, ConfettiAndTheBossBurstFillTheAirAroundWhereTheyArePlaced) {
  engine::Instantiate(*Assets::Finish::ConfettiEffect(), {-4.0f, 0.0f, 12.0f}, glm::quat(1, 0, 0, 0));
  engine::Instantiate(*Assets::Finish::BossDeathEffect(), {4.0f, 0.0f, 12.0f}, glm::quat(1, 0, 0, 0));
  // Eye and target share x = 0, which puts the midpoint between the effects at the middle column,
  // where the count below splits.
  AddMainCamera({0.0f, 3.0f, -4.0f}, {0.0f, 3.0f, 12.0f});
  Shot shot = Shoot(15);
  if (const char* dir = std::getenv("FORGERUN_KEEP_SHOTS")) {
    std::filesystem::create_directories(dir);
    // Without overwrite_existing, a picture kept from an earlier run would make copy_file throw.
    std::filesystem::copy_file(_dir / "shot.png", std::filesystem::path(dir) / "finish-effects.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  int left = 0, right = 0;
  // Samples pixel centres; in a picture 540 wide, columns 0 to 269 count as left and 270 onwards
  // as right.
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (!Near(shot.AtScreen({x + 0.5f, y + 0.5f}), Background())) ++(x < shot.width / 2 ? left : right);
  EXPECT_GT(left, 200) << "confetti";
  EXPECT_GT(right, 200) << "boss burst";
}

}  // namespace
}  // namespace forgerun::window_tests
