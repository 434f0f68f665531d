#pragma once

class IDataX;

// Answers and reports that the hall and the tables settle alike.

// Where a watched ad is settled: the two differ in the sign-in double
// (the hall claims today's calendar place with "c109", a table asks reward
// kind 2) and the task ad (only the hall posts "kEventSubTaskAd").
enum class AdSite { kHall, kTable };

// Settles a watched rewarded ad of a kind: takes its views from the
// allowance words (AdAllowance.h), asks the server for the reward and posts
// the events of the dialogs that wait for it. A kind whose pool is used up
// is ignored (52 and 53 still post their first "kEventFreshAdGoods").
void settleWatchedAd(int kind, AdSite site);

// "s107": the result of a purchase with diamonds.
void reportDiamondPurchase(const IDataX& record, float toastSeconds);

// "TaskDoneNotify": empties the task lists and asks for both again.
void askTaskListsAgain();

// "s70": counts the list's collectable tasks into UserData's count of its
// kind. True, with the sum of both counts, once the other list's count is
// known too; false for a failed answer, an empty list or another kind.
bool countTaskList(const IDataX& record, int& collectable);
