#include "app/state/UserData.h"

UserData* UserData::getInstance() {
  static UserData* instance = new UserData();
  return instance;
}

void UserData::resetData() {
  // Kept across logins: accountToken, tickets, dailyTaskRewards,
  // systemTaskRewards, cardKind and cardDays.
  UserData defaults;
  defaults.accountToken = accountToken;
  defaults.tickets = tickets;
  defaults.dailyTaskRewards = dailyTaskRewards;
  defaults.systemTaskRewards = systemTaskRewards;
  defaults.cardKind = cardKind;
  defaults.cardDays = cardDays;
  // The notes keep their contents; the vector is brought to exactly seven.
  defaults.redNotes = std::move(redNotes);
  defaults.redNotes.resize(kRedNoteCount);
  *this = std::move(defaults);
}
