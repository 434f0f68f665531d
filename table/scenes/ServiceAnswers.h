#pragma once
#include <cstdint>

class IDataX;

namespace eng {
class Node;
}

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

// "s83": the order goes to PayUtil (which pays only an order this client
// asked for, once); an order that does not decode settles its request and
// gets the failure toast.
void payOrder(IDataX& record, float toastSeconds);

// "s95": the result of a subsidy request. Every result but a granted subsidy
// gets its toast.
constexpr int kSubsidyGranted = 0;
void reportSubsidyRefused(int result, float toastSeconds);
// The new bean total of a granted subsidy, read from either of its keys;
// false, with total unchanged, when the answer carries neither.
bool readSubsidyTotal(const IDataX& record, int64_t& total);

// The red point of a task button ("redpoint" and "AtlasLabel_1" under it):
// with ready tasks the point at 0.7 and their count; with none the count
// hidden and the point only for the tasks' red note, at 0.5.
void showTaskRedPoint(eng::Node* taskButton, int ready);

// "TaskDoneNotify": empties the task lists and asks for both again.
void askTaskListsAgain();

// "s70": counts the list's collectable tasks into UserData's count of its
// kind. True, with the sum of both counts, once the other list's count is
// known too; false for a failed answer, an empty list or another kind.
bool countTaskList(const IDataX& record, int& collectable);
