/*
 * Runs the bag dialog: one layout whose pages are the owned props, five dress-up kinds and the
 * player's profile. initViews binds the widgets, builds the list and opens the first page; after
 * that showTabPage switches pages and refills the list. currentTab and selectedPropId are the
 * shared state: a list selection arrives as a notification, and updateLeftBg redraws the detail
 * panel from the two. Profile edits are sent through SocketSend with a ProfileChange queued beside
 * them, and results reach onReceiveModifyInfo between onEnter and onExit.
 */
#include "exchange/CountSheets.h"
#include "exchange/BagNode.h"

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/HeadPicture.h"
#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "exchange/BagList.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/TableRecords.h"
#include "screens/ShopWidgets.h"

namespace {
constexpr const char* kLayout = "bagNode.csb";
constexpr int kIllegalNickname = -10;
constexpr size_t kNicknameMaxBytes = kRecordMaxNameLength;
// One above kSexButtonZ, so an opened rename or head panel draws over the sex button instead of
// under it.
constexpr int kPanelZ = 12;
constexpr int kSexButtonZ = 11;
const eng::Size kPropsViewSize(930, 440);
const eng::Size kDressUpViewSize(930, 385);
// Sizes the two tables below and bounds the button loops. Pages 1 to 5 index the tables as page -
// 1, so a new kind needs an entry in both.
constexpr int kDressUpPages = 5;
constexpr int kHeadsARow = 4;

constexpr const char* kEmptyNameToast = "昵称不能为空或者没有修改";
constexpr const char* kCopiedToast = "id已经复制到剪切板,快去粘贴吧";
constexpr const char* kModifiedToast = "修改信息成功";
constexpr const char* kIllegalNameToast = "您设置的昵称含有非法字符，换个试试吧";
constexpr const char* kModifyFailedToast = "修改个人信息失败了，重新试试吧";

// The page buttons' pictures by page: props, dress-up, profile.
struct PagePictures {
  const char* prop;
  const char* cloth;
  const char* info;
};
// In these three sets the open page's own button takes the picture without "_1"; the other two
// take the "_1" picture.
constexpr PagePictures kPropPage{"hallScene/bagNode/propBtn.png", "hallScene/bagNode/clothBtn_1.png",
                                 "hallScene/bagNode/infoBtn_1.png"};
constexpr PagePictures kClothPage{"hallScene/bagNode/propBtn_1.png", "hallScene/bagNode/clothBtn.png",
                                  "hallScene/bagNode/infoBtn_1.png"};
constexpr PagePictures kInfoPage{"hallScene/bagNode/propBtn_1.png", "hallScene/bagNode/clothBtn_1.png",
                                 "hallScene/bagNode/infoBtn.png"};
constexpr const char* kSubTabBlank = "common/kong50.png";
constexpr const char* kSubTabPictures[kDressUpPages] = {
    "hallScene/bagNode/theme.png", "hallScene/bagNode/pokeSkin.png", "hallScene/bagNode/head.png",
    "hallScene/bagNode/clock.png", "hallScene/bagNode/bubble.png"};

// The dress-up kinds by page - 1, with their equipped global and store key.
struct DressUp {
  int defaultId;
  const char* key;
};
constexpr DressUp kDressUps[kDressUpPages] = {
    {kDefaultTheme, "selectTheme"}, {kDefaultPoke, "selectPoke"},     {kDefaultHead, "selectHead"},
    {kDefaultClock, "selectClock"}, {kDefaultBubble, "selectBubble"},
};
// Returns a reference, so the same lookup serves reading the equipped id and storing a new one. A
// kind outside the first four cases lands on the bubble, so callers must pass a valid kind.
int& equipped(int kind) {
  switch (kind) {
    case kThemeKindTheme: return g_selectTheme;
    case kThemeKindPoke: return g_selectPoke[0];
    case kThemeKindHead: return g_selectHead[0];
    case kThemeKindClock: return g_selectClock[0];
    default: return g_selectBubble[0];
  }
}

// The head index 0..7 of UserData::headIndex; -1 for anything else.
int headNumber(const std::string& text) {
  // The index is text of exactly one digit: "3" gives 3, while "", "12" and "x" give -1. The
  // character after the last picture's digit is refused too.
  if (text.size() != 1 || text[0] < '0' || text[0] >= '0' + kHeadPictureCount) return -1;
  return text[0] - '0';
}

void setPictures(eng::Node* node, const std::string& file) {
  // The same file serves the normal and the pressed state. A null node or one of another type
  // fails the cast and is left alone, so a layout lacking the button does not crash.
  if (auto* button = dynamic_cast<eng::ui::Button*>(node)) button->loadTextures(file, file);
}

void setText(eng::Node* node, const std::string& text) {
  // A number drawn from glyphs and a plain label are different widget types; trying both casts
  // lets callers pass a path without knowing which one the layout uses.
  if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(node)) atlas->setString(text);
  if (auto* label = dynamic_cast<eng::ui::Text*>(node)) label->setString(text);
}

