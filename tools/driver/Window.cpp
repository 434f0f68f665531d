/*
 * Sizes the GL view and then adapts the app to it; the view must exist before it is sized, and
 * adaptToWindow comes after both sizes are set.
 */
#include "tools/driver/Window.h"

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace drv {

void setWindow(float width, float height) {
  eng::Director* director = eng::Director::getInstance();
  if (director->getOpenGLView() == nullptr) director->setOpenGLView(eng::GLView::create("ddz"));
  eng::GLView* view = director->getOpenGLView();
  view->setFrameSize(width, height);
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FIXED_HEIGHT);
  adaptToWindow();
}

}  // namespace drv
