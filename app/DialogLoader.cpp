#include "app/DialogLoader.h"

DialogLoader* DialogLoader::getInstance() {
  static DialogLoader* loader = new DialogLoader();
  return loader;
}
