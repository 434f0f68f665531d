#pragma once
#include "engine/ui/Widget.h"

// The currency bar of a dialog's layout ("topRightNode" with "coinBg",
// "ticketBg" and "zuanshiBg"): beans, tickets and diamonds as the hall shows
// amounts, each with its "+" button.

// Tags of the bar's "+" buttons.
constexpr int kTagCurrencyBeans = 6;
constexpr int kTagCurrencyTickets = 7;
constexpr int kTagCurrencyDiamonds = 20;

// Tags the three "+" buttons and binds handler to them.
void bindCurrencyBar(eng::Node* layout, eng::ui::Widget::TouchCallback handler);
void showCurrencyBar(eng::Node* layout);
// What a "+" opens: the bean offer, the exchange tip, the store's diamond
// page; nothing for another tag.
void openCurrencyOffer(int tag);
