#pragma once
// The size of the screen in pixels: the window sets it; headless runs keep a fixed portrait size.
// Each engine has its own; a size set while no engine runs is the one engines made later start with.
namespace engine {

class Screen {
 public:
  static int Width() { return Current().width; }
  static int Height() { return Current().height; }
  static void SetSize(int width, int height);

 private:
  struct Size {
    int width = 1080;
    int height = 1920;
  };
  // One of the engine's systems; it starts at the size of the moment it is made.
  struct Dimensions : Size {
    Dimensions() : Size(StartSize()) {}
  };
  static Size& Current();
  static Size& StartSize() {
    static Size size;
    return size;
  }
};

}  // namespace engine
