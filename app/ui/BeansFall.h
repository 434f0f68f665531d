#pragma once

// A shower of falling coins over the running scene, about 4.5 s long, and
// the reward display for the beans.
void showBeansFallAnim(int beans, int mode);
