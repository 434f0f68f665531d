package com.velnor.ddz.activity;

import jvmtest.CallLog;

/** The main activity's static methods the library calls. */
public final class MainActivity {
  private static final String C = "MainActivity";
  private static final String S = "()Ljava/lang/String;";

  /** What the text queries answer; null answers a null string. */
  public static String textAnswer = "";
  public static int intAnswer = 0;
  public static boolean networkOk = true;
  /** When set, every method records its call and then throws. */
  public static boolean throwAfterRecording = false;

  private static void rec(String method, String sig, Object... args) {
    CallLog.record(C, method, sig, args);
    if (throwAfterRecording) throw new IllegalStateException("thrown by " + method);
  }

  private static String text(String method) {
    rec(method, S);
    return textAnswer;
  }

  public static boolean isNetWorkOK() { rec("isNetWorkOK", "()Z"); return networkOk; }
  public static int getNetworkProvider() { rec("getNetworkProvider", "()I"); return intAnswer; }
  public static int getGameVerCode() { rec("getGameVerCode", "()I"); return intAnswer; }
  public static void doVibrate(int ms) { rec("doVibrate", "(I)V", ms); }
  public static String getAppInfo() { return text("getAppInfo"); }
  public static String getUIDSign() { return text("getUIDSign"); }
  public static String getActivityURL() { return text("getActivityURL"); }
  public static String getGameVer() { return text("getGameVer"); }
  public static String getGameChn() { return text("getGameChn"); }
  public static String getActivityNumURL() { return text("getActivityNumURL"); }
  public static String getImei() { return text("getImei"); }
  public static String getMAC() { return text("getMAC"); }
  public static String getSIMInfo() { return text("getSIMInfo"); }
  public static String getImsi() { return text("getImsi"); }
  public static String GetNetWorkType() { return text("GetNetWorkType"); }
  public static void initEditText() { rec("initEditText", "()V"); }
  public static void initPlatformJNI() { rec("initPlatformJNI", "()V"); }
  public static void feedback() { rec("feedback", "()V"); }
  public static void restartGame() { rec("restartGame", "()V"); }
  public static void sendException() { rec("sendException", "()V"); }
  public static void onPressBack() { rec("onPressBack", "()V"); }
  public static void back() { rec("back", "()V"); }
  public static void setSystemUIUnVisible() { rec("setSystemUIUnVisible", "()V"); }
  public static void jumpToDial(String n) { rec("jumpToDial", "(Ljava/lang/String;)V", n); }
  public static void copyToClipboard(String t) {
    rec("copyToClipboard", "(Ljava/lang/String;)V", t);
  }
  public static void onEvent(String name, String text) {
    rec("onEvent", "(Ljava/lang/String;Ljava/lang/String;)V", name, text);
  }

  private MainActivity() {}
}
