// The real binary in a window on a private virtual X server with the
// software renderer: the Showroom's screenshot must be a full-size picture
// with something in it, not a blank or single-colour frame.
#include <gtest/gtest.h>

#include <string>

#include "support/picture.h"
#include "support/temp_dir.h"
#include "support/window_run.h"
#include "support/xvfb.h"

namespace {

TEST(ShowroomScreenshot, WritesAFullSizePictureOfTheLitScene) {
  ASSERT_TRUE(sstest::Xvfb::Installed()) << "Xvfb is installed by scripts/setup";
  sstest::Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  sstest::TempDir dir;
  std::string png = (dir.path() / "out.png").string();
  std::string cmd;
  ASSERT_EQ(sstest::RunInWindow(x.display(), "--scene Showroom --screenshot " + png + " --frames 120", dir, &cmd), 0) << cmd;

  sstest::Picture pic;
  ASSERT_TRUE(sstest::Load(png, pic)) << "no PNG at " << png;
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  // Models, a floor and a panel or two make for plenty of contrast; a blank
  // or flat frame has next to none.
  EXPECT_GT(pic.lumaVariance, 400.0);
  // The daytime sky shows above the models: bluer than it is red.
  EXPECT_GT(pic.skyBlue, 20.0);
}

}  // namespace
