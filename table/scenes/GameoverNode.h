#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/DialogRoot.h"
#include "engine/ui/CompiledLayout.h"
#include "table/scenes/TableEvents.h"

namespace eng {
class Node;
}

// The end-of-round panel of both tables: the win or lose animation, the
// player's head, beans, tickets, win rate and VIP level, one row per player
// (multiple, bean change, marks, VIP extra), play again (plainly or with the
// cards shown), the score breakdown, close, and the five-wins packet. It is
// filled 2 s after it opens; it then counts today's wins, may show the plain
// advertisement and, in small rooms, may offer to double a small win or to
// win back part of a loss.
class GameoverNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 34;
  static constexpr int kTag = kTagGameoverNode;
  static constexpr int kMaxRows = 4;
  static constexpr float kFillSeconds = 2.f;
  static constexpr uint8_t kMaskAlpha = 200;

  static GameoverNode* create(bool won, signed char players);
  ~GameoverNode() override;

  void setNickNames(const std::vector<std::string>& names) { m_nickNames = names; }
  void setBeanIncreases(const std::vector<int>& changes) { m_beanIncreases = changes; }
  void setTotalBeans(const std::vector<long>& totals) { m_totalBeans = totals; }
  void setVipExtBeans(const std::vector<int>& extras) { m_vipExtBeans = extras; }
  void setPlayerFlags(const std::vector<int>& flags) { m_playerFlags = flags; }
  void setDoubleTimes(int times) { m_doubleTimes = times; }
  void setExchangeExt(int tickets) { m_exchangeExt = tickets; }
  // The player's own row; -1 when no row is the player's.
  void setSelfRow(int row) { m_selfRow = row; }

  // Fills the panel 2 s from now; its layout is built over the frames before.
  void initViews();
  void showUI();
  void updateWinCount(void* object);
  void updateBeanNumber(void* object);

  void onEnter() override;
  void onExit() override;

  eng::Node* getLayout() const { return m_root; }
  bool isWin() const { return m_bWin; }
  int getSelfRow() const { return m_selfRow; }

 private:
  GameoverNode(bool won, signed char players);
  bool initPanel();
  void fillRow(int row);
  void showAnimations();
  void offerAfterGame();
  void buildLayoutAhead();
  // The row's value of a list, 0 past its end.
  template <typename T>
  static T at(const std::vector<T>& list, int row) {
    return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<size_t>(row)] : T();
  }

  std::vector<int> m_beanIncreases = std::vector<int>(kMaxRows);
  std::vector<long> m_totalBeans = std::vector<long>(kMaxRows);
  std::vector<int> m_vipExtBeans = std::vector<int>(kMaxRows);
  std::vector<std::string> m_nickNames;
  std::vector<int> m_playerFlags;
  signed char m_playerNum = 3;
  int m_doubleTimes = 0;
  int m_exchangeExt = 0;
  bool m_bWin = false;
  int m_selfRow = 0;
  eng::Node* m_root = nullptr;
  std::unique_ptr<eng::ui::CompiledLayout::Build> m_layoutBuild;
};

// The VIP extra's share of a row's bean change in percent, rounded; 0 for a
// change of 0.
int vipExtraPercent(int extra, int change);
