/*
 * Carries one input event through the listeners that may handle it. The dispatcher sets the
 * current target before each callback and checks the stop flag after it; the same object can pass
 * through several callbacks, so nothing in it belongs to a single listener.
 */
#pragma once

namespace eng {

class Node;

class Event {
 public:
  enum class Type { TOUCH, KEYBOARD };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  // Listeners after the current one do not see the event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called.
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  // Not retained here; the dispatcher holds the node while a callback runs.
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
  explicit EventTouch(EventCode code) : Event(Type::TOUCH), code_(code) {}
  EventCode getEventCode() const { return code_; }

 private:
  EventCode code_;
};

class EventKeyboard : public Event {
 public:
  // KEY_BACK and KEY_ESCAPE are equal, so a handler cannot tell them apart and a switch cannot
  // list both.
  enum class KeyCode : int { KEY_NONE = 0, KEY_BACK = 6, KEY_ESCAPE = 6 };
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::KEYBOARD), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

}  // namespace eng