void loadPicture(eng::Node* node, const std::string& file) {
  if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) image->loadTexture(file);
}

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }
}  // namespace

BagNode* BagNode::create() { return eng::createWithInit<BagNode>(); }

// Gives null both before the layout is loaded and when the path is not found, so callers test the
// result or hand it to a helper that casts it.
eng::Node* BagNode::node(const char* path) const {
  return m_layout != nullptr ? eng::ui::findChild(m_layout, path) : nullptr;
}

// Call once after create(). The widgets are bound and the list is built before the first page
// opens, because showTabPage fills what is found here.
void BagNode::initViews(int page) {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout != nullptr) {
    using Handler = void (BagNode::*)(eng::Ref*, eng::ui::TouchEventType);
    // Wraps a member function into the listener form. The handler pointer is captured by value
    // because the listener runs long after this lambda is gone.
    auto bind = [this](const char* path, int tag, Handler handler) {
      return bindWidget(m_layout, path, tag,
                        [this, handler](eng::Ref* s, eng::ui::TouchEventType t) { (this->*handler)(s, t); });
    };
    bindWidget(m_layout, "closeBtn", -1, [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
    // The tag of a tab button is the page it opens; onTouchBtn passes it to showTabPage unchanged.
    // The five sub-tab buttons below follow the same rule with tags 1 to 5.
    bind("Button_prop", kBagTabProp, &BagNode::onTouchBtn);
    bind("Button_cloth", kBagTabCloth, &BagNode::onTouchBtn);
    bind("Button_info", kBagTabInfo, &BagNode::onTouchBtn);
    for (int i = 1; i <= kDressUpPages; ++i) {
      bind(("itemBg/Button_" + std::to_string(i)).c_str(), i, &BagNode::onTouchBtn);
    }
    bind("useBtn", -1, &BagNode::onTouchUseBtn);

    m_info = node("Node_info");
    bind("Node_info/head", -1, &BagNode::onTouchModifyHeadBtn);
    bind("Node_info/Image_modifyName", kBagTabInfo, &BagNode::onTouchInfoBtn);
    bind("Node_info/idBtn", -1, &BagNode::onTouchIdBtn);
    if (eng::Node* sexButton = node("Node_info/changSexBtn")) sexButton->setLocalZOrder(kSexButtonZ);
    for (const char* panel : {"Node_info/Node_modify", "Node_info/Node_modify_head"}) {
      if (eng::Node* n = node(panel)) {
        n->setLocalZOrder(kPanelZ);
        n->setVisible(false);
      }
    }
    m_nameField = eng::ui::findChildAs<eng::ui::TextField>(m_layout, "Node_info/Node_modify/TextField");
    bind("Node_info/Node_modify/Button_ok", -1, &BagNode::onTouchModifyNameBtn);
    bind("Node_info/Node_modify/closeBtn", -1, &BagNode::onTouchCloseModifyNameBtn);
    bind("Node_info/Node_modify_head/closeBtn", -1, &BagNode::onTouchCloseModifyHeadBtn);
    // Tag 0 stands for male and 1 for female; onTouchSexTypeBtn reads nothing else from the
    // button.
    bind("Node_info/Node_modify_head/boyBtn", 0, &BagNode::onTouchSexTypeBtn);
    bind("Node_info/Node_modify_head/girlBtn", 1, &BagNode::onTouchSexTypeBtn);
    // Widget names count from 1 but head indexes from 0, so head_3 carries tag 2, the value that
    // is stored and sent.
    for (int n = 1; n <= kHeadPictureCount; ++n) {
      bind(("Node_info/Node_modify_head/head_" + std::to_string(n)).c_str(), n - 1, &BagNode::onTouchHeadTypeBtn);
    }

    m_list = BagList::create();
    if (m_list != nullptr) {
      m_list->initViews();
      m_layout->addChild(m_list);
    }
  }
  showTabPage(page);
}

void BagNode::onEnter() {
  DialogRoot::onEnter();
  centre().addObserver(this, [this](void* o) { onNofitySelectBagItem(o); }, kEventSelectBagItem);
  // The listener captures this, so it has to be withdrawn in onExit; otherwise an answer arriving
  // later would call into a closed dialog.
  ProfileChanges::getInstance().setListener(
      [this](int result, const ProfileChange* change) { onReceiveModifyInfo(result, change); });
}

void BagNode::onExit() {
  centre().removeObserver(this, kEventSelectBagItem);
  ProfileChanges::getInstance().setListener(nullptr);
  DialogRoot::onExit();
}

void BagNode::showTabPage(int page) {
  // Reopening the current page does nothing, which also keeps the selection made on it. The
  // initial kBagTabNone differs from all real pages, so the first call gets through.
  if (page == currentTab) return;
  if (page < kBagTabProp || page > kBagTabInfo) return;
  currentTab = page;
  const PagePictures& pictures = page == kBagTabProp ? kPropPage : page == kBagTabInfo ? kInfoPage : kClothPage;
  setPictures(node("Button_prop"), pictures.prop);
  setPictures(node("Button_cloth"), pictures.cloth);
  setPictures(node("Button_info"), pictures.info);
  setShown(node("title_1"), page != kBagTabInfo);
  setShown(node("title_2"), page == kBagTabInfo);
  if (page == kBagTabInfo) {
    // The profile page has no list and no selection, so nothing below applies; selectedPropId
    // keeps its old value until a list page resets it.
    showInfo(false);
    return;
  }
  // This also shows all parts of the detail panel, including the hint; updateLeftBg at the end
  // hides those that do not fit the selection.
  showInfo(true);
  std::vector<PropItem> items;
  const auto& props = UserPropData::getInstance()->props;
  if (page == kBagTabProp) {
    setShown(node("itemBg"), false);
    if (m_list != nullptr) m_list->setSizeForDynamic(kPropsViewSize);
    // The props page starts without a selection, so the detail panel shows its hint until an item
    // is picked.
    selectedPropId = 0;
    for (const auto& [id, item] : props) {
      // An owned entry whose value has dropped to 0 stays in the map but is not listed.
      if (isListedProp(id) && item.value != 0) items.push_back(item);
    }
  } else {
    // Page 1 gives kind 0 and page 5 gives kind 4, within the bounds of kDressUps thanks to the
    // range check above.
    const int kind = page - kBagTabCloth;
    setShown(node("itemBg"), true);
    if (m_list != nullptr) m_list->setSizeForDynamic(kDressUpViewSize);
    // A dress-up page opens on the item in use, so the panel and the list mark agree with what is
    // equipped.
    selectedPropId = equipped(kind);
    // The default item is put first with the permanent value and does not come from the owned
    // props, so a dress-up list is never empty and the player can go back to the default.
    items.push_back({kDressUps[kind].defaultId, g_yongjiuTime});
    for (const auto& [id, item] : props) {
      if (isThemePropById(kind, id)) items.push_back(item);
    }
  }
  if (m_list != nullptr) {
    // Data first, then the reload that builds cells from it, then the mark, which needs the new
    // cells to exist.
    m_list->setData(items);
    updateThemeBtn();
    m_list->reload();
    m_list->showFirstSelect(selectedPropId);
  } else {
    updateThemeBtn();
  }
  updateLeftBg();
}

void BagNode::updateThemeBtn() {
  for (int i = 1; i <= kDressUpPages; ++i) {
    // The open kind's button gets its picture and the others a blank one. On the props page
    // currentTab is 0, which matches no button, so all five turn blank.
    setPictures(node(("itemBg/Button_" + std::to_string(i)).c_str()),
                i == currentTab ? kSubTabPictures[i - 1] : kSubTabBlank);
  }
}

// Switches between the two halves of the dialog: true shows the list with its detail panel, false
// the profile. Going to the profile also refreshes it, so it shows the current UserData.
void BagNode::showInfo(bool items) {
  for (const char* path : {"bg/bg", "itemBg", "content", "icon", "timeBg", "useBtn", "using", "tip_1"}) {
    setShown(node(path), items);
  }
  setShown(m_list, items);
  setShown(m_info, !items);
  if (!items) updateInfo();
}

void BagNode::updateLeftBg() {
  const char* detail[] = {"bg/bg", "content", "icon", "timeBg", "useBtn", "using"};
  // An id of 0 means nothing is selected: the details give way to the hint, and the early return
  // keeps the icon helpers from being asked for prop 0.
  if (selectedPropId == 0) {
    for (const char* path : detail) setShown(node(path), false);
    setShown(node("tip_1"), true);
    return;
  }
  for (const char* path : detail) setShown(node(path), true);
  setShown(node("tip_1"), false);
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon"), selectedPropId, 0, 1);
  setPropContentIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "content"), selectedPropId, 0, nullptr);
  eng::Node* count = node("content/AtlasLabel_1");
  // Hidden first because the widget is reused between selections; a number left from a bonus card
  // would otherwise stay on the next item.
  setShown(count, false);
  bool timed = false;
  if (selectedPropId == kPropBonusCard) {
    setShown(count, true);
    // The bonus card's number comes from a global and not from the owned props' value.
    setText(count, std::to_string(g_sendCardForCount));
  } else if ((isThemePropById(kThemeKindTheme, selectedPropId) || isThemePropById(kThemeKindPoke, selectedPropId)) &&
             selectedPropId != kDefaultTheme && selectedPropId != kDefaultPoke) {
    // For themes and card skins the value is the time left in seconds. The defaults are excluded
    // by the condition above since they do not run out.
    const int value = UserPropData::getInstance()->getValue(selectedPropId);
    // A value of g_yongjiuTime or more counts as permanent and gets no expiry line.
    if (value < g_yongjiuTime) {
      timed = true;
      // getTime() is in milliseconds and is brought to seconds before adding: 5,000,000 ms with
      // 3,600 s left gives 5,000 + 3,600 = 8,600, the moment of expiry.
      setText(node("timeBg/time"), getTimeByTimestamp(getTime() / 1000 + value));
    }
  }
  setShown(node("timeBg"), timed);
  const bool inUse = isUsing();
  // On dress-up pages exactly one of the use button and the "using" mark is visible; on the props
  // page neither is, because props are not equipped.
  setShown(node("useBtn"), !inUse && currentTab != kBagTabProp);
  setShown(node("using"), inUse && currentTab != kBagTabProp);
}

