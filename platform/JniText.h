#pragma once
#include <jni.h>

#include <string>

namespace plat {

// Java strings <-> UTF-8, through UTF-16 rather than JNI's modified UTF-8, so
// that emoji, NULs and bad input survive or become U+FFFD. A null jstring is
// the empty text. toJava returns a new local reference (null when the VM is
// out of memory, with its exception cleared).
std::string fromJava(JNIEnv* env, jstring text);
jstring toJava(JNIEnv* env, const std::string& text);

}  // namespace plat
