// Answers the hall observes for its balances, props, tasks, awards, offers,
// payments, red notes and goods. The hall's services fill them in; until
// then each one takes its notification and leaves the hall as it is.
#include "hall/HallScene.h"

void HallScene::onAdCallBack(void*) {}
void HallScene::updateRedpoint(void*) {}
void HallScene::onReceiveShowToast(void*) {}
void HallScene::onReceiveTaskListData(void*) {}
void HallScene::onReceiveGetPayTime(void*) {}
void HallScene::onReceiveChangeCardHelperInfo(void*) {}
void HallScene::onReceiveOrderInfo(void*) {}
void HallScene::onReceiveBankruptHelp(void*) {}
void HallScene::onRecommendItemNotify(void*) {}
void HallScene::onReceiveCoinSale(void*) {}
void HallScene::onRewardNotify(void*) {}
void HallScene::onReceivePropChangeInfo(void*) {}
void HallScene::onReceivePropData(void*) {}
void HallScene::onReceiveDailyAwardData(void*) {}
void HallScene::onReceiveDailyAwardData_1(void*) {}
void HallScene::onReceiveActivityResp(void*) {}
void HallScene::onReceiveGoodsData(void*) {}
void HallScene::onReceiveVIPCfg(void*) {}
void HallScene::onReceiveTaskDone(void*) {}
void HallScene::onExchangeZuanshiResult(void*) {}
void HallScene::onReceiveRednoteResp(void*) {}
void HallScene::updateFirstChargeBtn() {}
void HallScene::updateTaskRedPoint(int) {}
