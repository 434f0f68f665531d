package com.velnor.ddz.launch;

import jvmtest.CallLog;

/** The advertisement manager's static methods the library calls. */
public final class AdManager {
  public static void showNativeStatic(int kind) {
    CallLog.record("AdManager", "showNativeStatic", "(I)V", kind);
  }
  public static void showInsertStatic() { CallLog.record("AdManager", "showInsertStatic", "()V"); }
  public static void closeBannerStatic() {
    CallLog.record("AdManager", "closeBannerStatic", "()V");
  }

  private AdManager() {}
}
