#pragma once

// One step of per-frame work, run by the scene manager after the scene
// messages of the frame.
class CLooper {
 public:
  virtual ~CLooper() = default;
  virtual void loop() = 0;
};
