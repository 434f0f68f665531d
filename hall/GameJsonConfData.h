#pragma once
#include <string>

// The game configuration text (JSON) as last received from the server.
// Main thread only.
class GameJsonConfData {
 public:
  static GameJsonConfData* getInstance();

  const std::string& getText() const { return text_; }
  void setText(const std::string& text) { text_ = text; }

  // True when the kept text is a JSON object whose integer
  // "client_message_filter" is 1; an empty or malformed text means off.
  bool isMessageFilterOn() const;

 private:
  GameJsonConfData() = default;
  std::string text_;
};
