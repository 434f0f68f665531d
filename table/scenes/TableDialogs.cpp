/*
 * Gives DialogLoader the functions that build the table's dialogs, so a caller can open one
 * without knowing its class. installTableDialogs has to run before the table's dialogs are asked
 * for. Most entries hand DialogLoader::add a layer and a set-up function; the game-over and user
 * info dialogs are created and pushed by hand, and createBankruptHelpNode leaves the placing to
 * its caller.
 */
#include "table/scenes/TableDialogs.h"

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogRoot.h"
#include "engine/core/Log.h"
#include "table/scenes/ChatNode.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/ScoreNode.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableNotices.h"
#include "table/scenes/UserInfoNode.h"

void installTableDialogs() {
  DialogLoader::addGameoverNode.install([](bool won, signed char players, std::vector<std::string>& names,
                                           std::vector<int>& changes, std::vector<long>& totals,
                                           std::vector<int>& vipExtras, int doubleTimes, int tickets,
                                           std::vector<int>& flags, int selfRow) {
    GameoverNode* panel = GameoverNode::create(won, players);
    if (panel == nullptr) return;
    panel->setTag(GameoverNode::kTag);
    // The round's data goes in before initViews, so the rows can be built from it, and the panel
    // is pushed last, when it is complete.
    panel->setNickNames(names);
    panel->setBeanIncreases(changes);
    panel->setTotalBeans(totals);
    panel->setVipExtBeans(vipExtras);
    panel->setDoubleTimes(doubleTimes);
    panel->setExchangeExt(tickets);
    panel->setPlayerFlags(flags);
    panel->setSelfRow(selfRow);
    panel->initViews();
    DialogQueue::getInstance()->push(panel, kDialogZNormal);
  });
  DialogLoader::addScoreNode.install([](bool fromGameover, ScoreData& data) {
    // data is captured by reference, so the caller's ScoreData must live until this set-up
    // function has run.
    DialogLoader::add<ScoreNode>(kDialogZNormal, [fromGameover, &data](ScoreNode* d) { d->initViews(fromGameover, data); });
  });
  DialogLoader::addChatLayer.install([] {
    DialogLoader::add<ChatNode>(kDialogZNormal, [](ChatNode* d) {
      // The name lets other code find the open chat layer in the node tree.
      d->setName(kChatLayerName);
      d->initViews();
    });
  });
  DialogLoader::addPacketNode.install(
      [] { DialogLoader::add<PacketNode>(kDialogZNormal, [](PacketNode* d) { d->initViews(); }); });
  DialogLoader::addBankruptSubsidyLayer.install([](int times, int beans, bool) {
    DialogLoader::add<BankruptHelpNode>(kDialogZOffer, [times, beans](BankruptHelpNode* d) {
      d->initViews();
      // This entry is given no room, so 0 is passed; createBankruptHelpNode below passes its
      // caller's room.
      d->setBankruptData(times, beans, 0);
    });
  });
  // Returns the dialog set up but not queued, or null when it could not be created.
  DialogLoader::createBankruptHelpNode.install([](int times, int beans, int room) -> DialogRoot* {
    BankruptHelpNode* d = BankruptHelpNode::create();
    if (d == nullptr) return nullptr;
    d->initViews();
    d->setBankruptData(times, beans, room);
    return d;
  });
  DialogLoader::addBeanTooMuchLayer.install([](int room, bool changeRoom) {
    DialogLoader::add<BeanTooMuchLayer>(kDialogZOffer, [room, changeRoom](BeanTooMuchLayer* d) {
      // The room and the choice to change it are set before initViews, which can then use them.
      d->setData(room, changeRoom);
      d->initViews();
    });
  });
  DialogLoader::addBeanTooMuchLayer_1.install([](int room) {
    DialogLoader::add<BeanTooMuchLayer_1>(kDialogZOffer, [room](BeanTooMuchLayer_1* d) {
      d->setRoomId(room);
      d->initViews();
    });
  });
  // Built by hand because initViews can refuse the seat, and whether the dialog is pushed depends
  // on its answer.
  DialogLoader::addUserInfoNode.install([](int seat) {
    UserInfoNode* d = UserInfoNode::create();
    if (d == nullptr) return;
    // A seat off the table opens nothing; the unpushed dialog goes with the frame.
    if (!d->initViews(seat)) return;
    DialogQueue::getInstance()->push(d, kDialogZNormal);
  });
}
