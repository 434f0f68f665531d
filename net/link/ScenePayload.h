#pragma once
#include <memory>
#include <utility>

#include "net/proto/IDataX.h"

// What one scene message carries: nothing, a small integer, or a decoded
// record that the payload owns. The pump hands it to the scene's onMessage
// by reference and frees the record afterwards, unless the handler took it;
// a message that is dropped frees its record too. So a handler only reads:
//
//   void onMessage(int id, ScenePayload& payload) override {
//     if (id == kSceneMsgChat) showChat(*payload.record());
//     if (id == kSceneMsgHint) onHint(payload.value());
//   }
//
// and takes the record only to keep it past the call.
class ScenePayload {
 public:
  ScenePayload() = default;
  static ScenePayload ofValue(long value) {
    ScenePayload payload;
    payload.value_ = value;
    return payload;
  }
  // Adopts the record; null gives an empty payload.
  static ScenePayload ofRecord(std::unique_ptr<IDataX> record) {
    ScenePayload payload;
    payload.record_ = std::move(record);
    return payload;
  }
  static ScenePayload ofRecord(IDataX* record) { return ofRecord(std::unique_ptr<IDataX>(record)); }

  ScenePayload(ScenePayload&&) noexcept = default;
  ScenePayload& operator=(ScenePayload&&) noexcept = default;
  ScenePayload(const ScenePayload&) = delete;
  ScenePayload& operator=(const ScenePayload&) = delete;

  // The integer; 0 for a record or nothing.
  long value() const { return value_; }
  bool hasRecord() const { return record_ != nullptr; }
  // The record, still the payload's; null when there is none or it was taken.
  IDataX* record() const { return record_.get(); }
  // The record, the caller's from now on; null when there is none.
  std::unique_ptr<IDataX> take() { return std::move(record_); }

 private:
  long value_ = 0;
  std::unique_ptr<IDataX> record_;
};
