package com.utils.jni;

import jvmtest.CallLog;

/** Native text-field support. */
public final class PlatformJniInterface {
  private static final String C = "PlatformJniInterface";

  public static void addEditText(int tag) { CallLog.record(C, "addEditText", "(I)V", tag); }
  public static void removeEditText(int tag) { CallLog.record(C, "removeEditText", "(I)V", tag); }
  public static void setTextContentColorByTag(int tag, int r, int g, int b) {
    CallLog.record(C, "setTextContentColorByTag", "(IIII)V", tag, r, g, b);
  }
  public static String getTextContentByTag(int tag) {
    CallLog.record(C, "getTextContentByTag", "(I)Ljava/lang/String;", tag);
    return null;
  }
  public static void setTextContentByTag(int tag, String t) {
    CallLog.record(C, "setTextContentByTag", "(ILjava/lang/String;)V", tag, t);
  }
  public static void setHintContentByTag(int tag, String t) {
    CallLog.record(C, "setHintContentByTag", "(ILjava/lang/String;)V", tag, t);
  }

  private PlatformJniInterface() {}
}
