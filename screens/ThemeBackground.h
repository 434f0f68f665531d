#pragma once

namespace eng::ui {
class ImageView;
}

// Shows a table theme on a preview's background: the default theme as its
// still picture (any animation placed before is removed), every other theme
// as its looping animation at the window centre. The paths come from the id
// as a number; an id outside the table themes (5000..5199), or a theme
// whose animation cannot be built, shows the default theme's picture.
void showThemeBackground(eng::ui::ImageView* bg, int propId);
