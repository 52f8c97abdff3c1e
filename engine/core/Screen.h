#pragma once
// The size of the screen in pixels: the window sets it; headless runs keep a fixed portrait size.
namespace engine {

class Screen {
 public:
  static int Width() { return Size().width; }
  static int Height() { return Size().height; }
  static void SetSize(int width, int height) { Size() = {width, height}; }

 private:
  struct Dimensions {
    int width = 1080;
    int height = 1920;
  };
  static Dimensions& Size() {
    static Dimensions size;
    return size;
  }
};

}  // namespace engine
