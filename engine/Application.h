#pragma once

namespace eng {

// The program's application object. The platform entry (the host) creates one,
// calls run() once, then the background and foreground handlers as the app
// leaves and returns to the screen.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The most recently created application, or null.
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  // Calls the launch handler; 0 when it succeeded.
  int run();
};

}  // namespace eng
