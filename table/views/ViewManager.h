#pragma once
#include <vector>

#include "net/proto/UserInfo.h"
#include "rules/DdzCard.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

// The operation prompt shown beside a seat.
namespace OperPromptType {
enum : int { CallLord = 0, NotCall = 1, RobLord = 2, NotRob = 3, NotOut = 4, NoBig = 5 };
}

// Tags and names of the table widgets on the table layer.
constexpr int kTagCallorRobLord = 10024;
constexpr int kTagLizeOutSelector = 10025;
constexpr int kTagOutCardNode = 10026;
constexpr int kTagClock = 10027;
constexpr int kTagTrustee = 10028;
constexpr int kTagOperPromptFirst = 10029;  // + seat, up to 10032
constexpr int kTagGameoverBtn = 10033;
constexpr int kTagBrightCard = 10040;
constexpr int kTagLizeSelector = 10041;
constexpr const char* kCardCalculatorName = "CardCalculator";
// The bankruptcy help the table opens itself, above everything on the table.
constexpr int kBankruptHelpDialogId = 6;
constexpr int kBankruptHelpZ = 10031;

// Creates, places, finds and removes the table's widgets on one layer by tag
// or name; keeps nothing else. Seats outside the table are ignored.
class ViewManager {
 public:
  ViewManager(eng::Layer* tableLayer, bool fourPlayer);

  void showCallorRobLordControl(bool call);
  void showOutCardControl(bool leading, bool allowHint);
  void setOutCardIsEnable(bool enabled);
  void updatePropNum();
  void clearCardOperationControls();
  // The tag of the operation control on the layer, 0 when none.
  int getShowingCardOperationControl() const;
  void unloadAllViews();

  void showClock(SeatType seat, signed char clockType, signed char seconds);
  void hideClock();

  void showOperPrompt(SeatType seat, int prompt);
  // -1, or any other value past the last seat, removes every seat's prompt.
  void clearOperPrompt(SeatType seat);
  void showShortcutText(SeatType seat, int phrase);

  void showBrightView();
  void hideBrightView();
  void flashBrightView();
  void showBtnAtDesk(bool visible);

  void showTrustee();
  void hideTrustee();

  void showRandomLizeSelector(signed char wildLevel);
  void showLizeOutSelector(std::vector<DdzCard>& candidates, signed char wildLevel);
  void hideLizeOutSelector();
  void hideControlByTag(int tag);

  void createCardHelpNode(bool fourPlayer);
  void showCardHelpNode(bool shown);
  bool isCardHelpShowing() const;
  void setLeftCardData(const signed char remaining[15]);
  void resetCardCalcData();
  void subLeftCard(const signed char* cards, signed char count);
  void updateCardData();

  void showBankruptSubsidyLayer(int times, int beans, int roomId, bool ignored);
  void showBeanTooMuchLayer(int roomId, bool changeRoom);

  eng::Layer* getLayer() const { return layer_; }

 private:
  int players() const { return fourPlayer_ ? 4 : 3; }
  bool hasSeat(SeatType seat) const { return seat >= 0 && seat < players(); }
  template <typename T>
  T* find(int tag) const;
  class CardHelpNode* cardHelp() const;
  float controlsY() const;

  eng::Layer* layer_;
  bool fourPlayer_;
};
