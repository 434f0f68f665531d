#pragma once
#include "app/ui/DialogRoot.h"
#include "net/proto/TaskListItem.h"

class DailyTaskList;
class SystemTaskList;

// The task dialog: daily tasks and achievements on two tabs, the activity row
// with its five boxes above the daily list, and the three balances.
class TaskLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 15;
  static constexpr int kBoxes = 5;
  static constexpr int kPointsPerBox = 30;
  static constexpr int kMaxPoints = 150;

  static TaskLayer* create();
  void initViews();
  void showTaskTab(int tab);
  void updateRedpoint();
  void updateInfo(void* object);
  void updateProgress();
  void updateActiveAward(int box, int prop1, int count1, int prop2, int count2);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchPacketBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onReceiveTaskListData(void* object);
  void onReceiveTaskGetRewardsData(void* object);
  void onReceiveCloseTask(void* object);
  void onReceiveAddTaskAd(void* object);
  void onReceiveSubTaskAd(void* object);

  void onEnter() override;
  void onExit() override;

  int currentTab() const { return m_currentTab; }
  const TaskListItem& activeTask() const { return m_activeTask; }
  DailyTaskList* dailyList() const { return m_dailyList; }
  SystemTaskList* systemList() const { return m_systemList; }
  eng::Node* layout() const { return m_layout; }

 private:
  void requestLists();
  void showDaily(std::vector<TaskListItem> tasks);
  // Four award numbers of box i; false when the award text is too short.
  bool boxAward(int box, int (&numbers)[4]) const;

  eng::Node* m_layout = nullptr;
  eng::ui::Widget* m_dailyBtn = nullptr;
  eng::ui::Widget* m_systemBtn = nullptr;
  DailyTaskList* m_dailyList = nullptr;
  SystemTaskList* m_systemList = nullptr;
  int m_currentTab = -1;
  int m_boxesOpened = 0;
  TaskListItem m_activeTask;
};
