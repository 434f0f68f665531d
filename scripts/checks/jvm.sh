#!/usr/bin/env bash
# Loads the library (a build without sanitizers) into a real Java VM and runs
# the Java-side test of the native methods and the calls into Java.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/jvm"

cmake -S "$root/tests/jvm" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target ddz_jni ddzclient -j "$(nproc)" >/dev/null
product=$(find "$build" -name libddzclient.so -print -quit)

# The product exports every native method of the Java part.
natives=$(nm -D --defined-only "$product" | grep -c ' T Java_com_velnor_ddz_util_JNIHelper_' || true)
if [ "$natives" != 19 ]; then
  echo "jvm test: $product exports $natives native methods, not 19"
  exit 1
fi

javac_bin=javac
java_bin=java
if [ -n "${JAVA_HOME:-}" ] && [ -x "$JAVA_HOME/bin/javac" ]; then
  javac_bin="$JAVA_HOME/bin/javac"
  java_bin="$JAVA_HOME/bin/java"
fi
classes="$build/classes"
rm -rf "$classes"
mkdir -p "$classes"
find "$root/tests/jvm/java" -name '*.java' -print0 | xargs -0 "$javac_bin" -Xlint:all -Werror -d "$classes"

log="$build/jvm-test.log"
status=0
# -Xcheck:jni turns JNI misuse (a pending exception, a bad reference) into errors.
timeout 120 "$java_bin" -Xcheck:jni -cp "$classes" jvmtest.JvmTest "$product" "$build/libddz_jni.so" >"$log" 2>&1 || status=$?
cat "$log"
if grep -q "WARNING in native method" "$log"; then
  echo "jvm test: JNI warnings"
  exit 1
fi
exit "$status"
