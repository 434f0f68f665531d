/*
 * Clips the layer's children by queuing a command before and after their visit. Visiting only
 * queues work; the scissor state changes when the renderer runs the callbacks.
 */
#include "app/ui/Canvas.h"

#include "engine/Create.h"
#include "engine/ui/ScissorState.h"

Canvas* Canvas::create() { return eng::createWithInit<Canvas>(); }

bool Canvas::init() { return eng::Layer::init(); }

void Canvas::visit() {
  eng::Renderer* renderer = eng::Renderer::getInstance();
  beforeVisit_.init(0.f);
  beforeVisit_.func = [this] { onBeforeVisitScissor(); };
  // Must be queued before the children's commands, or they would draw unclipped.
  renderer->addCommand(&beforeVisit_);
  eng::Layer::visit();
  afterVisit_.init(0.f);
  afterVisit_.func = [this] { onAfterVisitScissor(); };
  renderer->addCommand(&afterVisit_);
}

void Canvas::onBeforeVisitScissor() { eng::ScissorState::getInstance().enable(renderArea_); }

void Canvas::onAfterVisitScissor() { eng::ScissorState::getInstance().disable(); }
