#!/usr/bin/env bash
# Loads the library (a build without sanitizers) into a real Java VM and runs
# the Java-side test of the native methods and the calls into Java.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/steps.sh"
build="$root/build/jvm"

step_quiet "configuring $build (no sanitizers)" "$build/configure.log" \
  cmake -S "$root/tests/jvm" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "building the product library and the test library for the JVM" \
  cmake --build "$build" --target ddz_jni ddzclient -j "$(nproc)"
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
mapfile -d '' sources < <(find "$root/tests/jvm/java" -name '*.java' -print0)
step "compiling the Java test (${#sources[@]} files)" "$javac_bin" -Xlint:all -Werror -d "$classes" "${sources[@]}"

log="$build/jvm-test.log"
status=0
# -Xcheck:jni turns JNI misuse (a pending exception, a bad reference) into errors.
echo "== running the Java test in the JVM with -Xcheck:jni ..."
jvm_started=$(step_clock)
timeout 120 "$java_bin" -Xcheck:jni -cp "$classes" jvmtest.JvmTest "$product" "$build/libddz_jni.so" >"$log" 2>&1 || status=$?
cat "$log"
echo "== running the Java test: exit $status after $(step_elapsed "$jvm_started") s"
if grep -q "WARNING in native method" "$log"; then
  echo "jvm test: JNI warnings"
  exit 1
fi
exit "$status"
