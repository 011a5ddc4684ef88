// A mission level as the player first sees it, in a real window on a private
// virtual X server: the city under a day sky, the robot, the HUD and the
// briefing, all drawn - not a black or empty frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/picture.h"
#include "support/temp_dir.h"
#include "support/window_run.h"
#include "support/xvfb.h"

namespace {

TEST(GamePlayScreenshot, AMissionLevelDrawsTheCitySkyAndScreen) {
  ASSERT_TRUE(sstest::Xvfb::Installed()) << "Xvfb is installed by scripts/setup";
  sstest::Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  sstest::TempDir dir;
  std::string png = (dir.path() / "level.png").string();
  std::ofstream(dir.path() / "look.txt") << "wait 3\nscreenshot " << png << "\nquit\n";
  std::string cmd;
  ASSERT_EQ(sstest::RunInWindow(x.display(), "--scene GamePlay --script " + (dir.path() / "look.txt").string(), dir, &cmd), 0)
      << cmd;

  sstest::Picture pic;
  ASSERT_TRUE(sstest::Load(png, pic)) << "no PNG at " << png;
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  EXPECT_GT(pic.lumaVariance, 400.0) << "buildings, streets, the robot and the HUD give contrast";
  EXPECT_GT(pic.skyBlue, 10.0) << "the day sky shows between the towers";
}

}  // namespace