// Compares the selection with what is equipped in all kinds, not just the open page's. This relies
// on prop ids being distinct across the kinds.
bool BagNode::isUsing() const {
  for (int kind = kThemeKindTheme; kind <= kThemeKindBubble; ++kind) {
    if (equipped(kind) == selectedPropId) return true;
  }
  return false;
}

void BagNode::onNofitySelectBagItem(void* object) {
  // The notification's pointer argument is the prop id itself, not an address, so it must never be
  // dereferenced. Going through intptr_t keeps the cast valid where pointers are wider than int.
  selectedPropId = static_cast<int>(reinterpret_cast<intptr_t>(object));
  // Clears the marks of the previous selection before the panel moves to the new one.
  if (m_list != nullptr) m_list->hideAllSelect();
  updateLeftBg();
}

void BagNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Skipping the open page here repeats the check in showTabPage; the click sound has already
  // played either way.
  if (button->getTag() != currentTab) showTabPage(button->getTag());
}

void BagNode::onTouchUseBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // The kind is derived from the selected id and not from the open page. An id belonging to no
  // kind, such as 0, passes through the loop and changes nothing.
  for (int kind = kThemeKindTheme; kind <= kThemeKindBubble; ++kind) {
    if (!isThemePropById(kind, selectedPropId)) continue;
    // The global takes effect for the running game and the local store keeps the choice under the
    // kind's key; both must change together or the two would disagree.
    equipped(kind) = selectedPropId;
    setDataToLocal(kDressUps[kind].key, selectedPropId);
    // The other kinds post nothing; a changed head item is announced so that observers of the
    // player's info can redraw.
    if (kind == kThemeKindHead) centre().postNotification(kEventUpdateHallUserInfo);
    break;
  }
  // Redraws the panel, which now finds the item equipped and replaces the use button by the
  // "using" mark.
  updateLeftBg();
}

