#pragma once

namespace eng {
class Node;
}

// The currency bar of a dialog's layout ("topRightNode" with "coinBg",
// "ticketBg" and "zuanshiBg"): beans, tickets and diamonds as the hall shows
// amounts.
void showCurrencyBar(eng::Node* layout);
