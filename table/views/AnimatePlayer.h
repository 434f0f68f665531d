#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "net/proto/UserInfo.h"

// An interactive table prop: its prop id, 4001 to 4013.
using InteractAnimateId = int;

// The table's one-shot effects: special plays, bombs and rockets, spring,
// level tips, multiple badges, the see-the-bottom-cards animation and the
// props players throw at each other's heads. Every effect builds its own
// nodes on the render layer and removes them itself; before the render layer
// is set nothing is shown.
class AnimatePlayer : public eng::Layer {
 public:
  // Z-orders on the render layer.
  static constexpr int kEffectZ = 5;
  static constexpr int kSeeBeneathZ = 7;
  static constexpr int kLevelTipZ = 9999;

  static AnimatePlayer* create(bool fourPlayer);
  bool init(bool fourPlayer);
  ~AnimatePlayer() override;

  void setRender(eng::Layer* render);
  eng::Layer* getRender() const { return render_; }

  void playOutCardAnimate(int cardType, SeatType seat);
  void playOutCardAnimate4P(int cardsType, signed char count);
  void playSingleLine();
  void playDoubleLine();
  void playPlane();
  void playBomb(bool ignored, SeatType seat);
  void playRocket();
  void playSpring();
  void playUnSpring();
  void playLevelUp();
  void playLevelDown();
  void playBrightMulti(SeatType seat, signed char multiple);
  void playBombMulti(signed char multiple);
  // Three CardSeq codes; posts kSceneMsgShowBottomCards once per card.
  void playerSeeBeneath(const signed char* cards);
  void playAnimateAtGame(InteractAnimateId id, SeatType from, SeatType to);

 private:
  // A holder at kEffectZ with a skeleton at a point, removed after the wait.
  void playAt(const eng::Vec2& at, const std::string& folder, const std::string& name, const std::string& animation,
              float removeAfter);
  void playCentre(const std::string& folder, const std::string& name, float removeAfter);
  void playLevelTip(const char* picture);
  bool headOf(SeatType seat, eng::Vec2& out) const;

  eng::Layer* render_ = nullptr;
  bool fourPlayer_ = false;
};