// --- profile page ------------------------------------------------------------

void BagNode::updateInfo() {
  if (m_info == nullptr) return;
  const UserData* user = UserData::getInstance();
  setText(node("Node_info/nameText"), sliceName(user->nickname));
  setText(node("Node_info/idText"), std::to_string(user->userId));
  setText(node("Node_info/AtlasLabel_coin"), format("%lld", static_cast<long long>(user->beans)));
  setText(node("Node_info/AtlasLabel_zuanshi"), format("%d", static_cast<int>(user->diamonds)));
  // Anything but 'm' is drawn as female, the same fallback the head panel uses.
  const bool male = user->sex == 'm';
  loadPicture(node("Node_info/head"), headPicturePath(user->sex, user->headIndex));
  loadPicture(node("Node_info/sexMark"), male ? "gameScene/userInfoNode/boy.png" : "gameScene/userInfoNode/girl.png");
  if (eng::Node* cap = node("Node_info/cap")) {
    // With the default head item there is no decoration to draw, so the animation node left by an
    // earlier item is taken off. It is looked up under the cap's parent, not under the cap.
    if (g_selectHead[0] == kDefaultHead) {
      if (cap->getParent() != nullptr) {
        if (eng::Node* old = cap->getParent()->getChildByName(kSkeletonNodeName)) old->removeFromParent();
      }
    } else {
      setPropIcon(dynamic_cast<eng::ui::ImageView*>(cap), g_selectHead[0], 1, 2);
    }
  }
  setShown(node("Node_info/vip_wu"), g_vipLevel <= 0);
  setShown(node("Node_info/vipMark"), g_vipLevel > 0);
  if (g_vipLevel > 0) loadPicture(node("Node_info/vipMark"), format("hallScene/vipNode/vip_%d.png", g_vipLevel));
  const int total = user->winCount + user->loseCount;
  setText(node("Node_info/AtlasLabel_count"), std::to_string(total));
  // Whole percent, rounded down: 2 wins and 1 loss give 200 / 3 = 66. The product is widened so
  // that a large win count cannot overflow, and a player without games gets 0 instead of a
  // division by zero.
  const int rate = total > 0 ? static_cast<int>(static_cast<long long>(user->winCount) * 100 / total) : 0;
  setText(node("Node_info/AtlasLabel_winrate"), std::to_string(rate) + ":");
  // Wins and losses share one label with ";" between them, so 30 wins and 10 losses become
  // "30;10".
  setText(node("Node_info/AtlasLabel_winlose"),
          std::to_string(user->winCount) + ";" + std::to_string(user->loseCount));
}

