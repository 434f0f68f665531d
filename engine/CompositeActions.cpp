/*
 * Builds timed actions out of other actions, which they retain for their whole life. Sequence,
 * Spawn and Repeat convert their own progress back into seconds and call update() on their
 * children directly, while RepeatForever steps its inner action. Any child update may run a
 * callback that stops the composite; stop() clears target_, so the loops test it before they go
 * on.
 */
#include "engine/CompositeActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Absorbs float rounding, so a child whose end is at most this far ahead counts as finished.
constexpr double kTimeEpsilon = 1e-4;

std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& in) {
  std::vector<FiniteTimeAction*> out;
  out.reserve(in.size());
  // Null entries are skipped, so a list with gaps still makes a valid composite.
  for (FiniteTimeAction* a : in)
    if (a) {
      a->retain();
      out.push_back(a);
    }
  return out;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* a : actions) a->release();
  actions.clear();
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(first, second);
}

// Stores each child's start time as the sum of the durations before it: 0.5, 0 and 1 s give starts
// of 0, 0.5 and 0.5 and a total of 1.5 s.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = retainAll(actions);
  starts_.reserve(actions_.size());
  double total = 0;
  for (FiniteTimeAction* a : actions_) {
    starts_.push_back(total);
    total += a->getDuration();
  }
  return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() { releaseAll(actions_); }

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the current child can be running: earlier ones were stopped as they finished and later
  // ones have not started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

// Loops because one frame may finish several children. With durations 0.5, 0 and 1 s and t = 0.4,
// now is 0.6: the first child gets its final update, the instant one runs, and the third starts at
// progress 0.1.
void Sequence::update(float t) {
  // At the end the full duration is used as it is, so rounding cannot leave the last child
  // unfinished.
  const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
  while (target_ && current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    const double start = starts_[current_];
    const double d = a->getDuration();
    if (!currentStarted_) {
      if (now + kTimeEpsilon < start) return;
      a->startWithTarget(target_);
      currentStarted_ = true;
    }
    if (d <= 0 || now + kTimeEpsilon >= start + d) {
      a->update(1.f);
      if (!target_) return;  // stopped from inside a callback
      a->stop();
      currentStarted_ = false;
      ++current_;
      continue;
    }
    a->update(static_cast<float>((now - start) / d));
    return;
  }
}

// ---- Spawn ----

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createWithInit<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
  return create(first, second);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  actions_ = retainAll(actions);
  float longest = 0.f;
  for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
  return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(actions_); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

// All children share one clock. With durations 1 and 2 s and t = 0.5, now is 1: the first child
// finishes and the second gets 0.5.
void Spawn::update(float t) {
  const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
  for (size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    const double d = a->getDuration();
    if (d <= 0 || now + kTimeEpsilon >= d) {
      // Marked before the update: if a callback stops the whole Spawn, stop() passes over this
      // child, and the call below stops it just once.
      finished_[i] = true;
      a->update(1.f);
      a->stop();
    } else {
      a->update(static_cast<float>(now / d));
    }
  }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createWithInit<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    log("Repeat: null action");
    return false;
  }
  inner_ = action;
  inner_->retain();
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
  if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_ = 0;
  // With zero repeats the inner action is never started, and stop() leaves it alone as well.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (done_ < times_) inner_->stop();
  // Counting all repeats as done keeps a second stop() from reaching the inner action again.
  done_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const double d = inner_->getDuration();
  const double now = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
  while (target_ && done_ < times_) {
    const double cycleStart = done_ * d;
    // Every cycle that has passed gets its final update, even several in one frame. For three
    // cycles of 0.5 s at now = 1.2, two are completed and the third receives (1.2 - 1.0) / 0.5 =
    // 0.4. An inner action of zero length runs all its repeats in one call.
    if (d <= 0 || now + kTimeEpsilon >= cycleStart + d) {
      inner_->update(1.f);
      if (!target_) return;
      inner_->stop();
      ++done_;
      if (done_ < times_) inner_->startWithTarget(target_);
      continue;
    }
    inner_->update(static_cast<float>((now - cycleStart) / d));
    return;
  }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) { return createWithInit<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
  if (!action) {
    log("RepeatForever: null action");
    return false;
  }
  inner_ = action;
  inner_->retain();
  return initWithDuration(0.f);
}

RepeatForever::~RepeatForever() {
  if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  if (!target_) return;
  // The inner action is stepped rather than updated because its own elapsed time is needed to
  // measure the overrun.
  inner_->step(dt);
  if (!target_ || !inner_->isDone()) return;
  // Read before the restart, which resets the elapsed time. A 1 s cycle that reached 1.03 s begins
  // the next one at 0.03 s. An overrun longer than a whole cycle is carried over to later steps,
  // as each step restarts the inner action at most once.
  const double over = static_cast<double>(inner_->getElapsed()) - inner_->getDuration();
  inner_->stop();
  inner_->startWithTarget(target_);
  // The time past the end of the cycle counts for the next one.
  if (over > kTimeEpsilon && inner_->getDuration() > 0) inner_->step(static_cast<float>(over));
}

}  // namespace eng
