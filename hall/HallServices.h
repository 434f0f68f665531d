#pragma once

class HallScreen;

// The hall's answers for balances, props, tasks, awards, offers, payments,
// rewarded ads, red notes, dress-up expiry and the goods catalogue. It keeps
// the shared state up to date and draws on the hall's screen.
class HallServices {
 public:
  // The screen outlives this part.
  explicit HallServices(HallScreen& screen) : screen_(screen) {}

  // Balances, props, tasks and awards.
  void onReceivePropData(void* object);
  void onReceivePropChangeInfo(void* object);
  void onReceiveChangeCardHelperInfo(void* object);
  void onRewardNotify(void* object);
  void onReceiveShowToast(void* object);
  void onReceiveActivityResp(void* object);
  void onReceiveVIPCfg(void* object);
  void onReceiveTaskDone(void* object);
  void onReceiveTaskListData(void* object);
  void updateTaskRedPoint(int awards);
  void onReceiveDailyAwardData(void* object);
  void onReceiveDailyAwardData_1(void* object);
  void onReceiveBankruptHelp(void* object);
  // Offers, payments and rewarded ads.
  void onReceiveCoinSale(void* object);
  void onExchangeZuanshiResult(void* object);
  void onRecommendItemNotify(void* object);
  void onReceiveGetPayTime(void* object);
  void updateFirstChargeBtn();
  void onReceiveOrderInfo(void* object);
  void onAdCallBack(void* object);
  // Red notes, dress-up expiry and the goods catalogue.
  void onReceiveRednoteResp(void* object);
  void updateRedpoint(void* object);
  void checkSkinTime();
  void onReceiveGoodsData(void* object);

 private:
  HallScreen& screen_;
};
