package com.velnor.ddz.launch;

import jvmtest.CallLog;

/** The payment class's static methods the library calls. */
public final class PlatformPay {
  public static void login() { CallLog.record("PlatformPay", "login", "()V"); }
  public static void feedBack(String text) {
    CallLog.record("PlatformPay", "feedBack", "(Ljava/lang/String;)V", text);
  }
  public static void payPlatform(String order, String goods, String param, int fen, int platform) {
    CallLog.record("PlatformPay", "payPlatform",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
        order, goods, param, fen, platform);
  }

  private PlatformPay() {}
}
