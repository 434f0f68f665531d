// Every store dialog at the hall: its layout on the dialog's root at the
// screen offset; a layout that cannot be read leaves the dialog empty, set up
// as before, with the loader's log line.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/OfferPoints.h"
#include "shop/AddPropNode.h"
#include "shop/BeanPackOffers.h"
#include "shop/CoinSaleNode.h"
#include "shop/FirstPayLayer.h"
#include "shop/LessZuanshiNode_1.h"
#include "shop/LessZuanshiNode_2.h"
#include "shop/ShopLayer.h"
#include "shop/ThemePreviewLayer.h"
#include "shop/buyPropNode.h"
#include "tests/screens/DialogLayoutCheck.h"
#include "tests/shop/ShopFixture.h"

namespace {

// Runs one table of store dialogs through a shared layout check. Each row gives a label for the
// case, the layout file, the dialog id, a flag and the builder with its constructor arguments. The
// hall is reached with goods loaded first, then the screen offset is set, and only then are the
// dialogs checked.
constexpr float kNarrowOffset = -83.f;
constexpr int kThemeId = 5001;

class ShopDialogLayoutsTest : public shop_test::ShopFixture {};

TEST_F(ShopDialogLayoutsTest, EachDialogTakesItsLayoutAtTheOffsetOrStaysEmptyWhenItCannotBeRead) {
  reachHallWithGoods();
  // Set after the hall is up and before the check; being nonzero, it shows up a dialog that
  // ignores the offset.
  g_offsetWinSizeX = kNarrowOffset;
  using screens_test::built;
  // FirstPayLayer has two rows with the same layout and id; the queued one sets both the row's
  // flag and the constructor's last argument to true. PeakNode is listed under the id of
  // BeanPackOffer.
  const std::vector<screens_test::DialogCase> cases = {
      {"store", "storeNode.csb", ShopLayer::kDialogId, false, built<ShopLayer>()},
      {"theme preview", "themePreviewNode_1.csb", ThemePreviewLayer::kDialogId, false,
       built<ThemePreviewLayer>(kThemeId)},
      {"short of diamonds", "lessZuanshiNode_1.csb", LessZuanshiNode_1::kDialogId, false,
       built<LessZuanshiNode_1>()},
      {"short of diamonds, second", "lessZuanshiNode_2.csb", LessZuanshiNode_2::kDialogId, false,
       built<LessZuanshiNode_2>()},
      {"add props", "addPropNode.csb", AddPropNode::kDialogId, false, built<AddPropNode>(0)},
      {"bean sale", "coinSaleNode.csb", CoinSaleNode::kDialogId, false, built<CoinSaleNode>()},
      {"peak offer", "peakNode.csb", BeanPackOffer::kDialogId, false, built<PeakNode>()},
      {"first pay, queued", "firstChargeNode.csb", FirstPayLayer::kDialogId, true,
       built<FirstPayLayer>(static_cast<short>(kPointFirstPay), true)},
      {"first pay", "firstChargeNode.csb", FirstPayLayer::kDialogId, false,
       built<FirstPayLayer>(static_cast<short>(kPointFirstPay), false)},
      {"prop pack", "buyPropNode.csb", buyPropNode::kDialogId, false,
       built<buyPropNode>(static_cast<short>(kPointSeeBottomCardsPack))},
  };
  screens_test::expectEachDialogLayout(cases, *logs);
}

}  // namespace
