#pragma once
#include "engine/Scene.h"
#include "tests/support/EngineTest.h"

namespace eng::test {

// Clears the UI layer's shared state: the picture cache and table (read again
// on next use), the scissor state and the skeletal runtime's data and record.
void resetUi();

// EngineTest that also resets the UI layer, and runs an empty scene so that
// nodes added to scene() are on screen (entered, touchable).
class UiTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  Scene* scene() const;
};

}  // namespace eng::test
