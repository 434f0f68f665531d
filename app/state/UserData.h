#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One red-dot note of the hall; index = note kind - 1.
struct RedNote {
  int shown = 0;    // 1 once the server listed the note
  int value = 0;    // the note's value
  int clicked = 0;  // the player opened it
};

// The logged-in player's profile and counters. Main thread only; fields are
// read and written directly by their users.
class UserData {
 public:
  static constexpr int kRedNoteCount = 7;
  static constexpr const char* kDefaultNickname = "未设置昵称";
  // A task count not yet known.
  static constexpr int kTaskRewardsUnknown = -1;

  static UserData* getInstance();

  // Back to the defaults before a new login fills the profile. Keeps the
  // account token, tickets, both task counts and the bean card.
  void resetData();

  int64_t userId = 0;
  std::string nickname = kDefaultNickname;
  std::string accountToken;
  int roomId = 0;
  int saleEventRoom = 0;
  int tableId = 0;
  int64_t beans = 0;
  int64_t diamonds = 0;
  int winCount = 0;
  int loseCount = 0;
  char sex = 'm';
  int payMode = -1;
  int payTimes = 0;
  int tickets = 0;
  int cardCounterGames = 0;
  int dailyTaskRewards = kTaskRewardsUnknown;
  int systemTaskRewards = kTaskRewardsUnknown;
  std::vector<RedNote> redNotes = std::vector<RedNote>(kRedNoteCount);
  int newPlayerKind = 1;
  int newPlayerDay = 5;
  int weekCardRate = 0;
  int monthCardRate = 0;
  int16_t cardKind = 0;
  int cardDays = 0;
  int vipRedPoint = 1;
  int adAllowances = 1112;
  int adAllowances2 = 11425;
  int adCoinAmount = 2022;
  int adTaskAmount = 2022;
  int adSubsidyAmount = 2022;
  int packetBeans = 3000;
  int packetTickets = 200;
  int packetSeeCards = 10;
  int adCardCounterDays = 10;
  int adSeeCardsCount = 10;
  std::string headIndex = "0";
  int coinSaleBuyMode = 1;
  int offerBuyMode = 0;
  int packBuyMode = 0;
};
