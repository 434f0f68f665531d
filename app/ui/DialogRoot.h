#pragma once
#include <cstdint>

#include "engine/Layer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

// Z-orders of dialogs pushed through the queue.
constexpr int kDialogZNormal = 11;
constexpr int kDialogZOffer = 12;
constexpr int kDialogZAdOffer = 13;
constexpr int kDialogZReward = 14;

// Default mask alpha of a dialog.
constexpr uint8_t kDialogMaskAlpha = 180;
// Show animation value that slides a dialog in.
constexpr short kDialogSlideIn = 1;

// Base of every dialog: a window-sized layer with a dimming mask, a centred
// content node holding the root node that the dialog loads its layout into,
// and a swallowing touch listener while it is on screen. It registers with
// DialogManager on enter and unregisters on exit; a subclass that overrides
// onExit must end with DialogRoot::onExit.
class DialogRoot : public eng::Layer {
 public:
  // Close-button callback: removes the dialog on touch-ended only.
  virtual void closeDialog(eng::Ref* sender, eng::ui::TouchEventType type);
  // The listener's begin handler; claiming every touch keeps them from
  // reaching what lies under the dialog.
  virtual bool touchBegan(eng::Touch* touch, eng::Event* event);

  void onEnter() override;
  void onExit() override;

  // Called once by each dialog class before it builds its widgets.
  void initDialog(int id, bool queued, short showAnim, const eng::Color4B& mask);
  // Slides the content in from one window height above when asked to.
  void exeShowAnim();

  // Leaving the screen only because its scene is covered by another: it is
  // still on that scene, which stays on the director's stack.
  bool isCovered() const;

  int getDialogId() const { return m_dialogId; }
  bool isQueued() const { return m_isQueued; }
  void setQueued(bool queued) { m_isQueued = queued; }
  short getShowAnim() const { return m_showAnim; }
  eng::Node* getRootNode() const { return m_rootNode; }
  eng::Node* getContentNode() const { return m_contentNode; }
  int64_t getShowTime() const { return m_showTime; }

 protected:
  DialogRoot() = default;

  eng::Node* m_rootNode = nullptr;
  eng::Node* m_contentNode = nullptr;
  short m_showAnim = 0;
  int m_dialogId = 0;
  bool m_isQueued = false;
  eng::EventListenerTouchOneByOne* m_touchListener = nullptr;
  int64_t m_showTime = 0;
};
