#pragma once
#include <cstdint>

class IDataX;
class PlayerManager;
class ViewManager;

namespace eng::ui {
class TextAtlas;
}  // namespace eng::ui

// The player's balances and props at the table: the bean and ticket labels,
// the server's game, user and prop answers that change them, and the card
// counter its prop or free games open.
class TableBalances {
 public:
  // What it draws into and tells; any may be null (before the table is set
  // up, or a layout without it).
  struct Views {
    eng::ui::TextAtlas* beans = nullptr;
    eng::ui::TextAtlas* tickets = nullptr;
    PlayerManager* players = nullptr;
    ViewManager* views = nullptr;
  };

  void bind(const Views& views) { views_ = views; }

  // The player's beans, on the label and the own seat; the tickets with them.
  void setSelfBean(int64_t beans);
  void updateTicketNum();
  // "GameInfoNotify": the player's beans, wins and losses as the server has them.
  void onGameInfo(IDataX& record);
  // "s94": the seated player's profile again; another player's is ignored.
  void onUserInfo(IDataX& record);
  // "ItemInfoNotify": the props changed; their list is asked again.
  void onPropsChanged();
  // "s71": the table's props.
  void onGameProps(IDataX& record);
  // "s73": the player's props; the tickets among them.
  void onPropList(IDataX& record);
  // The card counter shows when the player may use it.
  void checkShowCardCalc();
  // The card counter's button: shows or hides it, or offers it.
  void onCardCounterButton();

 private:
  Views views_;
};
