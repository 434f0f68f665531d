/*
 * Keeps the configuration as plain text and parses it anew on each query, so a new text counts
 * from the next call on. The reset hook empties the text, which turns the filter off.
 */
#include "hall/GameJsonConfData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"

namespace {
constexpr const char* kFilterKey = "client_message_filter";
}

GameJsonConfData* GameJsonConfData::getInstance() {
  static GameJsonConfData* instance = new GameJsonConfData();
  return instance;
}

bool GameJsonConfData::isMessageFilterOn() const {
  if (text_.empty()) return false;
  // The false argument turns exceptions off: malformed text comes back as a discarded value.
  nlohmann::json config = nlohmann::json::parse(text_, nullptr, false);
  if (config.is_discarded() || !config.is_object()) {
    eng::log("GameJsonConfData: the game configuration is not a JSON object");
    return false;
  }
  auto it = config.find(kFilterKey);
  // The type must match too: true, "1" and 1.0 all leave the filter off.
  return it != config.end() && it->is_number_integer() && it->get<int64_t>() == 1;
}

namespace {
const eng::ResetHook kConfReset("hall.gameJsonConf", [] { GameJsonConfData::getInstance()->setText(""); });
}  // namespace
