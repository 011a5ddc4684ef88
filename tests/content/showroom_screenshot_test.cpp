// The real binary in a window on a private virtual X server with the
// software renderer: the Showroom's screenshot must be a full-size picture
// with something in it, not a blank or single-colour frame.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"
#include "support/xvfb.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  double lumaVariance = 0;
  double skyBlue = 0;  // mean blue minus red over the top tenth
};

bool Load(const std::string& path, Picture& out) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (!px) return false;
  out.width = w;
  out.height = h;
  double sum = 0, sum2 = 0, blue = 0;
  long top = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
      double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += l;
      sum2 += l * l;
      if (y < h / 10) {
        blue += static_cast<double>(p[2]) - p[0];
        ++top;
      }
    }
  double count = static_cast<double>(w) * h;
  out.lumaVariance = sum2 / count - (sum / count) * (sum / count);
  out.skyBlue = top ? blue / static_cast<double>(top) : 0;
  stbi_image_free(px);
  return true;
}

TEST(ShowroomScreenshot, WritesAFullSizePictureOfTheLitScene) {
  ASSERT_TRUE(sstest::Xvfb::Installed()) << "Xvfb is installed by scripts/setup";
  sstest::Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  sstest::TempDir dir;
  std::string png = (dir.path() / "out.png").string();
  std::string cmd = "DISPLAY=" + x.display() + " timeout 120 " + SS_BINARY + " --scene Showroom --screenshot " + png +
                    " --frames 120 --data-dir " + (dir.path() / "data").string() + " > " + (dir.path() / "log.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd;

  Picture pic;
  ASSERT_TRUE(Load(png, pic)) << "no PNG at " << png;
  EXPECT_EQ(pic.width, 1280);
  EXPECT_EQ(pic.height, 720);
  // Models, a floor and a panel or two make for plenty of contrast; a blank
  // or flat frame has next to none.
  EXPECT_GT(pic.lumaVariance, 400.0);
  // The daytime sky shows above the models: bluer than it is red.
  EXPECT_GT(pic.skyBlue, 20.0);
}

}  // namespace
