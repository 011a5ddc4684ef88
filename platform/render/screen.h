#pragma once
// The size of the drawing surface in pixels. The window sets it (and again on
// every resize); headless runs keep the 1280 x 720 default so that screen and
// viewport maths stay meaningful.
namespace ss {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpiScale() { return dpiScale_; }  // drawable pixels per window point
  static bool fullScreen() { return fullScreen_; }
  static void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  static void SetDpiScale(float s) { dpiScale_ = s > 0 ? s : 1; }
  static void SetFullScreen(bool on) { fullScreen_ = on; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline float dpiScale_ = 1;
  static inline bool fullScreen_ = false;
};

}  // namespace ss