void BagNode::onTouchInfoBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  setShown(node("Node_info/Node_modify"), true);
  // Opening the panel refills the field with the current name, dropping text typed earlier but not
  // submitted.
  if (m_nameField != nullptr) m_nameField->setString(UserData::getInstance()->nickname);
}

void BagNode::onTouchModifyNameBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // At most what a record's name carries, cut on a whole character.
  pendingNickname = utf8Prefix(m_nameField != nullptr ? m_nameField->getString() : std::string(), kNicknameMaxBytes);
  // The comparison uses the shortened name, so a change that only touches the part cut off counts
  // as unmodified. A missing field gives an empty name and ends here as well.
  if (pendingNickname.empty() || pendingNickname == UserData::getInstance()->nickname) {
    showToast(kEmptyNameToast, kToastSeconds);
    return;
  }
  ProfileChange change;
  change.rename = true;
  change.nickname = pendingNickname;
  // Queued before the request is sent, so the answer always finds its change waiting. The nickname
  // in UserData is not touched here, unlike the head and sex.
  ProfileChanges::getInstance().push(change);
  SocketSend::instance().modifyUserInfo("", pendingNickname, "");
}

void BagNode::onTouchCloseModifyNameBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type == eng::ui::TouchEventType::ENDED) setShown(node("Node_info/Node_modify"), false);
}

