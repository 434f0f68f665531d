#pragma once
#include "engine/Layer.h"
#include "engine/ui/Renderer.h"

// A layer whose children show only inside a rectangle of the screen: the
// scissor test is switched on before they are drawn and off after them,
// through two commands of the renderer. The box does not nest.
class Canvas : public eng::Layer {
 public:
  static Canvas* create();
  bool init() override;
  void visit() override;

  // The clip rectangle in screen points, used from the next frame on.
  void setRenderArea(const eng::Rect& area) { renderArea_ = area; }
  const eng::Rect& getRenderArea() const { return renderArea_; }

  void onBeforeVisitScissor();
  void onAfterVisitScissor();

 private:
  eng::CustomCommand beforeVisit_;
  eng::CustomCommand afterVisit_;
  eng::Rect renderArea_;
};
