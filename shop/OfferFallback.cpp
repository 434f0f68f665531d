/*
 * Chooses one of three follow-ups for a closing offer from the user's ad allowances and the
 * offer's subsidy counts, then leaves it to the scheduler instead of running it at once. The
 * choice is made during the call and captured by value, so the callback needs nothing from the
 * dialog that closed.
 */
#include "shop/OfferFallback.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/core/ResetHooks.h"
#include "net/SocketSend.h"

namespace {
// The subsidy-ad pool is the units digit of the allowances.
constexpr int kSubsidyAdDigit = 10;
// Opaque scheduler target of the deferred follow-ups.
char g_fallbackTarget;
unsigned g_fallbackCount = 0;
const eng::ResetHook kFallbackReset("shop.offerFallback", [] { g_fallbackCount = 0; });

enum class FollowUp { kSubsidyRequest, kSubsidyDialog, kAdOffer };
}  // namespace

void runOfferFallback(const DialogRoot& dialog, const OfferFallback& fallback) {
  if (!fallback.on || fallback.bought || dialog.isCovered()) return;
  if (!RoomData::getInstance()->isSmallRoom(UserData::getInstance()->roomId)) return;
  FollowUp followUp = FollowUp::kAdOffer;
  // The units digit decides first: allowances of 30 leave 0 and lead to the request. With 32 the
  // digit is 2, so subsidyTimes 1 of 3 gives the dialog and 3 of 3 the ad offer.
  if (UserData::getInstance()->adAllowances % kSubsidyAdDigit <= 0) {
    followUp = FollowUp::kSubsidyRequest;
  } else if (fallback.subsidyTimes < fallback.subsidyLimit) {
    followUp = FollowUp::kSubsidyDialog;
  }
  eng::Director::getInstance()->getScheduler()->schedule(
      [followUp](float) {
        // Without a running scene the follow-up is dropped, not retried.
        if (eng::Director::getInstance()->getRunningScene() == nullptr) return;
        switch (followUp) {
          case FollowUp::kSubsidyRequest: SocketSend::instance().getBankruptSubsidy(g_game_id); break;
          case FollowUp::kSubsidyDialog: DialogLoader::addSubsidyNode(); break;
          case FollowUp::kAdOffer: DialogLoader::addAdNode(kAdSubsidy, false); break;
        }
      },
      &g_fallbackTarget, 0.f, 0, 0.f, false, "offerFallback" + std::to_string(g_fallbackCount++));
}
