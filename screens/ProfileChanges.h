#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

// One profile change ("c80") waiting for its "s80".
struct ProfileChange {
  bool rename = false;
  std::string nickname;
  // A head choice: what it replaced and what it set.
  char oldSex = 'm';
  std::string oldHead;
  char newSex = 'm';
  std::string newHead;
};

// The profile changes waiting for their answers, oldest first (answers come
// in the order of the requests). They outlive the bag: an answer that comes
// after the bag closed still settles its change.
class ProfileChanges {
 public:
  // Called after an answer settled: its result, and the change it settled
  // (null when none waited).
  using Listener = std::function<void(int result, const ProfileChange* change)>;

  static ProfileChanges& getInstance();

  void push(const ProfileChange& change);
  // The open bag hears every answer; an empty listener stops that.
  void setListener(Listener listener);
  // Forgets every waiting change (another account).
  void clear();
  size_t size() const { return m_pending.size(); }

 private:
  ProfileChanges() = default;
  void listen();
  void onReceiveModifyInfo(void* object);

  std::deque<ProfileChange> m_pending;
  Listener m_listener;
};
