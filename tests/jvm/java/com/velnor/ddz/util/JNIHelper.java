package com.velnor.ddz.util;

/** The native methods of the library, as the app's Java part declares them. */
public final class JNIHelper {
  public static native void setEntries(int port, String ip0, String ip1, String ip2,
                                       boolean useDomain, String domain);
  public static native void setUserInfo(long userId, String nickname, int sex, long beans,
      int winCount, int loseCount, int cardKind, int cardDays, int v9, int v10,
      int adCoinAmount, int adTaskAmount, int adSubsidyAmount, int payMode, int adAllowances2,
      int v16, int tickets, int v18, int v19, int cardCounterGames, int adAllowances, int v22,
      String json);
  public static native void seIstVerifyLogin(int flag);
  public static native void onLoginCallBack();
  public static native void onAdCallBack(int adKind);
  public static native void onNetworkStateChanged(int state);
  public static native void onActivityStop();
  public static native void onActivityStart();
  public static native void startGame();
  public static native void ExitGame();
  public static native void onShowToate(int what);

  // Exported by the library and doing nothing.
  public static native void onAutoLoginCancel();
  public static native void onAdCloseCallBack(int kind);
  public static native void onDumpEnergyChanged(int percent);
  public static native void showNotice(String text);
  public static native void updateHeadPhoto(String path);
  public static native void onEditTextInputComplete(int tag, String text);
  public static native void OnjsCall(String json);
  public static native void OnInsertBg();

  private JNIHelper() {}
}