void BagNode::placeHeadMark(int head) {
  // A head index that cannot be read arrives as -1 and leaves the mark where it was.
  if (head < 0 || head >= kHeadPictureCount) return;
  if (eng::Node* mark = node("Node_info/Node_modify_head/gou_2")) {
    // Four heads fill a row, 170 apart across and 160 down. Head 5 is column 1 of row 1: x = 170 -
    // 206 = -36 and y = -160 - 14 = -174.
    mark->setPosition(static_cast<float>((head % kHeadsARow) * 170 - 206),
                      static_cast<float>(-(head / kHeadsARow) * 160 - 14));
  }
}

void BagNode::showHeads(char sex) {
  for (int n = 1; n <= kHeadPictureCount; ++n) {
    const std::string path = "Node_info/Node_modify_head/head_" + std::to_string(n);
    // The picture files count from 1 like the widgets, so n is used directly and not n - 1.
    loadPicture(node(path.c_str()), format(sex == 'm' ? "common/headBoy_%d.png" : "common/headGirl_%d.png", n));
  }
  // The mark is placed by the stored index whichever sex is shown; onTouchSexTypeBtn decides
  // whether it may be seen.
  placeHeadMark(headNumber(UserData::getInstance()->headIndex));
  if (eng::Node* mark = node("Node_info/Node_modify_head/gou_1")) mark->setPositionX(sex == 'm' ? -109.f : 64.f);
}

void BagNode::onTouchModifyHeadBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  setShown(node("Node_info/Node_modify_head"), true);
  const char sex = UserData::getInstance()->sex;
  showHeads(sex == 'm' ? 'm' : 'f');
  // Starts the pending sex from the stored one, so choosing a head without touching the sex
  // buttons keeps the sex.
  pendingSex = sex == 'm' ? 'm' : 'f';
}

void BagNode::onTouchCloseModifyHeadBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type == eng::ui::TouchEventType::ENDED) setShown(node("Node_info/Node_modify_head"), false);
}

void BagNode::onTouchSexTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  const char sex = button->getTag() == 0 ? 'm' : 'f';
  showHeads(sex);
  const char current = UserData::getInstance()->sex == 'm' ? 'm' : 'f';
  // The stored head belongs to the stored sex, so its mark is hidden while the other sex's
  // pictures are browsed.
  setShown(node("Node_info/Node_modify_head/gou_2"), sex == current);
  // Only remembered: nothing is sent until a head is chosen, and closing the panel first leaves
  // the profile unchanged.
  pendingSex = sex;
}

void BagNode::onTouchHeadTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* button = dynamic_cast<eng::Node*>(sender);
  if (button == nullptr || button->getTag() < 0 || button->getTag() >= kHeadPictureCount) return;
  MusicController::getInstance()->playButtonClickEffect();
  UserData* user = UserData::getInstance();
  ProfileChange change;
  // The old values must be copied before UserData is overwritten below; they are what the change
  // records as the state before the edit.
  change.oldSex = user->sex;
  change.oldHead = user->headIndex;
  user->headIndex = std::to_string(button->getTag());
  // Sex and head travel in one request; the empty nickname argument matches the empty ones the
  // rename passes for the fields it leaves out.
  SocketSend::instance().modifyUserInfo(format("%c", pendingSex), "", user->headIndex);
  user->sex = pendingSex;
  change.newSex = user->sex;
  change.newHead = user->headIndex;
  // Pushed once both old and new values are filled in. UserData already holds the new ones, so the
  // edit shows before the answer arrives.
  ProfileChanges::getInstance().push(change);
  setShown(node("Node_info/Node_modify_head/gou_2"), true);
  placeHeadMark(button->getTag());
}

void BagNode::onTouchIdBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  xCopyToClipboard(std::to_string(UserData::getInstance()->userId));
  showToast(kCopiedToast, kToastSeconds);
}

void BagNode::onReceiveModifyInfo(int result, const ProfileChange* change) {
  // The waiting changes settled the profile; an answer that matches none is still shown.
  if (result == 0) {
    showToast(kModifiedToast, kToastSeconds);
    updateInfo();
    centre().postNotification(kEventUpdateHallUserInfo);
    setShown(node("Node_info/Node_modify"), false);
    return;
  }
  pendingNickname.clear();
  // A rename leaves UserData alone until it is answered, so a failed one needs no redraw. A failed
  // head or sex change does, because its values were applied in advance.
  if (change != nullptr && !change->rename) updateInfo();
  showToast(result == kIllegalNickname ? kIllegalNameToast : kModifyFailedToast, kToastSeconds);
}
