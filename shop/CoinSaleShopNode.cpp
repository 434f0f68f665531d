#include "shop/CoinSaleShopNode.h"

#include "engine/Create.h"

CoinSaleShopNode* CoinSaleShopNode::create() { return eng::createWithInit<CoinSaleShopNode>(); }

void CoinSaleShopNode::initViews() {}
