/*
 * Converts between Java strings and UTF-8 by copying UTF-16 units across JNI and leaving the
 * encoding work to Utf16. Both directions clear an exception they meet, so the caller can go on
 * using the environment.
 */
#include "platform/JniText.h"

#include <vector>

#include "platform/Utf16.h"

namespace plat {

static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");

std::string fromJava(JNIEnv* env, jstring text) {
  if (env == nullptr || text == nullptr) return std::string();
  // Counts UTF-16 units, not characters: an emoji outside the basic plane counts as two.
  const jsize len = env->GetStringLength(text);
  if (len <= 0) return std::string();
  std::u16string units(static_cast<size_t>(len), u'\0');
  env->GetStringRegion(text, 0, len, reinterpret_cast<jchar*>(&units[0]));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return std::string();
  }
  return utf16ToUtf8(units);
}

jstring toJava(JNIEnv* env, const std::string& text) {
  if (env == nullptr) return nullptr;
  const std::u16string units = utf8ToUtf16(text);
  jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                             static_cast<jsize>(units.size()));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return nullptr;
  }
  return s;
}

}  // namespace plat
